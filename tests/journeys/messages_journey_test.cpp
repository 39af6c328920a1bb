// Direct messages from the sign-in page by clicks and keys only: the app bar's messages
// button, the conversation list with another user's message, the conversation itself with
// its pinned banner, a reply sent from its input and edited from its menu, and a message of
// the other user arriving while it is open.
#include "journeys/journey_fixture.h"

#include "domain/community/conversation_id_helper.h"

#include <QUuid>

using hortana::test::Journey;

namespace {

class MessagesJourney : public hortana::test::JourneyTest
{
};

} // namespace

TEST_F(MessagesJourney, TheMessagesButtonLeadsToAConversationThatFollowsTheOtherUserLive)
{
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(10);
    const auto other = client();
    const hortana::test::TestUser ida = signedInUser(*other, u"messages-journey"_qs);
    sql(u"UPDATE users SET nickname = 'Ida %1' WHERE id = '%2'"_qs.arg(tag, ida.id));
    const QString demoId = sqlValue(u"SELECT id FROM auth.users WHERE email = '%1'"_qs.arg(env().demoEmail));
    const QString conversation = hortana::domain::ConversationIdHelper::generate(ida.id, demoId);
    const auto send = [&](const QString &text) {
        (void)hortana::test::awaitTask(other->execute(
            CloudQuery::from(u"messages"_qs)
                .insert(Json{{"conversation_id", conversation.toStdString()},
                             {"sender_id", ida.id.toStdString()},
                             {"receiver_id", demoId.toStdString()},
                             {"content", text.toStdString()}})));
    };
    send(u"Hello from Ida %1"_qs.arg(tag));
    sql(u"UPDATE messages SET pinned = true WHERE conversation_id = '%1'"_qs.arg(conversation));

    Journey journey(env(), u"messages"_qs);
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"messageActionIcon"_qs));
    ASSERT_TRUE(journey.expectPage(u"messagesPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Ida "_qs + tag));
    ASSERT_TRUE(journey.expectVisible(u"Hello from Ida %1"_qs.arg(tag)));
    journey.screenshot(u"list"_qs);

    ASSERT_TRUE(journey.click(u"Ida "_qs + tag));
    ASSERT_TRUE(journey.expectPage(u"conversationDetailPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Hello from Ida %1"_qs.arg(tag)));
    ASSERT_TRUE(journey.expectVisible(u"Today"_qs));
    // The pinned greeting stands in the banner above the list, which a click scrolls to.
    ASSERT_TRUE(journey.expectVisible(u"pinnedBanner"_qs));
    ASSERT_TRUE(journey.click(u"pinnedBanner"_qs));

    ASSERT_TRUE(journey.type(u"messageInput"_qs, u"Hello Ida, here is the demo garden"_qs));
    ASSERT_TRUE(journey.click(u"messageSend"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Hello Ida, here is the demo garden"_qs));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] {
        return sqlValue(u"SELECT count(*) FROM messages WHERE conversation_id = '%1' AND sender_id = '%2' "
                        "AND content = 'Hello Ida, here is the demo garden'"_qs.arg(conversation, demoId))
               == u"1"_qs;
    }));

    // The own message's menu edits it: the edit comes back through the change stream.
    ASSERT_TRUE(journey.click(u"Hello Ida, here is the demo garden"_qs));
    ASSERT_TRUE(journey.click(u"messageMenuEdit"_qs));
    ASSERT_TRUE(journey.expectPopup(u"editMessageDialog"_qs));
    journey.key(Qt::Key_End, Qt::ControlModifier);
    journey.type(u" today"_qs);
    ASSERT_TRUE(journey.click(u"editMessageSave"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Hello Ida, here is the demo garden today"_qs, 20000));
    ASSERT_TRUE(journey.expectVisible(u"(edited)"_qs));

    // The conversation's menu first points at the single messages' own reports: that answer
    // reports nothing.
    ASSERT_TRUE(journey.click(u"conversationMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"conversationMenuReport"_qs));
    ASSERT_TRUE(journey.expectPopup(u"reportHintDialog"_qs));
    journey.screenshot(u"report-hint"_qs);
    ASSERT_TRUE(journey.click(u"reportSingleMessage"_qs));

    // While the conversation is open, the other user's next message shows without a reload.
    // It comes after the conversation was marked read, so it stays unread.
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] {
        return sqlValue(u"SELECT count(*) FROM messages WHERE conversation_id = '%1' AND receiver_id = '%2' "
                        "AND read_at IS NULL"_qs.arg(conversation, demoId))
               == u"0"_qs;
    }));
    send(u"Thank you, %1"_qs.arg(tag));
    ASSERT_TRUE(journey.expectVisible(u"Thank you, %1"_qs.arg(tag), 20000));
    journey.screenshot(u"conversation"_qs);

    // Back on the list, loaded again: its last message is the one that came in meanwhile,
    // the only one left unread (the greeting was marked read as the conversation opened).
    ASSERT_TRUE(journey.click(u"conversationBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"messagesPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Thank you, %1"_qs.arg(tag)));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM messages WHERE conversation_id = '%1' AND receiver_id = '%2' "
                       "AND read_at IS NULL"_qs.arg(conversation, demoId)),
              u"1"_qs);
    journey.screenshot(u"list-again"_qs);
    // Escape leaves the conversation as its arrow does: the badge counts first, then the list.
    ASSERT_TRUE(journey.click(u"Ida "_qs + tag));
    ASSERT_TRUE(journey.expectPage(u"conversationDetailPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Thank you, %1"_qs.arg(tag)));
    journey.key(Qt::Key_Escape);
    ASSERT_TRUE(journey.expectPage(u"messagesPage"_qs));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM usercontent_reports WHERE content_id = '%1'"_qs.arg(conversation)),
              u"0"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
