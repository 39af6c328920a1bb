// A consultant's records and garden sharing against the local cloud: a garden's work log
// follows the garden's sharing (the owner and the invited advisor write, the viewer only
// reads, a stranger and a consultant who merely lists the garden for a client see
// nothing); booked hours must be above zero, and hours that are not a number never leave
// the app; invite codes are ten signs of the unambiguous alphabet, an inviter without a
// nickname is named by none, and look-ups are limited per caller and minute.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/repositories/client/client_subentities_repo.h"
#include "infrastructure/repositories/garden_invite/garden_invite_repo.h"
#include "support/captured_logs.h"

#include <QRegularExpression>

#include <cmath>

using hortana::infrastructure::ClientSubentitiesRepo;
using hortana::infrastructure::GardenInviteRepo;
using hortana::test::awaitTask;

// Each test signs up the accounts it needs with member(), sets up gardens, invites and clients
// through those accounts' own sessions, then calls the repositories or the cloud directly as one
// of them. sql() and sqlValue() take no member, so tests use them to prepare state and to check
// what is stored whatever a given account may see. The helpers build on one another: member()
// first, then gardenOf() for a garden, then join() for a second member's role in it.
class RepoClientRecordsTest : public hortana::test::CloudClientTest
{
protected:
    // Pairs a session with the account signed in on it. The service sits behind a pointer, so
    // moving a Member leaves its address unchanged. Tests declare members before the repositories
    // built on *cloud, and so destroy them after those.
    struct Member
    {
        std::unique_ptr<hortana::infrastructure::SupabaseCloudService> cloud;
        hortana::test::TestUser user;
    };

    static Member member(const QString &label)
    {
        Member m;
        m.cloud = client();
        // Signs in on the very client that is kept, so later requests through m.cloud run as this
        // user.
        m.user = signedInUser(*m.cloud, label);
        return m;
    }

    static qint64 gardenOf(hortana::infrastructure::CloudService &cloud, const QString &name)
    {
        Json row = Json::object();
        // The row names no owner. The rights Ida shows later as the garden's owner therefore have
        // to come from the session that inserts it.
        row["name"] = name.toStdString();
        // Selecting the id makes the insert answer with the new row's key, and single() hands it
        // over as one object, not a list. Garden ids are numbers, while the client ids in
        // clientOf() are text.
        const Json created = awaitTask(cloud.single(CloudQuery::from(u"gardens"_qs).insert(row).select(u"id"_qs)));
        return created["id"].get<qint64>();
    }

    // `guest` accepts an invite of `owner` to `garden` in `role`.
    static void join(hortana::infrastructure::CloudService &owner, hortana::infrastructure::CloudService &guest,
                     qint64 garden, const QString &role)
    {
        GardenInviteRepo ownerInvites(owner);
        const std::optional<Json> invite = awaitTask(ownerInvites.createInvite(garden, role));
        // ASSERT_* needs a function returning void and leaves this helper only: the calling test
        // runs on, so a failed join is followed by failures further down.
        ASSERT_TRUE(invite.has_value());
        GardenInviteRepo guestInvites(guest);
        const auto accepted =
            awaitTask(guestInvites.accept(QString::fromStdString((*invite)["invite_code"].get<std::string>())));
        ASSERT_TRUE(accepted.has_value());
    }

    // Inserts a client of the consultant `userId`, who in the calls here is the user signed in on
    // `cloud`, and returns its id as text, ready for the SQL checks.
    static QString clientOf(hortana::infrastructure::CloudService &cloud, const QString &userId, qint64 garden)
    {
        Json row = Json::object();
        row["user_id"] = userId.toStdString();
        row["client_name"] = "Kundin";
        // The garden need not be the consultant's own: the log test lists Ida's garden for Cora's
        // client, and tests in which the garden plays no part pass a plain 1.
        row["client_gardens"] = Json::array({garden});
        const Json created = awaitTask(cloud.single(CloudQuery::from(u"clients"_qs).insert(row).select(u"id"_qs)));
        return QString::fromStdString(created["id"].get<std::string>());
    }
};

TEST_F(RepoClientRecordsTest, AGardensLogIsReadByItsMembersAndWrittenByThoseWhoPlanIt)
{
    Member ida = member(u"log-owner"_qs);
    Member adam = member(u"log-advisor"_qs);
    Member vera = member(u"log-viewer"_qs);
    Member sam = member(u"log-stranger"_qs);
    Member cora = member(u"log-consultant"_qs);
    const qint64 plot = gardenOf(*ida.cloud, u"Hanggarten"_qs);
    // Both joins must come before the log is used, as the roles they grant decide who may write
    // and read below.
    join(*ida.cloud, *adam.cloud, plot, u"advisor"_qs);
    join(*ida.cloud, *vera.cloud, plot, u"viewer"_qs);
    // Cora lists Ida's garden for one of her clients: that grants her nothing.
    (void)clientOf(*cora.cloud, cora.user.id, plot);

    ClientSubentitiesRepo idaLog(*ida.cloud);
    ClientSubentitiesRepo adamLog(*adam.cloud);
    ClientSubentitiesRepo veraLog(*vera.cloud);
    ClientSubentitiesRepo samLog(*sam.cloud);
    ClientSubentitiesRepo coraLog(*cora.cloud);
    // Ida's entry is dated a day before Adam's, so the order of the two in the lists below is
    // known.
    const auto byIda = awaitTask(idaLog.insertGardenLog(plot, QDate(2026, 3, 1), u"Mulch"_qs, std::nullopt));
    ASSERT_TRUE(byIda.has_value());
    const auto byAdam = awaitTask(adamLog.insertGardenLog(plot, QDate(2026, 3, 2), u"Beet geplant"_qs, std::nullopt));
    ASSERT_TRUE(byAdam.has_value());
    // A refused insert comes back from the repository as an empty optional, not as an exception.
    // The viewer, the stranger and the consultant get the same answer.
    EXPECT_FALSE(awaitTask(veraLog.insertGardenLog(plot, QDate(2026, 3, 3), u"x"_qs, std::nullopt)).has_value());
    EXPECT_FALSE(awaitTask(samLog.insertGardenLog(plot, QDate(2026, 3, 3), u"x"_qs, std::nullopt)).has_value());
    EXPECT_FALSE(awaitTask(coraLog.insertGardenLog(plot, QDate(2026, 3, 3), u"x"_qs, std::nullopt)).has_value());

    // Reduces the entries to their titles in the order received, so one comparison checks content,
    // number and order.
    const auto titles = [](const QList<hortana::domain::GardenLogEntry> &entries) {
        QStringList names;
        for (const auto &entry : entries)
            names.append(entry.title);
        return names;
    };
    // Newest date first: Adam's entry of 2 March stands before Ida's of 1 March, and the three
    // refused entries of 3 March would have led the list.
    EXPECT_EQ(titles(awaitTask(idaLog.fetchGardenLog(plot))), (QStringList{u"Beet geplant"_qs, u"Mulch"_qs}));
    EXPECT_EQ(titles(awaitTask(adamLog.fetchGardenLog(plot))), (QStringList{u"Beet geplant"_qs, u"Mulch"_qs}));
    EXPECT_EQ(titles(awaitTask(veraLog.fetchGardenLog(plot))), (QStringList{u"Beet geplant"_qs, u"Mulch"_qs}));
    // Without the right to read, the answer is an empty list, the same as for a garden with no
    // entries.
    EXPECT_TRUE(awaitTask(samLog.fetchGardenLog(plot)).isEmpty());
    EXPECT_TRUE(awaitTask(coraLog.fetchGardenLog(plot)).isEmpty());

    // The viewer's and the advisor's deletes of Ida's entry touch nothing; Ida clears the
    // advisor's entry as the garden's own user.
    EXPECT_TRUE(awaitTask(veraLog.deleteGardenLog(byIda->id)));
    // deleteGardenLog answers true even when it removes no row, so its result proves nothing here.
    // The count below, still 2, does.
    EXPECT_TRUE(awaitTask(adamLog.deleteGardenLog(byIda->id)));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_log WHERE garden_id = %1"_qs.arg(plot)), u"2"_qs);
    EXPECT_TRUE(awaitTask(idaLog.deleteGardenLog(byAdam->id)));
    EXPECT_EQ(titles(awaitTask(veraLog.fetchGardenLog(plot))), QStringList{u"Mulch"_qs});
}

TEST_F(RepoClientRecordsTest, HoursAreAboveZeroAndNeverSentWhenTheyAreNoNumber)
{
    Member ida = member(u"hours-owner"_qs);
    const QString client = clientOf(*ida.cloud, ida.user.id, 1);
    ClientSubentitiesRepo book(*ida.cloud);
    // Reads the table directly and gives the number as text, hence the comparisons with "0".
    const auto count = [&] {
        return sqlValue(u"SELECT count(*) FROM client_time_entries WHERE client_id = '%1'"_qs.arg(client));
    };

    // The cloud itself refuses hours of 0 or less.
    for (const double hours : {0.0, -2.0}) {
        // Written past the repository on purpose, so that the refusal can come from the cloud
        // alone.
        Json row = Json::object();
        row["client_id"] = client.toStdString();
        row["user_id"] = ida.user.id.toStdString();
        row["date"] = "2026-03-14";
        row["hours"] = hours;
        EXPECT_THROW((void)awaitTask(ida.cloud->execute(CloudQuery::from(u"client_time_entries"_qs).insert(row))),
                     std::exception);
    }
    EXPECT_EQ(count(), u"0"_qs);

    // The rate is optional because a missing rate is valid and a rate that is not a number is not.
    struct Case
    {
        double hours;
        std::optional<double> rate;
    };
    // Hours and rate are spoilt in turn while the other stays acceptable: 1.5 hours with a NaN
    // rate must fail just as NaN hours without a rate do.
    for (const Case c : {Case{std::nan(""), std::nullopt}, Case{INFINITY, 40.0}, Case{1.5, std::nan("")},
                         Case{2.0, -INFINITY}}) {
        // A new capture for each case, so that the message logged for one case cannot satisfy the
        // check of the next.
        hortana::test::CapturedLogs logs;
        EXPECT_FALSE(awaitTask(book.insertTimeEntry(client, QDate(2026, 3, 14), c.hours, c.rate, std::nullopt)));
        EXPECT_TRUE(logs.anyContains(u"insertTimeEntry failed | hours and rate must be finite numbers"_qs))
            << logs.all().join(u'\n').toStdString();
    }
    EXPECT_EQ(count(), u"0"_qs);

    // A negative rate is the consultant's own business; an empty one stores none.
    const auto credit = awaitTask(book.insertTimeEntry(client, QDate(2026, 3, 14), 1.5, -5.0, std::nullopt));
    ASSERT_TRUE(credit.has_value());
    // 1.5 and -5 have exact binary forms, so they can be compared without a tolerance after the
    // round trip.
    EXPECT_EQ(credit->hours, 1.5);
    EXPECT_EQ(credit->hourlyRate, -5.0);
    const auto plain = awaitTask(book.insertTimeEntry(client, QDate(2026, 3, 15), 2.0, std::nullopt, std::nullopt));
    ASSERT_TRUE(plain.has_value());
    // Asks for NULL itself, since a stored 0 would be a rate too; "t" is how PostgreSQL writes
    // true.
    EXPECT_EQ(sqlValue(u"SELECT hourly_rate IS NULL FROM client_time_entries WHERE id = '%1'"_qs.arg(plain->id)),
              u"t"_qs);
}

TEST_F(RepoClientRecordsTest, InviteCodesAreTenUnambiguousSignsAndANamelessInviterIsNone)
{
    Member ida = member(u"code-owner"_qs);
    Member eve = member(u"code-guest"_qs);
    // The nickname is cleared before the first invite, so no code is created while Ida has a name.
    sql(u"UPDATE users SET nickname = NULL WHERE id = '%1'"_qs.arg(ida.user.id));
    const qint64 plot = gardenOf(*ida.cloud, u"Ohne Namen"_qs);
    GardenInviteRepo idaInvites(*ida.cloud);
    GardenInviteRepo eveInvites(*eve.cloud);
    static const QRegularExpression unambiguous(u"^[ABCDEFGHJKLMNPQRSTUVWXYZ23456789]{10}$"_qs);
    // A set drops repeats, so the size of 5 checked after the loop means five different codes.
    QSet<QString> codes;
    for (int i = 0; i < 5; ++i) {
        const std::optional<Json> invite = awaitTask(idaInvites.createInvite(plot, u"viewer"_qs));
        ASSERT_TRUE(invite.has_value());
        const QString code = QString::fromStdString((*invite)["invite_code"].get<std::string>());
        EXPECT_TRUE(unambiguous.match(code).hasMatch()) << code.toStdString();
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 5);

    // Blanks around a pasted code must not matter: two in front and one behind still find the
    // invite.
    const std::optional<Json> found = awaitTask(eveInvites.findByCode(u"  "_qs + *codes.begin() + u" "_qs));
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE((*found)["inviter_name"].is_null());
    EXPECT_EQ((*found)["garden_name"], "Ohne Namen");
    // An empty nickname has to count as none, just like NULL, or the guest would be shown an
    // inviter with a blank name.
    sql(u"UPDATE users SET nickname = '' WHERE id = '%1'"_qs.arg(ida.user.id));
    EXPECT_TRUE((*awaitTask(eveInvites.findByCode(*codes.begin())))["inviter_name"].is_null());
}

TEST_F(RepoClientRecordsTest, MoreThanThirtyLookUpsAMinuteAreRefused)
{
    Member ida = member(u"guess-owner"_qs);
    Member eve = member(u"guess-guest"_qs);
    Member bob = member(u"guess-other"_qs);
    const qint64 plot = gardenOf(*ida.cloud, u"Geheim"_qs);
    GardenInviteRepo idaInvites(*ida.cloud);
    const std::optional<Json> invite = awaitTask(idaInvites.createInvite(plot, u"viewer"_qs));
    ASSERT_TRUE(invite.has_value());
    const QString code = QString::fromStdString((*invite)["invite_code"].get<std::string>());

    // Called directly, so a refusal shows as the cloud's error, not as "not found".
    const auto lookUp = [](hortana::infrastructure::CloudService &cloud, const QString &tried) {
        // The rpc returns a list of rows: empty for an unknown code, one row for a known one.
        Json params = Json::object();
        params["p_code"] = tried.toStdString();
        return awaitTask(cloud.rpc(u"find_invite_by_code"_qs, params));
    };
    // Misses count towards the limit: 29 wrong codes and the right one make 30, and that 30th is
    // still answered.
    for (int i = 0; i < 29; ++i)
        EXPECT_TRUE(lookUp(*eve.cloud, u"WRONG%1"_qs.arg(i)).empty());
    EXPECT_EQ(lookUp(*eve.cloud, code).size(), 1u); // the 30th
    // Caught by hand because the message is checked too; another error from the cloud must not
    // pass for the limit.
    try {
        (void)lookUp(*eve.cloud, code);
        ADD_FAILURE() << "the 31st look-up within a minute went through";
    } catch (const hortana::infrastructure::CloudServiceError &refused) {
        EXPECT_TRUE(refused.message().contains(u"Too many invite look-ups"_qs)) << refused.message().toStdString();
    }
    // The repository answers it as nothing found; another caller is not held back.
    GardenInviteRepo eveInvites(*eve.cloud);
    // Still within the refused minute, so the valid code that Eve could look up a moment ago is
    // now reported as not found.
    EXPECT_FALSE(awaitTask(eveInvites.findByCode(code)).has_value());
    // Bob looks up the same code at once, which shows that the count belongs to the caller and not
    // to the code.
    EXPECT_EQ(lookUp(*bob.cloud, code).size(), 1u);
    // A minute later the caller may look again.
    sql(u"UPDATE invite_code_lookups SET looked_at = looked_at - interval '61 seconds' WHERE user_id = '%1'"_qs.arg(
        eve.user.id));
    // Moving Eve's look-ups back by 61 seconds puts them outside the minute without the test
    // having to wait.
    EXPECT_EQ(lookUp(*eve.cloud, code).size(), 1u);
}

TEST_F(RepoClientRecordsTest, AnAccountIsFoundByItsExactAddressAndNamedByItsPublicProfileOnly)
{
    Member cora = member(u"find-consultant"_qs);
    Member anna = member(u"find-anna"_qs);
    // The tag keeps the nickname apart from those of other accounts left in the same database.
    const QString nickname = u"Anni"_qs + freshTag().right(8);
    sql(u"UPDATE users SET nickname = '%1', first_name = 'Anna', last_name = 'Berg' WHERE id = '%2'"_qs.arg(nickname,
                                                                                                          anna.user.id));
    // Searches as Cora, who has no tie to Anna, and returns the rows as they come, so the fields
    // handed out can be checked.
    const auto find = [&](const QString &typed) {
        Json params = Json::object();
        params["p_email"] = typed.toStdString();
        return awaitTask(cora.cloud->rpc(u"find_user_by_email"_qs, params));
    };
    // Upper case and surrounding blanks are forgiven; apart from that the whole address has to
    // match.
    const Json found = find(u"  "_qs + anna.user.email.toUpper() + u" "_qs);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["id"], anna.user.id.toStdString());
    EXPECT_EQ(found[0]["nickname"], nickname.toStdString());
    EXPECT_EQ(found[0]["first_name"], "Anna");
    // The answer must not carry the address, even though the caller typed it.
    EXPECT_FALSE(found[0].contains("email"));
    const QString local = anna.user.email.section(u'@', 0, 0);
    // In an SQL LIKE, % stands for any run of signs and _ for one, so "_" plus the address without
    // its first sign would match Anna. Finding nobody shows that the input is compared literally.
    // The part before the @ and an empty input find nobody either.
    for (const QString &typed : {u"%"_qs, local.left(3) + u"%"_qs, u"%@%"_qs, local, u"_"_qs + anna.user.email.mid(1),
                                 QString()}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_TRUE(find(typed).empty());
    }
    // Nobody signed in finds nobody.
    const auto anon = client();
    Json params = Json::object();
    params["p_email"] = anna.user.email.toStdString();
    // Without a session the call fails outright, unlike the empty list a signed-in caller gets for
    // an unknown address.
    EXPECT_THROW((void)awaitTask(anon->rpc(u"find_user_by_email"_qs, params)), std::exception);
}

TEST_F(RepoClientRecordsTest, AConsultantsClientIsNoOtherConsultantsAndItsLinkedProfileIsOnlyTheirs)
{
    Member ida = member(u"link-consultant"_qs);
    Member eve = member(u"link-other"_qs);
    Member anna = member(u"link-client"_qs);
    const QString nickname = u"Anni"_qs + freshTag().right(8);
    sql(u"UPDATE users SET nickname = '%1' WHERE id = '%2'"_qs.arg(nickname, anna.user.id));
    const QString clientId = clientOf(*ida.cloud, ida.user.id, 1);
    sql(u"UPDATE clients SET linked_user_id = '%1' WHERE id = '%2'"_qs.arg(anna.user.id, clientId));
    // Asks for the profile linked to Ida's client through the session passed in, so that the same
    // question can be put as Ida and as Eve.
    const auto profile = [&](hortana::infrastructure::CloudService &cloud) {
        Json params = Json::object();
        params["p_client_id"] = clientId.toStdString();
        return awaitTask(cloud.rpc(u"linked_client_user"_qs, params));
    };
    const Json mine = profile(*ida.cloud);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["nickname"], nickname.toStdString());
    // Eve is answered with an empty list, not with an error.
    EXPECT_TRUE(profile(*eve.cloud).empty());

    // Eve reads nothing of Ida's client, and her update and delete change nothing.
    EXPECT_TRUE(awaitTask(eve.cloud->list(CloudQuery::from(u"clients"_qs).eq(u"id"_qs, clientId))).empty());
    // The update tries both to rename the client and to link it to Eve herself; the check below
    // reads both columns.
    Json change = Json::object();
    change["client_name"] = "Eves";
    change["linked_user_id"] = eve.user.id.toStdString();
    (void)awaitTask(eve.cloud->execute(CloudQuery::from(u"clients"_qs).update(change).eq(u"id"_qs, clientId)));
    (void)awaitTask(eve.cloud->execute(CloudQuery::from(u"clients"_qs).remove().eq(u"id"_qs, clientId)));
    // One value covers both attempts: a changed name or link would alter the text, and a deleted
    // row would leave none.
    EXPECT_EQ(sqlValue(u"SELECT client_name || '/' || linked_user_id FROM clients WHERE id = '%1'"_qs.arg(clientId)),
              u"Kundin/"_qs + anna.user.id);

    // Deleting the client takes its notes and hours along.
    ClientSubentitiesRepo book(*ida.cloud);
    // The note and the hours must really be stored first, or the count of 0 after the delete would
    // prove nothing.
    ASSERT_TRUE(awaitTask(book.insertNote(clientId, u"n"_qs, u"t"_qs)).has_value());
    ASSERT_TRUE(awaitTask(book.insertTimeEntry(clientId, QDate(2026, 3, 1), 1.0, std::nullopt, std::nullopt)));
    (void)awaitTask(ida.cloud->execute(CloudQuery::from(u"clients"_qs).remove().eq(u"id"_qs, clientId)));
    // Adds up the rows left in both tables, so 0 means that neither kept one.
    EXPECT_EQ(sqlValue(u"SELECT (SELECT count(*) FROM client_notes WHERE client_id = '%1') + "
                       "(SELECT count(*) FROM client_time_entries WHERE client_id = '%1')"_qs.arg(clientId)),
              u"0"_qs);
}
