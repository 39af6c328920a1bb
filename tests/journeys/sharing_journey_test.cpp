// Sharing a garden as the invited person meets it: from the avatar menu to the redeem
// page, a received code looked up and accepted, and the shared garden opened in its place.
#include "journeys/journey_fixture.h"

#include "infrastructure/repositories/garden_invite/garden_invite_repo.h"

#include <QQuickItem>

using hortana::test::Journey;

namespace {

class SharingJourney : public hortana::test::JourneyTest
{
};

} // namespace

// Ida's half runs without a window, through SQL and the invite repository; only Eve's half drives
// the app. The garden id, the two fresh names and the code carry over from the first half to the
// checks of the second.
TEST_F(SharingJourney, AReceivedInviteCodeIsRedeemedFromTheAvatarMenuAndOpensTheSharedGarden)
{
    // Ida shares her garden as advisor; Eve received the code.
    const auto idaCloud = client();
    const hortana::test::TestUser ida = signedInUser(*idaCloud, u"invite-giver"_qs, Json::object());
    // The fresh tag, cut to its last six characters, sets this garden apart from others, so
    // finding the name on screen later points to Ida's garden and not one of Eve's own.
    const QString gardenName = u"Hanggarten "_qs + freshTag().right(6);
    const qint64 garden = sqlValue(u"SELECT seed.demo_garden('%1')"_qs.arg(ida.id)).toLongLong();
    sql(u"UPDATE gardens SET name = '%1' WHERE id = %2"_qs.arg(gardenName).arg(garden));
    const QString nickname = u"Ida-"_qs + freshTag().right(6);
    sql(u"UPDATE users SET nickname = '%1' WHERE id = '%2'"_qs.arg(nickname, ida.id));
    // Built on the client Ida signed in with, so the invite is made in her session.
    hortana::infrastructure::GardenInviteRepo invites(*idaCloud);
    const std::optional<Json> invite = hortana::test::awaitTask(invites.createInvite(garden, u"advisor"_qs));
    // Has to stop the test here: the next line dereferences the optional.
    ASSERT_TRUE(invite.has_value());
    const QString code = QString::fromStdString((*invite)["invite_code"].get<std::string>());
    const OwnAccount eve = ownAccount(u"invite-taker"_qs);

    Journey journey(env(), u"redeem-invite"_qs);
    ASSERT_TRUE(journey.signIn(eve.user.email, eve.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"dropMenu"_qs));
    ASSERT_TRUE(journey.click(u"Redeem invite"_qs));
    ASSERT_TRUE(journey.expectPage(u"redeemInvitePage"_qs));
    journey.screenshot(u"redeem-page"_qs);

    // The blanks around the code stand for a sloppy paste; the lookup has to find the invite
    // despite them.
    ASSERT_TRUE(journey.type(u"redeemInviteCode"_qs, u" "_qs + code + u" "_qs));
    ASSERT_TRUE(journey.click(u"redeemInviteSearch"_qs));
    ASSERT_TRUE(journey.expectVisible(u"redeemInviteCard"_qs));
    EXPECT_TRUE(journey.expectVisible(gardenName));
    EXPECT_TRUE(journey.expectVisible(u"Invited by "_qs + nickname));
    journey.screenshot(u"invite-found"_qs);

    ASSERT_TRUE(journey.click(u"redeemInviteAccept"_qs));
    EXPECT_TRUE(journey.expectSnackBar(u"Invite accepted"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    EXPECT_TRUE(journey.expectVisible(gardenName));
    journey.screenshot(u"shared-garden"_qs);
    // The pages checked above show the garden but not Eve's role, so the membership row is read:
    // it must hold the "advisor" given to createInvite.
    EXPECT_EQ(sqlValue(u"SELECT role FROM garden_members WHERE garden_id = %1 AND user_id = '%2'"_qs.arg(garden).arg(
                  eve.user.id)),
              u"advisor"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
