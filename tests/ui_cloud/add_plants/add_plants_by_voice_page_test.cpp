// The add-by-voice page against the local cloud, with a fake microphone and a fake clock:
// too few Mossbits ask the user to earn more and record nothing, a recording sends itself
// after 30 seconds, the cloud's answer becomes tiles in the page's language, and every paid
// attempt that delivers nothing (a failing call, speech without plants, a page left early)
// gives back exactly what it took.
#include "support/fake_audio_recorder.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"
#include "ui/add_plants/plant_batch_scene.h"
#include "ui/home/home_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"
#include "ui_cloud/paid_feature_fixture.h"

#include "presentation/add_plants/add_plants_by_voice_page_model.h"
#include "presentation/wallet/mossbit_balance.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QTemporaryDir>

namespace application = hortana::application;
namespace domain = hortana::domain;
using hortana::presentation::AddPlantsByVoicePageModel;
using hortana::presentation::MossbitBalance;
using hortana::test::BatchScene;
using hortana::test::FakeAudioRecorder;
using hortana::test::spokenRecording;
using hortana::test::UiHarness;
using hortana::test::statsui::findItem;
using Stage = AddPlantsByVoicePageModel::Stage;

namespace {

// Loads the page into a UI harness while its model takes cloud, price, balance, microphone and
// clock from the sources that SetUp installs, so they have to be in place before open() runs. A
// test usually calls open(), then record() or send(), and compares what the model's stage, the
// visible items and the cloud's payments say about the same attempt. Two kinds of time are at
// work: the countdown moves when a test advances the fake scheduler, while answers of the local
// cloud take real time and are waited for. The recorder and model pointers are borrowed from the
// open page and end with it.
class AddPlantsByVoicePageTest : public hortana::test::PaidFeatureTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        // The start balance covers two attempts at the price of 150: one charge that is kept
        // leaves 250, and one that is given back leaves 400 again.
        signInWith(u"voicepage"_qs, 400);
        refreshUser();
        refreshes = 0;
        MossbitBalance::instance().follow(&users);

        AddPlantsByVoicePageModel::Sources s;
        s.cloud = sharedCloud();
        s.price = [this] { return prices->addPlantVoiceCost(); };
        // The page is told the device's copy of the balance, not the cloud's, and 0 without a
        // user. The two can therefore differ, which one of the tests relies on.
        s.balance = [this]() -> qint64 { return users.state().user ? users.state().user->mossbits : 0; };
        s.refreshUser = [this] {
            // Only refreshes asked for by the page are counted; a test that calls refreshUser()
            // itself leaves the counter alone.
            ++refreshes;
            refreshUser();
        };
        // Runs when the page asks for a recorder and reads both microphone flags at that moment,
        // so a test sets them before open(). Ownership goes to the page; the fixture keeps a plain
        // pointer to the newest recorder for giving it words and reading its counts.
        s.recorder = [this] {
            auto made = std::make_unique<FakeAudioRecorder>();
            made->permission = micAllowed;
            made->failStart = micFails;
            recorder = made.get();
            return made;
        };
        s.scheduler = scheduler;
        s.runtimeDir = runtime.path();
        AddPlantsByVoicePageModel::install(s);
    }
    void TearDown() override
    {
        // The page goes first, while its scene and sources are still there. The sources are taken
        // out next because their lambdas hold this fixture, and the shared balance has to stop
        // following `users` before that member is destroyed.
        ui.reset();
        scene.reset();
        AddPlantsByVoicePageModel::install(std::nullopt);
        MossbitBalance::instance().follow(nullptr);
    }

    // The device's copy of the user, as the user state refreshes it.
    void refreshUser()
    {
        domain::CustomUser record;
        record.id = user.id;
        // Reads the cloud's balance at this moment. setBalance() alone changes the cloud only, so
        // a test that wants both sides equal calls refreshUser() after it.
        record.mossbits = balance();
        users.set({user.id, record});
    }
    // The payments of the page's price; only those given back when `refunded`.
    [[nodiscard]] int payments(bool refunded = false) const { return PaidFeatureTest::payments(150, refunded); }

    // Can be called again within one test: each call drops the old page and builds a new harness
    // and scene, so messages and routes are collected from zero, while the cloud's payments carry
    // on. A fatal assertion in here only leaves this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void open(QSize size = {1280, 800})
    {
        ui.reset();
        scene.reset();
        ui = std::make_unique<UiHarness>(u"de"_qs);
        // Made from the new harness's localization and before the page loads, so the scene is in
        // place when the page starts.
        scene = std::make_unique<BatchScene>(ui->localization());
        ASSERT_TRUE(ui->loadPage(u"Hortana.AddPlants"_qs, u"AddPlantsByVoicePage"_qs,
                                 {{u"routeArgs"_qs, hortana::test::gardenArgs}}, size))
            << ui->errors().join(u'\n').toStdString();
        model = ui->window()->findChild<AddPlantsByVoicePageModel *>();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(UiHarness::waitFor([this] { return model->ready(); }));
        ASSERT_TRUE(ui->item(u"voiceStartRecording"_qs)->isEnabled());
    }
    [[nodiscard]] QString tr(const char *key) const
    {
        return ui->localization().translations().text(QString::fromUtf8(key));
    }
    [[nodiscard]] QQuickItem *item(const QString &name) const { return findItem(*ui, name); }
    [[nodiscard]] bool shown(const QString &name) const
    {
        // An item that was not found counts as not shown, the same as one that exists but is
        // hidden.
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    // Starts a recording of `words` with the microphone button.
    void record(const QByteArray &words)
    {
        ASSERT_TRUE(ui->click(u"voiceStartRecording"_qs));
        ASSERT_TRUE(UiHarness::waitFor([this] { return model->stageValue() == Stage::recording; }));
        // Set once the recording runs, because a test can be sure of the recorder only then, and
        // in any case before the stop that sends the words.
        recorder->recording = words;
    }
    // Records `words`, sends them with "stop and send" and waits for the answer.
    void send(const QByteArray &words)
    {
        record(words);
        // The stage is read straight after this click with no wait between, so that processing is
        // still seen before the cloud can answer.
        ASSERT_TRUE(ui->clickOnly(u"voiceStopAndSend"_qs));
        EXPECT_EQ(model->stageValue(), Stage::processing);
        // Ends on any stage but processing, so both a result and a failure get through; the caller
        // checks which one it was.
        ASSERT_TRUE(UiHarness::waitFor([this] { return model->stageValue() != Stage::processing; }, 30000));
    }
    [[nodiscard]] QStringList tileTitles() const
    {
        QStringList titles;
        // Hidden tiles are skipped, so the list is empty while a preview exists but is not on
        // show.
        for (QQuickItem *tile : ui->items(u"slidablePlantTile"_qs))
            if (tile->isVisible())
                titles.append(UiHarness::visualChild(tile, u"tileTitle"_qs)->property("text").toString());
        return titles;
    }

    QTemporaryDir runtime;
    hortana::test::homeui::FakeState<application::UserState> users;
    int refreshes = 0;
    bool micAllowed = true;
    bool micFails = false;
    // Points into the page's own recorder and is replaced when the page asks for a new one. It is
    // not to be read after ui.reset().
    FakeAudioRecorder *recorder = nullptr;
    // Shared with the page through the sources, so advancing it here moves the page's countdown.
    std::shared_ptr<hortana::test::FakeScheduler> scheduler = std::make_shared<hortana::test::FakeScheduler>();
    std::unique_ptr<UiHarness> ui;
    std::unique_ptr<BatchScene> scene;
    // Found inside the window by open() and gone with it.
    AddPlantsByVoicePageModel *model = nullptr;
};

} // namespace

TEST_F(AddPlantsByVoicePageTest, TooFewMossbitsAskTheUserToEarnMoreAndRecordNothing)
{
    // One below the price of 150, so the smallest possible shortage is already refused. Cloud and
    // device are both set, which leaves no doubt about which balance stopped the recording.
    setBalance(149);
    refreshUser();
    struct Case
    {
        const char *what;
        const char *button;
        QStringList routes;
    };
    const QList<Case> cases{
        {"cancel only closes the dialog", "voiceNotEnoughCancel", {}},
        {"the achievements button opens them", "voiceGoToAchievements", {u"AchievementsRoute"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_EQ(ui->item(u"voicePrice"_qs)->property("text").toString(), u"150 ₥"_qs);
        ASSERT_TRUE(ui->click(u"voiceStartRecording"_qs));
        ASSERT_NE(ui->waitForPopup(u"voiceNotEnoughDialog"_qs), nullptr);
        ASSERT_TRUE(ui->settlePopups());
        EXPECT_EQ(item(u"voiceNotEnoughBody"_qs)->property("text").toString(), tr("tVOICE_NOT_ENOUGH_BODY"));
        // Only the cancel case has no routes, so the dialog is photographed once.
        if (c.routes.isEmpty())
            ui->screenshot(u"add_plants/voice_not_enough_mossbits"_qs);
        ASSERT_TRUE(ui->click(item(QString::fromLatin1(c.button))));
        ASSERT_TRUE(UiHarness::waitFor([this] { return ui->openPopup(u"voiceNotEnoughDialog"_qs) == nullptr; }));
        // The scene is new in each case, so these are the routes of this one button: none for
        // cancel, one for the achievements.
        QStringList routes;
        for (const QVariantMap &destination : *scene->navigated)
            routes.append(destination.value(u"route"_qs).toString());
        EXPECT_EQ(routes, c.routes);
        EXPECT_EQ(recorder->starts, 0) << "nothing is recorded";
        EXPECT_EQ(model->stageValue(), Stage::idle);
        EXPECT_EQ(payments(), 0);
        EXPECT_EQ(balance(), 149);
    }
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(AddPlantsByVoicePageTest, ARecordingSendsItselfAfterThirtySecondsAndItsPlantsComeBackInGerman)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Covers each part of a spoken entry: "3 Apfel Alter 5" gives a count and an age, while "Birne
    // Sorte Williams Christ vielleicht" gives no count, which becomes 1, a variety, and a word
    // that marks the plant as not yet planted.
    ASSERT_NO_FATAL_FAILURE(record(spokenRecording(u"3 Apfel Alter 5 und Birne Sorte Williams Christ vielleicht"_qs)));
    EXPECT_EQ(ui->item(u"voiceCountdown"_qs)->property("text").toString(), u"0:30"_qs);
    EXPECT_FALSE(shown(u"voiceStartRecording"_qs));
    EXPECT_TRUE(shown(u"voiceStopAndSend"_qs));

    // The recording sits in the private folder under the garden's name.
    const QFileInfo file(recorder->path);
    // The 7 is the id of the garden passed in the route arguments, the same id the hint's route
    // carries at the end of this test.
    EXPECT_EQ(file.fileName(), u"plant_voice_7.m4a"_qs);
    // The mask keeps just these three bits of the folder's permissions, and an empty result means
    // none of them is set.
    EXPECT_EQ(QFileInfo(file.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(file.path().startsWith(runtime.path()));

    // Levels: -25 dB is half way, silence and no number are empty, loud readings are full.
    for (const double dbfs : {-25.0, -80.0, std::nan(""), -std::numeric_limits<double>::infinity(), 6.0})
        recorder->sendLevel(dbfs);
    const QVariantList bars = model->bars();
    ASSERT_EQ(bars.size(), 40);
    // There are always 40 bars and new ones push in from the right, so five readings fill places
    // 35 to 39 in the order they were sent.
    EXPECT_EQ(bars.mid(35), (QVariantList{0.5, 0.0, 0.0, 0.0, 1.0})) << "the newest at the right end";
    EXPECT_EQ(bars.first().toDouble(), 0.0);
    // The readings run through -40, -31, -22, -13 and -4 dB four times, which gives the screenshot
    // bars of uneven height.
    for (int i = 0; i < 20; ++i)
        recorder->sendLevel(-40.0 + (i % 5) * 9.0);
    ui->screenshot(u"add_plants/voice_recording_wide"_qs);
    // Fifty full readings are more than the 40 places, so every earlier bar has to be pushed out.
    for (int i = 0; i < 50; ++i)
        recorder->sendLevel(0.0);
    EXPECT_EQ(model->bars(), QVariantList(40, 1.0)) << "only the newest 40 are kept";

    QStringList countdown;
    QObject::connect(model, &AddPlantsByVoicePageModel::countdownChanged, model,
                     [this, &countdown] { countdown.append(model->countdown()); });
    // 29 seconds bring 29 changes, from 0:29 down to 0:01. The thirtieth second stops the
    // recording instead of showing 0:00, so the list does not grow any more.
    scheduler->advance(29000);
    EXPECT_EQ(model->stageValue(), Stage::recording);
    EXPECT_EQ(model->countdown(), u"0:01"_qs);
    scheduler->advance(1000);
    EXPECT_NE(model->stageValue(), Stage::recording) << "sent by itself";
    EXPECT_EQ(recorder->stops, 1);
    ASSERT_EQ(countdown.size(), 29);
    EXPECT_EQ(countdown.first(), u"0:29"_qs);
    EXPECT_EQ(countdown.last(), u"0:01"_qs);
    EXPECT_FALSE(countdown.contains(u"0:00"_qs));

    ASSERT_TRUE(UiHarness::waitFor([this] { return model->stageValue() == Stage::results; }, 30000));
    // A tile without a variety ends in "x " with the blank kept, and a variety follows in quotes.
    EXPECT_EQ(tileTitles(), (QStringList{u"Apfel 3 x "_qs, u"Birne 1 x \"Williams Christ\""_qs}));
    const QList<domain::GardenPlant> &preview = model->preview();
    ASSERT_EQ(preview.size(), 2);
    EXPECT_EQ(preview[0].fields().copies, 3);
    // An age is kept as the year of germination, so the expected value is worked out from today's
    // year.
    EXPECT_EQ(preview[0].fields().germYear, QDate::currentDate().year() - 5) << "aged 5";
    EXPECT_TRUE(preview[0].fields().isPlanted);
    EXPECT_FALSE(preview[1].fields().isPlanted) << "\"vielleicht\": not planted yet";
    EXPECT_EQ(ui->item(u"voiceTranscript"_qs)->property("text").toString(),
              u"„3 Apfel Alter 5 und Birne Sorte Williams Christ vielleicht\""_qs);
    EXPECT_FALSE(QFileInfo::exists(recorder->path)) << "the recording is not kept";

    EXPECT_EQ(balance(), 250);
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(payments(true), 0);
    // A charge that is kept asks for one refresh; an attempt that is given back asks for two.
    EXPECT_EQ(refreshes, 1) << "after the charge";
    EXPECT_EQ(MossbitBalance::instance().balance(), 250) << "the chip shows the new balance";
    EXPECT_EQ(ui->item(u"voiceStartLabel"_qs)->property("text").toString(), tr("tVOICE_RECORD_AGAIN"));
    EXPECT_TRUE(shown(u"batchAddAll"_qs));
    EXPECT_FALSE(shown(u"voiceReset"_qs));
    EXPECT_TRUE(scene->texts().isEmpty()) << scene->texts().join(u" | "_qs).toStdString();
    ui->screenshot(u"add_plants/voice_results_wide"_qs);

    ASSERT_TRUE(ui->click(u"batchAddAll"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return !scene->navigated->isEmpty(); }));
    // Both plants are stored in one batch, not in two separate ones.
    ASSERT_EQ(scene->stored->size(), 1);
    EXPECT_EQ(scene->stored->first().size(), 2);
    EXPECT_EQ(scene->navigated->last().value(u"route"_qs), u"GardenDetailRoute"_qs);
    EXPECT_EQ(model->count(), 2) << "the preview stays";

    ASSERT_TRUE(ui->click(u"voiceExternalHint"_qs));
    EXPECT_EQ(scene->navigated->last().value(u"route"_qs), u"AddPlantsRoute"_qs);
    EXPECT_EQ(scene->navigated->last().value(u"args"_qs).toMap().value(u"garden"_qs).toMap().value(u"id"_qs), 7);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(AddPlantsByVoicePageTest, ASecondStopWhileProcessingDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(open({420, 800}));
    ASSERT_NO_FATAL_FAILURE(record(spokenRecording(u"2 Haselnuss"_qs)));
    ui->screenshot(u"add_plants/voice_recording_narrow"_qs);
    ASSERT_TRUE(ui->clickOnly(u"voiceStopAndSend"_qs));
    ASSERT_EQ(model->stageValue(), Stage::processing);
    EXPECT_TRUE(shown(u"voiceProcessing"_qs));
    EXPECT_FALSE(shown(u"voiceStopAndSend"_qs));
    ui->screenshot(u"add_plants/voice_processing_narrow"_qs);
    // Called on the model because the button is hidden by now. The 30 seconds that follow also
    // pass the moment at which the recording would have sent itself, so neither way may lead to a
    // second stop or charge.
    model->stopAndSend();
    scheduler->advance(30000);
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->stageValue() == Stage::results; }, 30000));
    EXPECT_EQ(recorder->stops, 1);
    EXPECT_EQ(payments(), 1) << "charged once";
    EXPECT_EQ(balance(), 250);
    EXPECT_EQ(tileTitles(), QStringList{u"Haselnuss 2 x "_qs});
    ui->screenshot(u"add_plants/voice_results_narrow"_qs);
}

TEST_F(AddPlantsByVoicePageTest, AnAttemptThatDeliversNothingSaysWhyAndGivesBackWhatItTook)
{
    struct Case
    {
        const char *what;
        QByteArray recording;
        // Whether the fake recorder leaves a file behind when it stops.
        bool writeFile;
        const char *message;
        QString transcript;
        bool charged;
    };
    // The mark "#500" in the spoken words makes the local cloud's call fail, and "#blank" makes it
    // hear speech without any plant. The last two cases end before the charge.
    const QList<Case> cases{
        {"a failing call", spokenRecording(u"3 Apfel #500"_qs), true, "tVOICE_AI_ERROR", QString(), true},
        {"speech without plants shows what was heard", spokenRecording(u"Ähm, ich weiß nicht #blank"_qs), true,
         "tNO_SPEECH_DETECTED", u"„Ähm, ich weiß nicht\""_qs, true},
        {"an empty recording costs nothing", QByteArray(), true, "tNO_SPEECH_DETECTED", QString(), false},
        {"no recording file costs nothing", spokenRecording(u"Apfel"_qs), false, "tRECORDING_ERROR", QString(), false},
    };
    // Payments add up in the cloud over all cases, so this counts the charged ones so far: 1, 2,
    // and then still 2 for the two cases that cost nothing.
    int attempt = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(open());
        // The counter belongs to the fixture and not to the page, so it would otherwise carry over
        // from the case before.
        refreshes = 0;
        ASSERT_NO_FATAL_FAILURE(record(c.recording));
        recorder->writeFile = c.writeFile;
        ASSERT_TRUE(ui->click(u"voiceStopAndSend"_qs));
        ASSERT_TRUE(UiHarness::waitFor([this] { return model->stageValue() == Stage::idle; }, 30000));
        EXPECT_EQ(scene->texts(), QStringList{tr(c.message)});
        EXPECT_EQ(shown(u"voiceTranscriptCard"_qs), !c.transcript.isEmpty());
        if (!c.transcript.isEmpty()) {
            EXPECT_EQ(ui->item(u"voiceTranscript"_qs)->property("text").toString(), c.transcript);
        }
        if (c.charged) {
            ++attempt;
            // The page may be idle again before the refund has reached the cloud, so the balance
            // is read only after this wait.
            ASSERT_TRUE(UiHarness::waitFor([this, attempt] { return payments(true) == attempt; }, 30000));
            ASSERT_TRUE(UiHarness::waitFor([this] { return refreshes == 2; }))
                << "after the charge and after the refund";
        }
        EXPECT_EQ(payments(), attempt) << "the charge was made, and given back";
        EXPECT_EQ(balance(), 400) << "exactly what was taken came back";
        EXPECT_EQ(users.state().user->mossbits, 400);
        EXPECT_TRUE(shown(u"voiceStartRecording"_qs));
        EXPECT_EQ(tileTitles(), QStringList());
        if (c.writeFile && !c.transcript.isEmpty())
            ui->screenshot(u"add_plants/voice_no_speech"_qs);
    }
}

TEST_F(AddPlantsByVoicePageTest, UnknownNamesAreADeliveredResultThatKeepsItsCharge)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(send(spokenRecording(u"Xyz und 2 Abc"_qs)));
    ASSERT_EQ(model->stageValue(), Stage::results);
    const QString notFound = u"❌ "_qs + tr("tNOT_FOUND");
    // One message for each unknown name in spoken order, without its count, and then one for the
    // whole attempt.
    EXPECT_EQ(scene->texts(),
              (QStringList{notFound + u": Xyz"_qs, notFound + u": Abc"_qs, tr("tNO_VALID_PLANTS_FOUND")}));
    EXPECT_TRUE(shown(u"voiceReset"_qs));
    EXPECT_FALSE(shown(u"batchAddAll"_qs));
    EXPECT_EQ(tileTitles(), QStringList());
    ui->screenshot(u"add_plants/voice_nothing_found"_qs);
    // A minute on the page's clock gives a late refund the chance to show itself; the charge has
    // to stay at 400 - 150 = 250.
    scheduler->advance(60000);
    EXPECT_EQ(balance(), 250);
    EXPECT_EQ(payments(true), 0);

    ASSERT_TRUE(ui->click(u"voiceReset"_qs));
    EXPECT_EQ(model->stageValue(), Stage::idle);
    EXPECT_FALSE(shown(u"voiceTranscriptCard"_qs));
    EXPECT_FALSE(shown(u"voiceReset"_qs));
    EXPECT_EQ(ui->item(u"voiceStartLabel"_qs)->property("text").toString(), tr("tVOICE_START_RECORDING"));
}

TEST_F(AddPlantsByVoicePageTest, AFailedSecondAttemptBringsTheEarlierPreviewBack)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(send(spokenRecording(u"2 Birne"_qs)));
    ASSERT_EQ(tileTitles(), QStringList{u"Birne 2 x "_qs});

    ASSERT_NO_FATAL_FAILURE(record(spokenRecording(u"Apfel #500"_qs)));
    EXPECT_EQ(tileTitles(), QStringList()) << "hidden while recording";
    EXPECT_FALSE(shown(u"batchAddAll"_qs));
    ASSERT_TRUE(ui->click(u"voiceStopAndSend"_qs));
    // With an earlier preview to return to, a failed attempt ends in results; without one it ends
    // in idle.
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->stageValue() == Stage::results; }, 30000));
    EXPECT_EQ(tileTitles(), QStringList{u"Birne 2 x "_qs});
    EXPECT_TRUE(shown(u"batchAddAll"_qs));
    EXPECT_EQ(scene->texts(), QStringList{tr("tVOICE_AI_ERROR")});
    ASSERT_TRUE(UiHarness::waitFor([this] { return payments(true) == 1; }, 30000));
    EXPECT_EQ(payments(), 2);
    // 400 - 150 for the first answer, then - 150 + 150 for the failed one.
    EXPECT_EQ(balance(), 250) << "the first answer keeps its charge";
}

TEST_F(AddPlantsByVoicePageTest, TheCloudsBalanceDecidesTheChargeWhenTheDevicesCopyIsBehind)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Without refreshUser() the device still believes in 400, so the page lets the recording
    // start; the cloud holds 100, less than the price of 150, and refuses the charge on sending.
    setBalance(100);
    ASSERT_NO_FATAL_FAILURE(record(spokenRecording(u"3 Apfel"_qs)));
    ASSERT_TRUE(ui->click(u"voiceStopAndSend"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->stageValue() == Stage::idle; }, 30000));
    EXPECT_EQ(scene->texts(), QStringList{tr("tNOT_ENOUGH_MOSSBITS")});
    EXPECT_EQ(payments(), 0);
    EXPECT_EQ(balance(), 100);
    EXPECT_FALSE(shown(u"voiceTranscriptCard"_qs)) << "nothing was sent";
    EXPECT_EQ(tileTitles(), QStringList());
}

TEST_F(AddPlantsByVoicePageTest, AMicrophoneThatCannotBeUsedSaysSoAndCostsNothing)
{
    struct Case
    {
        const char *what;
        bool allowed;
        bool fails;
        const char *message;
    };
    const QList<Case> cases{
        {"no permission", false, false, "tMIC_PERMISSION_DENIED"},
        {"a recorder that cannot start", true, true, "tRECORDING_ERROR"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both flags have to be set before open(), since the recorder takes them over when it is
        // made.
        micAllowed = c.allowed;
        micFails = c.fails;
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_TRUE(ui->click(u"voiceStartRecording"_qs));
        ASSERT_TRUE(UiHarness::waitFor([this] { return !scene->texts().isEmpty(); }));
        EXPECT_EQ(scene->texts(), QStringList{tr(c.message)});
        EXPECT_EQ(model->stageValue(), Stage::idle);
        EXPECT_TRUE(shown(u"voiceStartRecording"_qs));
    }
    EXPECT_EQ(payments(), 0);
}

TEST_F(AddPlantsByVoicePageTest, LeavingThePageNeverCostsAnything)
{
    // While recording: nothing is sent or charged, and the recording is gone.
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(record(spokenRecording(u"3 Apfel"_qs)));
    // Copied because the recorder is destroyed together with the page on the next line.
    const QString path = recorder->path;
    ui.reset();
    ASSERT_TRUE(UiHarness::waitFor([path] { return !QFileInfo::exists(path); }));
    // Goes past the 30 second limit, so a countdown that outlived its page would send the
    // recording now.
    scheduler->advance(60000);
    EXPECT_EQ(payments(), 0);
    EXPECT_EQ(balance(), 400);

    // After sending, before the answer is shown: the charge comes back.
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(record(spokenRecording(u"3 Apfel"_qs)));
    // Closed at once: the charge is already on its way and no answer can have come yet. After
    // a wait the local cloud's quick answer may already be shown, and then nothing comes back.
    ASSERT_TRUE(ui->clickOnly(u"voiceStopAndSend"_qs));
    ASSERT_EQ(model->stageValue(), Stage::processing);
    ui.reset();
    // The first half charged nothing, so the one payment is this attempt's, and it has to be given
    // back although the page no longer exists.
    ASSERT_TRUE(UiHarness::waitFor([this] { return payments() == 1 && payments(true) == 1; }, 30000));
    EXPECT_EQ(balance(), 400);
}
