// The plant ratings in real scenes: the colour rule, the average row of the community tab,
// and the rating sheet with its icons, slider, submit and delete, over ratings kept in memory.
#include "application/plant_detail/plant_rating_bloc.h"
#include "presentation/plant_details/plant_comments_model.h"
#include "presentation/plant_details/rating_scale.h"
#include "support/ui_harness.h"
#include "ui/plant_details/community_scene.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::PlantCommentsModel;
using presentation::RatingScale;
using test::UiHarness;
namespace community = hortana::test::community;

namespace {

// The page's plant map, the ratings made by own() and the checks on sent and deleted ratings share
// this id, so an own rating belongs to the plant on the page.
constexpr qint64 plantId = 77;

// Each test gets its own bloc over ratings kept in memory, and the page reaches both through the
// model's default sources. Those sources must be set before a page is loaded, which SetUp ensures.
// A test then fills ratings, calls open() and, if it needs the sheet, openSheet().
class PlantRatingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The bloc gets a plain pointer to the ratings member, so the ratings have to outlive it.
        bloc = std::make_shared<application::PlantRatingBloc>(&ratings);
        PlantCommentsModel::Sources sources;
        sources.ratings = bloc;
        // The lambda reads the member when it is called and not when it is made, so a test can
        // still change or clear userId after SetUp.
        sources.userId = [this] { return userId; };
        PlantCommentsModel::setDefaultSources(sources);
    }
    // The default sources hold a lambda that captures this fixture. Left in place, they would
    // point to a destroyed object once the test is over.
    void TearDown() override { PlantCommentsModel::setDefaultSources(std::nullopt); }

    // Loads the community tab and returns true once the average row is visible and the bloc is
    // idle. Ratings that the first load should find have to be set before this call.
    bool open(QSize size = {420, 860})
    {
        const QVariantMap plant{{u"id"_qs, plantId}, {u"name_common"_qs, u"Hazel"_qs}};
        if (!ui.loadPage(u"Hortana.PlantDetails"_qs, u"PlantCommentsWidget"_qs, {{u"plant"_qs, plant}}, size))
            return false;
        // The row is looked up again on each try, because it may not exist yet when the wait
        // begins.
        return UiHarness::waitFor([this] {
            QQuickItem *row = ui.item(u"averageRatingsRow"_qs);
            return row && row->isVisible() && !bloc->isBusy();
        });
    }
    // Returns null if the click fails, the popups do not settle or no sheet is open afterwards, so
    // callers assert on the result before using it.
    QObject *openSheet()
    {
        if (!ui.click(u"giveRatingsButton"_qs) || !ui.settlePopups())
            return nullptr;
        return ui.openPopup(u"ratingSheet"_qs);
    }
    // An item of an open popup, its header and footer included.
    static QQuickItem *inSheet(QObject *popup, const QString &name)
    {
        // The search starts at the parent of the content item, because a popup's header and footer
        // sit beside the content and not inside it. A null popup gives a null item.
        auto *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
        return content ? UiHarness::visualChild(content->parentItem(), name) : nullptr;
    }
    QString valueText(QQuickItem *scope, const QString &category)
    {
        QQuickItem *value = UiHarness::visualChild(scope, u"ratingValue_"_qs + category);
        return value ? value->property("text").toString() : u"<none>"_qs;
    }
    // A missing item gives an invalid colour, which differs from each expected one, white
    // included.
    QColor valueColour(QQuickItem *scope, const QString &category)
    {
        QQuickItem *value = UiHarness::visualChild(scope, u"ratingValue_"_qs + category);
        return value ? value->property("color").value<QColor>() : QColor();
    }
    // A rating by "me" for the test plant, where nullopt leaves a category unrated. The creation
    // time is fixed so that a test can recognise it in what is sent later.
    domain::PlantRating own(std::optional<double> edibility, std::optional<double> medicinal,
                            std::optional<double> otherUse)
    {
        domain::PlantRating r;
        r.userId = u"me"_qs;
        r.plantId = plantId;
        r.createdAt = QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);
        r.edibilityRating = edibility;
        r.medicinalRating = medicinal;
        r.otherUseRating = otherUse;
        return r;
    }

    community::RecordedSnacks snacks;
    community::MemoryRatings ratings;
    std::shared_ptr<application::PlantRatingBloc> bloc;
    QString userId = u"me"_qs;
    // Members are destroyed in reverse order, so the page goes first, then the bloc, then the
    // ratings the bloc points to. Keep this member last.
    UiHarness ui;
};

} // namespace

// The colour follows the rounded value: 3.4 rounds to 3 and is red, 3.5 rounds to 4 and is yellow,
// 6.5 rounds to 7 and is green. A missing value and a text that is no number both count as empty,
// with white and "?".
TEST(RatingScaleTest, ColoursAndRoundingOfTheScale)
{
    struct Case
    {
        QVariant value;
        QVariant rounded;
        QColor colour;
    };
    const QColor red(0xFFF44336), yellow(0xFFFBC02D), green(0xFF4CAF50), white(Qt::white);
    const Case cases[] = {
        {1, 1, red},        {3, 3, red},          {3.4, 3, red},      {3.5, 4, yellow}, {4, 4, yellow},
        {6, 6, yellow},     {6.5, 7, green},      {7, 7, green},      {9, 9, green},    {QVariant(), QVariant(), white},
        {u"x"_qs, QVariant(), white},
    };
    // Created without any engine that could own it, so the test deletes it at the end.
    const RatingScale *scale = RatingScale::create(nullptr, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(scale->rounded(c.value), c.rounded);
        EXPECT_EQ(scale->colorForValue(c.value), c.colour);
        EXPECT_EQ(scale->valueText(c.value), c.rounded.isValid() ? c.rounded.toString() : u"?"_qs);
    }
    delete scale;
}

TEST_F(PlantRatingsTest, TheAverageRowShowsTheLoadedAveragesRounded)
{
    // Set before open(), which waits for the first load. The third average stays unset and has to
    // show as "?" in white.
    ratings.average.edibilityRating = 3.0;
    ratings.average.medicinalRating = 6.5;
    ASSERT_TRUE(open());
    QQuickItem *row = ui.item(u"averageRatingsRow"_qs);
    EXPECT_EQ(valueText(row, u"edibility"_qs), u"3"_qs);
    EXPECT_EQ(valueColour(row, u"edibility"_qs), QColor(0xFFF44336));
    EXPECT_EQ(valueText(row, u"medicinal"_qs), u"7"_qs);
    EXPECT_EQ(valueColour(row, u"medicinal"_qs), QColor(0xFF4CAF50));
    EXPECT_EQ(valueText(row, u"other_use"_qs), u"?"_qs);
    EXPECT_EQ(valueColour(row, u"other_use"_qs), QColor(Qt::white));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// The steps build on each other: the value moved here survives the refused delete and is then
// submitted, so their order matters.
TEST_F(PlantRatingsTest, TheSheetStartsFromTheOwnRatingAndItsIconsOpenOneSliderAtATime)
{
    ratings.ratings = {own(6.5, std::nullopt, 2.0)};
    ASSERT_TRUE(open());
    QObject *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    QQuickItem *editor = inSheet(sheet, u"plantRatingsSliders"_qs);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(valueText(editor, u"edibility"_qs), u"7"_qs);
    EXPECT_EQ(valueText(editor, u"medicinal"_qs), u"?"_qs);
    EXPECT_EQ(valueText(editor, u"other_use"_qs), u"2"_qs);
    QQuickItem *submit = inSheet(sheet, u"submitRatingButton"_qs);
    // The own rating found at load turns the button from submit to update and makes the delete
    // button visible.
    EXPECT_EQ(submit->property("text").toString(), u"Update rating"_qs);
    EXPECT_TRUE(inSheet(sheet, u"deleteRatingButton"_qs)->isVisible());

    // One slider serves all three categories, so the same item is checked after each icon click.
    QQuickItem *slider = inSheet(sheet, u"ratingSlider"_qs);
    EXPECT_FALSE(slider->isVisible());
    ASSERT_TRUE(ui.click(UiHarness::visualChild(editor, u"ratingIcon_medicinal"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return slider->isVisible(); }));
    EXPECT_EQ(slider->property("value").toDouble(), 5.0) << "an empty category starts the slider at 5";
    EXPECT_EQ(valueText(editor, u"medicinal"_qs), u"?"_qs) << "and stays empty until moved";
    ASSERT_TRUE(ui.click(UiHarness::visualChild(editor, u"ratingIcon_medicinal"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !slider->isVisible(); })) << "the open icon closes it";
    ASSERT_TRUE(ui.click(UiHarness::visualChild(editor, u"ratingIcon_edibility"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return slider->isVisible(); }));
    // The slider starts from the rounded 7, not from the stored 6.5.
    EXPECT_EQ(slider->property("value").toDouble(), 7.0);
    ASSERT_TRUE(ui.click(UiHarness::visualChild(editor, u"ratingIcon_other_use"_qs)));
    // The slider is already visible when the category switches, so the wait has to look at its
    // value.
    EXPECT_TRUE(UiHarness::waitFor([&] { return slider->property("value").toDouble() == 2.0; }))
        << "another icon switches the slider";
    EXPECT_EQ(editor->property("openCategory").toString(), u"other_use"_qs);

    // Moving the slider to 4 makes the category yellow at once.
    QMetaObject::invokeMethod(editor, "setOpenValue", Q_ARG(QVariant, 4.4));
    // 4.4 is rounded to 4, the lowest yellow value, while the 2 before it was red.
    EXPECT_EQ(valueText(editor, u"other_use"_qs), u"4"_qs);
    EXPECT_EQ(valueColour(editor, u"other_use"_qs), QColor(0xFFFBC02D));
    ui.screenshot(u"plant_rating_sheet_open_420"_qs);

    // "No" to the delete question changes nothing.
    ASSERT_TRUE(ui.click(inSheet(sheet, u"deleteRatingButton"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    QObject *confirm = ui.openPopup(u"deleteRatingConfirm"_qs);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(ui.click(inSheet(confirm, u"deleteRatingNo"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_TRUE(ratings.deleted.isEmpty());
    EXPECT_TRUE(sheet->property("opened").toBool());
    EXPECT_EQ(valueText(editor, u"other_use"_qs), u"4"_qs);

    ASSERT_TRUE(ui.click(submit));
    // The submission can be recorded while the bloc is still working, so both conditions are
    // awaited.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ratings.submitted.size() == 1 && !bloc->isBusy(); }));
    const domain::PlantRating sent = ratings.submitted.first();
    EXPECT_EQ(sent.userId, u"me"_qs);
    EXPECT_EQ(sent.plantId, plantId);
    // own() is called here just for its fixed creation time, which does not depend on the ratings
    // passed in.
    EXPECT_EQ(sent.createdAt, own({}, {}, {}).createdAt) << "the existing rating's creation time";
    // The stored 6.5 goes back as 7 although its slider was opened but not moved. The medicinal
    // slider was opened too, yet that category is still sent empty.
    EXPECT_EQ(sent.edibilityRating, 7.0);
    EXPECT_EQ(sent.medicinalRating, std::nullopt);
    EXPECT_EQ(sent.otherUseRating, 4.0);
    EXPECT_TRUE(UiHarness::waitFor([&] { return snacks.texts().contains(u" Rating submitted"_qs); }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

// Covers the way from no rating to a stored one and on to its deletion, with the sheet opened
// twice.
TEST_F(PlantRatingsTest, AnUntouchedNewRatingIsSentEmptyAndDeletingAsksFirst)
{
    ASSERT_TRUE(open({1280, 800}));
    QObject *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(inSheet(sheet, u"submitRatingButton"_qs)->property("text").toString(), u"Submit rating"_qs);
    EXPECT_FALSE(inSheet(sheet, u"deleteRatingButton"_qs)->isVisible());
    ui.screenshot(u"plant_rating_sheet_new_1280"_qs);
    // What the cloud holds once the rating is stored: the ratings load again after it.
    ratings.ratings = {own(5.0, 5.0, 5.0)};
    ASSERT_TRUE(ui.click(inSheet(sheet, u"submitRatingButton"_qs)));
    // Asserted before first() is read, which needs a list that is not empty.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ratings.submitted.size() == 1; }));
    EXPECT_EQ(ratings.submitted.first().edibilityRating, std::nullopt);
    EXPECT_EQ(ratings.submitted.first().medicinalRating, std::nullopt);
    EXPECT_EQ(ratings.submitted.first().otherUseRating, std::nullopt);
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(ui.openPopup(u"ratingSheet"_qs), nullptr) << "the sheet closed";

    // Now rated: "Yes" deletes, and the averages load again.
    ASSERT_TRUE(UiHarness::waitFor([&] { return snacks.texts().contains(u" Rating submitted"_qs); }));
    // The reload has to finish before the sheet opens again, since the delete button depends on
    // the own rating it brings.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !bloc->isBusy() && ui.item(u"averageRatingsRow"_qs)->isVisible(); }));
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(ui.click(inSheet(sheet, u"deleteRatingButton"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    QObject *confirm = ui.openPopup(u"deleteRatingConfirm"_qs);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(ui.click(inSheet(confirm, u"deleteRatingYes"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ratings.deleted.size() == 1 && !bloc->isBusy(); }));
    EXPECT_EQ(ratings.deleted.first(), qMakePair(u"me"_qs, plantId));
    // One message comes from the submit above and one from the delete.
    EXPECT_EQ(snacks.texts().count(u" Rating submitted"_qs), 2) << "a delete is reported as a submit";
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(PlantRatingsTest, SignedOutASubmitShowsTheErrorAndSendsNothing)
{
    // The rating belongs to "me", so with an empty user id it must not be taken for the user's
    // own.
    ratings.ratings = {own(8.0, 8.0, 8.0)};
    userId.clear();
    ASSERT_TRUE(open());
    QObject *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(inSheet(sheet, u"submitRatingButton"_qs)->property("text").toString(), u"Submit rating"_qs)
        << "signed out there is no own rating";
    ASSERT_TRUE(ui.click(inSheet(sheet, u"submitRatingButton"_qs)));
    // The error arrives after the click returns, so the test waits for a message before it reads
    // the last one.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !snacks.shown.isEmpty(); }));
    EXPECT_EQ(snacks.texts().last(), u"The rating could not be saved: Exception: User not logged in"_qs);
    EXPECT_TRUE(ratings.submitted.isEmpty());
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_NE(ui.openPopup(u"ratingSheet"_qs), nullptr) << "the sheet stays open";
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
