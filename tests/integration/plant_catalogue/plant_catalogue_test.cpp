// The plant catalogue against the local cloud and its seed catalogue: the
// download into an empty local copy and the offline search over it, the stamp
// watcher, the language marker, the offline failure, overlapping refreshes, the
// answer read while it arrives and cut or damaged inside,
// and a table of filter cases each checked against the seed plants.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "integration/plant_catalogue/catalogue_app.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/cloud/cloud_http_client.h"
#include "infrastructure/cloud/cloud_response.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/models/plant/plant_model.h"
#include "infrastructure/repositories/plant/plant_multisource_repository_impl.h"
#include "support/captured_logs.h"
#include "support/gzip_member.h"
#include "support/http_chunks.h"
#include "support/tcp_relay.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

using hortana::domain::Plant;
using hortana::domain::SearchFilterPlants;
using hortana::infrastructure::PlantRepositoryLocalImpl;
using hortana::infrastructure::PlantRepositorySupabaseImpl;
using hortana::test::Catalogue;
using hortana::test::awaitTask;
using Json = nlohmann::ordered_json;
namespace db = hortana::infrastructure::db;

namespace {

// Returns a set, so the order and repeated names drop out. The filter cases subtract two such sets
// from each other to list what was found too much and what is missing.
QSet<QString> latinNames(const QList<Plant> &plants)
{
    QSet<QString> names;
    for (const Plant &plant : plants)
        names.insert(plant.name_latin());
    return names;
}

// Keeps order and repeats, unlike latinNames, so comparing two of these lists also checks the
// sorting of an answer.
QList<qint64> plantIds(const QList<Plant> &plants)
{
    QList<qint64> ids;
    for (const Plant &plant : plants)
        ids.append(plant.plantId());
    return ids;
}

// An absent text counts as not containing the needle. The match is a substring in either case, so
// a one-letter needle such as "S" is found anywhere in the text, also as "s".
bool has(const std::optional<QString> &text, const QString &needle)
{
    return text && text->contains(needle, Qt::CaseInsensitive);
}

// NaN stands for an absent value because each ordering comparison with it is false: a plant
// without a rating fails both ">= 3" and "<= 6". Zero in its place would pass an upper bound.
double num(const std::optional<hortana::domain::Number> &value)
{
    return value ? value->toDouble() : std::nan("");
}

// Compares whole list elements: month 1 is found in "1,4" but not in "10,11", where a substring
// search would find it. The elements are not trimmed, so the list has to come without spaces after
// its commas.
bool monthIn(const std::optional<QString> &list, int month)
{
    return list && list->split(u',').contains(QString::number(month));
}

// An answer as it came over the socket: its head, and its body as sent (still
// compressed) with the chunks' framing taken off.
struct RawAnswer
{
    // Lower-cased by rawPost, names and values alike, and ending with the line break of the last
    // header. The searches below rely on both. An empty head means that no whole answer came.
    QByteArray head;
    QByteArray body;
    bool chunked = false;
};

// The body of `raw` (what follows the head) once all of it is there: nullopt while
// more is to come.
std::optional<QByteArray> bodyOf(const QByteArray &head, QByteArrayView raw)
{
    // Each header follows the line break of the line before it, so searching with the leading
    // "\r\n" finds the name at the start of a line and not inside some value.
    if (!head.contains("\r\ntransfer-encoding: chunked")) {
        const qsizetype at = head.indexOf("\r\ncontent-length:");
        // 17 is the length of "\r\ncontent-length:". With the match at 20 and the next '\r' at 41,
        // mid(37, 4) gives " 512", trimmed to 512. The search for '\r' starts at `at + 2` to step
        // over the one that opens the match. Without the header the length is 0 and the body
        // counts as there at once, empty.
        const qsizetype length = at < 0 ? 0 : head.mid(at + 17, head.indexOf('\r', at + 2) - at - 17).trimmed().toLongLong();
        // Bytes past the announced length are cut off, and fewer than announced mean that the
        // caller has to read on.
        return raw.size() >= length ? std::optional<QByteArray>(raw.first(length).toByteArray()) : std::nullopt;
    }
    return hortana::test::joinedChunks(raw);
}

// Writes the request by hand over a plain socket, so the compressed bytes and the framing can be
// examined as they were sent, which an HTTP client would take off. A failed connection, a minute
// of silence or a close before the end gives an empty RawAnswer; the callers notice it because its
// head does not start with the status line.
RawAnswer rawPost(const QUrl &cloud, const QByteArray &target, const QByteArray &anonKey, const QByteArray &token,
                  const QByteArray &encoding)
{
    QTcpSocket socket;
    // QUrl::port() is -1 for an address that names no port, so the cloud's address has to name
    // one.
    socket.connectToHost(cloud.host(), quint16(cloud.port()));
    if (!socket.waitForConnected(30000))
        return {};
    const QByteArray body = R"({"lang_code":"de"})";
    // The request does not ask for the connection to be closed, and HTTP/1.1 keeps it open by
    // default. The end of the answer therefore has to be worked out from its head by bodyOf, not
    // awaited as the end of the stream.
    socket.write("POST " + target + " HTTP/1.1\r\nHost: " + cloud.host().toUtf8() + "\r\napikey: " + anonKey
                 + "\r\nAuthorization: Bearer " + token + "\r\nContent-Type: application/json\r\nAccept-Encoding: "
                 + encoding + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray received;
    // The minute applies to each wait for more bytes and not to the whole answer, so a long answer
    // may take longer as long as it keeps coming.
    while (socket.waitForReadyRead(60000)) {
        received.append(socket.readAll());
        // Searched anew in all that has come so far, since the empty line closing the head may
        // itself be split between two reads.
        const qsizetype headEnd = received.indexOf("\r\n\r\n");
        if (headEnd < 0)
            continue;
        RawAnswer answer;
        // The two extra bytes keep the line break of the last header, so that it too ends in the
        // '\r' that bodyOf and headerValue look for.
        answer.head = received.first(headEnd + 2).toLower();
        // The body starts 4 bytes on, past the "\r\n\r\n". bodyOf gets everything received each
        // time and keeps no state between the rounds.
        if (const std::optional<QByteArray> whole = bodyOf(answer.head, QByteArrayView(received).sliced(headEnd + 4))) {
            answer.body = *whole;
            answer.chunked = answer.head.contains("\r\ntransfer-encoding: chunked");
            return answer;
        }
    }
    return {};
}

// The value of header `name` (lower case) in `head`.
QByteArray headerValue(const QByteArray &head, const QByteArray &name)
{
    // The 3 bytes beside the name are "\r\n" and ':'. For "vary" the value therefore starts 7
    // bytes after the match. A missing header gives an empty value, so two answers that both lack
    // it compare as equal.
    const qsizetype at = head.indexOf("\r\n" + name + ':');
    return at < 0 ? QByteArray() : head.mid(at + name.size() + 3, head.indexOf('\r', at + 2) - at - name.size() - 3).trimmed();
}

} // namespace

// The copy is checked against the whole cloud catalogue, which other tests add plants to.
class PlantCatalogueTest : public hortana::test::OwnCloudTest
{
protected:
    // Counts the rows as they are at the moment of the call, so once a test has added plants they
    // are included. The comparisons with the local copy depend on that.
    static qint64 seedCount() { return sqlValue(u"SELECT count(*) FROM plants"_qs).toLongLong(); }
    // `count` copies of the first seed plant from id `firstId` on, the columns of the SQL
    // pairs `columns` (over the copy's number `i`) set in each.
    static void addCopiesOfTheFirstPlant(qint64 firstId, int count, const QString &columns)
    {
        // The right side of || wins, so `id` and the given columns replace those of the first
        // plant and the others keep its values. The series runs from 0 to count - 1: 1500 copies
        // from 910000 on have the ids 910000 to 911499. `columns` is filled in last, so a percent
        // sign within it is not taken for a place marker.
        sql(u"INSERT INTO public.plants SELECT r.* FROM (SELECT * FROM public.plants ORDER BY id LIMIT 1) p,"
            u" generate_series(0, %2 - 1) i, LATERAL jsonb_populate_record(NULL::public.plants, to_jsonb(p) ||"
            u" jsonb_build_object('id', %1 + i, %3)) r"_qs.arg(firstId).arg(count).arg(columns));
    }
    // The catalogue call in German as the user signed in on `cloud` makes it.
    static hortana::infrastructure::CloudHttpRequest catalogueRequest(hortana::infrastructure::SupabaseCloudService &cloud)
    {
        // Built apart from the repositories so that a test can hand it to CloudHttpClient itself
        // and look at the bare answer. It goes to the cloud's own address even when `cloud` talks
        // through a relay, and it needs a user already signed in on `cloud` for its token.
        hortana::infrastructure::CloudHttpRequest request;
        request.method = "POST";
        request.url = QUrl(env().url + u"/rest/v1/rpc/get_plants_localized"_qs);
        request.setHeader("apikey", env().anonKey.toUtf8());
        request.setHeader("Authorization", "Bearer " + awaitTask(cloud.auth().accessToken()).toUtf8());
        request.setHeader("Content-Type", "application/json");
        request.body = R"({"lang_code":"de"})";
        return request;
    }
    // A client whose requests go through `relay`, signed in as a user of its own.
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> relayedClient(const hortana::test::TcpRelay &relay,
                                                                                const QString &user)
    {
        // The relay's port takes the place of the cloud's in the address, so what this client
        // sends passes through the relay. The relay has to outlive the client, which the tests
        // ensure by declaring it first.
        auto cloud = std::make_unique<hortana::infrastructure::SupabaseCloudService>(
            hortana::infrastructure::CloudConfig{QUrl(u"http://127.0.0.1:%1"_qs.arg(relay.port())), env().anonKey},
            std::make_unique<hortana::infrastructure::MemorySessionStore>());
        // Awaited before the sign-in, which works on the initialized service.
        awaitTask(cloud->initialize());
        (void)signedInUser(*cloud, user);
        return cloud;
    }
};

// One search on an empty copy has to cause the download, store it and answer from it. The second
// half then cuts the app off from the cloud and repeats a search.
TEST_F(PlantCatalogueTest, DownloadsTheSeedIntoAnEmptyCopyAndSearchesItOffline)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"cat-dl"_qs);
    Catalogue app(*cloud);
    // Guards the comparisons below: with an almost empty catalogue they would hold without showing
    // much.
    ASSERT_GE(seedCount(), 300);

    const auto found = awaitTask(app.repository.getFiltered(SearchFilterPlants::init()));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->size(), seedCount());
    EXPECT_EQ(app.marker, u"de"_qs);
    const QDateTime cloudStamp = awaitTask(app.remote.getLastModifiedTimestamp());
    // Compared in whole seconds, because the local file keeps no fractions: a cloud stamp of
    // 10:00:00.100 comes back as 10:00:00.
    EXPECT_EQ(awaitTask(app.local.getLastModifiedTimestamp())->toSecsSinceEpoch(), cloudStamp.toSecsSinceEpoch());
    // Checks neighbours in pairs from the second plant on. Equal common names may stand next to
    // each other, hence "not greater" and not "smaller".
    for (qsizetype i = 1; i < found->size(); ++i)
        EXPECT_LE(found->at(i - 1).name_common(), found->at(i).name_common());

    // From here on the answer can come only from the local file.
    app.online = false;
    // Typed in lower case while the plant is called "Kultur-Apfel", so this also covers a search
    // that ignores case. Exactly one hit shows that the filter was applied to the copy.
    const auto apples = awaitTask(app.repository.getFiltered(SearchFilterPlants::init().copyWith({.plantname = u"kultur-apfel"_qs})));
    ASSERT_TRUE(apples.has_value());
    ASSERT_EQ(apples->size(), 1);
    EXPECT_EQ(apples->front().name_latin(), u"Malus domestica"_qs);
    EXPECT_EQ(apples->front().family(), u"Rosaceae"_qs);
}

// The test itself asks for no data and no refresh, so whatever appears in the copy was brought by
// the catalogue's own watching of the stamp.
TEST_F(PlantCatalogueTest, StampWatcherFillsAnEmptyCopy)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"cat-watch"_qs);
    Catalogue app(*cloud);
    // Waits by running the event loop, which the watcher's requests need to get on at all.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.localCount() > 0; }, 30000));
    // Checked right after the first rows were seen and without a further wait: the replacement has
    // to become visible as a whole, never as a partly filled table.
    EXPECT_EQ(app.localCount(), seedCount());
    // Waited for on its own, since the language marker may be set a little after the rows can be
    // read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.marker.has_value(); }, 20000));
}

// Covers both halves of the fallback: a copy filled without the stream, and a stream taken up
// again later without the app being rebuilt.
TEST_F(PlantCatalogueTest, AStampStreamThatCannotConnectStillFillsTheCopyAndIsFollowedAgainOnceItCan)
{
    // Realtime refused, the other requests answered, as under a loaded cloud whose realtime
    // socket does not come up in time.
    hortana::test::TcpRelay relay(quint16(QUrl(env().url).port()));
    // Set before the client and the catalogue exist, so that already the first attempt at the
    // stream is refused.
    relay.setLine(hortana::test::TcpRelay::Line::noRealtime);
    const auto cloud = relayedClient(relay, u"cat-no-realtime"_qs);
    Catalogue app(*cloud);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.localCount() > 0; }, 60000));
    EXPECT_EQ(app.localCount(), seedCount());

    // Realtime back: the stream is followed again and a change of the catalogue reaches the copy.
    relay.setLine(hortana::test::TcpRelay::Line::up);
    // Reads the local file directly, past the repository, so that looking at the value cannot
    // itself set off a refresh. A missing plant gives an empty text instead of an access to a row
    // that is not there.
    const auto localFamily = [&] {
        return awaitTask(app.database.run([](db::DbSession &session) {
            const auto rows = session.query(u"SELECT family FROM plants WHERE name_latin = 'Malus domestica'"_qs);
            return rows.empty() ? QString() : std::get<QString>(rows.front().at(0));
        }));
    };
    // Makes sure that the change below is one: if the copy already held the new family, the wait
    // would succeed at once.
    ASSERT_EQ(localFamily(), u"Rosaceae"_qs);
    sql(u"UPDATE plants SET family = 'Pomaceae' WHERE name_latin = 'Malus domestica'"_qs);
    // No refresh is called here, so the new family can arrive only through the stamp watching. The
    // wait has to cover the stream's next attempt to connect and the refresh that follows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return localFamily() == u"Pomaceae"_qs; }, 120000)) << localFamily().toStdString();
    // The other tests of the run read the catalogue as seeded.
    sql(u"UPDATE plants SET family = 'Rosaceae' WHERE name_latin = 'Malus domestica'"_qs);
}

// First measures a good transfer, then spoils the same answer in two ways and checks after each
// that the failure is reported and the stored rows can still be searched.
TEST_F(PlantCatalogueTest, TheCatalogueArrivesCompressedAndOneThatBreaksOffOrDoesNotInflateKeepsTheCopy)
{
    using Spoil = hortana::test::TcpRelay::Spoil;
    hortana::test::TcpRelay relay(quint16(QUrl(env().url).port()));
    const auto cloud = relayedClient(relay, u"cat-gzip"_qs);
    Catalogue app(*cloud);
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    // The reference for the checks after each spoiled refresh, compared with the cloud once so
    // that a wrong count is not carried along.
    const qint64 copied = app.localCount();
    ASSERT_EQ(copied, seedCount());

    // Asked for and inflated by the app: far fewer bytes than the plain answer.
    const qint64 plainBytes =
        sqlValue(u"SELECT octet_length(json_agg(x)::text) FROM get_plants_localized('de') x"_qs).toLongLong();
    // The relay's counter runs on, so it is the difference around one refresh that is compared.
    // For 3,000,000 plain bytes the refresh has to stay below 1,000,000.
    const qint64 before = relay.answerBytes();
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    EXPECT_LT(relay.answerBytes() - before, plainBytes / 3) << "of " << plainBytes << " plain bytes";
    EXPECT_EQ(app.localCount(), copied);

    // The two kinds fail at different places: garbled bytes arrive in full but cannot be inflated,
    // while the cut answer ends before its announced end.
    for (const Spoil spoil : {Spoil::garbled, Spoil::cutHalfway}) {
        const char *name = spoil == Spoil::garbled ? "garbled" : "cut halfway";
        relay.spoilAnswersTo("/rest/v1/rpc/get_plants_localized", spoil);
        // Created anew in each round, so the message looked for cannot stem from the round before.
        const hortana::test::CapturedLogs logs;
        EXPECT_FALSE(awaitTask(app.repository.updateLocalFromRemote()).has_value()) << name;
        // The transfer's own failure, not a reading of what arrived as the answer.
        EXPECT_TRUE(logs.anyContains(u"SocketException"_qs)) << name << ": " << logs.all().join(u'\n').toStdString();
        // A replacement that had emptied the table before the answer was complete would show up
        // here.
        EXPECT_EQ(app.localCount(), copied) << name;
        // Asks the local repository and not the combined one, so that the search cannot bring in a
        // fresh download and hide a lost row.
        const auto apples =
            awaitTask(app.local.getFiltered(SearchFilterPlants::init().copyWith({.plantname = u"kultur-apfel"_qs})));
        ASSERT_TRUE(apples.has_value()) << name;
        EXPECT_EQ(apples->size(), 1) << name;
    }
    // Ends the spoiling. The refresh after it shows that the failed runs left nothing behind that
    // blocks a later one.
    relay.spoilAnswersTo({}, Spoil::garbled);
    EXPECT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value()) << "whole answers read again";
}

TEST_F(PlantCatalogueTest, ACatalogueReadWhileItArrivesIsTheWholeAnswersAndOneCutOrDamagedInsideKeepsTheCopy)
{
    // Plants beside the seed whose texts do not compress away: an answer of several
    // hundred kilobytes of gzip, read while it arrives in stretches of rows.
    constexpr int added = 1500;
    // Far above the ids of the seed, so the copies collide with none of its plants.
    constexpr qint64 firstAdded = 910000;
    // Each of the 24 pieces of a text is a different checksum, so gzip finds little to repeat. The
    // separators between them hold a quote, a backslash, a comma and a bracket, the characters a
    // reader that splits rows on the fly could mistake for JSON structure inside a string. Every
    // third height is null and the others reach about 1.5e303, near the upper end of a double.
    addCopiesOfTheFirstPlant(firstAdded, added,
                             u"'name_latin', 'Textura ' || i, 'name_common', 'Langtext-Pflanze ü ' || i,"
                             u" 'height_extreme', CASE WHEN i % 3 = 0 THEN NULL ELSE 1e300 * i END, 'cultivation_text',"
                             u" (SELECT string_agg(md5(i || '-' || j), ' \"\\,[' ) FROM generate_series(1, 24) j)"_qs);

    // Both readers of the answer, the one at its end and the one while it arrives.
    const auto direct = client();
    (void)signedInUser(*direct, u"cat-arriving"_qs);
    // The same request object is sent twice and only readJsonWhileArriving differs, so a
    // difference between the results comes from the way of reading.
    hortana::infrastructure::CloudHttpRequest request = catalogueRequest(*direct);
    hortana::infrastructure::CloudHttpClient http;
    const auto whole = awaitTask(http.send(request));
    ASSERT_TRUE(whole.ok());
    // Without the flag the answer carries no parsed rows, and its body is parsed afterwards. This
    // makes sure that the reference really took the other path.
    ASSERT_FALSE(whole.json);
    const Json wholeRows = awaitTask(hortana::infrastructure::CloudResponse::jsonOffThread(whole));
    request.readJsonWhileArriving = true;
    const auto arrived = awaitTask(http.send(request));
    // Has to hold before the pointer is followed below. It also shows that the answer was not
    // quietly handled in the plain way.
    ASSERT_TRUE(arrived.json) << "read while it arrived";
    ASSERT_EQ(arrived.json->size(), size_t(seedCount()));
    // Equality of JSON values takes 1 and 1.0 as the same number. The comparison of the dumped
    // texts after it tells them apart, and the order of the keys with them.
    EXPECT_EQ(*arrived.json, wholeRows);
    EXPECT_EQ(arrived.json->dump(), wholeRows.dump()) << "key order and number forms";
    EXPECT_EQ(PlantRepositorySupabaseImpl::plantsFromRows(*arrived.json),
              PlantRepositorySupabaseImpl::plantsFromRows(wholeRows));

    using Spoil = hortana::test::TcpRelay::Spoil;
    hortana::test::TcpRelay relay(quint16(QUrl(env().url).port()));
    const auto cloud = relayedClient(relay, u"cat-arriving-app"_qs);
    Catalogue app(*cloud);
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    // Includes the 1500 added plants, so a copy that lost just those would be noticed below.
    const qint64 copied = app.localCount();
    ASSERT_EQ(copied, seedCount());
    const qint64 before = relay.answerBytes();
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    // Far past where the reading while it arrives begins, and inside the first compressed piece.
    const qint64 inside = 200000;
    // The answer has to be longer than 400,000 bytes as it travels. Otherwise spoiling it at byte
    // 200,000 would hit its end or miss it, and the cases below would not test its inside.
    ASSERT_GT(relay.answerBytes() - before, 2 * inside);

    const struct
    {
        const char *name;
        Spoil spoil;
        // A part of the message expected in the log, which tells the two causes apart: both end in
        // the same failed refresh.
        const char *says;
    } cases[] = {
        {"ending inside a compressed piece and a row", Spoil::endsEarly, "breaks off before its end"},
        {"damaged inside", Spoil::damagedInside, "damaged"},
    };
    for (const auto &c : cases) {
        // The 0 lets no answer pass unharmed first, and `inside` is the place in the answer where
        // the spoiling sets in.
        relay.spoilAnswersTo("/rest/v1/rpc/get_plants_localized", c.spoil, 0, inside);
        const hortana::test::CapturedLogs logs;
        EXPECT_FALSE(awaitTask(app.repository.updateLocalFromRemote()).has_value()) << c.name;
        // Both texts are required: the general one shows that the repository reported the failure,
        // the other that the reader found the right cause.
        EXPECT_TRUE(logs.anyContains(u"Fehler beim Laden lokalisierter Pflanzen"_qs)
                    && logs.anyContains(QString::fromLatin1(c.says)))
            << c.name << ": " << logs.all().join(u'\n').toStdString();
        EXPECT_EQ(app.localCount(), copied) << c.name;
        // 1499 is the number of the last added plant, as the copies count from 0. Finding it,
        // umlaut included, shows that the copy still reaches to its end.
        const auto textured =
            awaitTask(app.local.getFiltered(SearchFilterPlants::init().copyWith({.plantname = u"langtext-pflanze ü 1499"_qs})));
        ASSERT_TRUE(textured.has_value()) << c.name;
        EXPECT_EQ(textured->size(), 1) << c.name;
    }
    relay.spoilAnswersTo({}, Spoil::garbled);
    EXPECT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value()) << "whole answers read again";
    EXPECT_EQ(app.localCount(), copied);
}

// Compares the answer with one that is made whole in the backend, first byte for byte, then by the
// query plan, and last by its keys while the table's columns change.
TEST_F(PlantCatalogueTest, TheCatalogueGoesOutAsItsRowsAreMadeWithTheBytesItHadAndFollowsThePlantsColumns)
{
    // Over a megabyte (sent in chunks) and over several compressed pieces.
    constexpr qint64 firstAdded = 920000;
    // Each text is 32 characters repeated 40 times, 1280 in all, so the 1500 plants add about 1.9
    // million characters through this column alone.
    addCopiesOfTheFirstPlant(firstAdded, 1500,
                             u"'name_latin', 'Stroemung ' || i, 'cultivation_text', repeat(md5(i::text), 40)"_qs);
    // The catalogue as its procedure made it before, whole in one piece (a copy of
    // it that may write): the server holds that answer whole before its first byte.
    QFile former(qEnvironmentVariable("HORTANA_SOURCE_DIR") + u"/cloud/migrations/0301_plant_catalogue_answer.sql"_qs);
    // Needs HORTANA_SOURCE_DIR to point at the source tree. The failure prints the path that was
    // tried.
    ASSERT_TRUE(former.open(QIODevice::ReadOnly)) << former.fileName().toStdString();
    QString held = QString::fromUtf8(former.readAll());
    // Drops what precedes the function and gives it another name and volatility, so that both
    // versions exist side by side and can be asked with the same token.
    held = held.mid(held.indexOf(u"CREATE FUNCTION"_qs))
               .replace(u"public.get_plants_localized("_qs, u"public.catalogue_held_whole("_qs)
               .replace(u" STABLE "_qs, u" VOLATILE "_qs);
    // A replacement that finds nothing changes nothing and reports nothing. If the wording of the
    // migration changes, this stops the test before the SQL is run under the old name.
    ASSERT_TRUE(held.contains(u"catalogue_held_whole(lang_code text) RETURNS SETOF json\n  LANGUAGE plpgsql VOLATILE"_qs));
    sql(held);

    const auto cloud = client();
    (void)signedInUser(*cloud, u"cat-streamed"_qs);
    const QUrl url(env().url);
    const QByteArray anonKey = env().anonKey.toUtf8();
    // Fetched once for all raw requests, so that both answers of a pair are made for the same
    // user.
    const QByteArray token = awaitTask(cloud->auth().accessToken()).toUtf8();
    for (const QByteArray encoding : {"identity", "gzip"}) {
        SCOPED_TRACE(encoding.toStdString());
        const RawAnswer streamed = rawPost(url, "/rest/v1/rpc/get_plants_localized", anonKey, token, encoding);
        const RawAnswer whole = rawPost(url, "/rest/v1/rpc/catalogue_held_whole", anonKey, token, encoding);
        // In lower case because rawPost lowers the head. An answer that never came whole has an
        // empty head and fails here too.
        ASSERT_TRUE(streamed.head.startsWith("http/1.1 200")) << streamed.head.toStdString();
        ASSERT_TRUE(whole.head.startsWith("http/1.1 200")) << whole.head.toStdString();
        // The length of a streamed answer is not known when its head is sent, so it comes in
        // chunks. The one held whole can announce its length, which confirms that the two really
        // were made in different ways.
        EXPECT_TRUE(streamed.chunked);
        EXPECT_FALSE(whole.chunked);
        for (const QByteArray name : {"content-type", "content-encoding", "vary", "content-range"})
            EXPECT_EQ(headerValue(streamed.head, name), headerValue(whole.head, name)) << name.toStdString();
        // Two short or empty answers would also be equal, so a minimum size is asked for first. It
        // is much lower for gzip, as the repeated checksums compress well.
        EXPECT_GT(whole.body.size(), encoding == "gzip" ? 50'000 : 4'500'000);
        // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not megabytes of
        // text. For gzip the compressed bytes themselves have to agree, not just what they inflate
        // to.
        EXPECT_TRUE(streamed.body == whole.body) << streamed.body.size() << " bytes, held whole " << whole.body.size();
        if (encoding == "gzip") {
            const std::optional<QByteArray> text = hortana::test::inflatedGzipMember(streamed.body);
            ASSERT_TRUE(text);
            EXPECT_EQ(Json::parse(text->toStdString()).size(), size_t(seedCount()));
        }
    }
    sql(u"DROP FUNCTION public.catalogue_held_whole(text)"_qs);

    // The procedure is part of the query that reads it, so its rows leave as they are
    // made, instead of running apart and handing over all of them at its end.
    const QString plan = sqlValue(
        u"EXPLAIN (FORMAT JSON) SELECT _r.v::text FROM (SELECT t0 AS v FROM json_to_record('{\"lang_code\":\"de\"}'::json)"
        u" AS _a(\"lang_code\" text) CROSS JOIN LATERAL \"get_plants_localized\"(\"lang_code\" := _a.\"lang_code\") t0) _r"_qs);
    // PostgreSQL shows a function that it merged into the calling query by the tables it reads,
    // and one that it runs apart by the function's name. Hence the plan has to name the table and
    // must not name the function.
    EXPECT_TRUE(plan.contains(u"\"plants\""_qs)) << plan.toStdString();
    EXPECT_FALSE(plan.contains(u"get_plants_localized"_qs)) << plan.toStdString();

    // A column added, renamed or dropped later is answered as the table has it, before
    // the localized texts; "metadata" never is.
    const auto keysOfFirstRow = [&] {
        // One row is enough, since just the names and their order are wanted. It is asked for
        // uncompressed so that the body can be parsed as it is.
        const RawAnswer answer = rawPost(url, "/rest/v1/rpc/get_plants_localized?limit=1", anonKey, token, "identity");
        QStringList keys;
        // A refused request is returned as a single "key" holding the answer, so the comparison
        // that fails afterwards prints what the server said.
        if (!answer.head.startsWith("http/1.1 200"))
            return keys << QString::fromUtf8(answer.head + answer.body);
        // Json is nlohmann's ordered_json, which keeps the keys as they were sent. The default
        // type would sort them and the checks of the order would say nothing.
        const Json rows = Json::parse(answer.body.toStdString());
        for (const auto &item : rows.at(0).items())
            keys << QString::fromStdString(item.key());
        return keys;
    };
    const auto keyBefore = [](const QStringList &keys, const QString &key) {
        // Covers two cases with one test: -1 for a key that is not there and 0 for one with
        // nothing before it. Both give an empty name.
        const qsizetype at = keys.indexOf(key);
        return at > 0 ? keys.at(at - 1) : QString();
    };
    const QStringList seeded = keysOfFirstRow();
    ASSERT_TRUE(seeded.contains(u"localized_name_common"_qs)) << seeded.join(u' ').toStdString();
    EXPECT_FALSE(seeded.contains(u"metadata"_qs));
    // The table's last column as answered before any change. The localized texts follow directly
    // after it, so a new column has to push in between.
    const QString lastColumn = keyBefore(seeded, u"localized_name_common"_qs);
    const struct
    {
        const char *change;
        // Null for the step that drops the column: then the former last column is expected again.
        const char *column;   // the column last before the localized texts
    } changes[] = {
        {"ADD COLUMN stream_probe text DEFAULT 'probe'", "stream_probe"},
        {"RENAME COLUMN stream_probe TO stream_probe_renamed", "stream_probe_renamed"},
        {"DROP COLUMN stream_probe_renamed", nullptr},
    };
    // The steps build on each other and have to run in this order, since the rename needs the
    // added column and the drop needs its new name.
    for (const auto &c : changes) {
        SCOPED_TRACE(c.change);
        sql(u"ALTER TABLE public.plants "_qs + QString::fromLatin1(c.change));
        const QStringList keys = keysOfFirstRow();
        // One key more than at the start while the probe column exists, under either name, and the
        // same number again once it is dropped.
        EXPECT_EQ(keys.size(), seeded.size() + (c.column ? 1 : 0)) << keys.join(u' ').toStdString();
        EXPECT_EQ(keyBefore(keys, u"localized_name_common"_qs), c.column ? QString::fromLatin1(c.column) : lastColumn);
        EXPECT_FALSE(keys.contains(u"metadata"_qs));
    }
    // The full list with its order, not just the count, so the table is answered again exactly as
    // at the start.
    EXPECT_EQ(keysOfFirstRow(), seeded);
    // The id range holds the plants added here, so the seed stays as it was.
    sql(u"DELETE FROM public.plants WHERE id >= %1"_qs.arg(firstAdded));
}

// The backend gives up in the middle of an answer whose head with its good status is already sent.
// The error can therefore no longer be told by the status, but only by the missing end.
TEST_F(PlantCatalogueTest, ACatalogueThatFailsInTheBackendAfterItsFirstRowsBreaksOffAndKeepsTheCopy)
{
    // Past the first megabyte, the rows of the plants from `failing` on fail as they are read.
    constexpr qint64 firstAdded = 930000;
    // With 1200 plants from 930000 on this is 931000: 1000 of them are read well and come to about
    // 1.28 million characters of cultivation text before the failure.
    constexpr qint64 failing = firstAdded + 1000;
    addCopiesOfTheFirstPlant(firstAdded, 1200,
                             u"'name_latin', 'Abbruch ' || i, 'cultivation_text', repeat(md5(i::text), 40)"_qs);
    // Planned as a catalogue of that size is once its statistics are current: read in
    // the order of ids, row after row (not all of them first and sorted).
    sql(u"ANALYZE public.plants"_qs);
    const auto cloud = client();
    (void)signedInUser(*cloud, u"cat-fails-late"_qs);
    Catalogue app(*cloud);
    // Has to run before the policy is created, as it fills the copy whose survival is checked
    // later.
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    const qint64 copied = app.localCount();
    ASSERT_EQ(copied, seedCount());
    // Rows below 931000 pass by the first condition. At 931000 the divisor is 0, so the read
    // raises an error instead of leaving the row out. A restrictive policy is combined with the
    // others by AND and so gives the user no additional rows.
    sql(u"CREATE POLICY plants_fail_late ON public.plants AS RESTRICTIVE FOR SELECT TO authenticated"
        u" USING (id < %1 OR id / (id - %1) = 1)"_qs.arg(failing));

    // The answer has begun: what came must not be taken for the whole list.
    hortana::infrastructure::CloudHttpRequest request = catalogueRequest(*cloud);
    request.readJsonWhileArriving = true;
    hortana::infrastructure::CloudHttpClient http;
    bool brokeOff = false;
    // Any answer that returns normally is a failure, however many rows it has. Just the socket
    // error is caught, so another kind of exception ends the test as failed too.
    try {
        const auto answer = awaitTask(http.send(request));
        ADD_FAILURE() << "answered " << answer.status << " with " << (answer.json ? answer.json->size() : 0) << " rows";
    } catch (const hortana::infrastructure::CloudSocketError &) {
        brokeOff = true;
    }
    EXPECT_TRUE(brokeOff);

    // The refresh fails and the copy stays whole; once the rows read again, it refreshes.
    EXPECT_FALSE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    EXPECT_EQ(app.localCount(), copied);
    // Dropped before the next refresh, which proves that the earlier failure came from the policy
    // and has no lasting effect.
    sql(u"DROP POLICY plants_fail_late ON public.plants"_qs);
    EXPECT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    EXPECT_EQ(app.localCount(), copied);
    sql(u"DELETE FROM public.plants WHERE id >= %1"_qs.arg(firstAdded));
}

// Compares two ways to the same plants row by row. An error in joining the stretches would show as
// a missing, doubled or shifted row, one in the signing as a link in the wrong place.
TEST_F(PlantCatalogueTest, ACatalogueSignedAndStoredWhileItArrivesHasThePlantsOfTheWholeAnswerSignedAtOnce)
{
    // Several signing requests' worth of plants beside the seed: unicode names, null
    // columns, long texts, numbers at their limits, and pictures stored for some of them
    // only (the others get no link).
    constexpr qint64 firstAdded = 940000;
    // Derived from the size of a signing request, so that the test still spans several requests
    // when that size changes.
    const int added = 3 * int(PlantRepositorySupabaseImpl::signingRequestRows) + 321;
    // The remainders of `i` mix the special values over the rows. Heights are null, the largest
    // finite double, the smallest positive one, negative zero, or 9007199254740993, which is one
    // more than 2 to the 53rd and has no exact double. Frost values take both ends of a 32-bit
    // integer. The quotes, backslashes and characters outside ASCII test the splitting of the
    // text.
    addCopiesOfTheFirstPlant(
        firstAdded, added,
        u"'name_latin', 'Varietas ' || i, 'name_common', 'Vielfalt ü 植物 🌱 ' || i,"
        u" 'habitat', CASE WHEN i % 4 = 0 THEN NULL ELSE 'Habitāt \"' || i || '\"' END,"
        u" 'height_extreme', CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN 1.7976931348623157e308 WHEN 2 THEN 5e-324"
        u" WHEN 3 THEN -0.0 ELSE 9007199254740993 END,"
        u" 'frostresistance_min', CASE i % 3 WHEN 0 THEN 2147483647 WHEN 1 THEN -2147483648 ELSE 0 END,"
        u" 'cultivation_text', repeat(md5(i::text) || ' \"\\,[ ', 30),"
        u" 'image_card', CASE WHEN i % 3 = 0 THEN NULL ELSE 'card.jpg,card2.jpg' END, 'image_leaf', 'leaf.jpg'"_qs);
    // An object is named plant id, column, file, so 'card.jpg,card2.jpg' becomes two objects. A
    // null list yields none. Only plants with even ids get files; the others name pictures that do
    // not exist.
    sql(u"INSERT INTO storage.objects (bucket_id, name, owner) SELECT 'plant-images', p.id || '/' || c.col || '/' || f,"
        u" NULL FROM public.plants p, LATERAL (VALUES ('image_card', p.image_card), ('image_leaf', p.image_leaf)) c(col, files),"
        u" LATERAL unnest(string_to_array(c.files, ',')) f WHERE p.id >= %1 AND p.id % 2 = 0"_qs.arg(firstAdded));

    const auto cloud = client();
    (void)signedInUser(*cloud, u"cat-overlapped"_qs);
    // Used without a Catalogue around it, so no local copy and no stamp watcher takes part in the
    // comparison.
    PlantRepositorySupabaseImpl remote(*cloud, [] { return u"de"_qs; });
    // The whole answer read and signed at once, and the download that signs and hands on
    // stretches while the answer arrives. The links' tokens carry the time they were made,
    // as does the date of a plant without one (the time it was read).
    const auto form = [](const QList<Plant> &plants) {
        // The token ends at a comma, where the next link of the same field begins, or at the quote
        // closing the JSON text. Stopping at the comma keeps several links in one field apart, so
        // their number and order are still compared.
        static const QRegularExpression token(u"token=[^,\"]*"_qs);
        QStringList rows;
        for (const Plant &plant : plants) {
            Json row = hortana::infrastructure::PlantModel::fromDomain(plant).toMap();
            row.erase("date");
            rows.append(QString::fromStdString(row.dump()).replace(token, u"token="_qs));
        }
        return rows;
    };
    const QList<Plant> whole = PlantRepositorySupabaseImpl::plantsFromRows(awaitTask(remote.downloadRows(u"de"_qs)));
    const auto overlapped = awaitTask(remote.getAll(u"de"_qs));
    ASSERT_TRUE(overlapped.has_value());
    // Both lengths are asserted before the loop, which uses one index for both lists.
    ASSERT_EQ(whole.size(), seedCount());
    ASSERT_EQ(overlapped->size(), whole.size());
    const QStringList wholeRows = form(whole);
    const QStringList overlappedRows = form(*overlapped);
    // Looks for the first differing character so that the message can show its surroundings, since
    // a row with its long text would be hard to read in full. If `at` is below 80, mid() gets a
    // negative start and shortens the piece: at 30 it shows the first 150 characters.
    for (qsizetype i = 0; i < wholeRows.size(); ++i) {
        const QString &got = overlappedRows[i];
        const QString &wanted = wholeRows[i];
        qsizetype at = 0;
        while (at < got.size() && at < wanted.size() && got[at] == wanted[at])
            ++at;
        ASSERT_EQ(got, wanted) << "row " << i << " from " << at << ": " << got.mid(at - 80, 200).toStdString()
                               << "\n  instead of " << wanted.mid(at - 80, 200).toStdString();
    }
    // Counts plants whose leaf picture got a link. The leaf is used because all added plants name
    // one, while the card is null for every third.
    const qsizetype signedLinks = std::count_if(overlapped->cbegin(), overlapped->cend(), [](const Plant &plant) {
        return !plant.image_leaf_url().isEmpty();
    });
    // The first id is even, so the plants with an even `i` have files. Of 5 plants these are 0, 2
    // and 4, and (5 + 1) / 2 is 3.
    EXPECT_EQ(signedLinks, (added + 1) / 2) << "pictures stored for the added plants of even ids";
    // The objects carry their plant's id as the first part of their name, so they are found by it
    // and not through the plants table.
    sql(u"DELETE FROM storage.objects WHERE bucket_id = 'plant-images' AND split_part(name, '/', 1)::bigint >= %1"_qs
            .arg(firstAdded));
    sql(u"DELETE FROM public.plants WHERE id >= %1"_qs.arg(firstAdded));
}

// The order of events is forced by a database lock: the first stretches have to reach the consumer
// while the answer is provably unfinished, and the failure comes after that.
TEST_F(PlantCatalogueTest, ADownloadThatBreaksOffAfterItsFirstStretchesWentToTheStoringFailsItAndKeepsTheCopy)
{
    // The backend holds the answer at the plant `failing` until the test lets it go on,
    // then fails there: the stretches before it are handed on meanwhile.
    constexpr qint64 firstAdded = 950000;
    // Three signing requests' worth of added plants lie before the failing one, so there are whole
    // stretches to hand on while the backend waits.
    const qint64 failing = firstAdded + 3 * qint64(PlantRepositorySupabaseImpl::signingRequestRows);
    // The 200 plants beyond the three stretches begin with the failing one, so the failure lies
    // inside the answer and not after its last row.
    addCopiesOfTheFirstPlant(firstAdded, int(failing - firstAdded) + 200,
                             u"'name_latin', 'Haltepunkt ' || i, 'cultivation_text', repeat(md5(i::text), 40)"_qs);
    // Read in the order of ids, row after row, as a catalogue of that size is planned.
    sql(u"ANALYZE public.plants"_qs);
    const auto cloud = client();
    (void)signedInUser(*cloud, u"cat-held-then-fails"_qs);
    Catalogue app(*cloud);
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    const qint64 copied = app.localCount();
    ASSERT_EQ(copied, seedCount());

    constexpr auto holdKey = "136136";
    // Waits for as long as another session holds the lock exclusively, then gives it back at once,
    // so that nothing stays locked on the backend's connection. While the lock is free the
    // function returns without waiting.
    sql(u"CREATE FUNCTION public.catalogue_test_hold() RETURNS boolean LANGUAGE sql VOLATILE AS"
        u" $$ SELECT pg_advisory_lock_shared(%1); SELECT pg_advisory_unlock_shared(%1); SELECT true $$"_qs.arg(QLatin1String(holdKey)));
    sql(u"CREATE POLICY plants_hold_then_fail ON public.plants AS RESTRICTIVE FOR SELECT TO authenticated"
        u" USING (id < %1 OR (public.catalogue_test_hold() AND id / (id - %1) = 1))"_qs.arg(failing));
    // An advisory lock of this kind belongs to the session that took it and can be given back by
    // that session alone. Taking and releasing therefore both have to run over the same connection
    // of sql().
    const auto release = [&] { sql(u"SELECT pg_advisory_unlock(%1)"_qs.arg(QLatin1String(holdKey))); };

    // The storing side, as the refresh's transaction takes the stretches.
    struct Storing
    {
        // Atomic, as both fields are written on a pool thread while the test's thread reads them.
        std::atomic<int> taken = 0;
        std::atomic<bool> abandoned = false;
    } storing;
    // Taken before the download starts. Otherwise the backend could run straight on to the failing
    // row and nothing would show that stretches are handed on early.
    sql(u"SELECT pg_advisory_lock(%1)"_qs.arg(QLatin1String(holdKey)));
    // Owned jointly by the download that fills it and the thread that empties it, as neither is
    // sure to finish first.
    const auto stretches = std::make_shared<hortana::infrastructure::PlantStretches>();
    // Runs on another thread because next() waits for a stretch, while the download needs the
    // event loop of this one. A plain end leaves the loop, whereas a broken download ends it by
    // the exception. `abandoned` records which of the two it was, so a consumer cannot take a
    // partial list for a whole one.
    QFuture<void> taking = QtConcurrent::run([&storing, stretches] {
        try {
            while (stretches->next())
                ++storing.taken;
        } catch (const hortana::infrastructure::PlantStretches::Abandoned &) {
            storing.abandoned = true;
        }
    });
    // Started and not awaited yet: it goes on while the wait below runs the event loop.
    auto downloading = app.remote.downloadInStretches(u"de"_qs, stretches);
    // The result is kept and checked later. An assertion here could leave the test with the lock
    // still held and the backend still waiting.
    const bool handedOn = QTest::qWaitFor([&] { return storing.taken > 0; }, 120000);
    release();
    const auto downloaded = awaitTask(std::move(downloading));
    // The lambda refers to the local `storing`, so the thread must have ended before its values
    // are judged and the variable goes away.
    taking.waitForFinished();
    EXPECT_TRUE(handedOn) << "no stretch reached the storing while the answer was held";
    EXPECT_FALSE(downloaded.has_value());
    EXPECT_TRUE(storing.abandoned) << storing.taken << " stretches taken";

    // The refresh over the same answer fails and keeps the copy; once the rows read again, it refreshes.
    const hortana::test::CapturedLogs logs;
    // The lock is free by now, so the backend does not stop at the plant any more but fails there
    // at once by the division by zero.
    EXPECT_FALSE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    EXPECT_TRUE(logs.anyContains(u"Fehler beim Laden lokalisierter Pflanzen"_qs)) << logs.all().join(u'\n').toStdString();
    EXPECT_EQ(app.localCount(), copied);
    // The policy uses the function, so it has to be dropped first.
    sql(u"DROP POLICY plants_hold_then_fail ON public.plants; DROP FUNCTION public.catalogue_test_hold()"_qs);
    EXPECT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    EXPECT_EQ(app.localCount(), copied);
    sql(u"DELETE FROM public.plants WHERE id >= %1"_qs.arg(firstAdded));
}

// Two stamps within one second look the same to the local file. The app must not conclude from
// equal seconds that the copy is current.
TEST_F(PlantCatalogueTest, AChangeInTheSameSecondAsTheCopysStampStillReachesTheCopy)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"cat-same-second"_qs);
    // The local file keeps whole seconds: the copy's stamp and the change share one.
    sql(u"UPDATE tables_last_modified SET last_modified = '2026-03-01 10:00:00.100+00' WHERE table_name = 'plants'"_qs);
    Catalogue app(*cloud);
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    // Read past the repository, so that the polling below does not trigger the refresh it waits
    // for.
    const auto localFamily = [&] {
        return awaitTask(app.database.run([](db::DbSession &session) {
            const auto rows = session.query(u"SELECT family FROM plants WHERE name_latin = 'Malus domestica'"_qs);
            return rows.empty() ? QString() : std::get<QString>(rows.front().at(0));
        }));
    };
    ASSERT_EQ(localFamily(), u"Rosaceae"_qs);

    // One transaction, so the watcher sees the new family and the new stamp together. The stamp is
    // written after the plant and .900 is what remains, whatever the first update did to it. Cut
    // to seconds, .100 and .900 are both 10:00:00.
    sql(u"BEGIN; UPDATE plants SET family = 'Pomaceae' WHERE name_latin = 'Malus domestica';"
        "UPDATE tables_last_modified SET last_modified = '2026-03-01 10:00:00.900+00' WHERE table_name = 'plants';"
        "COMMIT"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return localFamily() == u"Pomaceae"_qs; }, 60000)) << localFamily().toStdString();
    // The rows are in before the refresh that wrote them has taken note of the copy's stamp:
    // the copy counts as current once that refresh is done.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !awaitTask(app.repository.remoteSourceIsNewer()).has_value(); }, 60000))
        << "the copy still counts as older than the cloud";
    // Puts the seed's value back for the tests that read the catalogue after this one.
    sql(u"UPDATE plants SET family = 'Rosaceae' WHERE name_latin = 'Malus domestica'"_qs);
}

// The language of the copy is the marker, the wanted one langCode. Where they differ, the search
// has to refresh before it answers if it can, and otherwise be content with the old language.
TEST_F(PlantCatalogueTest, StaleLanguageRefreshesFirstOnlineAndNotOffline)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"cat-lang"_qs);
    Catalogue app(*cloud);
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    // Searches by the Latin name, which is the same in both languages, so one filter finds the
    // plant before and after the switch.
    const auto german = SearchFilterPlants::init().copyWith({.plantname = u"malus domestica"_qs});

    app.langCode = u"en"_qs;
    app.online = false;
    auto offline = awaitTask(app.repository.getFiltered(german));
    ASSERT_TRUE(offline.has_value());
    // The German name is still given though English is wanted: offline, an answer in the former
    // language counts for more than none.
    EXPECT_EQ(offline->front().name_common(), u"Kultur-Apfel"_qs);
    // The marker has to keep naming what is stored. If it had moved to "en" here, the refresh
    // below would seem unnecessary.
    EXPECT_EQ(app.marker, u"de"_qs);

    app.online = true;
    auto online = awaitTask(app.repository.getFiltered(german));
    ASSERT_TRUE(online.has_value());
    // The very first answer after going online is already in English, so the refresh was awaited
    // and did not just run in the background.
    EXPECT_EQ(online->front().name_common(), u"Apple"_qs);
    EXPECT_EQ(app.marker, u"en"_qs);
}

// A coroutine can outlive the objects it works on. It must neither touch them after they are gone
// nor stay suspended for good, but end with a failure that the caller can handle.
TEST_F(PlantCatalogueTest, AReadStillRunningWhenTheCatalogueGoesEndsAsAFailure)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"cat-gone"_qs);
    struct Case
    {
        const char *what;
        // Chooses between the two paths of a search: reading stored plants, and finding none while
        // no download is possible.
        bool filled;
        bool online;
    };
    const Case cases[] = {
        {"a filled copy", true, false},
        {"an empty copy offline", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Held by pointer so that it can be destroyed in the middle of the test, while `cloud`
        // lives on.
        auto app = std::make_unique<Catalogue>(*cloud);
        if (c.filled) {
            ASSERT_TRUE(awaitTask(app->repository.updateLocalFromRemote()).has_value());
        }
        app->online = c.online;
        // The read waits for the local file when the app tears the catalogue down.
        QCoro::Task<hortana::domain::Result<QList<Plant>>> reading =
            app->repository.getFiltered(SearchFilterPlants::init());
        // The task was started above and not awaited, and is owned here and not by the catalogue,
        // so it is still open when everything under it is destroyed.
        app.reset();
        const auto answer = awaitTask(std::move(reading));
        // Has to be asserted before error() is read, which needs a result without a value.
        ASSERT_FALSE(answer.has_value());
        EXPECT_TRUE(hortana::domain::isFailure<hortana::domain::UnexpectedFailure>(answer.error()));
    }
}

// The same for a request to the cloud, which is open at the moment of destruction. The remote
// repository is called directly, so no step of the local file lies before the request.
TEST_F(PlantCatalogueTest, ADownloadStillRunningWhenTheCatalogueGoesEndsAsAFailure)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"cat-gone-download"_qs);
    auto app = std::make_unique<Catalogue>(*cloud);
    // The download waits for the cloud's answer when the app tears the catalogue down.
    QCoro::Task<hortana::domain::Result<QList<Plant>>> downloading = app->remote.getAll();
    // Destroys the remote repository together with the rest of the catalogue, while the service
    // underneath remains.
    app.reset();
    const auto answer = awaitTask(std::move(downloading));
    ASSERT_FALSE(answer.has_value());
    EXPECT_TRUE(hortana::domain::isFailure<hortana::domain::UnexpectedFailure>(answer.error()));
}

// Asks both by getAll and by a filter, as either could start a download on finding the copy empty.
TEST_F(PlantCatalogueTest, OfflineWithAnEmptyCopyFailsWithoutAnyRequest)
{
    // Any request would go to a port nothing listens on and log its failure.
    hortana::infrastructure::SupabaseCloudService nowhere(
        hortana::infrastructure::CloudConfig{QUrl(u"http://127.0.0.1:9"_qs), env().anonKey, 2000},
        std::make_unique<hortana::infrastructure::MemorySessionStore>());
    awaitTask(nowhere.initialize());
    Catalogue app(nowhere);
    // Set before the first search, so that both searches find the app offline.
    app.online = false;
    QStringList logged;
    // The sink writes into the local `logged`, so the former one is kept to be put back before
    // this function ends.
    const auto previous = hortana::domain::setLogSink(
        [&](const QString &, const QString &message, const QString &, const QString &) { logged.append(message); });
    const auto all = awaitTask(app.repository.getAll());
    const auto filtered = awaitTask(app.repository.getFiltered(SearchFilterPlants::init()));
    // Put back before the assertions: a failing ASSERT returns at once and would leave a sink that
    // refers to a list already destroyed.
    hortana::domain::setLogSink(previous);
    ASSERT_FALSE(all.has_value());
    EXPECT_TRUE(hortana::domain::isFailure<hortana::domain::UnexpectedFailure>(all.error()));
    ASSERT_FALSE(filtered.has_value());
    // The stamp stream may log that it cannot connect; the catalogue download must not have run.
    EXPECT_FALSE(logged.join(u'\n').contains(u"Pflanzen"_qs)) << logged.join(u'\n').toStdString();
}

// Counts the replacements inside the local database itself, where a second run cannot go
// unnoticed, and then makes the database refuse one row in the middle of another replacement.
TEST_F(PlantCatalogueTest, OverlappingRefreshesShareOneRunAndAFailedOneKeepsTheCopy)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"cat-overlap"_qs);
    Catalogue app(*cloud);
    // Each replacement writes the stamp once.
    awaitTask(app.database.run([](db::DbSession &session) {
        // A table and a trigger of the test's own in the local file. Each insert of a stamp adds
        // one row there, so the number of rows is the number of replacements.
        session.execute(u"CREATE TABLE stamp_writes (n INTEGER)"_qs);
        session.execute(u"CREATE TRIGGER count_stamp_writes AFTER INSERT ON tables_last_modified "
                        "BEGIN INSERT INTO stamp_writes VALUES (1); END"_qs);
    }));
    // Both are started before either is awaited, so the second call comes while the first is still
    // under way.
    auto first = app.repository.updateLocalFromRemote();
    auto second = app.repository.updateLocalFromRemote();
    EXPECT_TRUE(awaitTask(std::move(first)).has_value());
    EXPECT_TRUE(awaitTask(std::move(second)).has_value());
    // One write for two successful calls means that the second was given the result of the first.
    // Two separate runs would have written 2.
    const qint64 writes = awaitTask(app.database.run([](db::DbSession &session) {
        return std::get<qint64>(session.query(u"SELECT count(*) FROM stamp_writes"_qs).front().at(0));
    }));
    EXPECT_EQ(writes, 1);

    // The next replacement fails part-way: the previous copy and its stamp stay.
    const qint64 before = app.localCount();
    const auto stampBefore = awaitTask(app.local.getLastModifiedTimestamp());
    // The trigger refuses Zea mays by name, so rows that come before it are already written when
    // the error is raised. Keeping the old copy therefore takes a transaction around the whole
    // replacement.
    awaitTask(app.database.run([](db::DbSession &session) {
        session.execute(u"CREATE TRIGGER fail_insert BEFORE INSERT ON plants WHEN NEW.name_latin = 'Zea mays' "
                        "BEGIN SELECT RAISE(ABORT, 'forced'); END"_qs);
    }));
    // Writes the plant without changing its content, to give the cloud's catalogue a newer stamp
    // than the copy's. A stamp taken over in spite of the failure would then differ from the one
    // kept above.
    sql(u"UPDATE plants SET family = family WHERE name_latin = 'Zea mays'"_qs);
    EXPECT_FALSE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    EXPECT_EQ(app.localCount(), before);
    // The stamp must not move ahead of the rows: a copy with old rows under a new stamp would
    // count as current and not be refreshed.
    EXPECT_EQ(*awaitTask(app.local.getLastModifiedTimestamp()), *stampBefore);
}

// Signing, downloading and storing overlap, so a signing that fails late meets rows already
// written. The cases put the failure at different depths of that overlap.
TEST_F(PlantCatalogueTest, APictureSigningThatFailsForAnyPartOfTheCatalogueKeepsTheCopyItsStampAndItsLinks)
{
    // Plants with stored pictures beside the seed (which has none), so the download signs
    // them in several requests, each while the part before it is written.
    constexpr int pictured = 6 * int(PlantRepositorySupabaseImpl::signingRequestRows);
    // A range of its own above the seed's ids, by which the stored pictures below are also
    // selected.
    constexpr qint64 firstPictured = 900000;
    addCopiesOfTheFirstPlant(firstPictured, pictured,
                             u"'name_latin', 'Pictura ' || i, 'name_common', 'Bildpflanze ' || i,"
                             u" 'image_card', 'card.jpg,card2.jpg', 'image_leaf', 'leaf.jpg'"_qs);
    // Here all added plants get their files, three objects each: two cards and one leaf.
    sql(u"INSERT INTO storage.objects (bucket_id, name, owner) SELECT 'plant-images', p.id || '/' || c.col || '/' || f,"
        u" NULL FROM public.plants p, LATERAL (VALUES ('image_card', p.image_card), ('image_leaf', p.image_leaf)) c(col, files),"
        u" LATERAL unnest(string_to_array(c.files, ',')) f WHERE p.id >= %1"_qs.arg(firstPictured));

    using Spoil = hortana::test::TcpRelay::Spoil;
    hortana::test::TcpRelay relay(quint16(QUrl(env().url).port()));
    const auto cloud = relayedClient(relay, u"cat-signing"_qs);
    Catalogue app(*cloud);
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    const qint64 copied = app.localCount();
    ASSERT_EQ(copied, seedCount());
    const auto stamp = awaitTask(app.local.getLastModifiedTimestamp());
    // Joins the card and leaf links of a plant into one text. Plants without a card link are left
    // out, which leaves the added ones, and the order by id makes two lists comparable.
    const auto links = [&] {
        return awaitTask(app.database.run([](db::DbSession &session) {
            QStringList found;
            for (const auto &row : session.query(u"SELECT image_card_url || ' ' || image_leaf_url FROM plants"
                                                 " WHERE image_card_url <> '' ORDER BY id"_qs))
                found.append(std::get<QString>(row.at(0)));
            return found;
        }));
    };
    const QStringList signedLinks = links();
    ASSERT_EQ(signedLinks.size(), pictured);
    // Two links for the card and one for the leaf, each with a token of its own. Fewer would mean
    // that a file went unsigned.
    for (const QString &link : signedLinks)
        ASSERT_EQ(link.count(u"token="_qs), 3) << link.toStdString();

    struct Case
    {
        const char *name;
        // How many signing answers pass unharmed before the spoiling begins.
        int passFirst;
        Spoil spoil;
    };
    // With 0 no signing succeeds. With 2 the third answer is the first one cut off, and with 3 the
    // garbling begins at the fourth. As six requests' worth of pictures are signed, earlier parts
    // may already be on their way into the copy by then.
    for (const Case &c : {Case{"the first request cut off", 0, Spoil::cutHalfway},
                          Case{"a later request cut off", 2, Spoil::cutHalfway},
                          Case{"the last requests garbled", 3, Spoil::garbled}}) {
        // Names the signing address alone, so the catalogue itself still arrives whole and the
        // failure stems from the links.
        relay.spoilAnswersTo("/storage/v1/object/sign/", c.spoil, c.passFirst);
        const hortana::test::CapturedLogs logs;
        EXPECT_FALSE(awaitTask(app.repository.updateLocalFromRemote()).has_value()) << c.name;
        EXPECT_TRUE(logs.anyContains(u"Fehler beim Laden lokalisierter Pflanzen"_qs))
            << c.name << ": " << logs.all().join(u'\n').toStdString();
        EXPECT_EQ(app.localCount(), copied) << c.name;
        EXPECT_EQ(*awaitTask(app.local.getLastModifiedTimestamp()), *stamp) << c.name;
        // The texts have to be the very same, tokens included. Freshly signed links would carry
        // other tokens, so this also notices a partial overwrite that the row count would miss.
        EXPECT_EQ(links(), signedLinks) << c.name;
    }
    relay.spoilAnswersTo({}, Spoil::garbled);
    EXPECT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value()) << "whole answers read again";
    // Just the number is compared, as the new links carry new tokens.
    EXPECT_EQ(links().size(), pictured);
}

// Each case states a condition twice: as a filter that the local database evaluates, and as a
// predicate run here over all plants. The two have to select the same plants.
TEST_F(PlantCatalogueTest, FilterCasesMatchTheSeedCatalogue)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"cat-filter"_qs);
    Catalogue app(*cloud);
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    // Keeps the searches on the copy that `all` was read from, so both sides of a comparison see
    // the same plants.
    app.online = false;
    const auto all = awaitTask(app.local.getAll());
    ASSERT_TRUE(all.has_value());

    using F = SearchFilterPlants;
    using P = std::function<bool(const Plant &)>;
    const F base = F::init();
    struct Case
    {
        const char *name;
        // The filter under test and, in `keeps`, the same condition written out by hand. `keeps`
        // must not call on the filter's own code, or a mistake would be on both sides.
        F filter;
        P keeps;
        // Set for cases that may rightly match no plant. For the others an empty expectation is an
        // error, since such a case would pass without testing anything.
        bool mayBeEmpty = false;
    };
    hortana::domain::SpecialtyList evergreen;
    evergreen.evergreen = true;
    hortana::domain::SpecialtyList runners;
    runners.runners = true;
    hortana::domain::SpecialtyList nitrogen;
    nitrogen.nitrogenbinding = true;
    hortana::domain::SpecialtyList wind;
    wind.wind = true;
    hortana::domain::BiomeList wetland;
    wetland.wetland = true;
    hortana::domain::BlossomColorList yellow;
    yellow.yellow = true;
    // Two flags that both have to be met. In the appearance list below, one of its two flags is
    // enough.
    hortana::domain::GardenTypeList snackForest;
    snackForest.gardentype_snack = true;
    snackForest.gardentype_forestgarden = true;
    hortana::domain::AppearanceList treesAndStaples;
    treesAndStaples.tree = true;
    treesAndStaples.stapleCrop = true;
    // Lowers the plant's names but not the search text, which therefore has to be given in lower
    // case.
    const auto lower = [](const Plant &p, const QString &t) {
        return p.name_common().toLower().contains(t) || p.name_latin().toLower().contains(t);
    };
    // The ranges follow different rules. Height and age are widened by 1 at both ends, so 2..5
    // admits 1..6, while the ratings are widened at the top alone, so 3..5 admits up to 6. An
    // upper value such as 21 for the height or 501 for the age leaves the range open upwards.
    // Frost needs an overlap with the plant's range, whereas water and pH need the plant's range
    // to contain the one asked for.
    const Case cases[] = {
        {"default filter", base, [](const Plant &) { return true; }},
        {"name substring", base.copyWith({.plantname = u"malus"_qs}), [&](const Plant &p) { return lower(p, u"malus"_qs); }},
        // A typed "_" or "%" is the character itself, never a wildcard: "m_lus d" finds no
        // Malus domestica, "malus%d" no Malus with a "d" after it (no seed name holds either).
        {"underscore matches itself", base.copyWith({.plantname = u"m_lus d"_qs}),
         [&](const Plant &p) { return lower(p, u"m_lus d"_qs); }, true},
        {"percent matches itself", base.copyWith({.plantname = u"malus%d"_qs}),
         [&](const Plant &p) { return lower(p, u"malus%d"_qs); }, true},
        {"climate M or W", base.copyWith({.climateZoneRange = hortana::domain::ClimatezoneRange{2.0, 3.0}}),
         [](const Plant &p) { return p.climatezone().contains(u'M') || p.climatezone().contains(u'W'); }},
        {"frost overlap 5..7", base.copyWith({.frostResistanceRange = hortana::domain::RangeObject{5.0, 7.0}}),
         [](const Plant &p) { return p.frostresistance_min() <= 7 && p.frostresistance_max() >= 5; }},
        {"evergreen", base.copyWith({.specialtyList = evergreen}), [](const Plant &p) { return p.evergreen(); }},
        {"runners", base.copyWith({.specialtyList = runners}),
         [](const Plant &p) { return p.roottype().contains(u'A', Qt::CaseInsensitive); }},
        {"light or clay soil", base.copyWith({.soiltype = QStringList{u"L"_qs, u"T"_qs}}),
         [](const Plant &p) { return p.soiltype().contains(u'L') || p.soiltype().contains(u'T'); }},
        {"nitrogen binders", base.copyWith({.specialtyList = nitrogen}),
         [](const Plant &p) { return p.nitrogenbinder().contains(u'A') || p.nitrogenbinder().contains(u'L'); }},
        {"height 2..5 widened to 1..6", base.copyWith({.heightRange = hortana::domain::HeightRange{2.0, 5.0}}),
         [](const Plant &p) { return p.height().toDouble() >= 1.0 && p.height().toDouble() <= 6.0; }},
        {"height open above 3", base.copyWith({.heightRange = hortana::domain::HeightRange{3.0, 21.0}}),
         [](const Plant &p) { return p.height().toDouble() >= 2.0; }},
        {"age 10..20 widened to 9..21", base.copyWith({.ageRange = hortana::domain::AgeRange{10.0, 20.0}}),
         [](const Plant &p) { return p.age_max() >= 9 && p.age_max() <= 21; }},
        {"age open above 400", base.copyWith({.ageRange = hortana::domain::AgeRange{400.0, 501.0}}),
         [](const Plant &p) { return p.age_max() >= 399; }},
        {"edible rating 3 and more", base.copyWith({.edibleRatingRange = hortana::domain::UsageRatingRange{3.0, 9.0}}),
         [](const Plant &p) { return num(p.edibility_rating_zd()) >= 3; }},
        {"edible rating 3..5 widened to 6", base.copyWith({.edibleRatingRange = hortana::domain::UsageRatingRange{3.0, 5.0}}),
         [](const Plant &p) { return num(p.edibility_rating_zd()) >= 3 && num(p.edibility_rating_zd()) <= 6; }},
        {"overall rating open above 15", base.copyWith({.overallRatingRange = hortana::domain::OverallRatingRange{15.0, 33.0}}),
         [](const Plant &p) { return num(p.overall_rating_zd()) >= 15; }},
        {"nectar 2..3 widened to 4", base.copyWith({.nectarRatingRange = hortana::domain::RatingRangeNectarPollen{2.0, 3.0}}),
         [](const Plant &p) { return p.nectar() && *p.nectar() >= 2 && *p.nectar() <= 4; }},
        {"nectar open above 3", base.copyWith({.nectarRatingRange = hortana::domain::RatingRangeNectarPollen{3.0, 6.0}}),
         [](const Plant &p) { return p.nectar() && *p.nectar() >= 3; }},
        {"wetland", base.copyWith({.biomeList = wetland}), [](const Plant &p) { return p.wetland(); }},
        {"water 4..6 contained", base.copyWith({.waterRange = hortana::domain::RangeObject{4.0, 6.0}}),
         [](const Plant &p) { return p.moisttolerance_min() <= 4 && p.moisttolerance_max() >= 6; }},
        {"water 1.4..8.6 rounds to no condition", base.copyWith({.waterRange = hortana::domain::RangeObject{1.4, 8.6}}),
         [](const Plant &) { return true; }},
        {"pH 3..9.4 applies", base.copyWith({.pHRange = hortana::domain::RangeObject{3.0, 9.4}}),
         [](const Plant &p) { return p.phvalue_min().toDouble() <= 3.0 && p.phvalue_max().toDouble() >= 9.4; }, true},
        {"pH 5.5..7 contained", base.copyWith({.pHRange = hortana::domain::RangeObject{5.5, 7.0}}),
         [](const Plant &p) { return p.phvalue_min().toDouble() <= 5.5 && p.phvalue_max().toDouble() >= 7.0; }},
        {"stone and salt together", base.copyWith({.lime_stone_tolerant = QStringList{u"R"_qs, u"S"_qs}}),
         [](const Plant &p) { return has(p.lime_stone_tolerant(), u"R"_qs) && has(p.lime_stone_tolerant(), u"S"_qs); }},
        {"wind", base.copyWith({.specialtyList = wind}),
         [](const Plant &p) { return has(p.marinewind(), u"W"_qs) || has(p.marinewind(), u"M"_qs); }},
        {"yellow blossoms", base.copyWith({.blossomColorList = yellow}),
         [](const Plant &p) { return p.blossom_color() == u"gelb"_qs; }},
        {"fruit, juice and raw", base.copyWith({.ediblePartsSelected = QStringList{u"Fruit"_qs, u"Juice"_qs, u"Raw"_qs}}),
         [](const Plant &p) {
             // The three choices are looked up in three different fields and all have to hold. The
             // raw use is compared with the exact text "TRUE".
             return has(p.edible_parts(), u"Fruit"_qs) && has(p.edible_use(), u"Juice"_qs) && p.edible_raw() == u"TRUE"_qs;
         }},
        {"medicinal cough", base.copyWith({.medicinalUsesSelected = QStringList{u"cough"_qs}}),
         [](const Plant &p) { return has(p.medicine_use(), u"cough"_qs); }},
        {"blossom phase 1 as a whole element", base.copyWith({.blossom_months = QList<int>{1}}),
         [](const Plant &p) { return monthIn(p.blossom_months(), 1); }},
        {"fruit in phase 0 or 9", base.copyWith({.fruitTimeList = QList<int>{0, 9}}),
         [](const Plant &p) { return monthIn(p.harvestmonth_fruit(), 0) || monthIn(p.harvestmonth_fruit(), 9); }},
        {"snack and forest garden in order", base.copyWith({.gardentypeList = snackForest}),
         [](const Plant &p) {
             // An absent garden type becomes an empty text, in which neither code is found.
             const QString t = p.garden_type().value_or(QString());
             const qsizetype na = t.indexOf(u"Na"_qs);
             // The second search starts at the first hit, so the order counts: "Na,Fg" gives 0 and
             // 3 and matches, while in "Fg,Na" nothing follows the "Na" at 3 and the result -1
             // fails the comparison.
             return na >= 0 && t.indexOf(u"Fg"_qs, na) > na;
         }},
        {"trees or staple crops", base.copyWith({.appearanceList = treesAndStaples}),
         [](const Plant &p) { return p.growtype() == u"B"_qs || p.staple_crop() == u"true"_qs; }},
        {"fast growers in deep shade", base.copyWith({.growrate = QList<int>{5}, .shadowTolerance = QList<int>{3, 4}}),
         [](const Plant &p) { return p.growrate() == 5 && p.shadowtolerance() >= 3; }},
        {"deep roots", base.copyWith({.roottype = QStringList{u"T"_qs}}),
         [](const Plant &p) { return p.roottype().contains(u'T'); }},
        {"many conditions", base.copyWith({.climateZoneRange = hortana::domain::ClimatezoneRange{2.0, 2.0},
                                           .ediblePartsSelected = QStringList{u"Fruit"_qs},
                                           .frostResistanceRange = hortana::domain::RangeObject{6.0, 7.0},
                                           .heightRange = hortana::domain::HeightRange{1.0, 8.0},
                                           .waterRange = hortana::domain::RangeObject{5.0, 5.0}}),
         [](const Plant &p) {
             // The predicate of all five conditions at once. The height 1..8 is widened to 0..9 as
             // in the cases above, and zone 2..2 stands for "M" alone.
             return p.climatezone().contains(u'M') && p.frostresistance_min() <= 7 && p.frostresistance_max() >= 6
                    && p.height().toDouble() >= 0 && p.height().toDouble() <= 9 && p.moisttolerance_min() <= 5
                    && p.moisttolerance_max() >= 5 && has(p.edible_parts(), u"Fruit"_qs);
         }},
    };
    for (const Case &c : cases) {
        // Asked through the combined repository, so the path the app uses is tested and not just
        // the local query.
        const auto result = awaitTask(app.repository.getFiltered(c.filter));
        ASSERT_TRUE(result.has_value()) << c.name;
        QSet<QString> expected;
        for (const Plant &plant : *all) {
            if (c.keeps(plant))
                expected.insert(plant.name_latin());
        }
        const QSet<QString> got = latinNames(*result);
        // The first rows, read on their own for a view to show at once, are the whole
        // answer's first rows in its order.
        for (const int count : {1, 50, 51}) {
            // Takes a single row and the two sizes 50 and 51 next to each other. A filter with
            // fewer matches than asked for is covered by the min() in the comparison, since
            // first() must not be given more than there is.
            const auto first = awaitTask(app.repository.getFilteredFirst(c.filter, count));
            ASSERT_TRUE(first.has_value()) << c.name;
            EXPECT_EQ(plantIds(*first), plantIds(result->first(std::min<qsizetype>(count, result->size()))))
                << c.name << ", first " << count;
        }
        // The difference is taken in both directions and printed as names, so a failure says which
        // plants are wrong and on which side.
        EXPECT_EQ(QStringList((got - expected).values()).join(u", "_qs).toStdString(), "") << c.name << ": found too many";
        EXPECT_EQ(QStringList((expected - got).values()).join(u", "_qs).toStdString(), "") << c.name << ": missing";
        if (!c.mayBeEmpty) {
            EXPECT_FALSE(expected.isEmpty()) << c.name << ": the seed should hold such plants";
        }
    }
}
