// The comment and review dialogs' values become the blocs' events: the mapping
// of well-formed and broken values, and the edit and delete paths of a comment
// and a review in real scenes.
#include "support/ui_harness.h"

#include "app/navigation/snack_bar_queue.h"
#include "presentation/social/community_actions.h"
#include "presentation/social/content_edits.h"
#include "presentation/core/snack_bars.h"

#include <QQuickItem>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace hortana;
using presentation::ContentEdits;
using test::UiHarness;

namespace {

// A default-constructed QVariant is invalid, which is how a QML undefined arrives in C++. Stored
// under a key it tests a key that is present but has no value, a different input from a key
// missing altogether.
const QVariant undefinedValue;

} // namespace

// Each row is run through updateCommentOf alone, with no scene or installed backend. Only the
// comment id decides whether an event results; a missing text becomes an empty string and a
// missing removal flag becomes false.
TEST(ContentEditsTest, CommentValuesBecomeAnUpdateOnlyWithAWholeCommentId)
{
    struct Case
    {
        const char *what;
        QVariantMap values;
        // An empty optional means the values must produce no event at all.
        std::optional<application::UpdateComment> expected;
    };
    // QML numbers may arrive as doubles, so the id must be accepted by value and not by type: 31.0
    // gives 31 and the text "12" gives 12, while 3.5, NaN and "twelve" give no event instead of a
    // rounded or zero id.
    const Case cases[] = {
        {"text kept, photo removed",
         {{u"commentId"_qs, 31.0}, {u"text"_qs, u"Sweet"_qs}, {u"photo"_qs, undefinedValue}, {u"removeExistingPhoto"_qs, true}},
         application::UpdateComment{31, u"Sweet"_qs, std::nullopt, true}},
        {"a new photo",
         {{u"commentId"_qs, 7}, {u"text"_qs, QString()}, {u"photo"_qs, u"/tmp/p.jpg"_qs}, {u"removeExistingPhoto"_qs, false}},
         application::UpdateComment{7, QString(), u"/tmp/p.jpg"_qs, false}},
        {"an empty photo path is no photo",
         {{u"commentId"_qs, 7}, {u"text"_qs, u"x"_qs}, {u"photo"_qs, QString()}},
         application::UpdateComment{7, u"x"_qs, std::nullopt, false}},
        {"no comment id", {{u"text"_qs, u"x"_qs}}, std::nullopt},
        {"an undefined comment id", {{u"commentId"_qs, undefinedValue}, {u"text"_qs, u"x"_qs}}, std::nullopt},
        {"a fractional comment id", {{u"commentId"_qs, 3.5}}, std::nullopt},
        {"a NaN comment id", {{u"commentId"_qs, std::nan("")}}, std::nullopt},
        {"a comment id as text", {{u"commentId"_qs, u"12"_qs}}, application::UpdateComment{12, QString(), std::nullopt, false}},
        {"a comment id that is no number", {{u"commentId"_qs, u"twelve"_qs}}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto event = ContentEdits::updateCommentOf(c.values);
        // This must be an ASSERT, because the lines below dereference both optionals. Once it
        // holds, an event that is set implies an expected value that is set. A mismatch ends the
        // whole test, so later rows are not tried.
        ASSERT_EQ(event.has_value(), c.expected.has_value());
        if (!event)
            continue;
        EXPECT_EQ(event->commentId, c.expected->commentId);
        EXPECT_EQ(event->content, c.expected->content);
        EXPECT_EQ(event->newPhotoPath, c.expected->newPhotoPath);
        EXPECT_EQ(event->removePhoto, c.expected->removePhoto);
    }
}

// The two ids together choose the kind of event: both undefined gives an add, both set gives an
// update, and just one of them gives nothing.
TEST(ContentEditsTest, ReviewValuesBecomeAnAddWithoutIdsAndAnUpdateWithBoth)
{
    const QVariantMap added{{u"reviewId"_qs, undefinedValue}, {u"ratingId"_qs, undefinedValue},
                            {u"text"_qs, u"Good jam"_qs},      {u"photo"_qs, undefinedValue},
                            {u"removeExistingPhoto"_qs, false}, {u"plantId"_qs, 42},
                            {u"edibility"_qs, 8},               {u"medicinal"_qs, undefinedValue},
                            {u"otherUse"_qs, 3}};
    const auto add = ContentEdits::reviewEventOf(added);
    // The check for a value comes first so that an empty optional is never dereferenced, and the
    // type check stops the test before std::get could throw on the wrong alternative.
    ASSERT_TRUE(add && std::holds_alternative<application::AddReviewEvent>(*add));
    const auto &a = std::get<application::AddReviewEvent>(*add);
    EXPECT_EQ(a.content, u"Good jam");
    EXPECT_EQ(a.plantId, 42);
    EXPECT_EQ(a.photoPath, std::nullopt);
    EXPECT_EQ(a.edibility, 8.0);
    // An undefined rating stays absent rather than turning into 0, while the whole numbers 8 and 3
    // come out as doubles.
    EXPECT_EQ(a.medicinal, std::nullopt);
    EXPECT_EQ(a.otherUse, 3.0);

    // The copy keeps the text, plant id and ratings of the add, so the ids alone turn it into an
    // update, and the plant id and edibility are expected unchanged.
    QVariantMap edited = added;
    edited[u"reviewId"_qs] = 5;
    edited[u"ratingId"_qs] = 9;
    edited[u"photo"_qs] = u"/tmp/new.jpg"_qs;
    edited[u"removeExistingPhoto"_qs] = true;
    const auto update = ContentEdits::reviewEventOf(edited);
    ASSERT_TRUE(update && std::holds_alternative<application::UpdateReviewEvent>(*update));
    const auto &u = std::get<application::UpdateReviewEvent>(*update);
    EXPECT_EQ(u.reviewId, 5);
    EXPECT_EQ(u.ratingId, 9);
    EXPECT_EQ(u.newPhotoPath, u"/tmp/new.jpg"_qs);
    EXPECT_TRUE(u.removePhoto);
    EXPECT_EQ(u.plantId, 42);
    EXPECT_EQ(u.edibility, 8.0);

    // What would file a review under the wrong plant or touch only half a review sends nothing.
    struct Broken
    {
        const char *what;
        const char *key;
        QVariant value;
    };
    // Each row spoils one value of the valid update above. In the last row the rating id 9 remains
    // while the review id is gone, and this must not fall back to an add.
    const Broken broken[] = {
        {"a plant id read from an empty text (NaN)", "plantId", std::numeric_limits<double>::quiet_NaN()},
        {"no plant id", "plantId", undefinedValue},
        {"a review id without a rating id", "ratingId", undefinedValue},
        {"a rating id without a review id", "reviewId", undefinedValue},
    };
    for (const Broken &b : broken) {
        SCOPED_TRACE(b.what);
        // A fresh copy for each row keeps one row's broken value from causing the next row's
        // rejection.
        QVariantMap values = edited;
        values[QString::fromLatin1(b.key)] = b.value;
        EXPECT_FALSE(ContentEdits::reviewEventOf(values).has_value());
    }
}

namespace {

// Records the events that real scenes send through ContentEdits. GoogleTest builds a new fixture
// for each test, so both lists and the queue start empty.
class ContentEditsSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        presentation::CommunityActions::Backend actions;
        // The same id as the authorId of every comment and review in the scenes, so the items are
        // shown to their own author.
        actions.userId = [] { return u"me"_qs; };
        presentation::CommunityActions::install(actions);
        presentation::SnackBars::install(queue, nullptr, nullptr);
        ContentEdits::Backend blocs;
        // The handlers capture this, so they must not outlive the fixture; TearDown uninstalls
        // them. Events are appended in order of arrival, which lets the tests address them by
        // index.
        blocs.comments = [this](application::CommentEvent event) { comments.push_back(std::move(event)); };
        blocs.reviews = [this](application::ReviewEvent event) { reviews.push_back(std::move(event)); };
        ContentEdits::install(blocs);
    }
    // Runs even when an ASSERT ends a test early, and after the test body's local UiHarness is
    // gone, so the scene never loses its backends while still alive.
    void TearDown() override
    {
        ContentEdits::install(std::nullopt);
        presentation::CommunityActions::install(std::nullopt);
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
    }

    // Adds the harness's errors to the failure output and returns the result, so that the caller's
    // ASSERT_TRUE can end the test. An ASSERT in here would not compile, since those macros need a
    // function returning void.
    bool load(UiHarness &ui, const QString &type, const QVariantMap &properties)
    {
        const bool ok = ui.loadPopup(u"Hortana.Social"_qs, type, properties, {560, 800});
        if (!ok)
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
        return ok;
    }

    // Shared with SnackBars, so a test can read the message that the presentation code put there.
    std::shared_ptr<app::SnackBarQueue> queue = std::make_shared<app::SnackBarQueue>();
    std::vector<application::CommentEvent> comments;
    std::vector<application::ReviewEvent> reviews;
    const QVariantMap profile{{u"nickname"_qs, u"Kim"_qs}};
};

} // namespace

TEST_F(ContentEditsSceneTest, SavingTheCommentDialogSendsTheUpdateAndConfirmingDeleteSendsTheDelete)
{
    UiHarness ui;
    // The imagePath supplies the existing photo that the test removes in the dialog.
    const QVariantMap comment{{u"id"_qs, 31}, {u"plantId"_qs, 7}, {u"text"_qs, u"Sweet and early."_qs},
                              {u"imagePath"_qs, u"me/31.jpg"_qs}, {u"authorId"_qs, u"me"_qs}};
    ASSERT_TRUE(load(ui, u"CommentItem"_qs, {{u"comment"_qs, comment}, {u"authorProfile"_qs, profile}, {u"width"_qs, 520}}));
    ASSERT_TRUE(ui.click(u"commentMenuButton"_qs));
    ASSERT_TRUE(ui.click(u"actionEdit"_qs));
    ASSERT_TRUE(ui.waitForItem(u"commentEditText"_qs));
    ASSERT_TRUE(ui.click(u"commentExistingPhotoRemove"_qs));
    ASSERT_TRUE(ui.click(u"commentEditSave"_qs));
    // The event may arrive only after click has returned, so the test waits for it, and the ASSERT
    // guards the access to comments[0].
    ASSERT_TRUE(UiHarness::waitFor([&] { return comments.size() == 1; }));
    ASSERT_TRUE(std::holds_alternative<application::UpdateComment>(comments[0]));
    const auto &update = std::get<application::UpdateComment>(comments[0]);
    EXPECT_EQ(update.commentId, 31);
    // The text field was never touched, so this shows that the dialog was filled from the comment
    // and sends its text back along with the photo removal.
    EXPECT_EQ(update.content, u"Sweet and early.");
    EXPECT_TRUE(update.removePhoto);
    EXPECT_EQ(update.newPhotoPath, std::nullopt);

    // The edit dialog has to be finished before the same item's menu is opened again, or the next
    // clicks could meet a popup that is still closing.
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(u"commentMenuButton"_qs));
    ASSERT_TRUE(ui.click(u"actionDelete"_qs));
    ASSERT_TRUE(ui.waitForItem(u"confirmDeleteYes"_qs));
    ASSERT_TRUE(ui.click(u"confirmDeleteYes"_qs));
    // The list still holds the update, so the delete is the second entry.
    ASSERT_TRUE(UiHarness::waitFor([&] { return comments.size() == 2; }));
    ASSERT_TRUE(std::holds_alternative<application::DeleteComment>(comments[1]));
    EXPECT_EQ(std::get<application::DeleteComment>(comments[1]).commentId, 31);
    EXPECT_TRUE(reviews.empty());
}

TEST_F(ContentEditsSceneTest, SavingTheReviewDialogSendsTheUpdateWithItsIdsAndRatings)
{
    UiHarness ui;
    // The three ids differ, so a swap between review, rating and plant would show. The medicinal
    // value 0 stands for a rating the review lacks; saving untouched sliders turns 6, 0 and 2 into
    // 6.0, 5.0 and 2.0.
    const QVariantMap review{{u"id"_qs, 12},         {u"ratingId"_qs, 4},      {u"plantId"_qs, 7},
                             {u"text"_qs, u"Fine"_qs}, {u"authorId"_qs, u"me"_qs}, {u"edibility"_qs, 6},
                             {u"medicinal"_qs, 0},     {u"otherUse"_qs, 2}};
    ASSERT_TRUE(load(ui, u"ReviewItem"_qs, {{u"review"_qs, review}, {u"authorProfile"_qs, profile}, {u"width"_qs, 520}}));
    ASSERT_TRUE(ui.click(u"reviewMenuButton"_qs));
    ASSERT_TRUE(ui.click(u"actionEdit"_qs));
    ASSERT_TRUE(ui.waitForItem(u"reviewSave"_qs));
    ASSERT_TRUE(ui.click(u"reviewSave"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return reviews.size() == 1; }));
    ASSERT_TRUE(std::holds_alternative<application::UpdateReviewEvent>(reviews[0]));
    const auto &update = std::get<application::UpdateReviewEvent>(reviews[0]);
    EXPECT_EQ(update.reviewId, 12);
    EXPECT_EQ(update.ratingId, 4);
    EXPECT_EQ(update.plantId, 7);
    EXPECT_EQ(update.content, u"Fine");
    EXPECT_EQ(update.edibility, 6.0);
    // A rating the review lacks starts the slider at 5.
    EXPECT_EQ(update.medicinal, 5.0);
    EXPECT_EQ(update.otherUse, 2.0);
    EXPECT_TRUE(comments.empty());
    // Waits for the dialog to finish so that the screenshot shows the item without it. EXPECT lets
    // the picture be taken even if this fails.
    EXPECT_TRUE(ui.settlePopups());
    ui.screenshot(u"review_item_after_edit"_qs);
}

TEST_F(ContentEditsSceneTest, WithoutABlocTheEditIsReportedInsteadOfDroppedSilently)
{
    // Replaces the fixture's recording backend with one whose handlers are unset. This differs
    // from the std::nullopt in TearDown, which installs no backend at all.
    ContentEdits::install(ContentEdits::Backend{});
    UiHarness ui;
    const QVariantMap comment{{u"id"_qs, 31}, {u"plantId"_qs, 7}, {u"text"_qs, u"Sweet"_qs}, {u"authorId"_qs, u"me"_qs}};
    ASSERT_TRUE(load(ui, u"CommentItem"_qs, {{u"comment"_qs, comment}, {u"authorProfile"_qs, profile}, {u"width"_qs, 520}}));
    ASSERT_TRUE(ui.click(u"commentMenuButton"_qs));
    ASSERT_TRUE(ui.click(u"actionEdit"_qs));
    ASSERT_TRUE(ui.waitForItem(u"commentEditSave"_qs));
    // Nothing was changed in the dialog, yet saving still tries to send, which is what brings up
    // the message.
    ASSERT_TRUE(ui.click(u"commentEditSave"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] {
        // current() is tested first because the queue may still be empty while waiting; the text
        // is read only once there is a message.
        return queue->current() && queue->current()->text == u"The change could not be sent.";
    }));
}
