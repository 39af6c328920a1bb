// The conversation menu's block against the local cloud: blocking with the report choice
// writes one block and one report of the conversation, "violates community guidelines";
// blocking again shows the refusal's German text unchanged.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "app/navigation/snack_bar_queue.h"
#include "domain/community/conversation_id_helper.h"
#include "infrastructure/datasources/report/user_content_report_remote_data_source.h"
#include "infrastructure/datasources/user_block/user_block_supabase_data_source.h"
#include "infrastructure/repositories/report/user_content_report_repository_supabase_impl.h"
#include "presentation/core/snack_bars.h"
#include "presentation/social/community_actions.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QSignalSpy>

using hortana::presentation::CommunityActions;
using hortana::presentation::SnackBars;
using hortana::test::UiHarness;

namespace {

// Blocks a user through the dialog of the conversation menu in a loaded page and counts the rows
// this leaves in the cloud. SetUp installs a snack bar queue and the test body installs a
// CommunityActions backend whose block call goes to a data source of the signed-in client, both
// before the page is loaded. The first pass through the dialog asks for a report and the second
// does not. Notices sent by CommunityActions are collected over both passes. TearDown takes both
// installations away again.
class ConversationBlockCloudTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        SnackBars::install(queue, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The installed backend refers to the test body's `blocks`, which no longer exists at this
        // point, so it must not stay reachable for a later test.
        CommunityActions::install(std::nullopt);
        SnackBars::install(nullptr, nullptr, nullptr);
    }

    std::shared_ptr<hortana::app::SnackBarQueue> queue = std::make_shared<hortana::app::SnackBarQueue>();
};

} // namespace

TEST_F(ConversationBlockCloudTest, BlockWithReportWritesOneBlockAndOneConversationReport)
{
    // Each user signs in on a client of their own, so the second sign-in does not replace the
    // session under which the block and the report are written.
    const auto me = client();
    const hortana::test::TestUser mine = signedInUser(*me, u"conv-block-me"_qs);
    const auto other = client();
    const hortana::test::TestUser ida = signedInUser(*other, u"conv-block-ida"_qs);
    const QString conversation = hortana::domain::ConversationIdHelper::generate(mine.id, ida.id);

    // The app's own stores of blocks and reports, signed in as this user.
    hortana::infrastructure::UserBlockSupabaseDataSource blocks(*me);
    hortana::infrastructure::UserContentReportRemoteDataSource reportSource(*me);
    auto reports = std::make_shared<hortana::infrastructure::UserContentReportRepositorySupabaseImpl>(reportSource);
    CommunityActions::Backend backend;
    backend.userId = [id = mine.id] { return id; };
    backend.reports = reports;
    // The parameters are values because the coroutine can suspend at the co_await and continue
    // after the caller's arguments are gone. `blocks` is held by reference and has to outlive a
    // running call.
    backend.block = [&blocks](QString blockedId, bool alsoReport, bool spam) -> QCoro::Task<std::pair<bool, QString>> {
        const auto result = co_await blocks.blockUser(blockedId, alsoReport, spam);
        co_return std::pair(result.success, result.message.value_or(QString()));
    };
    CommunityActions::install(backend);

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Messages"_qs, u"ConversationReportActions"_qs,
                            {{u"conversationId"_qs, conversation}, {u"otherUserId"_qs, ida.id}, {u"name"_qs, u"Ida"_qs}},
                            {480, 600}))
        << ui.errors().join(u'\n').toStdString();
    // One pass from the menu button to the confirm button. The ASSERT macros need a function that
    // returns void, which this lambda does.
    const auto block = [&](bool report) {
        ASSERT_TRUE(ui.click(u"conversationMenuButton"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"conversationMenu"_qs) != nullptr; }));
        ASSERT_TRUE(ui.click(u"conversationMenuBlock"_qs));
        QObject *dialog = ui.waitForPopup(u"blockUserDialog"_qs);
        ASSERT_NE(dialog, nullptr);
        if (report) {
            ASSERT_TRUE(ui.click(dialog->findChild<QQuickItem *>(u"blockReportUser"_qs)));
        }
        ui.screenshot(u"messages/block-dialog"_qs);
        ASSERT_TRUE(ui.click(dialog->findChild<QQuickItem *>(u"blockConfirm"_qs)));
    };
    // Connected before the first pass, so no notice can be missed.
    QSignalSpy notices(&CommunityActions::instance(), &CommunityActions::notice);
    block(true);
    const QString blocksOf = u"SELECT count(*) FROM user_blocks WHERE blocker_id = '%1' AND blocked_id = '%2'"_qs.arg(mine.id, ida.id);
    const QString reportsOf = u"SELECT count(*) FROM usercontent_reports WHERE user_id = '%1' AND target_user_id = '%2' "
                              "AND content_type = 'conversation' AND content_id = '%3' "
                              "AND reason = 'violates community guidelines'"_qs.arg(mine.id, ida.id, conversation);
    // The click only starts the coroutine, so the report row is polled for. The query filters on
    // type, conversation and reason, so a report with other contents would never bring the count
    // to 1.
    ASSERT_TRUE(UiHarness::waitFor([&] { return sqlValue(reportsOf) == u"1"_qs; }));
    EXPECT_EQ(sqlValue(blocksOf), u"1"_qs);
    // Counted again without those filters: a second report of another type or reason would give 2
    // here.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM usercontent_reports WHERE user_id = '%1'"_qs.arg(mine.id)), u"1"_qs);

    // Again: the refusal of the cloud, word for word.
    ui.settlePopups();
    block(false);
    const QString refusal = u"Dieser Nutzer ist bereits blockiert. Starte die App neu, wenn noch Inhalte sichtbar sind."_qs;
    // The first pass may have left notices of its own, so the whole list is searched rather than
    // its first or last entry.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        for (const QList<QVariant> &notice : notices)
            if (notice.first().toString() == refusal)
                return true;
        return false;
    }));
    // Still one row: the refused block has added none.
    EXPECT_EQ(sqlValue(blocksOf), u"1"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
