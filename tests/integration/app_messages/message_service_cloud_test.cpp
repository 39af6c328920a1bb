// One conversation's messages against the local cloud, with two signed-in users: pages of
// twenty newest first, the change stream's whole list, a sent message reaching the other
// user's stream, marking read only the reader's own messages, and the column guard's
// refusals.
#include "integration/cloud_realtime/realtime_fixture.h"

#include "app/messages/message_service.h"
#include "domain/community/conversation_id_helper.h"

using namespace hortana;
using app::MessageService;
using domain::ConversationIdHelper;
using infrastructure::MessageModel;
using test::awaitTask;
using test::StreamRecorder;
using test::TestUser;

namespace {

class MessageServiceCloudTest : public test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        a = client();
        aUser = signedInUser(*a, u"dm-a"_qs);
        b = client();
        bUser = signedInUser(*b, u"dm-b"_qs);
        conversation = ConversationIdHelper::generate(aUser.id, bUser.id);
    }

    // `count` messages from `from` to `to`, one a minute, the last one an hour ago; their
    // texts are "m1" (oldest) to "m<count>".
    void storeMessages(const TestUser &from, const TestUser &to, int count)
    {
        sql(u"INSERT INTO public.messages (conversation_id, sender_id, receiver_id, content, created_at) "
            "SELECT '%1', '%2', '%3', 'm' || n, now() - interval '1 hour' - (%4 - n) * interval '1 minute' "
            "FROM generate_series(1, %4) AS n"_qs.arg(conversation, from.id, to.id).arg(count));
    }

    static QStringList texts(const QList<MessageModel> &messages)
    {
        QStringList list;
        for (const MessageModel &message : messages)
            list.append(message.text);
        return list;
    }
    static QStringList range(int newest, int oldest)
    {
        QStringList list;
        for (int n = newest; n >= oldest; --n)
            list.append(u"m%1"_qs.arg(n));
        return list;
    }

    std::unique_ptr<infrastructure::SupabaseCloudService> a, b;
    TestUser aUser, bUser;
    QString conversation;
    int badgeRefreshes = 0;
};

TEST_F(MessageServiceCloudTest, PagesAreTwentyNewestFirstAndTheStreamHoldsTheWholeConversation)
{
    storeMessages(aUser, bUser, 45);
    MessageService service(*b, [this] { ++badgeRefreshes; });

    const QList<MessageModel> first = awaitTask(service.fetchMessagesPage(conversation)).value();
    EXPECT_EQ(texts(first), range(45, 26));
    const QList<MessageModel> second =
        awaitTask(service.fetchMessagesPage(conversation, first.last().createdAt)).value();
    EXPECT_EQ(texts(second), range(25, 6));
    const QList<MessageModel> third =
        awaitTask(service.fetchMessagesPage(conversation, second.last().createdAt)).value();
    EXPECT_EQ(texts(third), range(5, 1));
    EXPECT_TRUE(awaitTask(service.fetchMessagesPage(conversation, third.last().createdAt)).value().isEmpty());
    EXPECT_TRUE(awaitTask(service.fetchMessagesPage(QString())).value().isEmpty());
    EXPECT_EQ(service.streamMessages(QString()), nullptr);

    StreamRecorder stream(service.streamMessages(conversation));
    ASSERT_TRUE(stream.waitForRows([](const nlohmann::ordered_json &rows) { return rows.size() == 45; }));
    EXPECT_EQ(texts(MessageService::messagesOf(stream.lists.last())), range(45, 1));

    // A message the other user sends reaches this stream, newest, with the stored id.
    MessageService sender(*a, {});
    const std::optional<MessageModel> sent = awaitTask(sender.sendMessage(bUser.id, u"live"_qs)).value();
    ASSERT_TRUE(sent.has_value());
    EXPECT_FALSE(sent->id.isEmpty());
    EXPECT_EQ(sent->senderId, aUser.id);
    ASSERT_TRUE(stream.waitForRows([](const nlohmann::ordered_json &rows) { return rows.size() == 46; }));
    const QList<MessageModel> live = MessageService::messagesOf(stream.lists.last());
    EXPECT_EQ(live.first().id, sent->id);
    EXPECT_EQ(live.first().text, u"live"_qs);
    EXPECT_EQ(badgeRefreshes, 0);
}

TEST_F(MessageServiceCloudTest, MarkingReadSetsOnlyTheReadersMessagesAndRefreshesTheBadgeOnce)
{
    storeMessages(aUser, bUser, 2);
    MessageService bService(*b, [this] { ++badgeRefreshes; });
    ASSERT_TRUE(awaitTask(bService.sendMessage(aUser.id, u"answer"_qs)).has_value());

    ASSERT_TRUE(awaitTask(bService.markConversationAsRead(conversation)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.messages WHERE conversation_id = '%1' AND receiver_id = '%2' "
                       "AND read_at IS NOT NULL"_qs.arg(conversation, bUser.id)),
              u"2"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.messages WHERE conversation_id = '%1' AND sender_id = '%2' "
                       "AND read_at IS NULL"_qs.arg(conversation, bUser.id)),
              u"1"_qs)
        << "the reader's own message stays unread by the other user";
    EXPECT_EQ(badgeRefreshes, 1);
    // With nothing left to mark, nothing is written and the badge is left alone.
    ASSERT_TRUE(awaitTask(bService.markConversationAsRead(conversation)).has_value());
    EXPECT_EQ(badgeRefreshes, 1);
}

TEST_F(MessageServiceCloudTest, TheColumnGuardRefusesWhatIsNotTheCallersToChange)
{
    storeMessages(aUser, bUser, 1);
    const QString id = sqlValue(u"SELECT id FROM public.messages WHERE conversation_id = '%1'"_qs.arg(conversation));
    const auto third = client();
    (void)signedInUser(*third, u"dm-c"_qs);
    const auto column = [&](const char *name) {
        return sqlValue(u"SELECT coalesce(%1::text, 'null') FROM public.messages WHERE id = '%2'"_qs.arg(
            QString::fromLatin1(name), id));
    };
    struct Case
    {
        const char *what;
        infrastructure::SupabaseCloudService *caller;
        Json change;
        const char *column;
        bool applied;
    };
    const Case cases[] = {
        {"the receiver edits the text", b.get(), Json{{"content", "forged"}}, "content", false},
        {"the sender sets the read time", a.get(), Json{{"read_at", "2026-12-15T10:00:00Z"}}, "read_at", false},
        {"someone else pins", third.get(), Json{{"pinned", true}}, "pinned", false},
        {"the receiver pins", b.get(), Json{{"pinned", true}}, "pinned", true},
        {"the sender unpins", a.get(), Json{{"pinned", false}}, "pinned", true},
        {"the sender edits the text", a.get(), Json{{"content", "edited"}, {"is_edited", true}}, "content", true},
        {"the receiver sets the read time", b.get(), Json{{"read_at", "2026-12-15T10:00:00Z"}}, "read_at", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = column(c.column);
        try {
            (void)awaitTask(c.caller->execute(CloudQuery::from(u"messages"_qs).update(c.change).eq(u"id"_qs, id)));
        } catch (const std::exception &) {
            // A refusal of the guard; one of the policies changes no row instead.
        }
        EXPECT_EQ(column(c.column) != before, c.applied) << column(c.column).toStdString();
    }
    // Only the sender deletes.
    (void)awaitTask(b->execute(CloudQuery::from(u"messages"_qs).remove().eq(u"id"_qs, id)));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.messages WHERE id = '%1'"_qs.arg(id)), u"1"_qs);
    (void)awaitTask(a->execute(CloudQuery::from(u"messages"_qs).remove().eq(u"id"_qs, id)));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.messages WHERE id = '%1'"_qs.arg(id)), u"0"_qs);
}

} // namespace
