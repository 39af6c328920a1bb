// The pruning coach, walked as a gardener walks it: from the demo garden's apple tree through
// its options to the coach, the before photo chosen from the user's pictures, a step answered,
// and the way back that asks before the run is lost.
#include "journeys/journey_fixture.h"

#include <QColor>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QStandardPaths>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class PruningCoachJourney : public hortana::test::JourneyTest
{
protected:
    // The demo garden's apple tree's page, through the garden's plant list.
    static void openApplePage(Journey &journey)
    {
        openOwnDemoGarden(journey);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(journey.click(u"Plant list"_qs));
        ASSERT_TRUE(journey.expectPage(u"plantEditPage"_qs));
        ASSERT_TRUE(journey.click(u"Malus domestica"_qs));
        ASSERT_TRUE(journey.expectPage(u"gardenPlantDetailPage"_qs));
        ASSERT_TRUE(journey.expectVisible(u"gardenPlantMenu"_qs));
    }
    // On the plant's page: "Plant options" → "Start the pruning coach".
    static void openCoach(Journey &journey)
    {
        ASSERT_TRUE(journey.click(u"gardenPlantMenu"_qs));
        ASSERT_TRUE(journey.expectPopup(u"gardenPlantOptionsDialog"_qs));
        ASSERT_TRUE(journey.click(u"optionPruningCoach"_qs));
        ASSERT_TRUE(journey.expectPage(u"pruningCoachPage"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return journey.ui().openPopupNames().isEmpty(); }));
    }
    // Turns the wheel over the current step's page until `control` takes a click there.
    static ::testing::AssertionResult scrollStepTo(Journey &journey, const QString &step, const QString &control)
    {
        for (int turn = 0; turn < 12; ++turn) {
            if (journey.reachable(control))
                return ::testing::AssertionSuccess();
            if (const auto wheeled = journey.wheel(step, -2); !wheeled)
                return wheeled;
        }
        return journey.expectVisible(control, 1000);
    }
    static QString tr(Journey &journey, const QString &key)
    {
        return journey.ui().localization().translations().text(key, {});
    }
    static QString textOf(Journey &journey, const QString &name)
    {
        QObject *found = journey.ui().object(name);
        return found ? found->property("text").toString() : QString();
    }
};

} // namespace

// The apple tree (planted 2016) gets the fruit-tree coach of its age with the cut of today's
// season; its before photo comes from the user's pictures and brings the AI advice's button;
// after an answer Escape asks, "Cancel" keeps the run, Alt+Left asks again and "Leave" goes
// back to the plant's page.
TEST_F(PruningCoachJourney, TheAppleTreesOptionsOpenTheCoachWhoseRunAsksBeforeItIsLeft)
{
    const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    ASSERT_TRUE(pictures.mkpath(u"."_qs));
    QImage photo(2400, 1800, QImage::Format_RGB32);
    photo.fill(QColor(0x7CB342));
    ASSERT_TRUE(photo.save(pictures.filePath(u"apple-before.jpg"_qs)));

    Journey journey(env(), u"pruning-coach"_qs);
    openApplePage(journey);
    if (HasFatalFailure())
        return;
    openCoach(journey);
    if (HasFatalFailure())
        return;
    const bool old = QDate::currentDate().year() - 2016 >= 10;
    const QString title = textOf(journey, u"pruningCoachTitle"_qs);
    EXPECT_TRUE(title.startsWith(tr(journey, old ? u"tPRUNE_TITLE_OLD"_qs : u"tPRUNE_TITLE_YOUNG"_qs) + u" · "_qs))
        << title.toStdString();
    EXPECT_TRUE(journey.expectVisible(u"pruningSeasonBanner"_qs));
    EXPECT_FALSE(journey.reachable(u"pruningAiCta"_qs)) << "no advice before the photo";
    journey.screenshot(u"coach"_qs);

    ASSERT_TRUE(journey.click(u"pruningPhotoFrameCapture"_qs));
    ASSERT_TRUE(journey.chooseFile(pictures.filePath(u"apple-before.jpg"_qs)));
    ASSERT_TRUE(journey.expectVisible(u"pruningPhotoFrameImage"_qs));
    ASSERT_TRUE(scrollStepTo(journey, u"pruningStepView_0"_qs, u"pruningAiCta"_qs));
    journey.screenshot(u"before-photo"_qs);

    ASSERT_TRUE(journey.click(u"pruningNext"_qs));
    ASSERT_TRUE(journey.expectVisible(u"pruningPrev"_qs));
    const QString firstYesNo = old ? u"pruningChip_vital_2cm_yes"_qs : u"pruningChip_enough_space_yes"_qs;
    const bool summer = title.endsWith(tr(journey, u"tPRUNE_CUT_SUMMER"_qs));
    const QString chip = summer ? (old ? u"pruningChip_water_shoots_removed_done"_qs : u"pruningChip_vole_damage_yes"_qs)
                                : firstYesNo;
    ASSERT_TRUE(scrollStepTo(journey, u"pruningStepView_1"_qs, chip));
    ASSERT_TRUE(journey.click(chip));
    journey.screenshot(u"answered"_qs);

    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.expectPopup(u"pruningExitDialog"_qs));
    journey.screenshot(u"exit-dialog"_qs);
    ASSERT_TRUE(journey.click(u"pruningExitCancel"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return journey.ui().openPopupNames().isEmpty(); }));
    ASSERT_TRUE(journey.expectPage(u"pruningCoachPage"_qs));

    journey.key(Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(journey.expectPopup(u"pruningExitDialog"_qs));
    ASSERT_TRUE(journey.click(u"pruningExitConfirm"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPlantDetailPage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// The intro's details lead to the pruning guide, whose tabs turn and whose back arrow returns
// to the coach; the run walked to its end finishes on the summary, whose "Save protocol" stores
// the protocol ("The protocol was saved as a note.") and whose "Done" closes the coach.
TEST_F(PruningCoachJourney, TheDetailsOpenTheGuideAndAFinishedRunIsSavedFromItsSummary)
{
    Journey journey(env(), u"pruning-coach-save"_qs);
    openApplePage(journey);
    if (HasFatalFailure())
        return;
    openCoach(journey);
    if (HasFatalFailure())
        return;

    ASSERT_TRUE(scrollStepTo(journey, u"pruningStepView_0"_qs, u"pruningMoreDetails"_qs));
    ASSERT_TRUE(journey.click(u"pruningMoreDetails"_qs));
    ASSERT_TRUE(journey.expectPopup(u"pruningDetailsSheet"_qs));
    journey.screenshot(u"details"_qs);
    ASSERT_TRUE(journey.click(u"pruningOpenGuide"_qs));
    ASSERT_TRUE(journey.expectPage(u"treeCarePage"_qs));
    EXPECT_TRUE(journey.ui().openPopupNames().isEmpty());
    EXPECT_EQ(textOf(journey, u"treeCareTitle"_qs), tr(journey, u"tPLANT_PRUNING_GUIDE"_qs));
    ASSERT_TRUE(journey.click(u"treeCareTab_young"_qs));
    ASSERT_TRUE(journey.expectVisible(u"treeCareCard_young_0"_qs));
    journey.screenshot(u"guide"_qs);
    ASSERT_TRUE(journey.click(u"treeCareBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"pruningCoachPage"_qs));

    QObject *coach = journey.ui().item(u"pruningCoachPage"_qs)->property("coach").value<QObject *>();
    ASSERT_NE(coach, nullptr);
    const int steps = coach->property("stepCount").toInt();
    ASSERT_GT(steps, 2);
    for (int step = 1; step < steps; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(journey.click(u"pruningNext"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return coach->property("currentIndex").toInt() == step; }));
    }
    EXPECT_EQ(textOf(journey, u"pruningNextText"_qs), tr(journey, u"tPRUNE_FINISH"_qs));
    ASSERT_TRUE(journey.click(u"pruningNext"_qs));
    ASSERT_TRUE(journey.expectPage(u"pruningSummary"_qs));
    journey.screenshot(u"summary"_qs);
    ASSERT_TRUE(journey.click(u"pruningSaveProtocol"_qs));
    ASSERT_TRUE(journey.expectSnackBar(tr(journey, u"tPRUNE_SAVED_NOTE"_qs)));
    ASSERT_TRUE(journey.expectVisible(u"pruningSummaryDone"_qs));
    journey.screenshot(u"saved"_qs);
    ASSERT_TRUE(journey.click(u"pruningSummaryDone"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPlantDetailPage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
