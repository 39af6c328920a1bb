// The photo identification screen as a user works it, on the local cloud's identification
// function and a catalogue file of the device, with the status and the cards' polls on a
// fake clock: photos picked and labelled, all of them sent in their order with their plant
// parts, the status texts, the failures and what they keep, a submission that holds on to
// the photos it started with, and the result cards: their score, their names, their
// pictures, a species that reaches the catalogue while its card waits, and one that never
// does.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include "domain/usecases/identify_plant_use_case.h"
#include "infrastructure/datasources/plant_identification/supabase_plantnet_api.h"
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/plant/plant_repository_local_impl.h"
#include "infrastructure/repositories/plant_identification/plant_identification_repository_impl.h"
#include "presentation/add_plants/plant_identification_backend.h"
#include "presentation/add_plants/plant_identifier_screen_model.h"
#include "presentation/add_plants/result_card_state.h"
#include "presentation/discover/image_picker_devices.h"
#include "presentation/shared/card_photo_credits.h"
#include "services/images/image_compression_helper.h"
#include "services/images/platform_image_compressor.h"

#include <QCoroSignal>
#include <QBuffer>
#include <QSet>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>

namespace {

namespace app = hortana::app;
namespace application = hortana::application;
namespace domain = hortana::domain;
namespace infrastructure = hortana::infrastructure;
using hortana::presentation::ImagePickerDevices;
using hortana::presentation::PlantIdentificationBackend;
using hortana::presentation::PlantIdentifierScreenModel;
using hortana::presentation::ResultCardState;
using hortana::test::FakeScheduler;
using hortana::test::UiHarness;

// Lets a step wait until the test lets it go on.
class Gate final : public QObject
{
    Q_OBJECT
public:
    // Checked once, on entering pass(): closing the gate holds later callers and leaves a step
    // that is already through alone.
    bool closed = false;
    // The flag falls before the signal goes out, because a waiting step may resume inside the emit
    // and come to the gate again; with the flag still set it would wait for a second open().
    void open()
    {
        closed = false;
        emit opened();
    }
    // While the gate is open a caller runs straight on without suspending, so the steps behind it
    // keep their usual timing. While it is closed the caller sleeps until the next opened()
    // signal.
    QCoro::Task<> pass()
    {
        if (closed)
            co_await qCoro(this, &Gate::opened);
    }
Q_SIGNALS:
    void opened();
};

// Drives the screen through its real use case, repository, cloud function and device catalogue,
// while the backend's functions note what passes through them. Tests steer it by the flags and
// gates below, which those functions read through `this` at each call, and compare the notes in
// `answers`, `shown`, `prepared` and `looked` with what the screen displays.
class PlantIdentifierScreenTest : public hortana::test::CloudClientTest
{
protected:
    // Built from the bottom up, since each object is handed a reference to the one before it:
    // cloud, api, repository, use case. The backend is installed last, before any page loads.
    void SetUp() override
    {
        CloudClientTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Makes the camera button fail the same way on every machine; the test of the pickers'
        // failures relies on that message.
        ImagePickerDevices::setCameraPresent(false);
        cloud = client();
        user = signedInUser(*cloud, u"identify"_qs);
        api = std::make_unique<infrastructure::SupabasePlantNETApi>(*cloud, [] { return u"de"_qs; });
        // The connection check is asked through the lambda, so a test can go offline after set-up
        // by changing `online`.
        repository = std::make_unique<infrastructure::PlantIdentificationRepositoryImpl>(*api, [this] { return online; });
        // The use case wants a shared_ptr, but the fixture's unique_ptr owns the repository. The
        // empty deleter keeps it from being deleted twice, and the use case is declared after the
        // repository so that it is destroyed first.
        useCase = std::make_unique<domain::IdentifyPlantUseCaseImpl>(
            std::shared_ptr<domain::PlantIdentificationRepository>(repository.get(), [](auto *) {}));
        database = std::make_unique<infrastructure::db::LocalDriftDatabase>(
            infrastructure::db::openConnection(dir.filePath(u"device"_qs)));
        catalogue = std::make_unique<infrastructure::PlantRepositoryLocalImpl>(*database);
        install();
    }
    // The page goes first because its items call the backend. The backend is static and its
    // functions hold this fixture, so it has to be taken out before the fixture dies or the next
    // test would reach into a dead object.
    void TearDown() override
    {
        ui.reset();
        PlantIdentificationBackend::install(std::nullopt);
        ImagePickerDevices::setCameraPresent(std::nullopt);
    }

    // Connects the screen to this fixture. Each function captures `this`, so changes a test makes
    // to flags, gates or the UI after set-up take effect without installing again.
    void install()
    {
        PlantIdentificationBackend backend;
        backend.identify = [this](QList<domain::IdentificationPhoto> photos,
                                  QString userId) -> QCoro::Task<domain::Result<domain::IdentificationAnswer>> {
            // Held before the use case runs, so a test can keep a submission in progress for as
            // long as it likes. The photos are a parameter by value and stay alive in the
            // coroutine meanwhile.
            co_await identifyGate.pass();
            domain::Result<domain::IdentificationAnswer> answer =
                co_await useCase->call(std::move(photos), std::move(userId));
            // Successes alone are noted here. A failure shows up as a snack bar text in `shown`,
            // which is how submitAndWait() sees either ending.
            if (answer)
                answers.append(answer->body);
            co_return answer;
        };
        // An empty id is how the backend says that nobody is signed in.
        backend.userId = [this] { return signedIn ? user.id : QString(); };
        // The name is noted after the gate, so a held lookup is not yet in `looked`, and the
        // catalogue is read later still. A test can therefore change the catalogue while a lookup
        // waits.
        backend.lookup = [this](QString name) -> QCoro::Task<domain::Result<domain::Plant>> {
            co_await lookupGate.pass();
            looked.append(name);
            co_return co_await catalogue->getLatinName(name);
        };
        // The card photos' credits and signed addresses come from the test cloud itself, which
        // lets a test put a credit row and a file there and expect them on a card.
        const hortana::presentation::CardPhotoCredits credits = hortana::presentation::CardPhotoCredits::through(cloud);
        backend.cardCredit = credits.cardCredit;
        backend.signedUrl = credits.signedUrl;
        backend.prepare = [this](QString path) -> QCoro::Task<QByteArray> {
            // The number of photos noted so far is the index of the one about to be prepared. With
            // holdBeforePhoto = 1 the first photo finds size 0 and passes; the second finds size
            // 1, closes the gate and waits at it. The default of -1 matches no size.
            if (prepared.size() == holdBeforePhoto)
                prepareGate.closed = true;
            co_await prepareGate.pass();
            // The path picked is noted, not the compressed file's, so that tests can compare it
            // with the list they handed to pick().
            prepared.append(path);
            const hortana::services::ImageCompressionHelper helper(dir.filePath(u"compressed"_qs));
            co_return hortana::services::readWholeFile(helper.compressImageToJpeg(path));
        };
        // Snack bars are kept as plain texts instead of being displayed, in the order they come.
        backend.show = [this](app::SnackBar bar) { shown.append(bar.text); };
        // Asks the harness that is current at the time of the call, so the texts follow the locale
        // a test opened. Before there is one, the bare key has to do.
        backend.texts = [this](const QString &key, const QVariantMap &args) {
            return ui ? ui->localization().translations().text(key, args) : key;
        };
        // The status rotation and the cards' polls run on this clock, so they move when a test
        // calls advance() and not with real time.
        backend.scheduler = clock;
        PlantIdentificationBackend::install(backend);
        // The compression step is given this folder, so it is made before the first photo can be
        // prepared.
        QDir().mkpath(dir.filePath(u"compressed"_qs));
    }

    // Loads the page with the backend already in place. An ASSERT in here leaves this helper but
    // not the test, which is why callers ask HasFatalFailure() before they go on; `model` may be
    // null otherwise.
    void openScreen(QSize size = {1280, 800}, const QString &locale = u"en"_qs)
    {
        ui = std::make_unique<UiHarness>(locale);
        ASSERT_TRUE(ui->loadPage(u"Hortana.AddPlants"_qs, u"PlantIdentifierScreenForTripplePage"_qs, {}, size))
            << ui->errors().join(u'\n').toStdString();
        model = ui->window()->findChild<PlantIdentifierScreenModel *>();
        ASSERT_NE(model, nullptr);
    }
    // JPEG photos in the test's folder, one colour each; `marker` names a fixed answer of the
    // identification function.
    QStringList photos(int count, const QString &marker = {})
    {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            QImage image(1600, 1200, QImage::Format_RGB32);
            // Steps of 37 degrees keep neighbours apart and give ten photos ten different hues: 0,
            // 37, 74 and so on up to 333. The eleventh would wrap round to 370 % 360 = 10.
            image.fill(QColor::fromHsv((i * 37) % 360, 150, 190));
            if (!marker.isEmpty())
                image.setText(u"Description"_qs, u"hortana-fixture:"_qs + marker);
            // paths.size() counts within this call and photoCount over the earlier ones, so names
            // do not repeat within a test: photos(3) writes numbers 0 to 2, and a following
            // photos(1) writes 3 instead of overwriting the first photo.
            const QString path = dir.filePath(u"photo_%1_%2.jpg"_qs.arg(marker).arg(paths.size() + photoCount));
            image.save(path, "JPEG", 90);
            paths.append(path);
        }
        // Raised after the loop, since the names above already add the position within this call.
        photoCount += count;
        return paths;
    }
    // The gallery hands over `files`, as its file dialog does.
    void pick(const QStringList &files)
    {
        QVariantList urls;
        for (const QString &file : files)
            urls.append(QUrl::fromLocalFile(file));
        QObject *picker = ui->item(u"plantIdentifierScreen"_qs)->property("picker").value<QObject *>();
        ASSERT_NE(picker, nullptr);
        // The whole list travels as one QVariant, a single argument, and not as one call for each
        // file.
        QMetaObject::invokeMethod(picker, "galleryChosen", Q_ARG(QVariant, QVariant(urls)));
    }
    // The organ box of the image at `index` set to `organ` as a user's choice would.
    void chooseOrgan(int index, const QString &organ)
    {
        // Scrolled to, as a user would: the list makes only the cards in view.
        QQuickItem *list = ui->item(u"plantImageList"_qs);
        ASSERT_NE(list, nullptr);
        // A card out of view may not exist yet. The list creates it during a later layout pass, so
        // the box is waited for and not looked up at once.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4));
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui->item(u"plantOrgan%1"_qs.arg(index)) != nullptr; }));
        QQuickItem *box = ui->item(u"plantOrgan%1"_qs.arg(index));
        ASSERT_NE(box, nullptr);
        const QVariantList organs = PlantIdentifierScreenModel::organs();
        // The box reports a choice by its row, so the organ's value is first turned into its place
        // in the model's own list. An organ unknown to the model leaves -1 and fails the test
        // here.
        int at = -1;
        for (int i = 0; i < organs.size(); ++i)
            if (organs[i].toMap().value(u"value"_qs) == organ)
                at = i;
        ASSERT_GE(at, 0);
        QMetaObject::invokeMethod(box, "activated", Q_ARG(int, at));
    }
    // An item that does not exist counts as not shown, so an EXPECT_FALSE on this holds for both a
    // hidden item and one that was never created.
    [[nodiscard]] bool shows(const QString &name) const
    {
        QQuickItem *found = ui->item(name);
        return found && found->isVisible();
    }
    // Empty for a missing item as well as for an empty text.
    [[nodiscard]] QString textOf(const QString &name) const
    {
        QQuickItem *found = ui->item(name);
        return found ? found->property("text").toString() : QString();
    }
    // Takes the text from the open page's own translations, so an expectation matches whatever
    // locale it was opened in. It needs `ui`, so it can't be called before openScreen() or
    // openCards().
    [[nodiscard]] QString tr(const char *key) const
    {
        return ui->localization().translations().text(QString::fromUtf8(key));
    }
    // Reads the plant parts the answer reports, in its order. An answer without that field gives
    // an empty list, which then fails the comparison instead of throwing.
    [[nodiscard]] static QStringList organsOf(const nlohmann::ordered_json &answer)
    {
        QStringList organs;
        for (const auto &organ : answer.value("organs", nlohmann::ordered_json::array()))
            organs.append(QString::fromStdString(organ.get<std::string>()));
        return organs;
    }
    // A submission ends either in an answer or in a snack bar, so the sum of both lists is
    // compared with its value before the click. Checking loading() alone could not tell a finished
    // submission from one that did not start. False means that the button could not be clicked or
    // that a minute passed.
    bool submitAndWait()
    {
        const qsizetype before = answers.size() + shown.size();
        if (!ui->click(u"identifyButton"_qs))
            return false;
        return UiHarness::waitFor([&] { return !model->loading() && answers.size() + shown.size() > before; }, 60000);
    }
    // A catalogue plant on the device.
    void addToCatalogue(const domain::Plant &plant)
    {
        ASSERT_TRUE(hortana::test::awaitTask(catalogue->upsert(plant, QDateTime::currentDateTime())));
    }

    // Declared first and so destroyed last: the folder is removed after the database that lives in
    // it has been closed.
    QTemporaryDir dir;
    std::shared_ptr<infrastructure::SupabaseCloudService> cloud;
    hortana::test::TestUser user;
    std::unique_ptr<infrastructure::SupabasePlantNETApi> api;
    std::unique_ptr<infrastructure::PlantIdentificationRepositoryImpl> repository;
    std::unique_ptr<domain::IdentifyPlantUseCaseImpl> useCase;
    std::unique_ptr<infrastructure::db::LocalDriftDatabase> database;
    std::unique_ptr<infrastructure::PlantRepositoryLocalImpl> catalogue;
    // Shared with the backend, so that the tests advance the same clock the page waits on.
    std::shared_ptr<FakeScheduler> clock = std::make_shared<FakeScheduler>();
    Gate identifyGate;
    Gate prepareGate;
    Gate lookupGate;
    // The photo before which the preparation waits for the gate; -1: none.
    qsizetype holdBeforePhoto = -1;
    bool online = true;
    bool signedIn = true;
    // The number the next call of photos() starts its file names from.
    int photoCount = 0;
    // One entry for each successful submission, so first() and last() tell the earlier from the
    // later one.
    QList<nlohmann::ordered_json> answers;
    QStringList shown;
    QStringList prepared;
    // One entry for each lookup, repeats included: its size counts the polls and its contents show
    // the names asked for.
    QStringList looked;
    std::unique_ptr<UiHarness> ui;
    // Belongs to the loaded page and is not valid after `ui` is reset. It stays null in tests that
    // load the result cards alone.
    PlantIdentifierScreenModel *model = nullptr;
};

} // namespace

// Follows one list of photos through two submissions: labelled, sent, shown as cards, then sent
// again one photo shorter.
TEST_F(PlantIdentifierScreenTest, TenPickedPhotosAreSentInTheirOrderWithThePartEachShows)
{
    openScreen();
    if (HasFatalFailure())
        return;
    // Nothing picked: the notice, no identify area.
    EXPECT_TRUE(shows(u"noImagesNotice"_qs));
    EXPECT_FALSE(shows(u"identifyArea"_qs));
    ui->screenshot(u"add_plants/identify_empty"_qs);

    const QStringList files = photos(10);
    pick(files);
    ASSERT_EQ(model->count(), 10);
    EXPECT_TRUE(shows(u"identifyArea"_qs));
    EXPECT_FALSE(shows(u"noImagesNotice"_qs));
    QStringList organs;
    for (int i = 0; i < 10; ++i)
        organs.append(model->images()[i].toMap().value(u"organ"_qs).toString());
    EXPECT_EQ(organs, QStringList(10, u"flower"_qs)) << "every picked photo starts as a flower";

    // Holds all five values in an order with no pattern, so that a sorted, shifted or reversed
    // list would not pass by chance.
    const QStringList chosen{u"flower"_qs, u"leaf"_qs, u"fruit"_qs, u"bark"_qs, u"auto"_qs,
                             u"leaf"_qs,   u"bark"_qs, u"flower"_qs, u"fruit"_qs, u"leaf"_qs};
    for (int i = 0; i < 10; ++i) {
        // The last choice counts.
        chooseOrgan(i, u"bark"_qs);
        chooseOrgan(i, chosen[i]);
    }
    ui->screenshot(u"add_plants/identify_picked"_qs);
    ASSERT_TRUE(submitAndWait()) << shown.join(u" | ").toStdString();
    ASSERT_EQ(answers.size(), 1) << shown.join(u" | ").toStdString();
    // The parts are read back from the function's answer and not from the model, which proves that
    // they arrived there in list order.
    EXPECT_EQ(organsOf(answers.first()), chosen) << answers.first().dump();
    EXPECT_EQ(prepared, files) << "each photo prepared once, in list order";
    // Only the answer and the way back to picking are left.
    EXPECT_TRUE(shows(u"newIdentification"_qs));
    EXPECT_FALSE(shows(u"uploadPanel"_qs));
    EXPECT_FALSE(shows(u"identifyArea"_qs));
    EXPECT_TRUE(shows(u"identificationResults"_qs));
    EXPECT_EQ(ui->items(u"resultCard"_qs).size(), 3);

    ASSERT_TRUE(ui->click(u"newIdentification"_qs));
    EXPECT_TRUE(shows(u"uploadPanel"_qs));
    EXPECT_FALSE(shows(u"identificationResults"_qs));
    EXPECT_EQ(model->count(), 10) << "the same photos are there again";
    // The label chosen for the fourth photo is still there, so going back restores the parts as
    // well as the pictures.
    EXPECT_EQ(model->images()[3].toMap().value(u"organ"_qs), u"bark"_qs);

    // A photo removed goes from what the next submission sends.
    ASSERT_TRUE(ui->click(u"removeImage0"_qs));
    ASSERT_EQ(model->count(), 9);
    ASSERT_TRUE(submitAndWait());
    ASSERT_EQ(answers.size(), 2);
    // The first photo is gone, so the nine remaining parts are the chosen ones from the second on.
    EXPECT_EQ(organsOf(answers.last()), chosen.mid(1));
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// Holds a submission at the gate so that its status texts can be stepped through on the fake
// clock, twice.
TEST_F(PlantIdentifierScreenTest, TheStatusReachesItsLastTextAfterThreeTicksAndStartsAgainWithTheNextSubmission)
{
    // In German, whose texts are the longer ones.
    openScreen({420, 800}, u"de"_qs);
    if (HasFatalFailure())
        return;
    pick(photos(2));
    ui->screenshot(u"add_plants/identify_picked_narrow"_qs);
    // Closed before the click; otherwise the answer could arrive before the status has been read.
    identifyGate.closed = true;
    ASSERT_TRUE(ui->click(u"identifyButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shows(u"identifyProgress"_qs); }));
    EXPECT_FALSE(shows(u"identifyButton"_qs)) << "one submission at a time";
    const char *const texts[] = {"tIDENTIFY_STATUS_1", "tIDENTIFY_STATUS_2", "tIDENTIFY_STATUS_3", "tIDENTIFY_STATUS_4"};
    EXPECT_EQ(textOf(u"identifyStatus"_qs), tr(texts[0]));
    // Each round stops one millisecond short of the tick, where the old text must still stand, and
    // then goes that last millisecond. Tick 1 leads from the first text to the second, tick 3 from
    // the third to the last.
    for (int tick = 1; tick <= 3; ++tick) {
        clock->advance(PlantIdentifierScreenModel::statusTickMs - 1);
        EXPECT_EQ(textOf(u"identifyStatus"_qs), tr(texts[tick - 1])) << "before tick " << tick;
        clock->advance(1);
        EXPECT_EQ(textOf(u"identifyStatus"_qs), tr(texts[tick])) << "after tick " << tick;
    }
    ui->screenshot(u"add_plants/identify_progress_narrow"_qs);
    clock->advance(10 * PlantIdentifierScreenModel::statusTickMs);
    EXPECT_EQ(textOf(u"identifyStatus"_qs), tr(texts[3])) << "it stays on the last text";
    identifyGate.open();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !model->loading(); }, 60000));
    // One waiting timer for each of the three cards. A rotation that was still running would make
    // it four.
    EXPECT_EQ(clock->pending(), 3) << "the rotation stopped; the three cards poll";

    ASSERT_TRUE(ui->click(u"newIdentification"_qs));
    // open() left the gate open, so it is closed again for the second submission.
    identifyGate.closed = true;
    ASSERT_TRUE(ui->click(u"identifyButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shows(u"identifyProgress"_qs); }));
    EXPECT_EQ(textOf(u"identifyStatus"_qs), tr(texts[0]));
    EXPECT_FALSE(shows(u"identificationResults"_qs)) << "the earlier cards are gone";
    // A single tick leads to the second text, which shows that the count began anew and did not
    // carry on from the last text of the first submission.
    clock->advance(PlantIdentifierScreenModel::statusTickMs);
    EXPECT_EQ(textOf(u"identifyStatus"_qs), tr(texts[1]));
    identifyGate.open();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !model->loading(); }, 60000));
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// Runs the same submission into three different failures, each of which must leave the photos,
// their labels and the button as they were.
TEST_F(PlantIdentifierScreenTest, AFailedSubmissionSaysWhyAndKeepsThePhotosAndTheirParts)
{
    openScreen();
    if (HasFatalFailure())
        return;
    // Named like a photo but not decodable, so it can be picked and fails when it is compressed.
    QFile broken(dir.filePath(u"not-a-photo.jpg"_qs));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("these bytes are no picture");
    broken.close();
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        QStringList files;
        QString message;
    };
    // Built after the page is open, because the expected messages come from its translations. The
    // photos of all the cases are written here too, before the first case runs.
    const QList<Case> cases{
        {"offline", [&] { online = false; }, photos(2), u"No internet connection"_qs},
        {"no user", [&] { signedIn = false; }, photos(1), tr("tUSER_NOT_AUTHENTICATED")},
        {"no picture", [] {}, {broken.fileName()},
         tr("tIDENTIFICATION_FAILED") + u": Exception: Failed to compress image."_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case arranged, so that each case fails for its own reason
        // alone.
        online = true;
        signedIn = true;
        // A failed submission keeps its photos, so the next case would otherwise send those of the
        // last one along.
        while (model->count() > 0)
            model->removeAt(0);
        shown.clear();
        c.arrange();
        pick(c.files);
        // Not the default, so a list that was quietly rebuilt with fresh labels would be noticed.
        chooseOrgan(0, u"leaf"_qs);
        ASSERT_TRUE(ui->click(u"identifyButton"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return !model->loading() && !shown.isEmpty(); }, 60000));
        // Compared as a whole list: exactly one message for a failure, not two.
        EXPECT_EQ(shown, QStringList{c.message});
        EXPECT_EQ(model->count(), c.files.size());
        EXPECT_EQ(model->images()[0].toMap().value(u"organ"_qs), u"leaf"_qs);
        EXPECT_TRUE(shows(u"identifyButton"_qs));
        EXPECT_FALSE(shows(u"identificationResults"_qs));
        EXPECT_TRUE(answers.isEmpty());
        // Zero also means that no card was created, since a waiting card would have its poll in
        // here.
        EXPECT_EQ(clock->pending(), 0) << "the status rotation stopped";
    }
    // The pickers' failures.
    shown.clear();
    // The gallery's failure is reported to the model directly, the camera's by pressing the real
    // button on a device set up without a camera. Both end up in the same list, in this order.
    model->pickFailed(u"gallery"_qs, u"denied"_qs);
    ASSERT_TRUE(ui->click(u"uploadPanel"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shows(u"takeAPhoto"_qs); }));
    ASSERT_TRUE(ui->click(u"takeAPhoto"_qs));
    EXPECT_EQ(shown, (QStringList{u"Gallery access error: denied"_qs, u"Camera error: "_qs + tr("tNO_CAMERA_HERE")}));
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// Changes the list in the middle of a submission and then compares two answers: the first must
// match the list at the click, the second the list as changed.
TEST_F(PlantIdentifierScreenTest, PhotosAddedRemovedOrRelabelledWhileTheyArePreparedCountForTheNextSubmission)
{
    openScreen();
    if (HasFatalFailure())
        return;
    const QStringList first = photos(3);
    pick(first);
    chooseOrgan(1, u"fruit"_qs);
    // Lets the first photo through and stops at the second, so the changes fall between two photos
    // of the same submission.
    holdBeforePhoto = 1;
    ASSERT_TRUE(ui->click(u"identifyButton"_qs));
    // The gate closes when the second photo reaches it, so this is the sign that the preparation
    // is really under way.
    ASSERT_TRUE(UiHarness::waitFor([&] { return prepareGate.closed; }));
    ui->screenshot(u"add_plants/identify_progress"_qs);
    // Meanwhile: one more photo, the first one gone, the second relabelled.
    const QStringList later = photos(1);
    pick(later);
    ASSERT_TRUE(ui->click(u"removeImage0"_qs));
    // With the first photo removed, index 0 is now the former second one, whose label goes from
    // fruit to bark.
    chooseOrgan(0, u"bark"_qs);
    // Taken back before the gate opens. Left at 1, it would stop the next submission at its second
    // photo too, because `prepared` is emptied before that.
    holdBeforePhoto = -1;
    prepareGate.open();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !model->loading(); }, 60000));
    ASSERT_EQ(answers.size(), 1) << shown.join(u" | ").toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u" | ").toStdString();
    // The labels as they were at the click: the fruit is not yet bark, the removed photo is still
    // included and the added one is not.
    EXPECT_EQ(organsOf(answers.first()), (QStringList{u"flower"_qs, u"fruit"_qs, u"flower"_qs}));
    EXPECT_EQ(prepared, first);

    prepared.clear();
    ASSERT_TRUE(ui->click(u"newIdentification"_qs));
    ASSERT_TRUE(submitAndWait()) << model->showUpload() << model->loading() << shown.join(u" | ").toStdString();
    ASSERT_EQ(answers.size(), 2);
    // The changed list: the relabelled second photo, the untouched third and the one added later,
    // which starts as a flower.
    EXPECT_EQ(organsOf(answers.last()), (QStringList{u"bark"_qs, u"flower"_qs, u"flower"_qs}));
    EXPECT_EQ(prepared, (QStringList{first[1], first[2], later[0]}));
}

// Covers two ways in which an answer can hold no results, then a card whose species stays unknown
// until it gives up, and once more after a reload.
TEST_F(PlantIdentifierScreenTest, AnAnswerWithoutResultsSaysSoAndAMissingSpeciesIsLookedUpUntilTheCardOffersAReload)
{
    openScreen({420, 800});
    if (HasFatalFailure())
        return;
    for (const char *marker : {"none", "empty"}) {
        SCOPED_TRACE(marker);
        pick(photos(1, QString::fromLatin1(marker)));
        ASSERT_TRUE(submitAndWait());
        EXPECT_TRUE(shows(u"noResultFound"_qs));
        EXPECT_EQ(textOf(u"noResultFound"_qs), tr("tNO_RESULT_FOUND"));
        EXPECT_TRUE(ui->items(u"resultCard"_qs).isEmpty());
        ASSERT_TRUE(ui->click(u"newIdentification"_qs));
        // Going back brings the photo with it, so it is removed to let the next marker travel
        // alone.
        model->removeAt(0);
    }
    EXPECT_EQ(answers.size(), 2);
    // The two markers differ in the answer itself: one leaves the field out and the other sends an
    // empty list. The screen has to treat them alike.
    EXPECT_FALSE(answers[0].contains("topResults"));
    EXPECT_EQ(answers[1]["topResults"], nlohmann::ordered_json::array());

    // A species that never reaches the catalogue: 33 lookups, then the reload.
    pick(photos(1, u"never"_qs));
    looked.clear();
    ASSERT_TRUE(submitAndWait());
    ASSERT_EQ(ui->items(u"resultCard"_qs).size(), 1);
    const QString species = QString::fromStdString(answers.last()["topResults"][0]["scientificName"].get<std::string>());
    // The first lookup comes with the card itself, before the clock has moved at all.
    EXPECT_TRUE(UiHarness::waitFor([&] { return looked.size() == 1; }));
    EXPECT_TRUE(shows(u"resultPreparing"_qs));
    EXPECT_TRUE(shows(u"resultPreparingVeil"_qs));
    EXPECT_TRUE(shows(u"resultCardLogo"_qs)) << "the answer has no photo of it";
    EXPECT_FALSE(shows(u"resultReload"_qs));
    ui->screenshot(u"add_plants/identify_card_waiting_narrow"_qs);
    for (int tick = 1; tick <= ResultCardState::maxAttempts; ++tick)
        clock->advance(ResultCardState::pollMs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shows(u"resultReload"_qs); }));
    // One lookup at once and 32 on the ticks make 33, all under the name the answer gave.
    EXPECT_EQ(looked, QStringList(33, species));
    clock->advance(10 * ResultCardState::pollMs);
    EXPECT_EQ(looked.size(), 33) << "it gave up";
    EXPECT_FALSE(shows(u"resultPreparingVeil"_qs));
    ui->screenshot(u"add_plants/identify_card_reload_narrow"_qs);

    ASSERT_TRUE(ui->click(u"resultReload"_qs));
    // Checked without waiting: with the gate open, a lookup notes its name before it first has to
    // suspend.
    EXPECT_EQ(looked.size(), 34) << "one lookup at once";
    EXPECT_TRUE(shows(u"resultPreparing"_qs));
    // Five ticks more than the limit, to show that the reload's round ends by itself too: 34 + 32
    // = 66 lookups, with none for the surplus ticks.
    for (int tick = 1; tick <= ResultCardState::maxAttempts + 5; ++tick)
        clock->advance(ResultCardState::pollMs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shows(u"resultReload"_qs); }));
    EXPECT_EQ(looked.size(), 66) << "and up to 32 more";
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// Takes the plant away between the press on the add button and the lookup behind it, and checks
// that the failure costs the user nothing but a message.
TEST_F(PlantIdentifierScreenTest, AddingAResultWhoseCataloguePlantIsGoneSaysSoAndKeepsTheResults)
{
    openScreen();
    if (HasFatalFailure())
        return;
    pick(photos(1));
    ASSERT_TRUE(submitAndWait());
    ASSERT_EQ(ui->items(u"resultCard"_qs).size(), 3);
    // The species named reach the device's catalogue; the cards find them at their next look.
    QList<domain::Plant> named;
    // Plants with the very names the answer holds, so that each of the three cards finds its own.
    for (const auto &entry : answers.last()["topResults"])
        named.append(domain::Plant(entry["plant_id"].get<qint64>(), u"Pflanze"_qs,
                                   QString::fromStdString(entry["scientificName"].get<std::string>())));
    for (const domain::Plant &plant : named)
        addToCatalogue(plant);
    clock->advance(ResultCardState::pollMs);
    ASSERT_TRUE(UiHarness::waitFor([&] {
        const QList<QQuickItem *> adds = ui->items(u"resultAddButton"_qs);
        // The count is checked first, because all_of is true for an empty list and would end the
        // wait before there is a card.
        return adds.size() == 3 && std::all_of(adds.cbegin(), adds.cend(), [](QQuickItem *add) { return add->isVisible(); });
    }));
    // The state objects are remembered by address. If the failure made the page rebuild its cards
    // they would look the same but have other states, which the comparison at the end would
    // reveal.
    const QList<QObject *> cardStates = [&] {
        QList<QObject *> states;
        for (QQuickItem *card : ui->items(u"resultCard"_qs))
            states.append(card->property("cardModel").value<QObject *>());
        return states;
    }();
    // The button's name occurs once in each card, so it is searched for within the first card.
    QQuickItem *first = UiHarness::visualChild(ui->items(u"resultCard"_qs).value(0), u"resultAddButton"_qs);
    // Closed after all cards have found their plants, so the lookup held here is the one the add
    // button starts.
    lookupGate.closed = true;
    ASSERT_TRUE(ui->click(first));
    EXPECT_EQ(model->selectedName(), named[0].name_latin());
    // While the add looks the plant up, every card's button waits.
    EXPECT_TRUE(model->adding());
    for (QQuickItem *add : ui->items(u"resultAddButton"_qs))
        EXPECT_FALSE(add->isEnabled());
    for (QQuickItem *busy : ui->items(u"resultAddBusy"_qs)) {
        EXPECT_TRUE(busy->isVisible()) << "a small spinner in place of the text";
        // Shown once it has faded in.
        auto *spinner = busy->property("contentItem").value<QQuickItem *>();
        EXPECT_TRUE(UiHarness::waitFor([&] { return spinner && spinner->opacity() == 1.0; }));
    }
    ui->screenshot(u"add_plants/identify_adding"_qs);
    // Gone before the lookup reads it.
    ASSERT_TRUE(hortana::test::awaitTask(catalogue->cleanInsertAll({}, QDateTime::currentDateTime())));
    lookupGate.open();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !model->adding() && !shown.isEmpty(); }));
    for (QQuickItem *add : ui->items(u"resultAddButton"_qs))
        EXPECT_TRUE(add->isEnabled());
    EXPECT_EQ(shown, QStringList{tr("tFAILED_TO_FETCH_PLANT_DETAILS") + u": UnexpectedFailure"_qs});
    EXPECT_FALSE(model->contributionArmed());
    EXPECT_EQ(ui->items(u"resultCard"_qs).size(), 3) << "the results stay";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ui->items(u"resultCard"_qs).value(i)->property("cardModel").value<QObject *>(), cardStates.value(i))
            << "card " << i << " keeps its own state";
    // The chosen card is drawn as chosen.
    EXPECT_TRUE(ui->items(u"resultCard"_qs).value(0)->property("selected").toBool());
    EXPECT_FALSE(ui->items(u"resultCard"_qs).value(1)->property("selected").toBool());
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// The cards of an answer given straight to the results block.
class IdentificationCardsTest : public PlantIdentifierScreenTest
{
protected:
    // Loads the results block without the screen around it, so `model` stays null and nothing is
    // submitted. The backend from SetUp still serves the cards' lookups. A second call replaces
    // the page, and pointers into the earlier one are void.
    void openCards(const QVariantList &results, QSize size = {1280, 800})
    {
        ui = std::make_unique<UiHarness>(u"en"_qs);
        ASSERT_TRUE(ui->loadPage(u"Hortana.AddPlants"_qs, u"ResultCardsWidget"_qs, {{u"results"_qs, results}}, size))
            << ui->errors().join(u'\n').toStdString();
    }
    [[nodiscard]] QList<ResultCardState *> cards() const
    {
        QList<ResultCardState *> list;
        for (QQuickItem *card : ui->items(u"resultCard"_qs))
            list.append(card->property("cardModel").value<ResultCardState *>());
        return list;
    }
    // Searches within one card, since the names of its parts repeat in every other card.
    [[nodiscard]] QQuickItem *inCard(int index, const QString &name) const
    {
        return UiHarness::visualChild(ui->items(u"resultCard"_qs).value(index), name);
    }
};

TEST_F(IdentificationCardsTest, EachCardReadsItsEntryWhateverItsFieldsHold)
{
    // Each entry breaks something else. The first has text where the images should be, the second
    // no score and only a synonym for a common name, the third a list as its name and a score
    // given as text, and the last a score small enough to test the rounding.
    const QVariantList results{
        QVariantMap{{u"scientificName"_qs, u"Amelanchier ovalis"_qs}, {u"name_common"_qs, u"Felsenbirne"_qs},
                    {u"score"_qs, 0.8734}, {u"images"_qs, u"not a list"_qs}},
        QVariantMap{{u"scientificName"_qs, u"Sorbus torminalis"_qs}, {u"synonyme"_qs, u"Elsbeere"_qs},
                    {u"images"_qs, QVariantList{42, u""_qs}}},
        QVariantMap{{u"name_common"_qs, QVariantList{u"no text"_qs}}, {u"score"_qs, u"0.5"_qs}},
        QVariantMap{{u"scientificName"_qs, u"Sorbus domestica"_qs}, {u"score"_qs, 0.005}},
    };
    openCards(results);
    if (HasFatalFailure())
        return;
    struct Expected
    {
        QString header;
        QString scientific;
        QString common;
    };
    // The score is shown as a rounded percentage: 0.8734 becomes 87% and 0.005, half a percent, is
    // rounded up to 1%. A score that is missing or is text leaves the header without one. The
    // synonym stands in for a missing common name.
    const QList<Expected> expected{
        {tr("tIDENTIFICATION_RESULT") + u" (87%)"_qs, u"Amelanchier ovalis"_qs, u"Felsenbirne"_qs},
        {tr("tIDENTIFICATION_RESULT"), u"Sorbus torminalis"_qs, u"Elsbeere"_qs},
        {tr("tIDENTIFICATION_RESULT"), tr("tUNKNOWN_SPECIES"), tr("tUNKNOWN")},
        {tr("tIDENTIFICATION_RESULT") + u" (1%)"_qs, u"Sorbus domestica"_qs, tr("tUNKNOWN")},
    };
    ASSERT_EQ(cards().size(), expected.size());
    EXPECT_FALSE(shows(u"noResultFound"_qs));
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(inCard(i, u"resultCardHeader"_qs)->property("text").toString(), expected[i].header);
        EXPECT_EQ(inCard(i, u"resultScientificName"_qs)->property("text").toString(), expected[i].scientific);
        EXPECT_EQ(inCard(i, u"resultCommonName"_qs)->property("text").toString(),
                  tr("tCOMMON_NAME") + u": "_qs + expected[i].common);
        // No text item among the images: the logo.
        EXPECT_TRUE(inCard(i, u"resultCardLogo"_qs)->isVisible());
    }
    // Looked up under the names shown, the unknown one too.
    ASSERT_TRUE(UiHarness::waitFor([&] { return looked.size() == 4; }));
    // Compared as sets because the order in which the cards look is not part of the expectation.
    // The wait for four lookups before it makes sure that none is a repeat.
    EXPECT_EQ(QSet<QString>(looked.cbegin(), looked.cend()),
              (QSet<QString>{u"Amelanchier ovalis"_qs, u"Sorbus torminalis"_qs, tr("tUNKNOWN_SPECIES"), u"Sorbus domestica"_qs}));
    ui->screenshot(u"add_plants/identify_cards_entries"_qs);

    openCards({});
    EXPECT_TRUE(shows(u"noResultFound"_qs));
    EXPECT_TRUE(ui->items(u"resultCard"_qs).isEmpty());
}

// Leaves a card waiting for a few polls, then lets its plant arrive between two ticks and follows
// it to the finished card.
TEST_F(IdentificationCardsTest, ASpeciesThatReachesTheCatalogueWhileItsCardWaitsIsFoundAtTheNextTick)
{
    openCards({QVariantMap{{u"scientificName"_qs, u"Amelanchier ovalis"_qs}, {u"score"_qs, 0.91}}});
    if (HasFatalFailure())
        return;
    ResultCardState *card = cards().value(0);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return !card->checking(); }));
    // Two polls in one step, which together with the lookup at the start make three.
    clock->advance(2 * ResultCardState::pollMs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return looked.size() == 3 && !card->checking(); }));
    EXPECT_FALSE(card->found());
    // A cultivar listed first and the species itself arrive.
    domain::PlantArgs args;
    // These values feed the badges checked below: the category is the text of the layer badge, and
    // the pollination makes the wind badge present.
    args.category = u"B"_qs;
    args.climatezone = u"M"_qs;
    args.frostresistance_min = 5;
    args.frostresistance_max = 8;
    args.growrate = 3;
    args.age_max = 40;
    args.pollination = u"BW"_qs;
    // With a picture of its own the plant needs no credited photo from the cloud.
    args.image_card_url = QStringList{u"https://pictures.example/amelanchier.jpg"_qs};
    // Its Latin name begins with the species' whole name and it is stored first with the lower id,
    // so a lookup that took the first name with a matching beginning would return this one.
    addToCatalogue(domain::Plant(900001, u"Felsenbirne 'Edelweiss'"_qs, u"Amelanchier ovalis Edelweiss"_qs, args));
    addToCatalogue(domain::Plant(900002, u"Gewöhnliche Felsenbirne"_qs, u"Amelanchier ovalis"_qs, args));
    EXPECT_FALSE(card->found()) << "not before the tick";
    clock->advance(ResultCardState::pollMs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return card->found(); }));
    EXPECT_EQ(looked.size(), 4);
    EXPECT_EQ(card->plant().toMap().value(u"name_latin"_qs), u"Amelanchier ovalis"_qs) << "the species, not the cultivar";
    EXPECT_TRUE(inCard(0, u"resultPlantPicture"_qs)->isVisible());
    EXPECT_TRUE(inCard(0, u"resultAddButton"_qs)->isVisible());
    EXPECT_FALSE(inCard(0, u"resultPreparing"_qs)->isVisible());
    EXPECT_FALSE(inCard(0, u"resultReload"_qs)->isVisible());
    EXPECT_EQ(inCard(0, u"badgeLayer"_qs)->property("text"), u"B"_qs);
    EXPECT_TRUE(inCard(0, u"badgeWind"_qs)->property("present").toBool()) << "a wind-pollinated plant";
    EXPECT_TRUE(inCard(0, u"badgeAge"_qs)->isVisible());
    ui->screenshot(u"add_plants/identify_card_found"_qs);
    // Its gallery button shows the plant's photos.
    ASSERT_TRUE(ui->click(inCard(0, u"resultCardGallery"_qs)));
    EXPECT_TRUE(ui->waitForPopup(u"resultGalleryDialog"_qs));
    ui->key(Qt::Key_Escape);
    ui->settlePopups();
    // A found plant is not looked for again.
    clock->advance(10 * ResultCardState::pollMs);
    // Ten more poll intervals add no lookup, and no timer is left waiting: finding the plant ended
    // the polling for good.
    EXPECT_EQ(looked.size(), 4);
    EXPECT_EQ(clock->pending(), 0);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// Sets up a plant whose one picture exists in the cloud alone, as a credit row and a stored file,
// and expects the card to get a signed address for it.
TEST_F(IdentificationCardsTest, APlantWithoutPhotosShowsItsCreditedCardPhoto)
{
    // A fresh name for each run, so that a row left by an earlier run can't be mistaken for this
    // one.
    const QString latin = u"Amelanchier credita "_qs + freshTag();
    // The database gives out the id, and the credit row, the file's path and the device's plant
    // all have to carry that same one.
    const qint64 id = sqlValue(u"INSERT INTO plants (name_latin, name_common, read_permission) VALUES ('%1', 'Felsenbirne', 'TEST')"
                               " RETURNING id"_qs.arg(latin))
                          .toLongLong();
    // The category and file name here must match the path the picture is uploaded to below, or the
    // signed address would point to nothing.
    sql(u"INSERT INTO plant_photo_credits (plant_id, image_category, filename, license, author, attribution_required)"
        " VALUES (%1, 'image_card', 'credited.jpg', 'CC BY 4.0', 'Jane Doe', true)"_qs.arg(id));
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG");
    (void)QCoro::waitFor(serviceClient()->uploadBinary(u"plant-images"_qs, u"%1/image_card/credited.jpg"_qs.arg(id), bytes));
    // Stored on the device without any picture, so whatever the card shows has to come from the
    // credit.
    addToCatalogue(domain::Plant(id, u"Felsenbirne"_qs, latin));

    openCards({QVariantMap{{u"scientificName"_qs, latin}, {u"score"_qs, 0.7}}});
    if (HasFatalFailure())
        return;
    ResultCardState *card = cards().value(0);
    ASSERT_NE(card, nullptr);
    // No tick is needed: the plant is already in the catalogue when the card first looks.
    ASSERT_TRUE(UiHarness::waitFor([&] { return card->found(); }));
    const QStringList cardPhotos = card->plant().toMap().value(u"image_card_url"_qs).toStringList();
    ASSERT_EQ(cardPhotos.size(), 1);
    // Checks the part of the address that names the signed file and leaves out the host and the
    // signature, which vary.
    EXPECT_TRUE(cardPhotos[0].contains(u"/storage/v1/object/sign/plant-images/%1/image_card/credited.jpg"_qs.arg(id)))
        << cardPhotos[0].toStdString();
    EXPECT_TRUE(inCard(0, u"resultPlantPicture"_qs)->isVisible());
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

#include "plant_identifier_screen_test.moc"
