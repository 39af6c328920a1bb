// The market, direct messages and the client book against the local cloud:
// blocked authors and conversations hidden, unread and read-by-other flags,
// conversations only for their two users, and clients only for their keeper.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "domain/community/conversation_id_helper.h"
#include "infrastructure/datasources/user_block/user_block_supabase_data_source.h"
#include "infrastructure/repositories/client/client_subentities_repo.h"
#include "infrastructure/repositories/market/market_repository_impl.h"
#include "infrastructure/repositories/message/message_repository.h"

#include <QDateTime>

using hortana::domain::Client;
using hortana::domain::ConversationIdHelper;
using hortana::domain::MarketEntry;
using hortana::domain::MarketEntryWithUser;
using hortana::infrastructure::ClientSubentitiesRepo;
using hortana::infrastructure::ConversationPreview;
using hortana::infrastructure::MarketRepositoryImpl;
using hortana::infrastructure::MessageRepository;
using hortana::infrastructure::UserBlockSupabaseDataSource;
using hortana::test::awaitTask;

class RepoMarketMessagesTest : public hortana::test::CloudClientTest
{
protected:
    static MarketEntry entry(const QString &userId, const QString &title, bool isOffer, const QString &category)
    {
        MarketEntry e;
        e.userId = userId;
        e.createdAt = QDateTime::currentDateTimeUtc();
        e.isOffer = isOffer;
        e.title = title;
        e.description = u"d"_qs;
        e.postalCode = u"10115"_qs;
        e.countryCode = u"DE"_qs;
        e.category = category;
        return e;
    }
    static bool hasTitle(const QList<MarketEntryWithUser> &entries, const QString &title)
    {
        for (const MarketEntryWithUser &e : entries)
            if (e.title == title)
                return true;
        return false;
    }
    static const ConversationPreview *find(const QList<ConversationPreview> &list, const QString &conversationId)
    {
        for (const ConversationPreview &p : list)
            if (p.conversationId == conversationId)
                return &p;
        return nullptr;
    }
};

TEST_F(RepoMarketMessagesTest, MarketListsHideBlockedAuthorsAndWritesAreTheAuthors)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"mk-i"_qs);
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"mk-e"_qs);
    MarketRepositoryImpl idaMarket(*ida);
    MarketRepositoryImpl eveMarket(*eve);
    const QString tag = freshTag();

    MarketEntry idaOffer = entry(idaUser.id, u"ida offer "_qs + tag, true, u"plants"_qs);
    ASSERT_TRUE(awaitTask(idaMarket.insertEntry(idaOffer)).has_value());
    ASSERT_TRUE(awaitTask(eveMarket.insertEntry(entry(eveUser.id, u"eve event "_qs + tag, true, u"event"_qs))).has_value());
    ASSERT_TRUE(awaitTask(eveMarket.insertEntry(entry(eveUser.id, u"eve request "_qs + tag, false, u"seeds"_qs))).has_value());
    // An entry in another's name is refused, with the form's message.
    const auto forged = awaitTask(eveMarket.insertEntry(entry(idaUser.id, u"forged "_qs + tag, true, u"x"_qs)));
    ASSERT_FALSE(forged.has_value());

    const auto all = awaitTask(idaMarket.loadAllEntries()).value();
    EXPECT_TRUE(hasTitle(all, u"eve event "_qs + tag));
    EXPECT_FALSE(hasTitle(all, u"forged "_qs + tag));
    for (qsizetype i = 1; i < all.size(); ++i)
        EXPECT_GE(all[i - 1].createdAt, all[i].createdAt);
    EXPECT_TRUE(hasTitle(awaitTask(idaMarket.loadMarketEntriesWithUserOnlyEvents(true)).value(), u"eve event "_qs + tag));
    EXPECT_FALSE(hasTitle(awaitTask(idaMarket.loadMarketEntriesWithUser(true)).value(), u"eve request "_qs + tag));
    EXPECT_TRUE(hasTitle(awaitTask(idaMarket.loadMarketEntriesWithUser(false)).value(), u"eve request "_qs + tag));

    const QString eveEventId =
        sqlValue(u"SELECT id FROM market_entries WHERE title = 'eve event %1'"_qs.arg(tag));
    const MarketEntryWithUser fetched = awaitTask(idaMarket.fetchEntry(eveEventId)).value();
    EXPECT_EQ(fetched.userId, eveUser.id);
    EXPECT_EQ(fetched.latitude, 0.0);
    // Another user's entry names its author, read from the public view of the users.
    const QString eveName = sqlValue(u"SELECT nickname FROM users WHERE id = '%1'"_qs.arg(eveUser.id));
    if (!eveName.isEmpty()) {
        EXPECT_EQ(fetched.userNickname, eveName);
    }
    sql(u"UPDATE users SET nickname = 'Eve %1' WHERE id = '%2'"_qs.arg(tag, eveUser.id));
    bool named = false;
    // Held here: a range over the awaited result's value would outlive the result itself.
    const QList<MarketEntryWithUser> listed = awaitTask(idaMarket.loadAllEntries()).value();
    for (const MarketEntryWithUser &e : listed)
        named = named || (e.userId == eveUser.id && e.userNickname == u"Eve "_qs + tag);
    EXPECT_TRUE(named) << "the list names the author too";

    UserBlockSupabaseDataSource blocks(*ida);
    ASSERT_TRUE(awaitTask(blocks.blockUser(eveUser.id, false, false)).success);
    EXPECT_FALSE(hasTitle(awaitTask(idaMarket.loadAllEntries()).value(), u"eve event "_qs + tag));
    EXPECT_TRUE(hasTitle(awaitTask(idaMarket.loadAllEntries()).value(), u"ida offer "_qs + tag));
    EXPECT_TRUE(hasTitle(awaitTask(eveMarket.loadAllEntries()).value(), u"ida offer "_qs + tag)); // one way only
    const auto blockedFetch = awaitTask(idaMarket.fetchEntry(eveEventId));
    ASSERT_FALSE(blockedFetch.has_value());
    EXPECT_EQ(blockedFetch.error()->toString().isEmpty(), false);
    const auto missing = awaitTask(idaMarket.fetchEntry(u"00000000-0000-0000-0000-000000000000"_qs));
    ASSERT_FALSE(missing.has_value());

    // Eve cannot change or remove Ida's entry.
    const QString idaOfferId = sqlValue(u"SELECT id FROM market_entries WHERE title = 'ida offer %1'"_qs.arg(tag));
    MarketEntry hijack = idaOffer;
    hijack.id = idaOfferId;
    hijack.title = u"hijacked"_qs;
    // The refusal is a failure, not a silent success that wrote nothing.
    EXPECT_FALSE(awaitTask(eveMarket.updateEntry(hijack)).has_value());
    EXPECT_FALSE(awaitTask(eveMarket.deleteEntry(idaOfferId)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT title FROM market_entries WHERE id = '%1'"_qs.arg(idaOfferId)), u"ida offer "_qs + tag);
    idaOffer.id = idaOfferId;
    idaOffer.title = u"ida offer, cheaper "_qs + tag;
    ASSERT_TRUE(awaitTask(idaMarket.updateEntry(idaOffer)).has_value());
    ASSERT_TRUE(awaitTask(idaMarket.deleteEntry(idaOfferId)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM market_entries WHERE id = '%1'"_qs.arg(idaOfferId)), u"0"_qs);
}

// An administrator changes and deletes another user's entry; the change keeps its author and
// creation time, whoever asks. The bucket of entry photos is public and takes no user's upload.
TEST_F(RepoMarketMessagesTest, AdministratorsChangeAndDeleteAnyEntryWhichKeepsItsAuthor)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"mk-ai"_qs);
    const auto admin = client();
    const hortana::test::TestUser adminUser = signedInUser(*admin, u"mk-aa"_qs);
    sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(adminUser.id));
    MarketRepositoryImpl idaMarket(*ida);
    MarketRepositoryImpl adminMarket(*admin);
    const QString tag = freshTag();

    MarketEntry offer = entry(idaUser.id, u"ida offer "_qs + tag, true, u"plants"_qs);
    ASSERT_TRUE(awaitTask(idaMarket.insertEntry(offer)).has_value());
    offer.id = sqlValue(u"SELECT id FROM market_entries WHERE title = 'ida offer %1'"_qs.arg(tag));
    const QString created = sqlValue(u"SELECT created_at FROM market_entries WHERE id = '%1'"_qs.arg(offer.id));

    MarketEntry moderated = offer;
    moderated.title = u"moderated "_qs + tag;
    moderated.userId = adminUser.id;
    moderated.createdAt = QDateTime::currentDateTimeUtc().addDays(-30);
    ASSERT_TRUE(awaitTask(adminMarket.updateEntry(moderated)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT title || ' ' || user_id || ' ' || created_at FROM market_entries WHERE id = '%1'"_qs.arg(offer.id)),
              u"moderated %1 %2 %3"_qs.arg(tag, idaUser.id, created))
        << "the author and creation time stay";

    // The author cannot hand the entry to someone else either.
    MarketEntry handedOn = offer;
    handedOn.userId = adminUser.id;
    ASSERT_TRUE(awaitTask(idaMarket.updateEntry(handedOn)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT user_id FROM market_entries WHERE id = '%1'"_qs.arg(offer.id)), idaUser.id);

    ASSERT_TRUE(awaitTask(adminMarket.deleteEntry(offer.id)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM market_entries WHERE id = '%1'"_qs.arg(offer.id)), u"0"_qs);

    EXPECT_EQ(sqlValue(u"SELECT public FROM storage.buckets WHERE id = 'market'"_qs), u"t"_qs);
    // Not even into a folder named after the user, as every other bucket allows.
    bool refused = false;
    try {
        (void)awaitTask(ida->uploadBinary(u"market"_qs, idaUser.id + u"/x.jpg"_qs, QByteArray("jpeg")));
    } catch (const std::exception &) {
        refused = true;
    }
    EXPECT_TRUE(refused) << "no user writes into the market's bucket";
}

TEST_F(RepoMarketMessagesTest, ConversationsShowTheFlagsAndOnlyTheirUsersReadThem)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"msg-i"_qs);
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"msg-e"_qs);
    const auto bob = client();
    const hortana::test::TestUser bobUser = signedInUser(*bob, u"msg-b"_qs);
    MessageRepository idaMessages(*ida);
    MessageRepository eveMessages(*eve);
    MessageRepository bobMessages(*bob);

    const QString idaEve = ConversationIdHelper::generate(idaUser.id, eveUser.id);
    const QString idaBob = ConversationIdHelper::generate(bobUser.id, idaUser.id);
    // The cloud computes the same id from the two users.
    EXPECT_EQ(sqlValue(u"SELECT public.conversation_id_of('%1', '%2')"_qs.arg(eveUser.id, idaUser.id)), idaEve);

    for (const QString &text : {u"hi ida"_qs, u"are you there"_qs, u"?"_qs})
        ASSERT_TRUE(awaitTask(eveMessages.sendMessage(idaEve, text, idaUser.id, std::nullopt)).has_value());
    ASSERT_TRUE(awaitTask(idaMessages.sendMessage(idaBob, u"hello bob"_qs, bobUser.id,
                                                  Json{{"type", "garden"}, {"id", 7}, {"name", "G"}}))
                    .has_value());

    auto list = awaitTask(idaMessages.fetchConversations()).value();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.first().conversationId, idaBob); // newest first
    const ConversationPreview *fromEve = find(list, idaEve);
    ASSERT_NE(fromEve, nullptr);
    EXPECT_EQ(fromEve->otherUserId, eveUser.id);
    EXPECT_EQ(fromEve->unreadCount, 3);
    EXPECT_TRUE(fromEve->isUnread);
    EXPECT_FALSE(fromEve->lastMessageReadByOther);
    EXPECT_EQ(fromEve->lastMessage, u"?"_qs);
    const ConversationPreview *toBob = find(list, idaBob);
    ASSERT_NE(toBob, nullptr);
    EXPECT_TRUE(toBob->lastMessageIsMine);
    EXPECT_FALSE(toBob->isUnread);
    EXPECT_FALSE(toBob->lastMessageReadByOther);

    // Bob reads it: Ida's list shows it read by the other user.
    (void)awaitTask(bob->execute(CloudQuery::from(u"messages"_qs)
                                     .update(Json{{"read_at", "2026-12-15T10:00:00Z"}})
                                     .eq(u"conversation_id"_qs, idaBob)
                                     .eq(u"receiver_id"_qs, bobUser.id)));
    list = awaitTask(idaMessages.fetchConversations()).value();
    ASSERT_NE(find(list, idaBob), nullptr);
    EXPECT_TRUE(find(list, idaBob)->lastMessageReadByOther);

    // Bob sees only his own conversation, never Ida's with Eve.
    const auto bobList = awaitTask(bobMessages.fetchConversations()).value();
    ASSERT_EQ(bobList.size(), 1);
    EXPECT_EQ(bobList.first().conversationId, idaBob);
    EXPECT_EQ(awaitTask(bob->list(CloudQuery::from(u"messages"_qs).eq(u"conversation_id"_qs, idaEve))).size(), 0u);
    // Nor can he write into it, as himself or as Eve, or with a made-up id.
    EXPECT_THROW((void)awaitTask(bobMessages.sendMessage(idaEve, u"x"_qs, idaUser.id, std::nullopt)).value(),
                 std::exception);
    EXPECT_THROW((void)awaitTask(bob->execute(CloudQuery::from(u"messages"_qs)
                                                  .insert(Json{{"conversation_id", idaEve.toStdString()},
                                                               {"sender_id", eveUser.id.toStdString()},
                                                               {"receiver_id", idaUser.id.toStdString()},
                                                               {"content", "forged"}}))),
                 hortana::infrastructure::CloudServiceError);

    // Pins are shared; edits and deletes are the sender's only.
    const QString firstId = sqlValue(
        u"SELECT id FROM messages WHERE conversation_id = '%1' AND content = 'hi ida'"_qs.arg(idaEve));
    ASSERT_TRUE(awaitTask(idaMessages.togglePin(firstId, true)).has_value());
    const auto pinned = awaitTask(eveMessages.fetchPinnedMessages(idaEve)).value();
    ASSERT_EQ(pinned.size(), 1);
    EXPECT_EQ(pinned.first().text, u"hi ida"_qs);
    EXPECT_TRUE(awaitTask(eveMessages.fetchPinnedMessages(QString())).value().isEmpty());
    (void)awaitTask(idaMessages.editMessage(firstId, u"changed by ida"_qs));
    (void)awaitTask(idaMessages.deleteMessage(firstId));
    EXPECT_EQ(sqlValue(u"SELECT content || '/' || is_edited FROM messages WHERE id = '%1'"_qs.arg(firstId)),
              u"hi ida/false"_qs);
    ASSERT_TRUE(awaitTask(eveMessages.editMessage(firstId, u"hi Ida"_qs)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT content || '/' || is_edited FROM messages WHERE id = '%1'"_qs.arg(firstId)),
              u"hi Ida/true"_qs);

    // A blocked user's conversation leaves the list; its messages stay.
    UserBlockSupabaseDataSource blocks(*ida);
    ASSERT_TRUE(awaitTask(blocks.blockUser(eveUser.id, false, false)).success);
    list = awaitTask(idaMessages.fetchConversations()).value();
    EXPECT_EQ(find(list, idaEve), nullptr);
    EXPECT_NE(find(list, idaBob), nullptr);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM messages WHERE conversation_id = '%1'"_qs.arg(idaEve)), u"3"_qs);

    // Signed out: nothing to read, nothing written.
    const auto anon = client();
    MessageRepository anonMessages(*anon);
    EXPECT_TRUE(awaitTask(anonMessages.fetchConversations()).value().isEmpty());
}

TEST_F(RepoMarketMessagesTest, ClientBookIsTheConsultantsOwn)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"cb-i"_qs);
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"cb-e"_qs);

    Client fresh;
    fresh.userId = idaUser.id;
    fresh.clientName = u"Müller GbR"_qs;
    fresh.clientGardens = {3, 5};
    EXPECT_EQ(QList<std::string>({"user_id", "client_name", "client_gardens", "is_active"}), [&] {
        // The map is held here: iterating items() of a temporary reads freed memory.
        const Json map = fresh.toInsertMap();
        QList<std::string> keys;
        for (const auto &[key, value] : map.items())
            keys.append(key);
        return keys;
    }());
    const Client created = Client::fromMap(
        awaitTask(ida->single(CloudQuery::from(u"clients"_qs).insert(fresh.toInsertMap()).select())));
    EXPECT_EQ(created.clientGardens, (QList<qint64>{3, 5}));
    EXPECT_TRUE(created.isActive);

    Client changed = created.copyWith({.email = u"m@example.org"_qs, .isActive = false});
    (void)awaitTask(ida->execute(CloudQuery::from(u"clients"_qs).update(changed.toInsertMap()).eq(u"id"_qs, created.id)));
    const Client reread = Client::fromMap(
        awaitTask(ida->single(CloudQuery::from(u"clients"_qs).eq(u"id"_qs, created.id))));
    EXPECT_EQ(reread.email, u"m@example.org"_qs);
    EXPECT_FALSE(reread.isActive);

    // Eve sees none of it and changes none of it.
    EXPECT_EQ(awaitTask(eve->list(CloudQuery::from(u"clients"_qs).eq(u"id"_qs, created.id))).size(), 0u);
    (void)awaitTask(eve->execute(CloudQuery::from(u"clients"_qs).remove().eq(u"id"_qs, created.id)));
    Client stolen = fresh;
    stolen.userId = eveUser.id;
    // Ida's row is not Eve's to see, so her update matches nothing and changes nothing.
    (void)awaitTask(
        eve->execute(CloudQuery::from(u"clients"_qs).update(stolen.toInsertMap()).eq(u"id"_qs, created.id)));
    EXPECT_EQ(sqlValue(u"SELECT user_id || '/' || email FROM clients WHERE id = '%1'"_qs.arg(created.id)),
              idaUser.id + u"/m@example.org"_qs);

    ClientSubentitiesRepo idaBook(*ida);
    ClientSubentitiesRepo eveBook(*eve);
    const auto note = awaitTask(idaBook.insertNote(created.id, u"first visit"_qs, u"Visit"_qs));
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->title, u"Visit"_qs);
    EXPECT_TRUE(awaitTask(idaBook.updateNote(note->id, u"Visit 1"_qs, std::nullopt)));
    const auto notes = awaitTask(idaBook.fetchNotes(created.id));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first().title, u"Visit 1"_qs);
    EXPECT_FALSE(notes.first().content.has_value());
    EXPECT_TRUE(awaitTask(eveBook.fetchNotes(created.id)).isEmpty());
    // Eve cannot file a note under Ida's client.
    EXPECT_FALSE(awaitTask(eveBook.insertNote(created.id, u"x"_qs, std::nullopt)).has_value());

    const auto first = awaitTask(idaBook.insertTimeEntry(created.id, QDate(2026, 3, 1), 2.5, 40.0, u"pruning"_qs));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->date, QDate(2026, 3, 1));
    EXPECT_EQ(first->hours, 2.5);
    EXPECT_EQ(sqlValue(u"SELECT date::text FROM client_time_entries WHERE id = '%1'"_qs.arg(first->id)), u"2026-03-01"_qs);
    ASSERT_TRUE(awaitTask(idaBook.insertTimeEntry(created.id, QDate(2026, 4, 2), 1, std::nullopt, std::nullopt)));
    const auto hours = awaitTask(idaBook.fetchTimeEntries(created.id));
    ASSERT_EQ(hours.size(), 2);
    EXPECT_EQ(hours.first().date, QDate(2026, 4, 2));
    EXPECT_FALSE(hours.first().hourlyRate.has_value());
    EXPECT_TRUE(awaitTask(idaBook.deleteTimeEntry(first->id)));
    EXPECT_EQ(awaitTask(idaBook.fetchTimeEntries(created.id)).size(), 1);
    EXPECT_TRUE(awaitTask(idaBook.deleteNote(note->id)));

    const auto anon = client();
    ClientSubentitiesRepo anonBook(*anon);
    EXPECT_FALSE(awaitTask(anonBook.insertNote(created.id, u"x"_qs, std::nullopt)).has_value());

    (void)awaitTask(ida->execute(CloudQuery::from(u"clients"_qs).remove().eq(u"id"_qs, created.id)));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM client_time_entries WHERE client_id = '%1'"_qs.arg(created.id)), u"0"_qs);
}
