// The note and task lists' scenes with the note bloc's states as a test gives them: the
// events the page sends, a fake clock for the debounce, the undo offer and the refresh cap,
// the app's snack bar queue on the same clock, and the garden list as a test sets it.
#pragma once

#include "support/fake_scheduler.h"
#include "support/scene_lookups.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include "app/theme/app_theme.h"
#include "application/core/state_holder.h"
#include "application/garden/garden_state.h"
#include "application/note/note_state.h"
#include "presentation/core/snack_bars.h"
#include "presentation/notes/notes_list_model.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace hortana::test::notesui {

template <class State>
class ScriptedStates final : public application::Cubit<State>
{
public:
    explicit ScriptedStates(State initial) : application::Cubit<State>(std::move(initial)) {}
    void push(State state) { this->emitState(std::move(state)); }
};

class NotesListScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        snackBars = std::make_shared<app::SnackBarQueue>(scheduler);
        presentation::SnackBars::install(snackBars, nullptr, nullptr);
        presentation::NotesListModel::Sources s;
        s.notes.state = [this] { return notes.state(); };
        s.notes.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&notes, &application::StateHolder::stateChanged, context, std::move(changed));
        };
        s.sendNote = [this](application::NoteEvent event) { sent.append(std::move(event)); };
        s.onLoadFinished = [this](QObject *, std::function<void()> finished) {
            loadFinished = std::move(finished);
            return QMetaObject::Connection();
        };
        s.gardens.state = [this] { return gardens.state(); };
        s.gardens.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&gardens, &application::StateHolder::stateChanged, context, std::move(changed));
        };
        s.snackBars = snackBars;
        s.texts = [this](const QString &key, const QVariantMap &args) {
            return ui ? ui->localization().translations().text(key, args) : key;
        };
        s.localeName = [] { return u"en"_qs; };
        s.scheduler = scheduler;
        s.now = [] { return QDateTime(QDate(2026, 4, 1), QTime(12, 0)); };
        presentation::NotesListModel::install(s);
        ui = std::make_unique<UiHarness>();
    }
    void TearDown() override
    {
        ui.reset();
        app::AppTheme::instance().setForcedDark(std::nullopt);
        presentation::NotesListModel::install(std::nullopt);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
    }

    void open(const QString &page, QSize size = {1280, 800})
    {
        ASSERT_TRUE(ui->loadPage(u"Hortana.Notes"_qs, page, {}, size)) << ui->errors().join(u'\n').toStdString();
        model = ui->window()->findChild<presentation::NotesListModel *>();
        ASSERT_NE(model, nullptr);
        // The first load goes out once the page is up.
        ASSERT_TRUE(UiHarness::waitFor([this] { return loadsSent() == 1; }));
    }
    [[nodiscard]] int loadsSent() const
    {
        return int(std::count_if(sent.cbegin(), sent.cend(),
                                 [](const auto &e) { return std::holds_alternative<application::LoadNotes>(e); }));
    }
    template <class Event>
    [[nodiscard]] QList<Event> sentOf() const
    {
        return eventsOf<Event>(sent);
    }
    [[nodiscard]] QString tr(const char *key) const { return sceneTr(*ui, key); }
    [[nodiscard]] QString textOf(const QString &name) const { return sceneText(*ui, name); }
    [[nodiscard]] bool shown(const QString &name) const { return sceneShows(*ui, name); }
    // The ids of the rows the list shows, in order.
    [[nodiscard]] QStringList rowIds() const
    {
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids.append(model->data(model->index(row), presentation::NotesListModel::IdRole).toString());
        return ids;
    }

    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    std::shared_ptr<app::SnackBarQueue> snackBars;
    ScriptedStates<application::NoteState> notes{application::NoteInitial{}};
    ScriptedStates<application::GardenState> gardens{application::GardenInitial{}};
    QList<application::NoteEvent> sent;
    std::function<void()> loadFinished;
    std::unique_ptr<UiHarness> ui;
    presentation::NotesListModel *model = nullptr;
};

inline domain::Note listNote(const QString &id, const QString &title, int minutesAgo, bool task = false)
{
    domain::Note note;
    note.id = id;
    note.title = title;
    note.createdAt = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    if (task)
        note.task = domain::NoteTask{};
    return note;
}

} // namespace hortana::test::notesui
