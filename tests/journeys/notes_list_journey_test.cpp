// Deleting a note from the notes list, as a gardener does: a note written from the list's
// add button, its row swiped towards its start, "Delete" in the dialog, "Undo" in the message
// brings it back and keeps it in the cloud; deleted again and left alone, it is gone from
// the cloud once the message has gone.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class NotesListJourney : public hortana::test::JourneyTest
{
protected:
    [[nodiscard]] static int cloudNotes(const QString &userId, const QString &title)
    {
        return sqlValue(u"SELECT count(*) FROM notes WHERE user_id = '%1' AND title = '%2'"_qs.arg(userId, title))
            .toInt();
    }
    [[nodiscard]] static QString rowOf(const QString &userId, const QString &title)
    {
        return u"noteRow_"_qs +
               sqlValue(u"SELECT id FROM notes WHERE user_id = '%1' AND title = '%2'"_qs.arg(userId, title));
    }
};

} // namespace

TEST_F(NotesListJourney, ASwipedNoteIsDeletedAfterAskingAndUndoKeepsIt)
{
    const OwnAccount account = ownAccount(u"notes-list"_qs);
    Journey journey(env(), u"notes-list"_qs);
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"Notes"_qs));
    ASSERT_TRUE(journey.expectPage(u"notesListPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"emptyNotesView"_qs));
    journey.screenshot(u"empty"_qs);

    // A note written from the list comes back into it.
    const QString title = u"Sow the green manure"_qs;
    ASSERT_TRUE(journey.click(u"noteListAdd"_qs));
    ASSERT_TRUE(journey.expectPage(u"noteEditPage"_qs));
    ASSERT_TRUE(journey.type(u"noteTitleField"_qs, title));
    ASSERT_TRUE(journey.type(u"noteContentField"_qs, u"Phacelia on the empty beds"_qs));
    ASSERT_TRUE(journey.click(u"noteSaveButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"notesListPage"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return cloudNotes(account.user.id, title) == 1; }, Journey::stepTimeoutMs));
    const QString row = rowOf(account.user.id, title);
    ASSERT_TRUE(journey.expectVisible(row));
    journey.screenshot(u"listed"_qs);

    // Swiped towards its start: asked first, deleted, "Undo" brings it back.
    QQuickItem *rowItem = journey.ui().item(row);
    ASSERT_NE(rowItem, nullptr);
    const QPointF nearEnd(rowItem->width() - 30, rowItem->height() / 2);
    ASSERT_TRUE(journey.drag(row, QPointF(-rowItem->width() * 0.7, 0), nearEnd));
    ASSERT_TRUE(journey.expectPopup(u"deleteNoteDialog"_qs));
    journey.screenshot(u"asked"_qs);
    ASSERT_TRUE(journey.click(u"confirmDeleteYes"_qs));
    ASSERT_TRUE(journey.expectSnackBar(u"Note deleted"_qs));
    ASSERT_TRUE(journey.expectVisible(u"emptyNotesView"_qs)) << "the row goes at once";
    journey.screenshot(u"deleted"_qs);
    ASSERT_TRUE(journey.click(u"snackBarAction"_qs));
    ASSERT_TRUE(journey.expectVisible(row));
    journey.screenshot(u"undone"_qs);
    EXPECT_EQ(cloudNotes(account.user.id, title), 1) << "nothing was sent";

    // Deleted again and left alone: gone from the cloud once the message has gone.
    rowItem = journey.ui().item(row);
    ASSERT_NE(rowItem, nullptr);
    ASSERT_TRUE(journey.drag(row, QPointF(-rowItem->width() * 0.7, 0), nearEnd));
    ASSERT_TRUE(journey.expectPopup(u"deleteNoteDialog"_qs));
    ASSERT_TRUE(journey.click(u"confirmDeleteYes"_qs));
    ASSERT_TRUE(journey.expectSnackBar(u"Note deleted"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return cloudNotes(account.user.id, title) == 0; }, Journey::stepTimeoutMs))
        << "the delete reaches the cloud after the message";
    ASSERT_TRUE(journey.expectVisible(u"emptyNotesView"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
