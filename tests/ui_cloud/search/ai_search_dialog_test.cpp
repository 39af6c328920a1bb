// The AI search dialog against the local cloud as a user meets it: a blank wish costs
// nothing, a search is paid, its answer becomes the one filter (the chosen garden's zone
// and the chosen climate override the answer's ranges), a failure gives the Mossbits
// back, and a spoken wish comes back as text (fake microphone, fake clock), leaving no
// recording behind.
#include "support/fake_audio_recorder.h"
#include "support/fake_plant_catalogue.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"
#include "ui_cloud/paid_feature_fixture.h"

#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/snack_bars.h"
#include "presentation/search/ai_search_dialog_model.h"

#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace application = hortana::application;
namespace domain = hortana::domain;
using hortana::presentation::AiSearchDialogModel;
using hortana::presentation::SnackBars;
using hortana::test::FakeAudioRecorder;
using hortana::test::spokenRecording;
using hortana::test::UiHarness;
using hortana::test::statsui::findItem;

namespace {

// Sets just the id, the name and the zone; the other fields keep what Fields gives them. A nullopt
// zone makes a garden whose hardiness zone is not known.
domain::Garden garden(qint64 id, const QString &name, std::optional<qint64> zone)
{
    domain::Garden::Fields f;
    f.id = id;
    f.name = name;
    f.hardinessZone = zone;
    return domain::Garden(f);
}

// The dialog takes its sources from this fixture's members, so a test sets gardens, micAllowed,
// micPresent or the balance first and then calls open(). What the dialog does comes back through
// the two search lists, the refresh counter, the snack bar texts and the spy on its answered
// signal.
class AiSearchDialogTest : public hortana::test::PaidFeatureTest
{
protected:
    void SetUp() override
    {
        // Names CloudClientTest directly, so a SetUp of PaidFeatureTest itself is not run; the
        // user signed in here starts with 100 Mossbits, the balance the tests count from.
        CloudClientTest::SetUp();
        signInWith(u"aidialog"_qs, 100);
        aiSearch = std::make_unique<application::AiSearchCubit>(std::make_shared<domain::GetPlantByLatinName>(catalogue));
        // As in the app, the catalogue and the gardens follow every new filter.
        filter.listen(&context, [this](const domain::SearchFilterPlants &next) {
            // A new filter state lands in both lists here, and a search event sent directly is
            // appended to the same lists by the two handlers below. A dialog that searched both
            // ways for one answer would therefore leave two entries, which the "exactly one"
            // checks would catch.
            searches.append(next);
            gardenSearches.append(next);
        });

        AiSearchDialogModel::Sources s;
        s.cloud = sharedCloud();
        // Read when the dialog asks, not when the sources are installed.
        s.price = [this] { return prices->aiPlantSearchCost(); };
        s.refreshUser = [this] { ++refreshes; };
        s.filter = &filter;
        // Other observer events are dropped; only a filtered catalogue search counts as a search.
        s.sendObserver = [this](application::ObserverEvent event) {
            if (const auto *search = std::get_if<application::GetFilteredPlantsEvent>(&event))
                searches.append(search->filter);
        };
        // The state is built anew from the gardens member on each call, so a test may fill that
        // list after SetUp, as long as it does so before open().
        s.gardens.state = [this] { return application::GardenState{application::GardenListLoaded{gardens}}; };
        s.gardens.send = [this](application::GardenEvent event) {
            if (const auto *search = std::get_if<application::GardenPlantSearchFilterEvent>(&event))
                gardenSearches.append(search->filter);
        };
        s.aiSearch = aiSearch.get();
        // The caller gets the ownership and the fixture keeps a plain pointer to steer the fake.
        // The two microphone flags are copied when the recorder is made, so changing them later
        // does not reach a recorder that already exists.
        s.recorder = [this] {
            auto made = std::make_unique<FakeAudioRecorder>();
            made->permission = micAllowed;
            made->device = micPresent;
            recorder = made.get();
            return made;
        };
        s.scheduler = scheduler;
        // Recordings go below a temporary folder of this test, which lets the tests check where
        // the file lies and that it is gone afterwards.
        s.runtimeDir = runtime.path();
        AiSearchDialogModel::install(s);

        // The queue gets a fake scheduler of its own that no test advances. Moving the recording
        // clock by 20 or 30 seconds therefore cannot time out a snack bar.
        queue = std::make_shared<hortana::app::SnackBarQueue>(std::make_shared<hortana::test::FakeScheduler>());
        QObject::connect(queue.get(), &hortana::app::SnackBarQueue::currentChanged, queue.get(), [this] {
            // A change to no current bar is passed over. The text and the action label are
            // appended together, so the same index in both lists means the same bar.
            if (queue->current()) {
                shown.append(queue->current()->text);
                shownActions.append(queue->current()->actionLabel);
            }
        });
        SnackBars::install(queue, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The dialog goes first, while the sources it was given are still installed; their lambdas
        // use this fixture.
        ui.reset();
        AiSearchDialogModel::install(std::nullopt);
        SnackBars::install(nullptr, nullptr, nullptr);
    }

    // Loads a new dialog and points dialog, model and answers at it, since the old pointers end
    // with the old harness. Sources must be installed and the test's gardens and flags set before
    // the call. Returns false if the popup does not load or if the dialog or its model is not
    // found, so callers assert on it.
    bool open()
    {
        // One harness at a time: a harness going away takes the app's texts with it.
        ui.reset();
        ui = std::make_unique<UiHarness>();
        if (!ui->loadPopup(u"Hortana.Search"_qs, u"AiSearchDialog"_qs, {}, {900, 820}))
            return false;
        dialog = ui->object(u"aiSearchDialog"_qs);
        if (!dialog)
            return false;
        // The spy is attached before the dialog opens, so no answer can slip by, and its count
        // starts at 0 for each open(). The signal is named as a string because a plain QObject
        // pointer does not know it at compile time.
        answers = std::make_unique<QSignalSpy>(dialog, SIGNAL(answered(bool)));
        QMetaObject::invokeMethod(dialog, "open");
        ui->settlePopups();
        model = dialog->findChild<AiSearchDialogModel *>();
        return model != nullptr;
    }
    [[nodiscard]] QQuickItem *item(const QString &name) const { return findItem(*ui, name); }
    // A missing item gives an empty string, so a check for a real text fails instead of crashing.
    [[nodiscard]] QString text(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    // Empties the field first, so that the typed wish is the whole text. If the field is missing
    // or the typing fails, nothing is clicked and the result is false.
    bool submit(const QString &wish)
    {
        QQuickItem *query = item(u"aiSearchQuery"_qs);
        if (!query)
            return false;
        query->setProperty("text", QString());
        return ui->type(query, wish) && ui->click(item(u"aiSearchSubmit"_qs));
    }
    // The search has ended: answered, or back in the input stage.
    bool settled()
    {
        // The condition also holds in the input stage before a search has begun, so the wait means
        // something only after submit() has started one. The 30 seconds leave room for a real
        // round trip to the local cloud.
        return UiHarness::waitFor([this] { return answers->count() > 0 || model->stage() == u"input"_qs; }, 30000);
    }
    // Raises the selector's activated signal by name, as picking an entry would, without opening
    // its list. Index 0 is the "any" entry, so the first garden in the list is index 1. The signal
    // does not set currentIndex by itself, so a check of that property shows what the dialog did
    // with the choice.
    void choose(const QString &selector, int index)
    {
        QMetaObject::invokeMethod(item(selector), "activated", Q_ARG(int, index));
    }

    QTemporaryDir runtime;
    std::shared_ptr<hortana::test::FakePlantCatalogue> catalogue = std::make_shared<hortana::test::FakePlantCatalogue>();
    std::unique_ptr<application::AiSearchCubit> aiSearch;
    application::SearchFilterCubit filter;
    QObject context;
    QList<domain::SearchFilterPlants> searches;
    QList<domain::SearchFilterPlants> gardenSearches;
    QList<domain::Garden> gardens;
    int refreshes = 0;
    // Both flags are read by the recorder factory, so they must be set before open().
    bool micAllowed = true;
    bool micPresent = true;
    // Not owned. It points to the recorder made last and must not be used once the dialog that
    // received it has been replaced.
    FakeAudioRecorder *recorder = nullptr;
    // The clock of the recording countdown; it stands still until a test advances it.
    std::shared_ptr<hortana::test::FakeScheduler> scheduler = std::make_shared<hortana::test::FakeScheduler>();
    std::shared_ptr<hortana::app::SnackBarQueue> queue;
    QStringList shown;
    QStringList shownActions;
    std::unique_ptr<UiHarness> ui;
    QObject *dialog = nullptr;
    AiSearchDialogModel *model = nullptr;
    std::unique_ptr<QSignalSpy> answers;
};

} // namespace

TEST_F(AiSearchDialogTest, ABlankWishShowsItsErrorAndCostsNothing)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(text(u"aiSearchPrice"_qs), u"-10 ₥"_qs);
    EXPECT_FALSE(item(u"aiScopeGarden"_qs)->isVisible()) << "no gardens, no garden selector";
    ui->screenshot(u"ai_search_dialog_input"_qs);
    // Four blanks are typed and submitted like any wish, so the refusal comes from the dialog's
    // own check and not from a disabled button.
    ASSERT_TRUE(submit(u"    "_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return item(u"aiSearchError"_qs)->isVisible(); }));
    EXPECT_EQ(text(u"aiSearchError"_qs), u"Please describe the plants you are looking for."_qs);
    EXPECT_EQ(model->stage(), u"input"_qs);
    EXPECT_EQ(balance(), 100);
    EXPECT_TRUE(searches.isEmpty());
    // Still initial: the blank wish did not even reach the search cubit.
    EXPECT_EQ(aiSearch->state().status, application::AiSearchStatus::initial);
    EXPECT_EQ(answers->count(), 0);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// Runs four searches on one account and one filter, opening a new dialog for each. The expected
// ranges separate three sources: the chosen scope, the answer, and the defaults that stay when
// neither gives a range.
TEST_F(AiSearchDialogTest, TheScopeOverridesTheAnswersRangesAndTheFilterIsSearchedOnce)
{
    gardens = {garden(1, u"Obstwiese"_qs, 7), garden(2, u"Balkon"_qs, std::nullopt)};
    struct Case
    {
        const char *what;
        int gardenIndex;   // -1: leave
        int climateIndex;  // -1: leave
        QString wish;
        domain::RangeObject frost;
        domain::ClimatezoneRange climate;
    };
    const domain::SearchFilterPlants defaults = domain::SearchFilterPlants::init();
    // The zone-7 garden must narrow the answer's [6, 8] to [7, 7], and climate index 4 must give
    // [4, 4]. The last two rows are equal, so in the fourth search the new filter is the same as
    // the one the cubit already holds, and it still has to reach each list once.
    const QList<Case> cases{
        {"a zone-7 garden publishes [7, 7], not the answer's [6, 8]", 1, -1, u"fruit trees"_qs, {7, 7},
         defaults.climateZoneRange},
        {"a garden without a zone sends none: the answer names no frost range", 2, -1, u"fruit trees"_qs,
         defaults.frostResistanceRange, defaults.climateZoneRange},
        {"climate S publishes [4, 4]", -1, 4, u"fruit trees"_qs, defaults.frostResistanceRange, {4, 4}},
        {"the same filter again is still searched once", -1, 4, u"fruit trees"_qs, defaults.frostResistanceRange,
         {4, 4}},
    };
    // Carried through the loop, as the account is not topped up between cases: 100 becomes 90, 80,
    // 70 and at last 60.
    int expectedBalance = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(open());
        ASSERT_TRUE(item(u"aiScopeGarden"_qs)->isVisible());
        if (c.gardenIndex >= 0)
            choose(u"aiScopeGarden"_qs, c.gardenIndex);
        if (c.climateIndex >= 0)
            choose(u"aiScopeClimate"_qs, c.climateIndex);
        // Only the garden with a zone is checked for the zone in its label.
        if (c.gardenIndex == 1) {
            EXPECT_EQ(item(u"aiScopeGarden"_qs)->property("displayText").toString(), u"Obstwiese  (Hardiness zone 7)"_qs);
        }
        // The lists keep growing over the cases, so the sizes are taken right before the search
        // and compared with one more afterwards.
        const qsizetype before = searches.size();
        const qsizetype gardensBefore = gardenSearches.size();
        ASSERT_TRUE(submit(c.wish));
        ASSERT_TRUE(settled());
        ASSERT_EQ(answers->count(), 1) << model->errorKey().toStdString();
        EXPECT_TRUE(answers->first().first().toBool());
        expectedBalance -= 10;
        EXPECT_EQ(balance(), expectedBalance);
        // A lower bound is enough here, because the counter is not reset between cases.
        EXPECT_GE(refreshes, 1);
        ASSERT_EQ(searches.size(), before + 1) << "exactly one catalogue search";
        EXPECT_EQ(gardenSearches.size(), gardensBefore + 1) << "exactly one garden search";
        const domain::SearchFilterPlants published = filter.state();
        // Ties the recorded search to the cubit's state: what was searched is the filter the rest
        // of the app now sees, not a second copy with other ranges.
        EXPECT_EQ(searches.last(), published);
        EXPECT_EQ(published.frostResistanceRange, c.frost);
        EXPECT_EQ(published.climateZoneRange, c.climate);
        EXPECT_FALSE(published.onlyFullProfiles);
        EXPECT_FALSE(published.appearanceList == defaults.appearanceList) << "the answer's criteria";
        EXPECT_EQ(aiSearch->state().status, application::AiSearchStatus::ready);
        EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
    }
}

// Garden and climate exclude each other, so choosing one has to put the other back to index 0. The
// steps go garden 1, climate 2, garden 1, garden 0, with both indexes checked along the way.
TEST_F(AiSearchDialogTest, AClimateChoiceClearsTheGardenAndTheReverse)
{
    gardens = {garden(1, u"Obstwiese"_qs, 7)};
    ASSERT_TRUE(open());
    choose(u"aiScopeGarden"_qs, 1);
    EXPECT_EQ(item(u"aiScopeGarden"_qs)->property("currentIndex").toInt(), 1);
    choose(u"aiScopeClimate"_qs, 2);
    EXPECT_EQ(item(u"aiScopeClimate"_qs)->property("currentIndex").toInt(), 2);
    EXPECT_EQ(item(u"aiScopeGarden"_qs)->property("currentIndex").toInt(), 0);
    EXPECT_EQ(item(u"aiScopeClimate"_qs)->property("displayText").toString(), u"Moderate"_qs);
    choose(u"aiScopeGarden"_qs, 1);
    EXPECT_EQ(item(u"aiScopeClimate"_qs)->property("currentIndex").toInt(), 0);
    choose(u"aiScopeGarden"_qs, 0);
    EXPECT_EQ(item(u"aiScopeGarden"_qs)->property("currentIndex").toInt(), 0);
    EXPECT_EQ(item(u"aiScopeClimate"_qs)->property("currentIndex").toInt(), 0) << "any garden clears only the garden";
}

TEST_F(AiSearchDialogTest, TooFewMossbitsSayWhatTheSearchCostsOfferTheWalletAndSearchNothing)
{
    // 5 is below the price of 10, so the search has to be refused before it is charged.
    setBalance(5);
    ASSERT_TRUE(open());
    ASSERT_TRUE(submit(u"fruit trees"_qs));
    // The snack bar is awaited before settled(), because settled() would also be true in the input
    // stage before the refusal has arrived.
    ASSERT_TRUE(UiHarness::waitFor([this] { return !shown.isEmpty(); }, 20000));
    EXPECT_EQ(shown, QStringList{u"The AI search costs 10 Mossbits, more than your balance holds"_qs});
    EXPECT_EQ(shownActions, QStringList{u"Wallet"_qs});
    ASSERT_TRUE(settled());
    EXPECT_EQ(model->stage(), u"input"_qs);
    EXPECT_EQ(balance(), 5);
    EXPECT_TRUE(searches.isEmpty());
    // The cubit was not started, so the refusal came ahead of the search itself and there is
    // nothing to refund.
    EXPECT_EQ(aiSearch->state().status, application::AiSearchStatus::initial);
    EXPECT_EQ(answers->count(), 0);
}

TEST_F(AiSearchDialogTest, AFailedSearchRefundsThePriceAndSaysSo)
{
    ASSERT_TRUE(open());
    // The wish itself brings about the failure: with #500 in the text the local cloud's search
    // ends in an error after the price has been taken.
    ASSERT_TRUE(submit(u"trees #500"_qs));
    ASSERT_TRUE(settled());
    EXPECT_EQ(answers->count(), 0);
    EXPECT_EQ(model->errorKey(), u"tAI_SEARCH_ERROR"_qs);
    EXPECT_TRUE(item(u"aiSearchError"_qs)->isVisible());
    EXPECT_EQ(balance(), 100) << "charged, then refunded";
    // The balance goes 100, 90, 100. Since the end equals the start, the two refreshes are what
    // shows that a charge and a refund took place.
    EXPECT_EQ(refreshes, 2) << "after the charge and after the refund";
    EXPECT_EQ(aiSearch->state().status, application::AiSearchStatus::error);
    EXPECT_TRUE(searches.isEmpty());
    // The failure came before anything was published, so the filter is still the initial one.
    EXPECT_EQ(filter.state(), domain::SearchFilterPlants::init());
    EXPECT_TRUE(item(u"aiSearchSubmit"_qs)->isEnabled()) << "the user may try again";
    ui->screenshot(u"ai_search_dialog_error"_qs);
}

TEST_F(AiSearchDialogTest, AFailingNameLookupAfterThePublishRefundsAndKeepsTheNewFilter)
{
    // The use case made in SetUp shares this catalogue, so the flag works without building the
    // cubit again.
    catalogue->throwOnLookup = true;
    ASSERT_TRUE(open());
    ASSERT_TRUE(submit(u"fruit trees"_qs));
    ASSERT_TRUE(settled());
    EXPECT_EQ(answers->count(), 0);
    EXPECT_EQ(model->errorKey(), u"tAI_SEARCH_ERROR"_qs);
    EXPECT_EQ(balance(), 100);
    EXPECT_EQ(aiSearch->state().status, application::AiSearchStatus::error);
    ASSERT_EQ(searches.size(), 1) << "the filter was published before the names were looked up";
    // Unlike a search that fails in the cloud, this one leaves its filter in place: the price is
    // returned, but the published filter is not rolled back.
    EXPECT_EQ(filter.state(), searches.first());
    EXPECT_FALSE(filter.state().onlyFullProfiles);
}

// Follows one recording from the click on the microphone to the text in the field. Time passes
// only through the fake scheduler, so the 20 seconds take no real time, while the transcription is
// a real call to the local cloud.
TEST_F(AiSearchDialogTest, ARecordingCountsDownThenTranscribesByItselfAndReplacesTheText)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(ui->type(item(u"aiSearchQuery"_qs), u"typed before"_qs));
    ASSERT_TRUE(ui->click(item(u"aiSearchMic"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->stage() == u"recording"_qs; }));
    ASSERT_NE(recorder, nullptr);
    const QFileInfo file(recorder->path);
    EXPECT_TRUE(file.absoluteFilePath().startsWith(QFileInfo(runtime.path()).absoluteFilePath())) << "not in /tmp";
    // In Qt's permission flags the last two hex digits belong to the group and to others. A zero
    // under the mask 0x0077 means that neither may read, write or enter the folder.
    EXPECT_EQ(QFileInfo(file.absolutePath()).permissions() & 0x0077, 0) << "a folder of the user's own";
    EXPECT_EQ(text(u"aiSearchCountdown"_qs), u"0:20"_qs);

    // Loud and silent levels, more than the waveform holds.
    for (int i = 0; i < 30; ++i)
        recorder->sendLevel(i % 3 == 0 ? 0.0 : i % 3 == 1 ? -50.0 : -std::numeric_limits<double>::infinity());
    // -25 dB is halfway between -50 dB, which counts as 0, and 0 dB, which counts as 1, hence 0.5.
    // It is the 31st level, so the oldest ones have been pushed out and this one is the last.
    recorder->sendLevel(-25.0);
    EXPECT_EQ(model->levels().size(), AiSearchDialogModel::maxLevels);
    EXPECT_DOUBLE_EQ(model->levels().last().toDouble(), 0.5);
    QList<QQuickItem *> bars;
    // The walk starts at the topmost item, so the bars are found whichever branch the popup sits
    // in. Taking from the front and appending children at the back keeps siblings in their order,
    // so bars.last() is the newest level.
    QQuickItem *root = ui->window()->contentItem();
    while (root->parentItem())
        root = root->parentItem();
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *next = pending.takeFirst();
        if (next->objectName() == u"aiSearchBar"_qs)
            bars.append(next);
        pending.append(next->childItems());
    }
    // Fatal, because the checks below index up to the last bar. Bar 27 shows the final -25 dB, and
    // bars 26, 25 and 24 show the loop's i = 29, 28 and 27, which are -inf, -50 dB and 0 dB.
    ASSERT_EQ(bars.size(), 28);
    // Waited for with a small tolerance, as the height need not have arrived when the level does.
    ASSERT_TRUE(UiHarness::waitFor([&bars] { return qAbs(bars.last()->height() - 23.0) < 0.01; }))
        << "38 x 0.5 + 4, the newest at the right";
    EXPECT_TRUE(UiHarness::waitFor([&bars] { return qAbs(bars.at(26)->height() - 4.0) < 0.01; }))
        << "silence (-inf) is 4 px";
    EXPECT_TRUE(UiHarness::waitFor([&bars] { return qAbs(bars.at(25)->height() - 4.0) < 0.01; })) << "-50 dB is 4 px";
    EXPECT_TRUE(UiHarness::waitFor([&bars] { return qAbs(bars.at(24)->height() - 42.0) < 0.01; })) << "0 dB is 42 px";
    ui->screenshot(u"ai_search_dialog_recording"_qs);

    // Entry k holds the text after k seconds, thus 20 - k: entry 11 reads 0:09 and entry 19 reads
    // 0:01. The loop stops one tick short, so that the last tick can be looked at alone.
    QStringList counted{text(u"aiSearchCountdown"_qs)};
    for (int second = 1; second < 20; ++second) {
        scheduler->advance(1000);
        counted.append(text(u"aiSearchCountdown"_qs));
    }
    EXPECT_EQ(counted.first(), u"0:20"_qs);
    EXPECT_EQ(counted.at(11), u"0:09"_qs);
    EXPECT_EQ(counted.last(), u"0:01"_qs);
    EXPECT_EQ(model->stage(), u"recording"_qs);
    // The spoken content has to be in the fake before the next tick, because that tick ends the
    // recording.
    recorder->recording = spokenRecording(u"Evergreen hedge for birds"_qs);
    scheduler->advance(1000);
    EXPECT_EQ(recorder->stops, 1) << "the 20th tick stops the recording";
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->stage() == u"input"_qs; }, 20000));
    EXPECT_EQ(text(u"aiSearchQuery"_qs), u"Evergreen hedge for birds"_qs);
    // The sentence has 25 characters, so the cursor stands at its end and the user can type on.
    EXPECT_EQ(item(u"aiSearchQuery"_qs)->property("cursorPosition").toInt(), 25);
    EXPECT_FALSE(QFile::exists(recorder->path)) << "the recording is gone once transcribed";
    EXPECT_EQ(balance(), 100) << "the transcription is free";
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(AiSearchDialogTest, ACancelledRecordingKeepsTheTextAndLeavesNoFile)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(ui->type(item(u"aiSearchQuery"_qs), u"typed before"_qs));
    ASSERT_TRUE(ui->click(item(u"aiSearchMic"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->stage() == u"recording"_qs; }));
    ASSERT_TRUE(ui->click(item(u"aiSearchRecordingCancel"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->stage() == u"input"_qs; }));
    // The removal is awaited, since the file may outlast the change of stage for a moment.
    ASSERT_TRUE(UiHarness::waitFor([this] { return !QFile::exists(recorder->path); }));
    EXPECT_EQ(text(u"aiSearchQuery"_qs), u"typed before"_qs);
    // 30 seconds are more than the whole countdown of 20, so a timer left behind would have run
    // out by now.
    scheduler->advance(30000);
    EXPECT_EQ(model->stage(), u"input"_qs) << "no countdown left running";
    EXPECT_TRUE(shown.isEmpty());
}

// Each case breaks the recording one step later than the one before: device, permission, start,
// file, content, transcript. Each must end with its own message, the typed text untouched and no
// file left.
TEST_F(AiSearchDialogTest, AFailedRecordingSaysWhyAndKeepsTheText)
{
    struct Case
    {
        const char *what;
        bool device;
        bool permission;
        bool failStart;
        bool writeFile;
        QByteArray recording;
        QString message;
    };
    // The first row denies the permission too, so its message shows that a missing device is named
    // before a refused permission. The last row holds bytes that are no recording, which gives the
    // general failure message instead of "No speech".
    const QList<Case> cases{
        {"no audio device", false, false, false, true, {}, u"No microphone can be used here"_qs},
        {"a microphone that does not open", true, false, false, true, {}, u"The microphone cannot be used."_qs},
        {"the recorder does not start", true, true, true, true, {}, u"The recording failed."_qs},
        {"no file", true, true, false, false, {}, u"The recording failed."_qs},
        {"an empty file", true, true, false, true, {}, u"No speech was detected."_qs},
        {"an empty transcript", true, true, false, true, spokenRecording(u"   "_qs), u"No speech was detected."_qs},
        {"an unreadable recording", true, true, false, true, QByteArrayLiteral("noise"), u"The AI search failed. Please try again."_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the wait further down would be met at once by the message of the case
        // before.
        shown.clear();
        // Set before open(), because the recorder made there copies them.
        micAllowed = c.permission;
        micPresent = c.device;
        ASSERT_TRUE(open());
        // This is the recorder of the dialog just opened; the three settings must be in place
        // before the click on the microphone.
        recorder->failStart = c.failStart;
        recorder->writeFile = c.writeFile;
        recorder->recording = c.recording;
        ASSERT_TRUE(ui->type(item(u"aiSearchQuery"_qs), u"typed before"_qs));
        ASSERT_TRUE(ui->click(item(u"aiSearchMic"_qs)));
        // The first three cases fail on that click and never show the recording stage. The others
        // are sent by hand, without waiting for the countdown.
        if (c.permission && !c.failStart) {
            ASSERT_TRUE(UiHarness::waitFor([this] { return model->stage() == u"recording"_qs; }));
            ASSERT_TRUE(ui->click(item(u"aiSearchRecordingSend"_qs)));
        }
        ASSERT_TRUE(UiHarness::waitFor([this] { return !shown.isEmpty(); }, 20000));
        // Compares the whole list, so a second message for the same failure would fail too.
        EXPECT_EQ(shown, QStringList{c.message});
        EXPECT_EQ(model->stage(), u"input"_qs);
        EXPECT_EQ(text(u"aiSearchQuery"_qs), u"typed before"_qs);
        // The path stays empty when no recording was begun, and then there is no file to look for.
        EXPECT_TRUE(recorder->path.isEmpty() || !QFile::exists(recorder->path)) << "no recording left";
        EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
    }
}
