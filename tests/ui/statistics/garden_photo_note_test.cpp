// A photo filed as a new garden note: the source dialog, the storage path and title the
// note state receives, and the failures that leave no note behind.
#include "presentation/statistics/garden_handle.h"
#include "presentation/statistics/garden_photo_note.h"
#include "statistics_ui_fixture.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using hortana::presentation::GardenPhotoNote;
using hortana::services::GardenPhotoNoteRequest;
using hortana::services::GardenPhotoNoteService;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// 23:05 in a zone one hour ahead of UTC.
const QDateTime savedAt(QDate(2026, 12, 15), QTime(23, 5), QTimeZone(3600));

// Drives the note flow through a real QML scene while the hooks that reach outside are replaced by
// lambdas. addNote, showMessage and the picker write into the lists below, so a test starts a
// flow, waits for finished and then reads what was requested, said and asked for.
class StatsGardenPhotoNoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A real image file is needed because the flow decodes and compresses what was picked. The
        // PNG goes in and the request names a .jpg.
        QImage photo(800, 600, QImage::Format_RGB32);
        photo.fill(QColor(0x7CB342));
        photoFile = dir.filePath(u"garden.png"_qs);
        ASSERT_TRUE(photo.save(photoFile));
        ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {600, 420})) << ui.errors().join(u'\n').toStdString();
        QString error;
        scene = statsui::place(ui,
                               "import QtQuick\nimport Hortana.Statistics\n"
                               "Rectangle { color: 'white'; anchors.fill: parent\n"
                               "  property alias photoNote: note\n"
                               "  GardenPhotoNote { id: note }\n"
                               "  GardenPhotoSourceDialog { objectName: 'photoSourceDialog'; photoNote: note }\n"
                               "}\n",
                               &error);
        ASSERT_NE(scene, nullptr) << error.toStdString();
        note = scene->property("photoNote").value<GardenPhotoNote *>();
        ASSERT_NE(note, nullptr);
        // page is a copy, so the hooks changed here take effect through setPage at the end. Hooks
        // that are not assigned keep the values page() returned.
        auto page = note->page();
        // Reads the member at call time, so a test can sign the user out after SetUp by resetting
        // userId.
        page.userId = [this] { return userId; };
        page.addNote = [this](GardenPhotoNoteRequest request) { requests.append(request); };
        page.showMessage = [this](QString text) { messages.append(text); };
        // A fixed clock makes the time stamp in the path and the time in the title predictable.
        page.now = [] { return savedAt; };
        note->setPage(page);
        // The platform picker: answers with the fixture photo.
        QObject::connect(note, &GardenPhotoNote::pickRequested, note, [this](int source) {
            // The queued connection answers from the event loop, after the pickRequested emission
            // has returned, as a real picker would. pickedFile is read at that moment, so a test
            // may change it until then.
            sources.append(source);
            note->imagePicked(pickedFile);
        }, Qt::QueuedConnection);
        pickedFile = photoFile;
    }

    // Runs the flow to its end; the result it finished with.
    std::optional<bool> finish(const std::function<void()> &begin, const std::function<void()> &inDialog = {})
    {
        // The spy has to exist before begin runs, or a flow that finishes at once would go
        // unnoticed and the wait below would time out.
        QSignalSpy finished(note, &GardenPhotoNote::finished);
        begin();
        // An ASSERT that fails inside inDialog leaves that lambda alone. The wait below still runs
        // and the caller still gets a result.
        if (inDialog)
            inDialog();
        // A timeout gives nullopt, which equals neither true nor false, so a flow that hangs fails
        // the tests that expect success and those that expect a refusal.
        if (!UiHarness::waitFor([&] { return !finished.isEmpty(); }))
            return std::nullopt;
        return finished.first().first().toBool();
    }

    QTemporaryDir dir;
    QString photoFile;
    QString pickedFile;
    // nullopt stands for nobody signed in.
    std::optional<QString> userId = u"u"_qs;
    QList<GardenPhotoNoteRequest> requests;
    QStringList messages;
    QList<int> sources;
    // Declared after the values the hooks capture, so it is destroyed before them.
    UiHarness ui;
    QQuickItem *scene = nullptr;
    GardenPhotoNote *note = nullptr;
};

// Milliseconds since the epoch name the same moment in any zone, so the path's stamp does not
// depend on the one-hour offset of savedAt.
const QString stamp = QString::number(savedAt.toMSecsSinceEpoch());

} // namespace

TEST_F(StatsGardenPhotoNoteTest, AGardenPhotoFromTheGalleryBecomesANoteWithItsPhoto)
{
    // Without the third argument the flow asks for the source first, so the second lambda has to
    // answer the dialog before the flow can finish.
    const auto added = finish([&] { note->addGardenPhotoDirectly(12, u"Mein Garten 1"_qs); }, [&] {
        QQuickItem *gallery = nullptr;
        ASSERT_TRUE(UiHarness::waitFor([&] {
            gallery = statsui::findItem(ui, u"photoSourceGallery"_qs);
            return gallery && gallery->isVisible();
        }));
        QObject *dialog = ui.object(u"photoSourceDialog"_qs);
        ASSERT_NE(dialog, nullptr);
        // A popup counts as opened once its enter transition is over. Clicking after that keeps
        // the press from landing on a dialog that is still moving.
        ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
        EXPECT_EQ(dialog->property("title").toString(), u"Add a photo from"_qs);
        EXPECT_EQ(statsui::findItem(ui, u"photoSourceCamera"_qs)->property("text").toString(), u"📷  Camera"_qs);
        EXPECT_FALSE(ui.screenshot(u"stats_garden_photo_source"_qs).isEmpty());
        ASSERT_TRUE(ui.click(gallery));
    });
    ASSERT_EQ(added, true);
    EXPECT_EQ(sources, QList<int>{GardenPhotoNote::Gallery});
    ASSERT_EQ(requests.size(), 1);
    const GardenPhotoNoteRequest &request = requests.first();
    // The path is user, garden and file name. "Mein Garten 1" becomes mein_garten_1, followed by
    // an underscore and the stamp.
    EXPECT_EQ(request.storagePath, u"u/garden12/mein_garten_1_"_qs + stamp + u".jpg"_qs);
    // The title carries the UTC clock time.
    EXPECT_EQ(request.note.title, u"Mein Garten 1 on 15.12.2026 22:05"_qs);
    // A garden photo has no plant to name, so the subtitle repeats the title. A plant's photo puts
    // the Latin name there instead.
    EXPECT_EQ(request.subtitle, *request.note.title);
    EXPECT_EQ(request.note.userId, u"u"_qs);
    EXPECT_EQ(request.note.gardenId, u"12"_qs);
    EXPECT_FALSE(request.note.gardenPlantId.has_value());
    EXPECT_EQ(request.note.note, QString());
    // QDateTime compares moments, so this checks the instant and not which zone the value is kept
    // in.
    EXPECT_EQ(request.note.createdAt, savedAt.toUTC());
    EXPECT_FALSE(request.note.pinned || request.note.isPublic);
    EXPECT_TRUE(request.note.photos.isEmpty());
    EXPECT_EQ(request.note.id.size(), 36);
    EXPECT_TRUE(request.photoPath.endsWith(u".jpg"_qs)) << request.photoPath.toStdString();
    // The compressed copy must outlive the flow, because the request hands over its path and not
    // its bytes.
    EXPECT_TRUE(QFile::exists(request.photoPath));
    EXPECT_EQ(messages, QStringList{u"Processing the photo…"_qs});
}

TEST_F(StatsGardenPhotoNoteTest, AGardenPlantsPhotoGoesUnderItsPlantAndLatinName)
{
    // Parent of the garden handle below, which is deleted with it when the test ends.
    QObject owner;
    const auto make = [](qint64 id, const QString &variant) {
        return statsui::gardenPlant(id, hortana::domain::Plant(7, u"Apfel"_qs, u"Malus domestica"_qs),
                                    [&](auto &f) {
                                        // An empty variant leaves the field unset, which is the
                                        // case the second plant covers.
                                        if (!variant.isEmpty())
                                            f.variant = variant;
                                    });
    };
    auto *garden = new hortana::presentation::GardenHandle(statsui::garden({make(345, u"Boskoop"_qs), make(346, {})}), &owner);
    QObject *dialog = ui.object(u"photoSourceDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    const auto viaCamera = [&] {
        ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
        QQuickItem *camera = nullptr;
        ASSERT_TRUE(UiHarness::waitFor([&] {
            camera = statsui::findItem(ui, u"photoSourceCamera"_qs);
            return camera && camera->isVisible();
        }));
        ASSERT_TRUE(ui.click(camera));
    };
    ASSERT_EQ(finish([&] { note->addGardenPlantPhoto(garden, 345); }, viaCamera), true);
    // The first dialog must be gone before the second flow starts, or the wait for opened could be
    // met by the old opening and the click would go to the wrong round.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
    ASSERT_EQ(finish([&] { note->addGardenPlantPhoto(garden, 346); }, viaCamera), true);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].storagePath, u"u/garden12/gp345-malus_domestica/malus_domestica-boskoop_"_qs + stamp + u".jpg"_qs);
    // Without a variant the hyphen and the underscore both stay, which gives malus_domestica-_
    // before the stamp.
    EXPECT_EQ(requests[1].storagePath, u"u/garden12/gp346-malus_domestica/malus_domestica-_"_qs + stamp + u".jpg"_qs);
    // The title takes the plant's common name, while the folder, the file name and the subtitle
    // take the Latin one.
    EXPECT_EQ(requests[0].note.title, u"Apfel on 15.12.2026 22:05"_qs);
    EXPECT_EQ(requests[0].note.gardenPlantId, u"345"_qs);
    EXPECT_EQ(requests[0].subtitle, u"Malus domestica"_qs);
    EXPECT_EQ(sources, (QList<int>{GardenPhotoNote::Camera, GardenPhotoNote::Camera}));

    // Umlauts are spelled out and each space becomes an underscore, while & and the full stop are
    // dropped. The spaces on both sides of & therefore leave two underscores in aepfel__co.
    EXPECT_EQ(GardenPhotoNoteService::storagePath(u"u"_qs, 3, u"Grüne Äpfel & Co."_qs, std::nullopt, u"S"_qs),
              u"u/garden3/gruene_aepfel__co_S.jpg"_qs);
}

TEST_F(StatsGardenPhotoNoteTest, FromHomeOpensTheCameraWithoutAskingAndFailuresLeaveNoNote)
{
    // Counts over the whole test. The rounds that go straight to the camera add nothing, so the
    // dialog round at the end can wait for exactly one.
    QSignalSpy asked(note, &GardenPhotoNote::sourceRequested);
    ASSERT_EQ(finish([&] { note->addGardenPhotoDirectly(12, u"Mein Garten"_qs, true); }), true);
    EXPECT_EQ(asked.size(), 0);
    EXPECT_EQ(sources, QList<int>{GardenPhotoNote::Camera});
    // Clears the successful note, so that the empty list checked later speaks for the failures.
    requests.clear();
    messages.clear();

    // Each case spoils one thing, and its messages show how far the flow got. A missing picture
    // ends it before the progress message, while a missing user is noticed after it.
    const struct
    {
        const char *name;
        std::function<void()> arrange;
        QStringList messages;
    } cases[] = {
        {"no picture picked", [&] { pickedFile.clear(); }, {}},
        {"not an image", [&] {
             pickedFile = dir.filePath(u"notes.txt"_qs);
             // The file is closed when this local goes out of scope, so the text is on disk before
             // the flow reads it.
             QFile text(pickedFile);
             ASSERT_TRUE(text.open(QIODevice::WriteOnly));
             text.write("no picture");
         }, {u"Processing the photo…"_qs, u"The photo could not be compressed."_qs}},
        {"signed out", [&] { userId.reset(); }, {u"Processing the photo…"_qs, u"Please sign in first."_qs}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The defaults are restored before arrange, so one case's change does not reach the next.
        pickedFile = photoFile;
        userId = u"u"_qs;
        messages.clear();
        c.arrange();
        ASSERT_EQ(finish([&] { note->addGardenPhotoDirectly(12, u"Mein Garten"_qs, true); }), false);
        EXPECT_EQ(messages, c.messages);
        EXPECT_TRUE(requests.isEmpty());
    }

    // Closing the dialog without a choice: nothing picked, nothing shown.
    messages.clear();
    sources.clear();
    // The signed-out case ran last and userId is not set again, so this round and the next run
    // without a user. Both end before that matters, as the messages show.
    ASSERT_EQ(finish([&] { note->addGardenPhotoDirectly(12, u"Mein Garten"_qs); }, [&] {
        ASSERT_TRUE(UiHarness::waitFor([&] { return asked.size() == 1; }));
        QObject *dialog = ui.object(u"photoSourceDialog"_qs);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
        // The dialog is known here as a plain QObject, so its close method is called by name.
        QMetaObject::invokeMethod(dialog, "close");
    }), false);
    EXPECT_TRUE(sources.isEmpty());
    EXPECT_TRUE(messages.isEmpty());

    // A thrown error is reported with its text.
    auto page = note->page();
    // Replaces the picking step itself, so pickRequested and the fixture's answer play no part in
    // this round.
    page.pickImage = [](hortana::services::PhotoSource) -> QCoro::Task<std::optional<QString>> {
        throw std::runtime_error("camera busy");
        // Not reached, but it makes the lambda a coroutine. Without it the throw would leave the
        // call directly instead of being kept in the task and rethrown where the task is awaited.
        co_return std::nullopt;
    };
    note->setPage(page);
    ASSERT_EQ(finish([&] { note->addGardenPhotoDirectly(12, u"Mein Garten"_qs, true); }), false);
    // No progress message comes first, because the error strikes before there is a picture to
    // process.
    EXPECT_EQ(messages, QStringList{u"Upload failed: camera busy"_qs});
    EXPECT_TRUE(requests.isEmpty());
}
