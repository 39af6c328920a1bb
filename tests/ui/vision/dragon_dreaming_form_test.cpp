// The vision questionnaire in a real scene over a cloud of the test's own: what a new and a
// stored vision show, the field's check, what a save writes and where it leads, the sliders'
// steps and ends, Reset, chips, and a load that has not ended or failed keeping Save off;
// and the elements dialog the two element buttons open.
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include "domain/vision/garden_vision.h"
#include "presentation/vision/dragon_dreaming_form_state.h"

#include <QCoroSignal>
#include <QQuickItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using hortana::domain::GardenVision;
using hortana::domain::Json;
using hortana::presentation::DragonDreamingFormState;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// The id in the route arguments, in the stored row and in the expected garden page; fetch checks
// that the form asks for this one.
constexpr qint64 gardenId = 7;

// The test's cloud: the stored row (or a failure) for each load in turn, the saves it took,
// and what the form showed, opened and logged.
struct FakeVisionCloud
{
    // One answer per load; the last one repeats. An answer without a row: no vision yet.
    struct Answer
    {
        // Kept apart from `fails`: no row with `fails` false is a successful load of a garden that
        // has no vision yet.
        std::optional<Json> row;
        bool fails = false;
    };
    // By default one answer without a row, so a test that sets nothing gets a new vision.
    QList<Answer> answers{Answer{}};
    int loads = 0;
    // When set, a load waits until the gate's timer fires.
    QTimer *gate = nullptr;
    bool saveFails = false;
    // Holds just the writes that went through; a failing save throws before it appends.
    QList<GardenVision> saved;
    QList<QVariantMap> opened;
    QStringList snacks;
    QList<int> snackDurations;
    QStringList errors;

    // The lambdas hold `this`, so the cloud must stay at its address while they are installed.
    // Assigning a fresh FakeVisionCloud to the same object keeps that true.
    DragonDreamingFormState::Backend backend()
    {
        DragonDreamingFormState::Backend b;
        b.fetch = [this](qint64 id) -> QCoro::Task<std::optional<Json>> {
            EXPECT_EQ(id, gardenId);
            // The index stops at the last answer: with two answers, loads 0, 1 and 2 take answers
            // 0, 1 and 1. `loads` goes up before any waiting, so a test can see that a load has
            // begun, and the answer is copied so that it survives the suspension.
            const Answer answer = answers[std::min<qsizetype>(loads++, answers.size() - 1)];
            // The coroutine resumes at the next timeout after it starts waiting, so a test must
            // start the timer after the load has begun; an earlier timeout would be missed.
            if (gate)
                co_await qCoro(gate, &QTimer::timeout);
            if (answer.fails)
                throw std::runtime_error("the cloud cannot be reached");
            co_return answer.row;
        };
        // Throws before appending, so a refused write leaves no trace in `saved`, and the form
        // meets the failure as an exception out of the awaited task.
        b.save = [this](GardenVision vision) -> QCoro::Task<void> {
            if (saveFails)
                throw std::runtime_error("new row violates row-level security policy");
            saved.append(vision);
            co_return;
        };
        b.navigate = [this](const QVariantMap &destination) { opened.append(destination); };
        b.snack = [this](const QString &text, const QString &, int durationMs) {
            snacks.append(text);
            snackDurations.append(durationMs);
        };
        // Returns the key unchanged, so the snack expectations name keys rather than translated
        // texts.
        b.text = [](const QString &key) { return key; };
        b.logError = [this](const QString &message, const QString &) { errors.append(message); };
        b.debug = [](const QString &) {};
        return b;
    }
};

// A deliberately partial row: one weight, one scale and one of the two times are present, so the
// rest show whether a missing key keeps its starting value. Its user differs from the route's
// "user-1", which lets a save show whose id it writes.
Json storedRow()
{
    return Json{{"garden_id", gardenId},
                {"user_id", "someone-else"},
                {"vision", "A forest garden for the village"},
                {"inspiration", "the old orchard"},
                {"existing_elements", {"Pond"}},
                {"desired_elements", {"Sauna", "Beehives"}},
                {"weight_autarky", 5},
                {"visibility", 6},
                {"time_future", 40}};
}

class DragonDreamingFormTest : public ::testing::Test
{
protected:
    // The harnesses are locals of the test bodies, so each page is already destroyed when the
    // backend is withdrawn here.
    void TearDown() override { DragonDreamingFormState::install(std::nullopt); }

    bool open(UiHarness &ui, QSize size = {420, 800})
    {
        // Must come before the page loads, since the form starts its first load from this backend
        // as the page opens.
        DragonDreamingFormState::install(cloud.backend());
        const bool loaded = ui.loadPage(u"Hortana.Vision"_qs, u"DragonDreamingPage"_qs,
                                        {{u"routeName"_qs, u"DragonDreamingRoute"_qs},
                                         {u"routeArgs"_qs, QVariantMap{{u"gardenId"_qs, gardenId},
                                                                       {u"userId"_qs, u"user-1"_qs}}}},
                                        size);
        // Reports the QML errors here and still returns the result, so the caller's ASSERT_TRUE
        // can end the test.
        EXPECT_TRUE(loaded) << ui.errors().join(u'\n').toStdString();
        return loaded;
    }
    static DragonDreamingFormState *state(UiHarness &ui)
    {
        // Dereferences the found item without a check, so it may be called only once open() has
        // succeeded.
        return statsui::findItem(ui, u"dragonDreamingForm"_qs)->property("state").value<DragonDreamingFormState *>();
    }
    static bool ready(UiHarness &ui)
    {
        return UiHarness::waitFor([&] { return state(ui)->loadState() == u"ready"; });
    }
    static bool shown(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = statsui::findItem(ui, name);
        // False for a missing item as well as a hidden one, so EXPECT_FALSE(shown(...)) accepts
        // either.
        return item && item->isVisible();
    }
    // Brings `name` into the page's view and clicks it.
    static bool scrollAndClick(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = statsui::findItem(ui, name);
        if (!item)
            return false;
        // The form is longer than the window, and a click goes to a scene position, so the item
        // must be in view first.
        scrollTo(ui, item);
        return ui.click(item);
    }
    static void scrollTo(UiHarness &ui, QQuickItem *item)
    {
        QQuickItem *scroll = statsui::findItem(ui, u"dragonDreamingScroll"_qs);
        // Measured against the content item rather than the window, so the position does not
        // depend on how far the page is scrolled already.
        const QPointF inContent = item->mapToItem(scroll->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        const qreal maxY = std::max<qreal>(0, scroll->property("contentHeight").toReal() - scroll->height());
        // Puts the item's top a third of the way down the view, held within the scroll range. With
        // a view 600 high and content 1300 high, an item at 1000 asks for 1000 - 200 = 800 and
        // gets the maximum, 700.
        scroll->setProperty("contentY", std::clamp<qreal>(inContent.y() - scroll->height() / 3, 0, maxY));
        // Lets the new scroll position reach the scene before a caller maps coordinates or clicks.
        UiHarness::waitForFrames(ui.window(), 2);
    }
    static QStringList chipTexts(UiHarness &ui, const QString &name)
    {
        QStringList texts;
        for (QQuickItem *chip : ui.items(name))
            if (chip->isVisible())
                texts.append(chip->property("text").toString());
        return texts;
    }
    // The elements dialog of `button`, open.
    static QObject *openDialog(UiHarness &ui, const QString &button)
    {
        // A null result covers both a button that could not be clicked and a dialog that did not
        // appear; callers assert on it before they read properties.
        if (!scrollAndClick(ui, button))
            return nullptr;
        return ui.waitForPopup(u"visionElementsDialog"_qs);
    }
    static QStringList working(QObject *dialog)
    {
        // The dialog's own list while it is open, as opposed to the form's list that state()
        // gives.
        return dialog->property("working").toStringList();
    }

    FakeVisionCloud cloud;
};

} // namespace

TEST_F(DragonDreamingFormTest, ANewVisionStartsBlankWithTheStartingValuesAndWholeSteps)
{
    for (const char *locale : {"en", "de"}) {
        // A harness for each language, so the second round starts from a newly loaded page; the
        // cloud keeps its default answer without a row in both.
        UiHarness ui(QString::fromLatin1(locale));
        ASSERT_TRUE(open(ui));
        ASSERT_TRUE(ready(ui));
        EXPECT_EQ(statsui::findItem(ui, u"dragonDreamingVision"_qs)->property("text").toString(), QString());
        EXPECT_FALSE(shown(ui, u"dragonDreaming_existingChipsLabel"_qs));
        EXPECT_FALSE(shown(ui, u"dragonDreaming_desiredChipsLabel"_qs));
        EXPECT_FALSE(shown(ui, u"dragonDreamingLoadFailed"_qs));
        for (int k = 0; k < 9; ++k) {
            QQuickItem *slider = statsui::findItem(ui, u"dragonDreamingWeight%1"_qs.arg(k));
            EXPECT_EQ(slider->property("value").toInt(), 3) << k;
            EXPECT_EQ(slider->property("divisions").toInt(), 4) << k;
        }
        for (const char *scale : {"visibility", "character", "style"}) {
            QQuickItem *slider = statsui::findItem(ui, u"dragonDreamingScale_"_qs + QString::fromLatin1(scale));
            EXPECT_EQ(slider->property("value").toInt(), 4) << scale;
            EXPECT_EQ(slider->property("divisions").toInt(), 6) << scale;
        }
        for (const char *time : {"dragonDreamingTimeNow", "dragonDreamingTimeFuture"}) {
            QQuickItem *slider = statsui::findItem(ui, QString::fromLatin1(time));
            EXPECT_EQ(slider->property("value").toInt(), 3) << time;
            // One division for each whole step from 1 to 120, hence 120 - 1 = 119.
            EXPECT_EQ(slider->property("divisions").toInt(), 119) << time;
        }
        ui.screenshot(u"vision/questionnaire_new_%1"_qs.arg(QString::fromLatin1(locale)));
        // The remaining scrolls serve the pictures: the middle and the end of the form lie below
        // the first view.
        scrollTo(ui, statsui::findItem(ui, u"dragonDreamingWeight4"_qs));
        ui.screenshot(u"vision/questionnaire_weights_%1"_qs.arg(QString::fromLatin1(locale)));
        scrollTo(ui, statsui::findItem(ui, u"dragonDreamingSave"_qs));
        ui.screenshot(u"vision/questionnaire_end_%1"_qs.arg(QString::fromLatin1(locale)));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(DragonDreamingFormTest, AStoredVisionShowsAndASaveWritesItBackWithItsInspiration)
{
    // The braces build a list of one answer, a row with `fails` left false; being the last, it
    // would also serve any later load.
    cloud.answers = {{storedRow()}};
    UiHarness ui;
    ASSERT_TRUE(open(ui, {1280, 800}));
    ASSERT_TRUE(ready(ui));
    EXPECT_EQ(statsui::findItem(ui, u"dragonDreamingVision"_qs)->property("text").toString(), u"A forest garden for the village"_qs);
    EXPECT_EQ(chipTexts(ui, u"dragonDreaming_existingChip"_qs), QStringList{u"Pond"_qs});
    EXPECT_EQ(chipTexts(ui, u"dragonDreaming_desiredChip"_qs), (QStringList{u"Sauna"_qs, u"Beehives"_qs}));
    EXPECT_EQ(statsui::findItem(ui, u"dragonDreamingWeight1"_qs)->property("value").toInt(), 5);
    EXPECT_EQ(statsui::findItem(ui, u"dragonDreamingWeight0"_qs)->property("value").toInt(), 3) << "a missing key keeps its start";
    EXPECT_EQ(statsui::findItem(ui, u"dragonDreamingScale_visibility"_qs)->property("value").toInt(), 6);
    EXPECT_EQ(statsui::findItem(ui, u"dragonDreamingTimeFuture"_qs)->property("value").toInt(), 40);
    ui.screenshot(u"vision/questionnaire_stored"_qs);

    // Two presses with no wait for the first save in between, so the counts below show that a save
    // neither disables the button nor swallows the next press.
    for (int press = 0; press < 2; ++press)
        ASSERT_TRUE(scrollAndClick(ui, u"dragonDreamingSave"_qs));
    // The garden page opens as the outcome of a save, so with two of them recorded the writes and
    // snacks can be checked without further waiting.
    ASSERT_TRUE(UiHarness::waitFor([&] { return cloud.opened.size() == 2; }));
    ASSERT_EQ(cloud.saved.size(), 2) << "each press writes";
    const Json row = cloud.saved.last().toRow();
    // The questionnaire is not asked for this value anywhere in the test; it came with the row and
    // has to survive the round trip instead of being lost on the write.
    EXPECT_EQ(row["inspiration"], "the old orchard");
    // Taken from the route's arguments, not from the loaded row, which said "someone-else".
    EXPECT_EQ(row["user_id"], "user-1");
    EXPECT_EQ(row["garden_id"], gardenId);
    EXPECT_EQ(row["desired_elements"], (Json{"Sauna", "Beehives"}));
    EXPECT_EQ(row["weight_autarky"], 5);
    EXPECT_EQ(cloud.snacks, (QStringList{u"tDD_SAVE_SUCCESS"_qs, u"tDD_SAVE_SUCCESS"_qs}));
    const QVariantMap gardenPage{{u"verb"_qs, u"push"_qs},
                                 {u"route"_qs, u"GardenDetailRoute"_qs},
                                 {u"args"_qs, QVariantMap{{u"gardenId"_qs, gardenId}}}};
    // Compares the whole map, so an extra or missing entry in the destination fails too.
    EXPECT_EQ(cloud.opened.last(), gardenPage);
}

TEST_F(DragonDreamingFormTest, OnlyAnEmptyFieldIsRefusedAndARefusedSaveStillOpensTheGardenPage)
{
    // `stored` is checked only where `written` is true. The blanks case passes the field's check,
    // which refuses nothing but a truly empty text, yet its three spaces are written as "".
    const struct
    {
        const char *name;
        const char *typed;
        bool saveFails;
        bool written;
        const char *stored;
        const char *snack;
    } cases[] = {
        {"empty", "", false, false, "", "tNO_VISION_ENTERED"},
        {"blanks", "   ", false, true, "", "tDD_SAVE_SUCCESS"},
        {"refused", "Food for four", true, false, "", "tDD_SAVE_ERROR"},
    };
    for (const auto &c : cases) {
        // The cases share the fixture's cloud, so saves, snacks and errors of the last case are
        // dropped before open() installs the backend again.
        cloud = FakeVisionCloud{};
        cloud.saveFails = c.saveFails;
        UiHarness ui;
        ASSERT_TRUE(open(ui));
        ASSERT_TRUE(ready(ui));
        // The empty case leaves the new form's blank field untouched.
        if (*c.typed) {
            ASSERT_TRUE(ui.type(statsui::findItem(ui, u"dragonDreamingVision"_qs), QString::fromUtf8(c.typed))) << c.name;
        }
        ASSERT_TRUE(scrollAndClick(ui, u"dragonDreamingSave"_qs)) << c.name;
        // Refused here means turned down by the form's own check, so it is true for "empty". The
        // case named "refused" is turned down by the cloud and takes the other branch, since it
        // still leads to the garden page.
        const bool refused = std::string_view(c.name) == "empty";
        if (refused) {
            EXPECT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"dragonDreamingVisionRequired"_qs); })) << c.name;
            // Compares the whole list, so it also shows that exactly one snack appeared, for 2000
            // ms.
            EXPECT_EQ(cloud.snackDurations, QList<int>{2000}) << c.name;
            scrollTo(ui, statsui::findItem(ui, u"dragonDreamingVision"_qs));
            ui.screenshot(u"vision/questionnaire_required"_qs);
        } else {
            ASSERT_TRUE(UiHarness::waitFor([&] { return cloud.opened.size() == 1; })) << c.name;
            EXPECT_EQ(cloud.opened[0].value(u"route"_qs), u"GardenDetailRoute"_qs) << c.name;
        }
        EXPECT_EQ(cloud.snacks, QStringList{QString::fromLatin1(c.snack)}) << c.name;
        // ASSERT rather than EXPECT, because the next check reads the first element.
        ASSERT_EQ(cloud.saved.size(), c.written ? 1 : 0) << c.name;
        if (c.written) {
            EXPECT_EQ(cloud.saved[0].toRow()["vision"], c.stored) << c.name;
        }
        // An empty field is not logged as an error; only the save that threw leaves a message.
        EXPECT_EQ(cloud.errors, c.saveFails ? QStringList{u"Error saving Dragon Dreaming form"_qs} : QStringList()) << c.name;
        if (refused) {
            // Checked after the snack and the marked field have appeared, by which time the press
            // has been dealt with.
            EXPECT_TRUE(cloud.opened.isEmpty()) << "no navigation";
        }
    }
}

TEST_F(DragonDreamingFormTest, TheTimeSlidersEndsStoreOneAndOneHundredTwenty)
{
    UiHarness ui;
    ASSERT_TRUE(open(ui));
    ASSERT_TRUE(ready(ui));
    // Clicks the inner slider item, two pixels inside its left or right edge: the press still
    // lands on the item, and the value must go to the very end of the range.
    const auto clickEnd = [&](const QString &slider, bool right) {
        QQuickItem *item = statsui::findItem(ui, slider + u"Slider"_qs);
        scrollTo(ui, item);
        const qreal x = right ? item->width() - 2 : 2;
        QTest::mouseClick(ui.window(), Qt::LeftButton, {}, item->mapToScene({x, item->height() / 2}).toPoint(),
                          UiHarness::newTapDelay());
    };
    clickEnd(u"dragonDreamingTimeNow"_qs, false);
    clickEnd(u"dragonDreamingTimeFuture"_qs, true);
    // Waits on both values together, as the clicks take effect through the event loop; the message
    // prints what they were if the wait runs out.
    ASSERT_TRUE(UiHarness::waitFor([&] { return state(ui)->timeNow() == 1 && state(ui)->timeFuture() == 120; }))
        << state(ui)->timeNow() << " " << state(ui)->timeFuture();
    // The vision starts blank, and a save with an empty field would be refused before it wrote
    // anything.
    ASSERT_TRUE(ui.type(statsui::findItem(ui, u"dragonDreamingVision"_qs), u"Shade"_qs));
    ASSERT_TRUE(scrollAndClick(ui, u"dragonDreamingSave"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return cloud.saved.size() == 1; }));
    EXPECT_EQ(cloud.saved[0].toRow()["time_now"], 1);
    EXPECT_EQ(cloud.saved[0].toRow()["time_future"], 120);
}

TEST_F(DragonDreamingFormTest, ResetEmptiesBothListsAndKeepsTheSlidersAndTheLastChipTakesItsLabel)
{
    cloud.answers = {{storedRow()}};
    UiHarness ui;
    ASSERT_TRUE(open(ui));
    ASSERT_TRUE(ready(ui));
    ASSERT_TRUE(shown(ui, u"dragonDreaming_existingChipsLabel"_qs));
    // The row has a single existing element, so its first remove button is also the last one, and
    // pressing it must take the label away too.
    QQuickItem *pond = ui.items(u"dragonDreaming_existingChipRemove"_qs).value(0);
    ASSERT_NE(pond, nullptr);
    scrollTo(ui, pond);
    ASSERT_TRUE(ui.click(pond));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !shown(ui, u"dragonDreaming_existingChipsLabel"_qs); }));
    // The other list is untouched, so its label has to stay.
    EXPECT_TRUE(shown(ui, u"dragonDreaming_desiredChipsLabel"_qs));
    EXPECT_TRUE(state(ui)->existingElements().isEmpty());

    // Moves a weight off its starting 3, so a Reset that also restored the sliders would show up
    // as 3 instead of 1 below.
    state(ui)->setWeight(2, 1);
    ASSERT_TRUE(scrollAndClick(ui, u"dragonDreamingReset"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !shown(ui, u"dragonDreaming_desiredChipsLabel"_qs); }));
    EXPECT_TRUE(state(ui)->desiredElements().isEmpty());
    EXPECT_EQ(statsui::findItem(ui, u"dragonDreamingWeight2"_qs)->property("value").toInt(), 1);
    // The three values that came from the row stay as well: 5, 6 and 40, not their starting 3, 4
    // and 3.
    EXPECT_EQ(statsui::findItem(ui, u"dragonDreamingWeight1"_qs)->property("value").toInt(), 5);
    EXPECT_EQ(statsui::findItem(ui, u"dragonDreamingScale_visibility"_qs)->property("value").toInt(), 6);
    EXPECT_EQ(statsui::findItem(ui, u"dragonDreamingTimeFuture"_qs)->property("value").toInt(), 40);
    EXPECT_EQ(statsui::findItem(ui, u"dragonDreamingVision"_qs)->property("text").toString(), u"A forest garden for the village"_qs);
}

TEST_F(DragonDreamingFormTest, SaveStaysOffUntilALoadSucceeded)
{
    // A load that cannot reach the cloud and one whose row holds a fraction both fail.
    Json fraction = storedRow();
    // The row arrives without an error from the cloud; it is the form's reading of it that must
    // fail, because a weight has to be a whole number.
    fraction["weight_sales"] = 3.5;
    // The first answer throws in fetch, the second returns a row that cannot be read; both must
    // end in the same failed state with the same log message.
    for (const FakeVisionCloud::Answer &failure : {FakeVisionCloud::Answer{std::nullopt, true},
                                                   FakeVisionCloud::Answer{fraction}}) {
        cloud = FakeVisionCloud{};
        // Declared before the harness, so it outlives the page whose load waits on it.
        QTimer gate;
        // Each start releases one wait, so the retry stays held until the gate is started again.
        gate.setSingleShot(true);
        cloud.gate = &gate;
        // The first load takes the failure, the retry takes the good row, which then repeats.
        cloud.answers = {failure, {storedRow()}};
        UiHarness ui;
        ASSERT_TRUE(open(ui));
        // Until the first answer: progress, and nothing can be edited or saved.
        ASSERT_TRUE(UiHarness::waitFor([&] { return cloud.loads == 1; }));
        EXPECT_TRUE(shown(ui, u"dragonDreamingLoading"_qs));
        EXPECT_FALSE(statsui::findItem(ui, u"dragonDreamingSave"_qs)->isEnabled());
        EXPECT_FALSE(statsui::findItem(ui, u"dragonDreamingVision"_qs)->isEnabled());
        ui.screenshotNow(u"vision/questionnaire_loading"_qs);
        // Fires on the next pass of the event loop. The load already counted above is waiting by
        // now, so it cannot miss the timeout.
        gate.start(0);
        ASSERT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"dragonDreamingLoadFailed"_qs); }));
        EXPECT_FALSE(shown(ui, u"dragonDreamingLoading"_qs));
        EXPECT_FALSE(statsui::findItem(ui, u"dragonDreamingSave"_qs)->isEnabled());
        // Calls the state directly, since the disabled button would keep a click from reaching it:
        // the guard has to hold in save() itself and not just in the page.
        EXPECT_FALSE(state(ui)->save()) << "no write over a vision that could not be read";
        EXPECT_EQ(cloud.errors, QStringList{u"Failed to load garden vision"_qs});
        ui.screenshot(u"vision/questionnaire_load_failed"_qs);

        ASSERT_TRUE(ui.click(u"dragonDreamingRetry"_qs));
        // The retry waits on the same gate, so it must be started again, and after the click that
        // begins the load.
        gate.start(0);
        ASSERT_TRUE(ready(ui));
        EXPECT_EQ(cloud.loads, 2);
        EXPECT_FALSE(shown(ui, u"dragonDreamingLoadFailed"_qs));
        EXPECT_TRUE(statsui::findItem(ui, u"dragonDreamingSave"_qs)->isEnabled());
        EXPECT_EQ(statsui::findItem(ui, u"dragonDreamingVision"_qs)->property("text").toString(), u"A forest garden for the village"_qs);
        // Neither the failed load nor the retry may write; the refused save() above is covered by
        // this as well.
        EXPECT_TRUE(cloud.saved.isEmpty());
    }
}

TEST_F(DragonDreamingFormTest, TheElementsDialogWorksOnACopyAndAddsEachTextOnce)
{
    cloud.answers = {{storedRow()}};
    UiHarness ui;
    ASSERT_TRUE(open(ui, {600, 900}));
    ASSERT_TRUE(ready(ui));

    // OK without changes hands back an equal list.
    QObject *dialog = openDialog(ui, u"dragonDreamingDesiredButton"_qs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), u"Desired elements"_qs);
    EXPECT_TRUE(shown(ui, u"visionSelectedLabel"_qs)) << "unknown texts stand under the chosen ones";
    ui.screenshot(u"vision/elements_dialog"_qs);
    // The first round changes nothing, so the list must come back in its old order, Sauna before
    // Beehives.
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"visionElementsOk"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(state(ui)->desiredElements(), (QStringList{u"Sauna"_qs, u"Beehives"_qs}));

    // The existing list holds "Pond", the text of a standard element: its chip shows chosen.
    dialog = openDialog(ui, u"dragonDreamingExistingButton"_qs);
    ASSERT_NE(dialog, nullptr);
    QQuickItem *pond = statsui::findItem(ui, u"visionElementChip_tEL_TEICH"_qs);
    ASSERT_NE(pond, nullptr);
    // The row stores the shown text "Pond" while the chip is named after the key tEL_TEICH, so
    // choosing is matched by text, not by key.
    EXPECT_TRUE(pond->property("chosen").toBool());
    QQuickItem *field = statsui::findItem(ui, u"visionNewElementField"_qs);
    QQuickItem *add = statsui::findItem(ui, u"visionNewElementAdd"_qs);

    // Blanks add nothing and stay in the field.
    ASSERT_TRUE(ui.type(field, u"   "_qs));
    ASSERT_TRUE(ui.click(add));
    // The entry is trimmed before it is judged, so three spaces amount to no text.
    EXPECT_EQ(working(dialog), QStringList{u"Pond"_qs});
    EXPECT_EQ(field->property("text").toString(), u"   "_qs);
    // A text already listed leaves the list as it is and empties the field.
    field->setProperty("text", QString());
    ASSERT_TRUE(ui.type(field, u" Pond "_qs));
    // Return has to add just as the button does. " Pond " is trimmed to "Pond" first, otherwise it
    // would count as a new text.
    ui.key(Qt::Key_Return);
    EXPECT_EQ(working(dialog), QStringList{u"Pond"_qs});
    EXPECT_EQ(field->property("text").toString(), QString());
    // A new text goes to the end, once.
    ASSERT_TRUE(ui.type(field, u"Beehives"_qs));
    ui.key(Qt::Key_Return);
    ASSERT_TRUE(ui.type(field, u"Beehives"_qs));
    // The second "Beehives" goes through the button where the first went through Return, so both
    // ways are held to the same check for duplicates.
    ASSERT_TRUE(ui.click(add));
    EXPECT_EQ(working(dialog), (QStringList{u"Pond"_qs, u"Beehives"_qs}));
    // Un-choosing the chip removes its entry; choosing a chip appends its text.
    ASSERT_TRUE(ui.click(pond));
    // The entry is removed by its text, and what is left keeps its order.
    EXPECT_EQ(working(dialog), QStringList{u"Beehives"_qs});
    EXPECT_FALSE(pond->property("chosen").toBool());
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"visionElementChip_tEL_SAUNA"_qs)));
    // The order is that of choosing: Sauna comes after the typed Beehives although it is a
    // standard element.
    EXPECT_EQ(working(dialog), (QStringList{u"Beehives"_qs, u"Sauna"_qs}));
    ui.screenshot(u"vision/elements_dialog_changed"_qs);
    // Cancel after all that leaves the form's list as it was.
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"visionElementsCancel"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    // The dialog held Beehives and Sauna at this point, so an unchanged Pond proves that the edits
    // were made on a copy.
    EXPECT_EQ(state(ui)->existingElements(), QStringList{u"Pond"_qs});

    // A typed text equal to the standard element's text marks its chip; OK hands the list over.
    dialog = openDialog(ui, u"dragonDreamingExistingButton"_qs);
    ASSERT_NE(dialog, nullptr);
    QQuickItem *sauna = statsui::findItem(ui, u"visionElementChip_tEL_SAUNA"_qs);
    // Sauna was chosen in the cancelled round, so an unchosen chip shows that the reopened dialog
    // starts from the form's list again. The chip and the field are looked up anew because they
    // belong to the new opening.
    ASSERT_FALSE(sauna->property("chosen").toBool());
    ASSERT_TRUE(ui.type(statsui::findItem(ui, u"visionNewElementField"_qs), u"Sauna"_qs));
    ui.key(Qt::Key_Return);
    // The chip follows the working list itself, so typing the text marks it without a click.
    EXPECT_TRUE(sauna->property("chosen").toBool());
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"visionElementsOk"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(state(ui)->existingElements(), (QStringList{u"Pond"_qs, u"Sauna"_qs}));
    // The page's chips must follow the accepted list, not just the state behind them.
    EXPECT_EQ(chipTexts(ui, u"dragonDreaming_existingChip"_qs), (QStringList{u"Pond"_qs, u"Sauna"_qs}));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
