// Writing a note from a garden's page, as a gardener does: the Notes tab's "Add note" opens
// the editor for the garden, a title and a text typed, "Save note" stores it in the cloud
// linked to the garden and leads back to the garden's page; the note's card there opens the
// note's own page, whose delete removes it and leads back again.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class NoteEditorJourney : public hortana::test::JourneyTest
{
};

} // namespace

TEST_F(NoteEditorJourney, TheGardensNotesTabOpensTheEditorWhoseSaveStoresTheNoteAndLeadsBack)
{
    const OwnAccount account = ownAccount(u"note-editor"_qs);
    Journey journey(env(), u"note-editor"_qs);
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    openDemoGardenPage(journey, PlantsShown::asTheyCome);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"tabNotes"_qs));
    ASSERT_TRUE(journey.click(u"addNoteButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"noteEditPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"noteTitleField"_qs));
    ASSERT_TRUE(journey.expectVisible(u"gardenSelectorLinked"_qs));
    QObject *garden = journey.ui().object(u"gardenSelectorLinked"_qs);
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(garden->property("text").toString(), u"Demo-Waldgarten"_qs);
    ASSERT_TRUE(journey.type(u"noteTitleField"_qs, u"Mulch for the hazel"_qs));
    ASSERT_TRUE(journey.type(u"noteContentField"_qs, u"Two barrows of wood chips"_qs));
    journey.screenshot(u"editor"_qs);
    ASSERT_TRUE(journey.click(u"noteSaveButton"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    journey.screenshot(u"back-on-garden"_qs);
    ASSERT_TRUE(UiHarness::waitFor(
        [&] {
            return sqlValue(u"SELECT count(*) FROM notes WHERE user_id = '%1' AND title = 'Mulch for the hazel' "
                            u"AND note = 'Two barrows of wood chips' AND garden_id = %2"_qs
                                .arg(account.user.id)
                                .arg(account.demoGardenId))
                       .toInt() == 1;
        },
        Journey::stepTimeoutMs))
        << "the note is in the cloud, linked to the garden";

    // The note's card on the tab opens its page; its owner deletes it there, which leads back.
    ASSERT_TRUE(journey.click(u"Mulch for the hazel"_qs));
    ASSERT_TRUE(journey.expectPage(u"noteDetailPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"noteDetailTitle"_qs));
    ASSERT_TRUE(journey.expectVisible(u"noteEntityLinkCard"_qs));
    QObject *link = journey.ui().object(u"noteEntityLinkTitle"_qs);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->property("text").toString(), u"Demo-Waldgarten"_qs);
    journey.screenshot(u"note-page"_qs);
    ASSERT_TRUE(journey.click(u"noteDetailDelete"_qs));
    ASSERT_TRUE(journey.expectPopup(u"confirmDeleteDialog"_qs));
    ASSERT_TRUE(journey.click(u"confirmDeleteYes"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(UiHarness::waitFor(
        [&] {
            return sqlValue(u"SELECT count(*) FROM notes WHERE user_id = '%1' AND title = 'Mulch for the hazel'"_qs
                                .arg(account.user.id))
                       .toInt() == 0;
        },
        Journey::stepTimeoutMs))
        << "the note is gone from the cloud";
    journey.screenshot(u"deleted"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
