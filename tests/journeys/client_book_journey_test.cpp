// The client book as a consultant meets it: from the garden section's "Clients" to the
// book, a client added by name, the client's page and its tabs, a garden assigned, its work
// log with an entry, its share sheet with an invite code and its own page, then the client
// saved.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;

namespace {

// Drives the client book through the UI as one long test, then checks the database for what the
// clicks left behind. Each step starts on the page the one before it left open, so the order of
// the blocks matters. Steps that later ones depend on mostly use ASSERT and end the test, while
// side checks use EXPECT and let it run on. The account's id and its demo garden's id tie the
// clicks to the SQL checks at the end.
class ClientBookJourney : public hortana::test::JourneyTest
{
};

} // namespace

TEST_F(ClientBookJourney, AClientIsAddedGivenAGardenAndItsLogAndShareSheetOpen)
{
    const OwnAccount account = ownAccount(u"client-book"_qs);
    Journey journey(env(), u"client-book"_qs);
    openGardensPage(journey, account.user.email, account.user.password);
    // A fatal failure inside openGardensPage returns only from that helper, so the test has to
    // stop itself here.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"Clients"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenClientsPage"_qs));
    EXPECT_TRUE(journey.expectVisible(u"No clients"_qs));
    journey.screenshot(u"book-empty"_qs);

    // The name typed here is also the click target that opens the client's page below, so both
    // texts must stay the same.
    ASSERT_TRUE(journey.type(u"gardenClientsQuickAddField"_qs, u"Schlossgarten Meyer"_qs));
    ASSERT_TRUE(journey.click(u"gardenClientsQuickAdd"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Schlossgarten Meyer"_qs));
    EXPECT_TRUE(journey.expectVisible(u"clientCardSubtitle"_qs));
    journey.screenshot(u"book-one-client"_qs);

    ASSERT_TRUE(journey.click(u"Schlossgarten Meyer"_qs));
    ASSERT_TRUE(journey.expectPage(u"clientDetailPage"_qs));
    EXPECT_TRUE(journey.expectVisible(u"linkedAppUserSection"_qs));
    journey.screenshot(u"client-basis"_qs);
    ASSERT_TRUE(journey.click(u"clientDetailTab_tNOTES_TAB"_qs));
    EXPECT_TRUE(journey.expectVisible(u"No notes yet"_qs));
    ASSERT_TRUE(journey.click(u"clientDetailTab_tHOURS_TAB"_qs));
    EXPECT_TRUE(journey.expectVisible(u"clientHoursSummary"_qs));
    journey.screenshot(u"client-hours"_qs);

    ASSERT_TRUE(journey.click(u"clientDetailTab_tGARDENS"_qs));
    EXPECT_TRUE(journey.expectVisible(u"No gardens assigned yet"_qs));
    ASSERT_TRUE(journey.click(u"clientGardensAdd"_qs));
    ASSERT_TRUE(journey.expectPopup(u"clientGardensPicker"_qs));
    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    // The assigned garden's menu button is the way into the log, the share sheet and the garden's
    // page below, so without it the test ends here.
    ASSERT_TRUE(journey.expectVisible(u"clientGardenMenuButton"_qs));
    journey.screenshot(u"client-gardens"_qs);

    ASSERT_TRUE(journey.click(u"clientGardenMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"Log"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenLogPage"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Demo-Waldgarten · Log"_qs));
    ASSERT_TRUE(journey.click(u"gardenLogAdd"_qs));
    ASSERT_TRUE(journey.type(u"gardenLogTitleField"_qs, u"Obstbäume geschnitten"_qs));
    ASSERT_TRUE(journey.click(u"recordDialogSave"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Obstbäume geschnitten"_qs));
    journey.screenshot(u"garden-log"_qs);
    // Back to the client's page, because the next step needs the garden's menu button there.
    ASSERT_TRUE(journey.click(u"backArrow"_qs));
    ASSERT_TRUE(journey.expectPage(u"clientDetailPage"_qs));

    ASSERT_TRUE(journey.click(u"clientGardenMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"Share access"_qs));
    ASSERT_TRUE(journey.expectPopup(u"shareGardenSheet"_qs));
    ASSERT_TRUE(journey.click(u"shareGenerateInvite"_qs));
    ASSERT_TRUE(journey.expectVisible(u"shareInviteCode"_qs));
    journey.screenshot(u"share-sheet"_qs);
    ASSERT_TRUE(journey.click(u"shareInviteDone"_qs));

    // "Open" leads to the garden's own page, as one's own.
    ASSERT_TRUE(journey.click(u"clientGardenMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"Open"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    journey.screenshot(u"garden-opened"_qs);
    ASSERT_TRUE(journey.click(u"gardenDetailBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"clientDetailPage"_qs));

    // Saved, the book shows the garden on the client's card.
    ASSERT_TRUE(journey.click(u"clientDetailSave"_qs));
    EXPECT_TRUE(journey.expectSnackBar(u"Changes saved"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenClientsPage"_qs));
    // The array is compared in its text form, so a garden with id 42 must read "{42}": exactly one
    // garden, assigned once. The query picks by user alone and so counts on the account having a
    // single client.
    EXPECT_EQ(sqlValue(u"SELECT client_gardens::text FROM clients WHERE user_id = '%1'"_qs.arg(account.user.id)),
              u"{%1}"_qs.arg(account.demoGardenId));
    QQuickItem *subtitle = journey.reachable(u"clientCardSubtitle"_qs);
    ASSERT_TRUE(subtitle);
    // Only the start is compared, since the creation date that follows changes from run to run.
    EXPECT_TRUE(subtitle->property("text").toString().startsWith(u"Gardens: Demo-Waldgarten, \nCreated at: "_qs))
        << subtitle->property("text").toString().toStdString();
    journey.screenshot(u"book-after-save"_qs);
    // One log entry and one invite were made above, so a count of 1 shows that each was stored
    // once and for this garden. Both counts also need the demo garden to start without entries or
    // invites.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_log WHERE garden_id = %1"_qs.arg(account.demoGardenId)), u"1"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_invites WHERE garden_id = %1"_qs.arg(account.demoGardenId)), u"1"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
