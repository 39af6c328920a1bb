// The note editor's scenes: one signed-in device (a real database file, the local cloud,
// the real note repository and note bloc, the notification service), the garden bloc's
// state as a test sets it, a fake clock and the events the page sends.
#pragma once

#include "integration/app_state/app_state_fixture.h"
#include "support/fake_scheduler.h"
#include "support/scene_lookups.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include "application/note/note_bloc.h"
#include "presentation/notes/note_edit_page_model.h"
#include "services/images/image_compression_helper.h"

#include <QCoroSignal>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace hortana::test::notesui {

// Emits the garden bloc's states as a test gives them.
class GardenStates final : public application::Cubit<application::GardenState>
{
public:
    GardenStates() : Cubit(application::GardenInitial{}) {}
    void push(application::GardenState state) { emitState(std::move(state)); }
};

// Holds compressions back until opened.
class Gate final : public QObject
{
    Q_OBJECT

public:
    bool shut = false;
    void open() { emit opened(); }

signals:
    void opened();
};

class NoteEditScene : public AppStateTest
{
protected:
    void SetUp() override
    {
        AppStateTest::SetUp();
        notes = makeNoteBloc();
        presentation::NoteEditPageModel::Sources s;
        s.notes = noteAccess();
        s.sendNote = recordingSender();
        s.gardens = gardenAccess();
        s.userId = [this] { return userId(); };
        s.requireOnline = [this](const QString &message) {
            if (m_online)
                return true;
            messages.append(message);
            return false;
        };
        s.show = messageRecorder();
        s.texts = texts();
        s.localeName = [] { return u"de"_qs; };
        s.compress = [this](QString path) -> QCoro::Task<std::optional<QString>> {
            if (gate.shut)
                co_await qCoro(&gate, &Gate::opened);
            co_return services::ImageCompressionHelper(m_dir.path()).compressUserPhoto(path);
        };
        s.scheduler = scheduler;
        s.now = [this] { return now; };
        presentation::NoteEditPageModel::install(s);
        // The texts are there before the first page.
        ui = std::make_unique<UiHarness>(u"de"_qs);
    }
    void TearDown() override
    {
        ui.reset();
        presentation::NoteEditPageModel::install(std::nullopt);
        // The bloc's last reload reads the device's store: it ends before the store goes.
        EXPECT_TRUE(settle(*notes, 30000));
        AppStateTest::TearDown();
    }

    // The scene's note bloc as the pages reach it.
    [[nodiscard]] presentation::NoteBlocAccess noteAccess() const
    {
        const std::weak_ptr<application::NoteBloc> weak = notes;
        presentation::NoteBlocAccess access;
        access.state = [weak]() -> application::NoteState {
            const auto bloc = weak.lock();
            return bloc ? bloc->state() : application::NoteState{};
        };
        access.onState = presentation::stateListener(weak);
        return access;
    }
    // Keeps each event a page sends in `sent` and hands it to the bloc while `forward` is set.
    [[nodiscard]] std::function<void(application::NoteEvent)> recordingSender()
    {
        const std::weak_ptr<application::NoteBloc> weak = notes;
        return [this, weak](application::NoteEvent event) {
            sent.append(event);
            if (const auto bloc = weak.lock(); bloc && forward)
                bloc->add(std::move(event));
        };
    }
    [[nodiscard]] presentation::GardenBlocAccess gardenAccess()
    {
        presentation::GardenBlocAccess access;
        access.state = [this] { return gardens.state(); };
        access.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&gardens, &application::StateHolder::stateChanged, context, std::move(changed));
        };
        return access;
    }
    // Keeps the snack bars' texts and tones in `messages` and `tones`.
    [[nodiscard]] std::function<void(app::SnackBar)> messageRecorder()
    {
        return [this](app::SnackBar bar) {
            messages.append(bar.text);
            tones.append(bar.tone);
        };
    }
    [[nodiscard]] domain::TextLookup texts()
    {
        return [this](const QString &key, const QVariantMap &args) {
            return ui ? ui->localization().translations().text(key, args) : key;
        };
    }

    std::shared_ptr<application::NoteBloc> makeNoteBloc()
    {
        application::NoteBloc::Dependencies deps;
        deps.notes = m_notes.get();
        deps.reminders = reminders();
        deps.userId = [this] { return userId(); };
        deps.isOnline = [this] { return m_online; };
        deps.translate = [this](const QString &key, const QVariantMap &args) {
            return ui ? ui->localization().translations().text(key, args) : key;
        };
        deps.photos = m_notePhotos.get();
        return std::make_shared<application::NoteBloc>(std::move(deps));
    }

    [[nodiscard]] static domain::Garden garden(qint64 id, const QString &name, QList<domain::GardenPlant> plants = {})
    {
        domain::Garden::Fields f;
        f.id = id;
        f.name = name;
        f.gardenPlants = std::move(plants);
        return domain::Garden(f);
    }
    [[nodiscard]] static domain::GardenPlant gardenPlant(qint64 id, qint64 gardenId, const QString &latin,
                                                         std::optional<QString> variant)
    {
        domain::GardenPlant::Fields f;
        f.id = id;
        f.gardenId = gardenId;
        f.plant = domain::Plant(id + 100, latin, latin, domain::PlantArgs{});
        f.variant = std::move(variant);
        return domain::GardenPlant(f);
    }
    void showGardens(QList<domain::Garden> list)
    {
        application::GardenListLoaded loaded;
        loaded.gardens = std::move(list);
        gardens.push(loaded);
    }
    // Opens the page with `args` as its route's and waits for its start check.
    void open(const QVariantMap &args, QSize size = {1280, 800}, bool expectReady = true)
    {
        ui.reset();
        ui = std::make_unique<UiHarness>(u"de"_qs);
        ASSERT_TRUE(ui->loadPage(u"Hortana.Notes"_qs, u"NoteEditPage"_qs, {{u"routeArgs"_qs, args}}, size))
            << ui->errors().join(u'\n').toStdString();
        model = ui->window()->findChild<presentation::NoteEditPageModel *>();
        ASSERT_NE(model, nullptr);
        closes = std::make_unique<QSignalSpy>(model, &presentation::NoteEditPageModel::closeRequested);
        if (expectReady) {
            ASSERT_TRUE(UiHarness::waitFor([this] { return model->ready(); }));
        }
    }
    [[nodiscard]] QString tr(const char *key) const { return sceneTr(*ui, key); }
    [[nodiscard]] QString textOf(const QString &name) const { return sceneText(*ui, name); }
    [[nodiscard]] bool shown(const QString &name) const { return sceneShows(*ui, name); }
    // An item anywhere in the window, popups included.
    [[nodiscard]] QQuickItem *anyItem(const QString &name) const { return statsui::findItem(*ui, name); }
    // Turns the mouse wheel over the page until the control named `name` lies whole in the
    // window, as a user scrolls to it.
    [[nodiscard]] bool reveal(const QString &name) const
    {
        QQuickWindow *window = ui->window();
        // At the window's left edge, clear of the fields and drop-downs that take wheels themselves.
        const QPointF centre(6, window->height() / 2.0);
        for (int notch = 0; notch < 40; ++notch) {
            QQuickItem *target = ui->item(name);
            if (!target)
                return false;
            const QRectF box = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
            if (box.top() >= 56 && box.bottom() <= window->height() - 64)
                return true;
            const int delta = box.top() < 56 ? 120 : -120;
            QWheelEvent wheel(centre, window->mapToGlobal(centre), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window, &wheel);
            // The page scrolls on for a moment: the next notch comes once it stands.
            QRectF last = box;
            (void)UiHarness::waitFor([&] {
                UiHarness::waitForFrames(window, 1);
                QQuickItem *moved = ui->item(name);
                if (!moved)
                    return true;
                const QRectF now = moved->mapRectToScene(QRectF(0, 0, moved->width(), moved->height()));
                const bool standing = now == last;
                last = now;
                return standing;
            }, 5000);
        }
        return false;
    }
    // A picture file of `width` × `height` under the test's folder.
    [[nodiscard]] QString picture(const QString &name, int width = 1600, int height = 1200) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(0x7c, 0xb3, 0x42));
        const QString path = m_dir.filePath(name);
        image.save(path, "PNG");
        return path;
    }
    // Adds a photo the way a user does: the add button, the gallery, the file.
    void addPhoto(const QString &path)
    {
        const qsizetype before = model->newPhotos().size();
        ASSERT_TRUE(reveal(u"noteAddPhoto"_qs));
        ASSERT_TRUE(ui->click(u"noteAddPhoto"_qs));
        ASSERT_NE(ui->waitForPopup(u"notePhotoSourceDialog"_qs), nullptr);
        ASSERT_TRUE(ui->settlePopups());
        ASSERT_TRUE(ui->click(ui->item(u"notePhotoSourceGallery"_qs)));
        QObject *picker = ui->item(u"noteEditPage"_qs)->property("picker").value<QObject *>();
        ASSERT_NE(picker, nullptr);
        if (QObject *files = picker->property("galleryDialog").value<QObject *>())
            QMetaObject::invokeMethod(files, "close");
        QMetaObject::invokeMethod(picker, "galleryChosen",
                                  Q_ARG(QVariant, QVariant(QVariantList{QUrl::fromLocalFile(path)})));
        if (!gate.shut) {
            ASSERT_TRUE(UiHarness::waitFor([&] { return model->newPhotos().size() == before + 1; }));
        }
    }
    // The events of the given kind the page sent.
    template <class Event>
    [[nodiscard]] QList<Event> sentOf() const
    {
        return eventsOf<Event>(sent);
    }
    [[nodiscard]] qint64 cloudCount(const QString &table, const QString &where) const
    {
        return sqlValue(u"SELECT count(*) FROM public.\"%1\" WHERE %2"_qs.arg(table, where)).toLongLong();
    }
    // Waits until the note bloc has answered the page's save.
    [[nodiscard]] bool saved() const
    {
        return UiHarness::waitFor([this] { return !model->saving(); }, 30000);
    }

    std::shared_ptr<application::NoteBloc> notes;
    GardenStates gardens;
    Gate gate;
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(10, 15), Qt::LocalTime);
    QList<application::NoteEvent> sent;
    bool forward = true;
    QStringList messages;
    QList<app::SnackBar::Tone> tones;
    std::unique_ptr<UiHarness> ui;
    presentation::NoteEditPageModel *model = nullptr;
    std::unique_ptr<QSignalSpy> closes;
};

} // namespace hortana::test::notesui
