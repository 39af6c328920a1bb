// The redeem-invite page against the local cloud: blanks around a code, a field of
// blanks, an unknown code, an expired and a used invite, a garden and an inviter without
// names, accepting in each role (the garden opens as one's own only for "owner"), the
// refusals of one's own and of a second acceptance, and only the newest look-up shown.
#include "ui_cloud/sharing/invite_scene.h"

#include "infrastructure/repositories/garden_invite/garden_invite_repo.h"

#include <QSignalSpy>

using hortana::test::UiHarness;

namespace {

// Each test creates its invites as one user and redeems them as another through the real page.
// States that the page cannot bring about, such as an invite that has run out, are written
// straight into the local cloud's tables.
class RedeemInvitePageCloudTest : public hortana::test::InviteScene
{
protected:
    bool openPage(QSize size = {1000, 700})
    {
        if (!ui.loadPage(u"Hortana.Sharing"_qs, u"RedeemInvitePage"_qs, {}, size)) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        return true;
    }
    // The model is reached through the page's property as a plain QObject, so the tests read it by
    // property name and call it by method name. It belongs to the page loaded last; ask again
    // after openPage().
    QObject *model() const { return ui.item(u"redeemInvitePage"_qs)->property("model").value<QObject *>(); }
    // Created through the owner's own connection, so the cloud sees the owner as the inviter. An
    // empty string means that no row came back.
    static QString invite(const User &owner, qint64 garden, const QString &role)
    {
        hortana::infrastructure::GardenInviteRepo invites(*owner.cloud);
        const std::optional<Json> row = hortana::test::awaitTask(invites.createInvite(garden, role));
        return row ? QString::fromStdString((*row)["invite_code"].get<std::string>()) : QString();
    }
    // Replaces the field's text and clicks the search button, but does not wait for the answer. A
    // failed assertion here ends just this helper, not the test that called it.
    void search(const QString &typed)
    {
        QQuickItem *field = ui.item(u"redeemInviteCode"_qs);
        field->setProperty("text", QString());
        ASSERT_TRUE(ui.type(field, typed));
        ASSERT_TRUE(ui.click(u"redeemInviteSearch"_qs));
    }
    // Waits for the end of a look-up, whatever its outcome; the caller checks whether there is an
    // invite or an error.
    bool searched() const
    {
        return UiHarness::waitFor([&] { return !model()->property("searching").toBool(); });
    }
    QString text(const char *name) const { return ui.item(QString::fromLatin1(name))->property("text").toString(); }
};

} // namespace

TEST_F(RedeemInvitePageCloudTest, ACodeIsLookedUpTrimmedAndShownWithItsGardenInviterRoleAndValidity)
{
    const User ida = user(u"redeem-owner"_qs);
    const User eve = user(u"redeem-guest"_qs);
    // The fresh tag sets the nickname apart from those of other runs, and the umlaut has to
    // survive the way through the cloud and back.
    const QString nickname = u"Gärtnerin"_qs + freshTag().right(6);
    sql(u"UPDATE users SET nickname = '%1' WHERE id = '%2'"_qs.arg(nickname, ida.user.id));
    const qint64 garden = gardenOf(ida.user, u"Hanggarten"_qs);
    const QString code = invite(ida, garden, u"advisor"_qs);
    ASSERT_FALSE(code.isEmpty());
    actAs(eve);
    ASSERT_TRUE(openPage());

    // Blanks alone start nothing.
    search(u"   "_qs);
    // Checked without waiting: a look-up would have set the flag at the click.
    EXPECT_FALSE(model()->property("searching").toBool());
    EXPECT_FALSE(ui.item(u"redeemInviteError"_qs)->isVisible());

    search(u"NOSUCHCODE"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"redeemInviteError"_qs)->isVisible(); }));
    EXPECT_EQ(text("redeemInviteError"), u"No invite with this code"_qs);
    EXPECT_FALSE(ui.item(u"redeemInviteCard"_qs)->isVisible());

    // Two blanks on either side of a valid code. Finding the invite shows that they are cut off,
    // and the error of the unknown code has to go away with it.
    search(u"  "_qs + code + u"  "_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->property("hasInvite").toBool(); }));
    EXPECT_FALSE(ui.item(u"redeemInviteError"_qs)->isVisible());
    EXPECT_EQ(text("redeemInviteGarden"), u"Hanggarten"_qs);
    EXPECT_EQ(text("redeemInviteInviter"), u"Invited by "_qs + nickname);
    EXPECT_EQ(text("redeemInviteRoleText"), u"Advisor"_qs);
    EXPECT_TRUE(text("redeemInviteValidityText").startsWith(u"Valid until "_qs));
    EXPECT_TRUE(ui.item(u"redeemInviteAccept"_qs)->isEnabled());
    ui.screenshot(u"redeem_invite_page"_qs);

    // Editing the field takes the card away: what is accepted is always the invite shown.
    ASSERT_TRUE(ui.type(ui.item(u"redeemInviteCode"_qs), u"X"_qs));
    // One more typed character is enough, and the effect is checked at once, with no look-up in
    // between.
    EXPECT_FALSE(model()->property("hasInvite").toBool());
    EXPECT_FALSE(ui.item(u"redeemInviteCard"_qs)->isVisible());
}

TEST_F(RedeemInvitePageCloudTest, ExpiredUsedAndNamelessInvitesAreShownAsSuch)
{
    const User ida = user(u"redeem-old"_qs);
    const User eve = user(u"redeem-late"_qs);
    // Without a nickname the inviter is shown as "App user".
    sql(u"UPDATE users SET nickname = NULL WHERE id = '%1'"_qs.arg(ida.user.id));
    const qint64 garden = gardenOf(ida.user, u"Alt"_qs);
    // Two separate invites, so that one is just expired and the other just used. Both states are
    // set by SQL after the invite was created.
    const QString expired = invite(ida, garden, u"viewer"_qs);
    // A fixed date in the past makes the year predictable for the check of the validity text
    // below.
    sql(u"UPDATE garden_invites SET expires_at = '2026-01-05T10:00:00+00:00' WHERE invite_code = '%1'"_qs.arg(expired));
    const QString used = invite(ida, garden, u"viewer"_qs);
    sql(u"UPDATE garden_invites SET accepted_at = now() WHERE invite_code = '%1'"_qs.arg(used));
    actAs(eve);
    ASSERT_TRUE(openPage({420, 800}));

    search(expired);
    // Typing in the field has already dropped any earlier invite, so hasInvite turning true
    // belongs to this code. The same holds for the later searches on this page.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->property("hasInvite").toBool(); }));
    EXPECT_EQ(text("redeemInviteInviter"), u"Invited by App user"_qs);
    EXPECT_TRUE(model()->property("expired").toBool());
    EXPECT_TRUE(text("redeemInviteValidityText").startsWith(u"Expired on "_qs));
    EXPECT_TRUE(text("redeemInviteValidityText").contains(u"2026"_qs));
    EXPECT_FALSE(ui.item(u"redeemInviteAccept"_qs)->isEnabled());
    // Expired and used are told apart: both disable the accept button, but only the used invite
    // shows this note.
    EXPECT_FALSE(ui.item(u"redeemInviteUsed"_qs)->isVisible());
    ui.screenshot(u"redeem_invite_expired_narrow"_qs);

    search(used);
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->property("hasInvite").toBool(); }));
    EXPECT_TRUE(ui.item(u"redeemInviteUsed"_qs)->isVisible());
    EXPECT_EQ(text("redeemInviteUsed"), u"This invite has already been used"_qs);
    EXPECT_FALSE(ui.item(u"redeemInviteAccept"_qs)->isEnabled());

    // A garden without a name shows a dash (the cloud keeps no garden without one, but an
    // empty one).
    sql(u"UPDATE gardens SET name = '' WHERE id = %1"_qs.arg(garden));
    search(used);
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->property("hasInvite").toBool(); }));
    EXPECT_EQ(text("redeemInviteGarden"), u"—"_qs);
}

// The same guest accepts three invites to the same garden, one after the other. Each acceptance
// has to give the membership the new role, and only "owner" may report the garden as the guest's
// own.
TEST_F(RedeemInvitePageCloudTest, AcceptingOpensTheGardenAsOnesOwnOnlyForTheOwnerRole)
{
    const User ida = user(u"redeem-giver"_qs);
    const User eve = user(u"redeem-taker"_qs);
    const qint64 garden = gardenOf(ida.user, u"Geteilt"_qs);
    struct Case
    {
        QString role;
        bool owning;
    };
    for (const Case &c : {Case{u"advisor"_qs, false}, Case{u"viewer"_qs, false}, Case{u"owner"_qs, true}}) {
        SCOPED_TRACE(c.role.toStdString());
        const QString code = invite(ida, garden, c.role);
        actAs(eve);
        ASSERT_TRUE(openPage());
        // Made after the page is loaded, because the spy has to watch this page's model.
        QSignalSpy accepted(model(), SIGNAL(accepted(qint64, bool)));
        search(code);
        ASSERT_TRUE(UiHarness::waitFor([&] { return model()->property("hasInvite").toBool(); }));
        // Drops the "Invite accepted" of the case before, which would otherwise satisfy the check
        // below.
        m_snackTexts.clear();
        ASSERT_TRUE(ui.click(u"redeemInviteAccept"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return accepted.size() == 1; }));
        // The signal carries the garden's id first and then whether it opens as one's own.
        EXPECT_EQ(accepted[0][0].toLongLong(), garden);
        EXPECT_EQ(accepted[0][1].toBool(), c.owning);
        EXPECT_TRUE(snackShown(u"Invite accepted"_qs));
        // Asks the table itself, so the role is proved where it is stored and not just on the
        // page.
        EXPECT_EQ(sqlValue(u"SELECT role FROM garden_members WHERE garden_id = %1 AND user_id = '%2'"_qs.arg(garden).arg(
                      eve.user.id)),
                  c.role);

        // The same code a second time: already used.
        ASSERT_TRUE(openPage());
        // The page has been loaded anew, so the disabled button comes from what the cloud now says
        // of the code, not from the state left by the acceptance.
        search(code);
        ASSERT_TRUE(UiHarness::waitFor([&] { return model()->property("hasInvite").toBool(); }));
        EXPECT_FALSE(ui.item(u"redeemInviteAccept"_qs)->isEnabled());
    }
}

TEST_F(RedeemInvitePageCloudTest, RefusalsAreNamedAndTheNewestLookUpWins)
{
    const User ida = user(u"redeem-self"_qs);
    const User eve = user(u"redeem-race"_qs);
    const qint64 garden = gardenOf(ida.user, u"Eigen"_qs);
    // Three open invites to one garden. The last has another role than the first two, which makes
    // it recognisable in the look-up race at the end.
    const QString own = invite(ida, garden, u"viewer"_qs);
    const QString first = invite(ida, garden, u"viewer"_qs);
    const QString second = invite(ida, garden, u"advisor"_qs);

    actAs(ida);
    ASSERT_TRUE(openPage());
    search(own);
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->property("hasInvite").toBool(); }));
    ASSERT_TRUE(ui.click(u"redeemInviteAccept"_qs));
    EXPECT_TRUE(snackShown(u"You cannot accept your own invite"_qs));
    // After the refusal the button works again, as the invite has not been used up.
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"redeemInviteAccept"_qs)->isEnabled(); }));

    // Eve accepts an invite that runs out while it is shown: the cloud's refusal is named.
    actAs(eve);
    ASSERT_TRUE(openPage());
    search(first);
    ASSERT_TRUE(UiHarness::waitFor([&] { return model()->property("hasInvite").toBool(); }));
    // Moves the end of the invite into the past after the card was drawn, so the page still takes
    // it for valid and the refusal has to come from the cloud.
    sql(u"UPDATE garden_invites SET expires_at = now() - interval '1 minute' WHERE invite_code = '%1'"_qs.arg(first));
    QMetaObject::invokeMethod(model(), "accept"); // the card still says valid: no redraw since
    EXPECT_TRUE(snackShown(u"This invite has expired"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !model()->property("accepting").toBool(); }));

    // Several look-ups at once: only the last one asked for is shown.
    m_snackTexts.clear();
    // The model is called directly three times, without returning to the event loop, so the three
    // look-ups overlap. Typing each code through search() would not put them this close together.
    QMetaObject::invokeMethod(model(), "search", Q_ARG(QString, first));
    QMetaObject::invokeMethod(model(), "search", Q_ARG(QString, u"NOSUCHCODE"_qs));
    QMetaObject::invokeMethod(model(), "search", Q_ARG(QString, second));
    ASSERT_TRUE(searched());
    EXPECT_TRUE(model()->property("hasInvite").toBool());
    // "advisor" belongs to the third code alone, as the first is a viewer's. The empty error key
    // shows that the answer for the unknown code in the middle was dropped too.
    EXPECT_EQ(model()->property("role").toString(), u"advisor"_qs);
    EXPECT_TRUE(model()->property("errorKey").toString().isEmpty());
}
