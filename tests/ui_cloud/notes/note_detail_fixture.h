// The note page's scenes: the note editor's device (a real database file, the local cloud,
// the real note bloc) with the page's own ends as a test sets them: the catalogue's state,
// who is signed in, the printer, and a router that records the pages opened.
#pragma once

#include "ui_cloud/notes/note_edit_fixture.h"

#include "app/router/app_router.h"
#include "app/theme/app_theme.h"
#include "application/note/note_variant.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/notes/note_detail_page_model.h"

namespace hortana::test::notesui {

// Emits the catalogue's states as a test gives them.
class PlantStates final : public application::Cubit<application::ObserverState>
{
public:
    PlantStates() : Cubit(application::ObserverState{}) {}
    void push(application::ObserverState state) { emitState(std::move(state)); }
};

class NoteDetailScene : public NoteEditScene
{
protected:
    void SetUp() override
    {
        NoteEditScene::SetUp();
        presentation::NoteDetailPageModel::Sources s;
        s.notes = noteAccess();
        s.sendNote = recordingSender();
        s.gardens = gardenAccess();
        s.plants = [this] { return plants.state(); };
        s.onPlants = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&plants, &application::StateHolder::stateChanged, context, std::move(changed));
        };
        s.userId = [this] { return viewer ? *viewer : userId(); };
        s.show = messageRecorder();
        s.texts = texts();
        s.localeName = [] { return u"de"_qs; };
        s.signPhoto = [this](QString path) -> QCoro::Task<QString> {
            signedPaths.append(path);
            co_return co_await m_cloud->createSignedUrl(u"note-photo"_qs, path, 600);
        };
        s.print = [this](QString title, QString body) { printed.append({title, body}); };
        s.storage = std::make_shared<services::PhotoStorageService>(m_dir.path());
        presentation::NoteDetailPageModel::install(s);
        presentation::NavigationDestinations::useRouter(&router);
        router.replaceAll({{u"HomeRoute"_qs, {}}});
    }
    void TearDown() override
    {
        detail = nullptr;
        ui.reset();
        presentation::NavigationDestinations::useRouter(nullptr);
        presentation::NoteDetailPageModel::install(std::nullopt);
        app::AppTheme::instance().setForcedDark(std::nullopt);
        NoteEditScene::TearDown();
    }

    // Opens the page on `note` as its route gives it.
    void openDetail(const domain::Note &note, QSize size = {1280, 800})
    {
        detail = nullptr;
        ui.reset();
        ui = std::make_unique<UiHarness>(u"de"_qs);
        const QVariantMap args{{u"note"_qs, application::noteToVariant(note)}};
        ASSERT_TRUE(ui->loadPage(u"Hortana.Notes"_qs, u"NoteDetailPage"_qs, {{u"routeArgs"_qs, args}}, size))
            << ui->errors().join(u'\n').toStdString();
        detail = ui->window()->findChild<presentation::NoteDetailPageModel *>();
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(detail->note().value(u"id"_qs) == note.id);
        // Clicks go where the laid-out page shows its controls: after a frame.
        QSignalSpy frame(ui->window(), &QQuickWindow::frameSwapped);
        ui->window()->update();
        ASSERT_TRUE(frame.wait(5000));
    }
    // A note of the signed-in user that is not stored.
    [[nodiscard]] domain::Note draft(const QString &title, const QString &text) const
    {
        domain::Note note;
        note.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        note.userId = userId();
        note.title = title;
        note.note = text;
        note.createdAt = QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
        return note;
    }
    // Stores `note` through the bloc (its photos from the files) and gives it back as the
    // device then holds it, found by its title.
    [[nodiscard]] domain::Note store(domain::Note note, const QStringList &photoFiles = {})
    {
        const QString title = note.title.value_or(QString());
        notes->add(application::AddNoteRequested{note, photoFiles.value(0), std::nullopt, std::nullopt,
                                                 photoFiles.mid(1)});
        EXPECT_TRUE(UiHarness::waitFor(
            [&] {
                const auto *loaded = std::get_if<application::NotesLoadSuccess>(&notes->state());
                return loaded && !notes->isBusy()
                    && std::any_of(loaded->notes.cbegin(), loaded->notes.cend(), [&](const domain::Note &n) {
                           return n.title == title && n.photos.size() == photoFiles.size();
                       });
            },
            30000));
        for (const domain::Note &n : application::notesOf(notes->state()))
            if (n.title == title)
                return n;
        return note;
    }
    // Screenshots of the page as it is, at both widths, light and dark.
    void screenshots(const QString &name, const domain::Note &note)
    {
        for (const bool dark : {false, true}) {
            app::AppTheme::instance().setForcedDark(dark);
            for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
                ASSERT_NO_FATAL_FAILURE(openDetail(note, size));
                ASSERT_TRUE(ui->settlePopups());
                ui->screenshot(u"notes/%1_%2_%3"_qs.arg(name, dark ? u"dark"_qs : u"light"_qs)
                                   .arg(size.width()));
            }
        }
        app::AppTheme::instance().setForcedDark(std::nullopt);
    }
    [[nodiscard]] bool enabled(const QString &name) const
    {
        QQuickItem *found = ui->item(name);
        return found && found->isEnabled();
    }

    PlantStates plants;
    // Who the page takes for the signed-in user; the test's user when unset.
    std::optional<QString> viewer;
    QStringList signedPaths;
    QList<QPair<QString, QString>> printed;
    app::AppRouter router{app::AuthGuard([] { return true; })};
    presentation::NoteDetailPageModel *detail = nullptr;
};

} // namespace hortana::test::notesui
