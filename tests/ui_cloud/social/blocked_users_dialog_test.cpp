// The blocked-users dialog against the local cloud: the users one has
// blocked by their public names, unblocking one after the other down to the
// empty text, and nobody's blocks but one's own.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "app/navigation/snack_bar_queue.h"
#include "infrastructure/datasources/user_block/user_block_supabase_data_source.h"
#include "presentation/social/blocked_users_model.h"
#include "presentation/core/snack_bars.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>

using hortana::presentation::BlockedUsersModel;
using hortana::presentation::SnackBars;
using hortana::test::UiHarness;

namespace {

// Drives the blocked-users dialog in a UI harness while its model talks to the local cloud through
// one client, `me`. SetUp creates that client and a snack bar queue, and openDialog() hands the
// client to the model through a static hook before it opens the popup. SetUp does not sign `me`
// in, so a test that needs a session does that first and only then calls block() or openDialog().
// Results are read from the model's properties, the visible items, the snack bar queue and the
// user_blocks table, after loaded() has become true.
class NavBlockedUsersDialogTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        me = client();
        // With this queue installed, a test can read the messages raised by the model from
        // queue->current().
        SnackBars::install(queue, nullptr, nullptr);
    }
    void TearDown() override
    {
        // Both hooks are static and outlive the fixture. Clearing them keeps the next test from
        // using this one's queue, and drops the lambda whose shared pointer keeps `me` alive.
        BlockedUsersModel::setCloud(std::nullopt);
        SnackBars::install(nullptr, nullptr, nullptr);
    }

    // A new user with a nickname, signed in on a client of their own.
    hortana::test::TestUser userNamed(const QString &nickname)
    {
        auto cloud = client();
        const hortana::test::TestUser user = signedInUser(*cloud, u"blocked-"_qs + nickname.toLower());
        sql(u"UPDATE users SET nickname = '%1' WHERE id = '%2'"_qs.arg(nickname, user.id));
        return user;
    }

    // Blocks in the name of `me`, who must be signed in by then. A failing ASSERT leaves only this
    // helper: the failure is recorded, but the calling test goes on.
    void block(const QString &id)
    {
        hortana::infrastructure::UserBlockSupabaseDataSource blocks(*me);
        const auto result = hortana::test::awaitTask(blocks.blockUser(id, false, false));
        ASSERT_TRUE(result.success) << result.message.value_or(QString()).toStdString();
    }

    QObject *openDialog()
    {
        // Converted to the base type first, so that the lambda below returns a shared_ptr to
        // CloudService, and set before the popup loads so that its model finds the cloud.
        std::shared_ptr<hortana::infrastructure::CloudService> cloud = me;
        BlockedUsersModel::setCloud([cloud] { return cloud; });
        if (!ui.loadPopup(u"Hortana.Social"_qs, u"BlockedUsersDialog"_qs, {}, {560, 640})) {
            // ASSERT macros need a void function, so the failure is added by hand and null tells
            // the caller to stop.
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return nullptr;
        }
        QObject *dialog = ui.object(u"blockedUsersDialog"_qs);
        QMetaObject::invokeMethod(dialog, "open");
        return dialog;
    }

    bool loaded() const
    {
        // A model that does not exist yet counts as not loaded, so waitFor can poll this from the
        // start.
        QObject *model = ui.object(u"blockedUsersModel"_qs);
        return model && !model->property("loading").toBool();
    }

    QStringList names() const
    {
        QStringList shown;
        // Needs an existing model, so loaded() has to be checked first.
        for (const QVariant &user : ui.object(u"blockedUsersModel"_qs)->property("users").toList())
            shown << user.toMap().value(u"nickname"_qs).toString();
        // Sorted, so the expectations do not depend on the order in which the rows arrive.
        shown.sort();
        return shown;
    }

    std::shared_ptr<hortana::app::SnackBarQueue> queue = std::make_shared<hortana::app::SnackBarQueue>();
    std::shared_ptr<hortana::infrastructure::SupabaseCloudService> me;
    // Declared last and therefore destroyed first, while the client and the queue still exist.
    UiHarness ui;
};

} // namespace

TEST_F(NavBlockedUsersDialogTest, ListsTheBlockedUsersAndUnblocksThemDownToTheEmptyText)
{
    (void)signedInUser(*me, u"blocked-owner"_qs);
    const hortana::test::TestUser ada = userNamed(u"Ada"_qs);
    const hortana::test::TestUser ben = userNamed(u"Ben"_qs);
    const hortana::test::TestUser cem = userNamed(u"Cem"_qs);
    for (const auto &user : {ada, ben, cem})
        block(user.id);
    // Someone else's block of Ada is none of this dialog's business.
    auto other = client();
    (void)signedInUser(*other, u"blocked-other"_qs);
    // Gives Ada a second row in user_blocks with another blocker, which is why the count at the
    // end is 1 and not 0.
    hortana::infrastructure::UserBlockSupabaseDataSource otherBlocks(*other);
    ASSERT_TRUE(hortana::test::awaitTask(otherBlocks.blockUser(ada.id, false, false)).success);

    QObject *dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), u"Blocked users");
    ASSERT_TRUE(UiHarness::waitFor([&] { return loaded(); }, 15000));
    // Three blocked users: their names come by the "in" list.
    EXPECT_EQ(names(), (QStringList{u"Ada"_qs, u"Ben"_qs, u"Cem"_qs}));
    // Looked up anew on each call, so no pointer to a button is kept while the list changes.
    const auto button = [this](const QString &id) { return hortana::test::statsui::findItem(ui, u"unblock_"_qs + id); };
    ASSERT_TRUE(UiHarness::waitFor([&] { return button(ben.id) != nullptr; }));
    EXPECT_EQ(button(ben.id)->property("text").toString(), u"Unblock");
    ui.screenshot(u"blocked_users_dialog"_qs);

    ASSERT_TRUE(ui.click(button(ben.id)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return queue->current().has_value(); }, 15000));
    EXPECT_EQ(queue->current()->text, u"User unblocked");
    // loaded() alone could still be true from before the list is read again, so the wait also asks
    // for the new size: 3 names less Ben leaves 2.
    ASSERT_TRUE(UiHarness::waitFor([&] { return loaded() && names().size() == 2; }, 15000));
    EXPECT_EQ(names(), (QStringList{u"Ada"_qs, u"Cem"_qs}));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM user_blocks WHERE blocked_id = '%1'"_qs.arg(ben.id)), u"0");

    // One blocked user left: the name comes by equality.
    ASSERT_TRUE(ui.click(button(cem.id)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return loaded() && names() == QStringList{u"Ada"_qs}; }, 15000));
    ASSERT_TRUE(ui.click(button(ada.id)));
    QQuickItem *empty = ui.item(u"blockedUsersEmpty"_qs);
    // The item is found while still hidden; the wait ends once the last name is gone and the text
    // appears.
    ASSERT_TRUE(UiHarness::waitFor([&] { return loaded() && empty->isVisible(); }, 15000));
    EXPECT_EQ(empty->property("text").toString(), u"You have not blocked anyone.");
    // The other user's block of Ada stays.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM user_blocks WHERE blocked_id = '%1'"_qs.arg(ada.id)), u"1");
    ui.screenshot(u"blocked_users_dialog_empty"_qs);
}

TEST_F(NavBlockedUsersDialogTest, AUserWhoBlockedNobodySeesTheEmptyText)
{
    (void)signedInUser(*me, u"blocked-nobody"_qs);
    ASSERT_TRUE(openDialog());
    ASSERT_TRUE(UiHarness::waitFor([&] { return loaded(); }, 15000));
    EXPECT_TRUE(ui.item(u"blockedUsersEmpty"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"blockedUsersList"_qs)->isVisible());
}

// `me` is never signed in here, yet loading must still end, with the empty text and not an endless
// wait.
TEST_F(NavBlockedUsersDialogTest, WithoutASessionLoadingEndsAndUnblockingFails)
{
    QObject *dialog = openDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(UiHarness::waitFor([&] { return loaded(); }, 15000));
    EXPECT_TRUE(ui.item(u"blockedUsersEmpty"_qs)->isVisible());
    // An empty list has no button to press, so the model's method is called by its name.
    QMetaObject::invokeMethod(ui.object(u"blockedUsersModel"_qs), "unblock", Q_ARG(QString, u"00000000-0000-0000-0000-000000000001"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return queue->current().has_value(); }, 15000));
    EXPECT_EQ(queue->current()->text, u"The user could not be unblocked.");
}
