// Plant identification through the real cloud client against a scripted
// server that forces each answer: which statuses and bodies succeed, which
// failure each other one becomes, the quota answers, the offline failures,
// the photo limits checked before anything is sent, and the request timeout.
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/scripted_http_server.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "infrastructure/repositories/plant_identification/plant_identification_repository_impl.h"

#include "domain/core/logger.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

using hortana::domain::ApiLimitExceeded;
using hortana::domain::IdentificationPhoto;
using hortana::domain::Json;
using hortana::domain::NetworkFailure;
using hortana::domain::PlantapiFailure;
using hortana::domain::UnableToIdentify;
using hortana::infrastructure::CloudConfig;
using hortana::infrastructure::MemorySessionStore;
using hortana::infrastructure::PlantIdentificationRepositoryImpl;
using hortana::infrastructure::SupabaseCloudService;
using hortana::infrastructure::SupabasePlantNETApi;
using hortana::test::awaitTask;
using hortana::test::ScriptedHttpServer;

namespace {

// Method and path of the request a scripted answer belongs to. The blank at the end is the one
// that follows the path in an HTTP request line.
const QByteArray Identify = "POST /functions/v1/plantnet-identifier-with-ai-enrich ";
const QByteArray Quota = "POST /rest/v1/rpc/get_plantnet_quota";

// Records log lines while it lives and gives the previous sink back when destroyed, also when an
// ASSERT leaves the test early.
class LogCapture
{
public:
    LogCapture()
    {
        // The sink holds a pointer to this object, so the object must stay where it was built for
        // as long as the sink is set.
        m_previous = hortana::domain::setLogSink(
            [this](const QString &level, const QString &message, const QString &, const QString &) {
                // Keeps the level and the message, as in "error: text", and drops the other two
                // arguments.
                lines.append(level + u": "_qs + message);
            });
    }
    ~LogCapture() { hortana::domain::setLogSink(m_previous); }
    QStringList lines;

private:
    hortana::domain::LogSink m_previous;
};

// The repository over a real cloud client of the scripted server.
struct Identification
{
    // The connection state is read through this object at each call and not copied, so a test can
    // go offline after construction. A short timeout can be passed for answers that come late.
    explicit Identification(ScriptedHttpServer &server, int timeoutMs = 30000)
        : cloud(CloudConfig{server.url(), u"anon-key"_qs, timeoutMs}, std::make_unique<MemorySessionStore>()),
          api(cloud, [] { return u"de"_qs; }), repository(api, [this] { return online; })
    {
        // Waits until the client is ready, so that the test body starts with a usable cloud
        // service.
        awaitTask(cloud.initialize());
    }

    // The order of these members matters: the api is built on the cloud client and the repository
    // on the api. They are created from top to bottom and destroyed in reverse, so none outlives
    // what it uses.
    SupabaseCloudService cloud;
    SupabasePlantNETApi api;
    // Stands in for the network check; false makes the repository believe that there is no
    // connection.
    bool online = true;
    PlantIdentificationRepositoryImpl repository;
};

// Each photo is filled with its own letter, starting at 'a', so swapped or repeated photos would
// be noticed. The first is a leaf and the others are flowers. Equal arguments give equal photos,
// which lets the payload test call it again for the expected body.
QList<IdentificationPhoto> photos(int count, qsizetype bytes = 16)
{
    QList<IdentificationPhoto> list;
    for (int i = 0; i < count; ++i)
        list.append(IdentificationPhoto{QByteArray(bytes, char('a' + i)), i == 0 ? u"leaf"_qs : u"flower"_qs});
    return list;
}

// "Kind: message" of a failure.
QString describe(const hortana::domain::FailurePtr &failure)
{
    // A failure that is no PlantapiFailure has no message to show, so just its kind and the colon
    // remain.
    const auto *withMessage = dynamic_cast<const PlantapiFailure *>(failure.get());
    return failure->className() + u": "_qs + (withMessage ? withMessage->message() : QString());
}

// An empty line ends the headers of an HTTP request; the 4 skips its two line breaks of two bytes
// each.
QByteArray bodyOf(const QByteArray &request)
{
    return request.mid(request.indexOf("\r\n\r\n") + 4);
}

} // namespace

TEST(PlantIdentificationRepositoryTest, AnswersMapToTheAnswerOrTheirFailure)
{
    struct Case
    {
        int status;
        QByteArray body;
        QByteArray contentType;
        QString expected; // the answer's JSON, or the failure
    };
    // Only 200 and 201 count as success, so 202 fails in spite of its usable body. The status is
    // judged before the body: an empty 204 reports its status, an empty 201 an empty response. 429
    // has a failure kind of its own. A JSON text value is decoded once more and must then hold an
    // object, so "[1]" as text fails with an unexpected error, while a plain list is an invalid
    // format.
    const QList<Case> cases{
        {200, R"({"topResults":[{"scientificName":"Malus domestica","score":0.8}]})", "application/json",
         uR"({"topResults":[{"scientificName":"Malus domestica","score":0.8}]})"_qs},
        {201, R"({"topResults":[]})", "application/json", uR"({"topResults":[]})"_qs},
        // An object sent as a JSON text value is decoded.
        {200, R"("{\"topResults\":[]}")", "application/json", uR"({"topResults":[]})"_qs},
        {204, "", "application/json", u"UnableToIdentify: Identification failed: 204"_qs},
        {202, R"({"topResults":[]})", "application/json", u"UnableToIdentify: Identification failed: 202"_qs},
        {429, R"({"error":"daily identification limit reached"})", "application/json",
         u"ApiLimitExceeded: API limit reached"_qs},
        {500, R"({"error":"The function failed"})", "application/json", u"UnableToIdentify: Identification failed: 500"_qs},
        {403, "", "application/json", u"UnableToIdentify: Identification failed: 403"_qs},
        {200, "null", "application/json", u"UnableToIdentify: Empty response"_qs},
        {201, "", "application/json", u"UnableToIdentify: Empty response"_qs},
        {200, "[1,2]", "application/json", u"UnableToIdentify: Invalid response format"_qs},
        {200, "7", "application/json", u"UnableToIdentify: Invalid response format"_qs},
        {200, "not json", "text/plain", u"UnableToIdentify: Unexpected error: "_qs},
        {200, R"("[1]")", "application/json", u"UnableToIdentify: Unexpected error: "_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((QByteArray::number(c.status) + " " + c.body).toStdString());
        // A new server for each case keeps the request count below to that case.
        ScriptedHttpServer server;
        server.answer(Identify, c.status, c.body, 0, c.contentType);
        Identification identification(server);
        const auto result = awaitTask(identification.repository.identifyPlant(photos(2), u"user-1"_qs));
        const QString got = result ? QString::fromStdString(result->body.dump()) : describe(result.error());
        // Compares the beginning, because unexpected errors go on with the text of the underlying
        // error.
        EXPECT_TRUE(got.startsWith(c.expected)) << got.toStdString();
        // Exactly one request also means that failed statuses such as 500 or 429 are not tried
        // again.
        EXPECT_EQ(server.requests().size(), 1);
    }
}

TEST(PlantIdentificationRepositoryTest, SendsThePhotosAsBase64WithOrganUserAndLanguage)
{
    ScriptedHttpServer server;
    server.answer(Identify, 200, R"({"topResults":[]})");
    Identification identification(server);
    ASSERT_TRUE(awaitTask(identification.repository.identifyPlant(photos(5), u"user-1"_qs)));

    // Asserted, since reading the first request needs one to be there.
    ASSERT_EQ(server.requests().size(), 1);
    const Json body = Json::parse(bodyOf(server.requests().front()).toStdString());
    Json expectedImages = Json::array();
    for (const IdentificationPhoto &photo : photos(5))
        expectedImages.push_back(Json{{"file", photo.jpeg.toBase64().toStdString()}, {"organ", photo.organ.toStdString()}});
    // The language comes from the callback given to the api, which answers "de" in these tests.
    const Json expected{{"user_id", "user-1"}, {"images", expectedImages}, {"language_code", "de"}};
    EXPECT_EQ(body.dump(), expected.dump()); // keys in this order
}

TEST(PlantIdentificationRepositoryTest, TooManyOrTooLargePhotosFailBeforeAnythingIsSent)
{
    struct Case
    {
        QList<IdentificationPhoto> photos;
        QString expected;
    };
    QList<IdentificationPhoto> oneTooLarge = photos(2);
    // One byte over the limit, and on the second photo, so checking the first photo alone would
    // not be enough.
    oneTooLarge[1].jpeg = QByteArray(PlantIdentificationRepositoryImpl::MaxPhotoBytes + 1, 'x');
    // 21 small photos are one more than allowed, so the count alone has to stop them.
    const QList<Case> cases{
        {photos(21), u"UnableToIdentify: Too many photos: at most 20 per identification"_qs},
        {oneTooLarge, u"UnableToIdentify: Photo too large: at most 10 MB per photo"_qs},
    };
    for (const Case &c : cases) {
        ScriptedHttpServer server;
        // The server would answer with success, so a failure here can come only from the check
        // made before sending.
        server.answer(Identify, 200, R"({"topResults":[]})");
        Identification identification(server);
        const auto result = awaitTask(identification.repository.identifyPlant(c.photos, u"user-1"_qs));
        ASSERT_FALSE(result);
        EXPECT_EQ(describe(result.error()), c.expected);
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

TEST(PlantIdentificationRepositoryTest, OfflineGivesItsTwoFailureKindsWithoutARequest)
{
    ScriptedHttpServer server;
    server.answer(Identify, 200, R"({"topResults":[]})");
    server.answer(Quota, 200, R"({"limit":5,"remaining":5})");
    Identification identification(server);
    // Switched off after construction, when the client has already been initialized.
    identification.online = false;

    const auto identified = awaitTask(identification.repository.identifyPlant(photos(1), u"user-1"_qs));
    ASSERT_FALSE(identified);
    // The same cause gives different kinds: identification reports that it was unable to identify,
    // while the quota reports a network failure.
    EXPECT_EQ(describe(identified.error()), u"UnableToIdentify: No internet connection"_qs);
    const auto quota = awaitTask(identification.repository.getQuota());
    ASSERT_FALSE(quota);
    EXPECT_EQ(describe(quota.error()), u"NetworkFailure: No internet connection"_qs);
    // The quota hands out the shared instance of this failure.
    EXPECT_EQ(quota.error(), NetworkFailure::instance());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(PlantIdentificationRepositoryTest, EveryIdentificationErrorIsLoggedFatalIncludingTheLimit)
{
    ScriptedHttpServer server;
    server.answer(Identify, 429, R"({"error":"limit"})");
    Identification identification(server);
    // Created after the client, so the log lines of its setup are not recorded.
    LogCapture log;
    const auto result = awaitTask(identification.repository.identifyPlant(photos(1), u"user-1"_qs));
    ASSERT_FALSE(result);
    EXPECT_TRUE(hortana::domain::isFailure<ApiLimitExceeded>(result.error()));
    // Looks for single lines instead of comparing the whole log, so further lines do not matter.
    // The status and the answer's body are logged as errors, followed by a fatal line for the
    // failure as a whole, even though a reached limit is an expected answer.
    EXPECT_TRUE(log.lines.contains(u"error: Edge Function failed: 429"_qs)) << log.lines.join(u'\n').toStdString();
    EXPECT_TRUE(log.lines.contains(uR"(error: Response body: {"error":"limit"})"_qs)) << log.lines.join(u'\n').toStdString();
    EXPECT_TRUE(log.lines.contains(u"fatal: Plant identification crash ❌ ApiLimitExceeded: API limit reached"_qs))
        << log.lines.join(u'\n').toStdString();
}

TEST(PlantIdentificationRepositoryTest, AnAnswerThatNeverComesEndsInTheClientTimeout)
{
    ScriptedHttpServer server;
    // The answer is held back for 5000 ms while the client waits 300 ms, so the timeout comes
    // first by a wide margin and the test stays quick.
    server.answer(Identify, 200, R"({"topResults":[]})", 5000);
    Identification identification(server, 300);
    const auto result = awaitTask(identification.repository.identifyPlant(photos(1), u"user-1"_qs));
    ASSERT_FALSE(result);
    // A timeout has no failure kind of its own and arrives as an unexpected error, with varying
    // text after the colon.
    EXPECT_TRUE(describe(result.error()).startsWith(u"UnableToIdentify: Unexpected error: "_qs))
        << describe(result.error()).toStdString();
}

TEST(PlantIdentificationRepositoryTest, QuotaAnswersAreReadOrRefused)
{
    struct Case
    {
        int status;
        QByteArray body;
        QString expected; // "limit remaining reset" or the failure
    };
    // Numbers may come as text, so "10" is 10, while an unreadable or missing one becomes 0. A
    // reset time that is no date leaves the field empty, shown as "-". A role of the wrong type is
    // not forgiven and refuses the whole answer. A list or a bare number is refused with the name
    // of its JSON kind.
    const QList<Case> cases{
        {200, R"({"limit":10,"remaining":3,"reset_at":"2026-12-16T00:00:00Z","used":7,"role":"free"})",
         u"10 3 2026-12-16T00:00:00Z"_qs},
        {200, R"({"limit":"10","remaining":"4","reset_at":"soon"})", u"10 4 -"_qs},
        {200, R"({"remaining":"many"})", u"0 0 -"_qs},
        // A procedure answering text that holds the object.
        {200, R"("{\"limit\":2,\"remaining\":1}")", u"2 1 -"_qs},
        {200, "[]", u"UnableToIdentify: Invalid quota response: array"_qs},
        {200, "5", u"UnableToIdentify: Invalid quota response: number"_qs},
        {200, R"({"limit":5,"remaining":5,"role":7})", u"UnableToIdentify: "_qs},
        {401, R"({"code":"42501","message":"not signed in"})", u"UnableToIdentify: "_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        ScriptedHttpServer server;
        server.answer(Quota, c.status, c.body);
        Identification identification(server);
        const auto result = awaitTask(identification.repository.getQuota());
        // Writes the three values as one text, with the reset time in UTC so that the local time
        // zone does not matter.
        const QString got = result ? u"%1 %2 %3"_qs.arg(result->limit())
                                         .arg(result->remaining())
                                         .arg(result->resetAt() ? result->resetAt()->toUTC().toString(Qt::ISODate)
                                                                : u"-"_qs)
                                   : describe(result.error());
        EXPECT_TRUE(got.startsWith(c.expected)) << got.toStdString();
        // For these cases the expected text is just the kind, which a failure with an empty
        // message would match as well. The length check demands that a reason follows.
        if (!result && c.expected == u"UnableToIdentify: "_qs) {
            EXPECT_GT(got.size(), c.expected.size()) << "the failure carries the error's text";
        }
    }
}
