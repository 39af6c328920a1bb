// The share-garden sheet against the local cloud: it opens at "advisor" with its hint,
// stores an invite in the role chosen, says 7 days whatever the row holds, copies and
// shares the code, and after a refused creation stays ready for another try.
#include "ui_cloud/sharing/invite_scene.h"

using hortana::test::UiHarness;

namespace {

// Adds to the invite scene a way to open the sheet for one garden and to reach the model behind
// it. Both tests act as a user first, then open the sheet and drive it by object names.
class ShareGardenSheetCloudTest : public hortana::test::InviteScene
{
protected:
    // Loads the popup with the garden's id and name as its properties, calls its open method by
    // name and waits until popups have settled. Gives null when loading or settling fails, so
    // callers assert the pointer before they use it; only a failed load records the QML errors.
    QObject *openSheet(qint64 garden, const QString &name)
    {
        if (!ui.loadPopup(u"Hortana.Sharing"_qs, u"ShareGardenSheet"_qs,
                          {{u"gardenId"_qs, garden}, {u"gardenName"_qs, name}}, {1000, 800})) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return nullptr;
        }
        QObject *sheet = ui.object(u"shareGardenSheet"_qs);
        QMetaObject::invokeMethod(sheet, "open");
        if (!ui.settlePopups())
            return nullptr;
        return sheet;
    }
    // Read through the property on every call, so a test sees the state of that moment. The result
    // is null if the sheet has no such object.
    QObject *model(QObject *sheet) const { return sheet->property("model").value<QObject *>(); }
};

} // namespace

TEST_F(ShareGardenSheetCloudTest, AnOwnerInviteIsStoredAndItsCodeCopiedAndShared)
{
    const User ida = user(u"share-owner"_qs);
    actAs(ida);
    const qint64 garden = gardenOf(ida.user, u"Hanggarten"_qs);
    QObject *sheet = openSheet(garden, u"Hanggarten"_qs);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(model(sheet)->property("role").toString(), u"advisor"_qs);
    EXPECT_EQ(find(u"shareRoleHint"_qs)->property("text").toString(), u"Plans the garden with you: vision and work log."_qs);
    EXPECT_EQ(find(u"shareGardenSheetTitle"_qs)->property("text").toString(), u"Share \"Hanggarten\""_qs);
    ui.screenshot(u"share_garden_sheet_roles"_qs);

    ASSERT_TRUE(ui.click(find(u"shareRole_owner"_qs)));
    EXPECT_EQ(model(sheet)->property("role").toString(), u"owner"_qs);
    EXPECT_EQ(find(u"shareRoleHint"_qs)->property("text").toString(),
              u"Keeps the garden like you do and opens it as their own."_qs);
    ASSERT_TRUE(ui.click(find(u"shareGenerateInvite"_qs)));
    // The code is read only after the model reports the creation; read sooner, it could still be
    // empty and the queries below would match no row.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model(sheet)->property("created").toBool(); }));
    const QString code = model(sheet)->property("code").toString();
    // Asks the stored row as well as the model, so a role that changed only on screen would fail
    // here.
    EXPECT_EQ(sqlValue(u"SELECT role FROM garden_invites WHERE invite_code = '%1'"_qs.arg(code)), u"owner"_qs);
    // The row's own end of validity does not change the line.
    sql(u"UPDATE garden_invites SET expires_at = now() + interval '1 day' WHERE invite_code = '%1'"_qs.arg(code));
    EXPECT_EQ(find(u"shareInviteExpiry"_qs)->property("text").toString(),
              u"The code is valid for 7 days and can be used once."_qs);
    QQuickItem *codeText = find(u"shareInviteCode"_qs);
    EXPECT_EQ(codeText->property("text").toString(), code);
    EXPECT_EQ(codeText->property("font").value<QFont>().family(), u"monospace"_qs);
    EXPECT_EQ(codeText->property("font").value<QFont>().letterSpacing(), 2.0);
    ui.screenshot(u"share_garden_sheet_code"_qs);

    ASSERT_TRUE(ui.click(find(u"shareCopyCode"_qs)));
    // Compares the whole list: a second copy from the one click would fail as surely as a wrong
    // code.
    EXPECT_EQ(m_copied, QStringList{code});
    EXPECT_TRUE(snackShown(u"Copied to the clipboard"_qs)) << m_snackTexts.join(u", "_qs).toStdString();
    ASSERT_TRUE(ui.click(find(u"shareInviteShare"_qs)));
    // Waiting for exactly one request also guards the index 0 used below.
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_share.requests.size() == 1; }));
    EXPECT_TRUE(m_share.requests[0].subject.isEmpty());
    EXPECT_TRUE(m_share.requests[0].files.isEmpty());
    EXPECT_EQ(m_share.requests[0].text,
              u"Join my garden \"Hanggarten\" in Hortana: redeem the invite code %1 in the app's menu."_qs.arg(code));
    ASSERT_TRUE(ui.click(find(u"shareInviteDone"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !sheet->property("visible").toBool(); }));
}

TEST_F(ShareGardenSheetCloudTest, ARefusedCreationLeavesTheButtonReady)
{
    const User ida = user(u"share-refused"_qs);
    const User eve = user(u"share-stranger"_qs);
    actAs(eve); // Eve may not share Ida's garden
    // The garden is Ida's while Eve is the acting user, so the refusal comes from the cloud and
    // not from a prepared answer.
    const qint64 garden = gardenOf(ida.user, u"Fremd"_qs);
    QObject *sheet = openSheet(garden, u"Fremd"_qs);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(ui.click(find(u"shareGenerateInvite"_qs)));
    // The message is awaited first, so the checks after it look at the sheet once the refusal has
    // arrived.
    EXPECT_TRUE(snackShown(u"The invite could not be created"_qs));
    EXPECT_FALSE(model(sheet)->property("created").toBool());
    EXPECT_TRUE(find(u"shareGenerateInvite"_qs)->isEnabled());
    EXPECT_TRUE(find(u"shareGenerateInvite"_qs)->isVisible());
    EXPECT_EQ(model(sheet)->property("role").toString(), u"advisor"_qs);
    // Counts by garden, since a refused creation yields no code to search for.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_invites WHERE garden_id = %1"_qs.arg(garden)), u"0"_qs);
}
