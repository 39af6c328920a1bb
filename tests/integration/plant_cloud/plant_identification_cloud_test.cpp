// Plant identification and the plant resolver against the local cloud and its
// seed catalogue: candidates that are catalogue plants, the same answer for
// the same photos, the daily allowance counted down to the limit, a request
// in another user's name refused; names resolved by Latin or common name in
// the asked language (catalogue plants and the few the web look-up knows),
// each answer taking one payment, and unknown names giving no plant.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "domain/repositories/plant_ai_repository.h"
#include "infrastructure/cloud/cloud_function_error.h"
#include "infrastructure/datasources/plant_ai/plant_ai_fetcher.h"
#include "infrastructure/mappers/plant_ai/plant_ai_mapper.h"
#include "infrastructure/repositories/plant_identification/plant_identification_repository_impl.h"
#include "services/mossbits/mossbit_payment_helper.h"

#include <QTest>

using hortana::domain::ApiLimitExceeded;
using hortana::domain::IdentificationPhoto;
using hortana::domain::PlantAIRepository;
using hortana::domain::UnableToIdentify;
using hortana::infrastructure::PlantAIFetcher;
using hortana::infrastructure::PlantAIMapper;
using hortana::infrastructure::PlantIdentificationRepositoryImpl;
using hortana::infrastructure::SupabasePlantNETApi;
using hortana::services::MossbitPaymentHelper;
using hortana::test::awaitTask;

namespace {

// A missing topResults counts as an empty array, so an answer without the key and one with an
// empty list both give no names. Tests that must tell the two apart look at the answer itself.
QStringList scientificNames(const nlohmann::ordered_json &answer)
{
    QStringList names;
    for (const auto &candidate : answer.value("topResults", nlohmann::ordered_json::array()))
        names << QString::fromStdString(candidate.value("scientificName", std::string()));
    return names;
}

// A free coroutine taking its texts by value: they live in the coroutine's own frame and stay
// valid across the suspension. Were the repository's lambda itself the coroutine, its captures
// would have to outlive the task. The fetcher is only pointed to and must live until the answer is
// there.
QCoro::Task<std::optional<nlohmann::ordered_json>> resolveWith(PlantAIFetcher *fetcher, QString input, QString lang)
{
    std::optional<nlohmann::ordered_json> answer = co_await fetcher->fetchFromResolver(std::move(input), std::move(lang));
    co_return answer;
}

} // namespace

// Each test signs in a user under a name of its own, because the daily count and the mossbits are
// kept per user and the expected numbers start from a fresh account.
class PlantIdentificationCloudTest : public hortana::test::CloudClientTest
{
};

TEST_F(PlantIdentificationCloudTest, IdentifiesFromTheCatalogueUntilTheDailyLimit)
{
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"pid-i"_qs);
    SupabasePlantNETApi api(*ida, [] { return u"de"_qs; });
    PlantIdentificationRepositoryImpl repository(api, [] { return true; });

    const auto before = awaitTask(repository.getQuota());
    ASSERT_TRUE(before) << before.error()->className().toStdString();
    EXPECT_EQ(before->limit(), 5);
    EXPECT_EQ(before->remaining(), 5);
    ASSERT_TRUE(before->resetAt());
    EXPECT_GT(*before->resetAt(), QDateTime::currentDateTime());

    // The same two photos are sent again further down, where the names must come back equal and in
    // the same order.
    const QList<IdentificationPhoto> photos{{QByteArray("blossom photo"), u"flower"_qs},
                                            {QByteArray("leaf photo"), u"leaf"_qs}};
    const auto first = awaitTask(repository.identifyPlant(photos, user.id));
    ASSERT_TRUE(first) << hortana::domain::failureName(first.error()).toStdString();
    const QStringList names = scientificNames(first->body);
    // An ASSERT, since the score checks index three candidates, and reading past the end of a
    // const JSON array is undefined.
    ASSERT_EQ(names.size(), 3) << first->body.dump();
    for (const QString &name : names) {
        // A count of 1 says two things: the name is in the catalogue exactly once, and it has a
        // blossom colour. A null colour would not be counted either, as comparing null with '' is
        // not true.
        EXPECT_EQ(sqlValue(u"SELECT count(*) FROM plants WHERE name_latin = '%1' AND blossom_color <> ''"_qs.arg(name)),
                  u"1"_qs)
            << name.toStdString() << " is a flowering catalogue plant";
    }
    const auto &top = first->body["topResults"];
    // Two neighbouring comparisons are enough to show best first; equal scores are allowed.
    EXPECT_GE(top[0]["score"].get<double>(), top[1]["score"].get<double>());
    EXPECT_GE(top[1]["score"].get<double>(), top[2]["score"].get<double>());
    EXPECT_TRUE(top[0]["images"].is_array());

    // The repeated request is charged like the first: 5 less 2 leaves 3. Each of the two carried
    // two photos, so the allowance counts requests and not photos.
    const auto again = awaitTask(repository.identifyPlant(photos, user.id));
    ASSERT_TRUE(again);
    EXPECT_EQ(scientificNames(again->body), names);
    EXPECT_EQ(awaitTask(repository.getQuota())->remaining(), 3);

    // Three different single photos use up the rest, bringing the count to 2 + 3 = 5. The next
    // request is the sixth.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(awaitTask(repository.identifyPlant({{QByteArray::number(i), u"auto"_qs}}, user.id)));
    const auto refused = awaitTask(repository.identifyPlant(photos, user.id));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(hortana::domain::isFailure<ApiLimitExceeded>(refused.error()));
    EXPECT_EQ(awaitTask(repository.getQuota())->remaining(), 0);
    // Still 5 after six requests: the refused one was not counted.
    EXPECT_EQ(sqlValue(u"SELECT used FROM plantnet_usage WHERE user_id = '%1'"_qs.arg(user.id)), u"5"_qs);

    // Nobody writes their own count.
    EXPECT_THROW((void)awaitTask(ida->execute(
                     CloudQuery::from(u"plantnet_usage"_qs).update(Json{{"used", 0}}).eq(u"user_id"_qs, user.id))),
                 hortana::infrastructure::CloudServiceError);
    // Read again after the refused write, since the exception alone doesn't show that the count
    // stayed as it was.
    EXPECT_EQ(sqlValue(u"SELECT used FROM plantnet_usage WHERE user_id = '%1'"_qs.arg(user.id)), u"5"_qs);
}

TEST_F(PlantIdentificationCloudTest, ARequestInAnotherUsersNameIsRefused)
{
    const auto eve = client();
    (void)signedInUser(*eve, u"pid-e"_qs);
    SupabasePlantNETApi api(*eve, [] { return u"en"_qs; });
    PlantIdentificationRepositoryImpl repository(api, [] { return true; });
    // The user id is an argument apart from the session, so a signed-in client can send one that
    // isn't its own.
    const auto result =
        awaitTask(repository.identifyPlant({{QByteArray("photo"), u"flower"_qs}}, u"00000000-0000-0000-0000-000000000001"_qs));
    ASSERT_FALSE(result);
    const auto *failure = hortana::domain::failureAs<UnableToIdentify>(result.error());
    ASSERT_NE(failure, nullptr);
    // The 403 reaches the caller only as text inside the general failure, unlike the used-up
    // allowance, which has a failure type of its own.
    EXPECT_EQ(failure->message(), u"Identification failed: 403"_qs);
}

TEST_F(PlantIdentificationCloudTest, ResolvesLatinAndCommonNamesInTheAskedLanguage)
{
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"pres-i"_qs);
    // Nine payments of 20 come to 180, so no case can fail for want of mossbits.
    sql(u"UPDATE users SET mossbits = 1000 WHERE id = '%1'"_qs.arg(user.id));
    PlantAIFetcher fetcher(*ida);
    // The repository gets its two steps as functions: one fetches the JSON, the other turns it
    // into a plant. The first holds the fetcher by reference, so the fetcher is declared before
    // the repository and outlives it.
    PlantAIRepository repository([&fetcher](QString input, QString lang) { return resolveWith(&fetcher, input, lang); },
                                 [](const Json &plant) { return PlantAIMapper::mapToPlant(plant); });

    struct Case
    {
        QString input;
        QString lang;
        QString latin;  // empty: no plant
        QString common;
        // Rows with four values are thus catalogue plants. The rows without a plant carry true as
        // well, but the loop leaves them before reading it.
        bool inCatalogue = true;
    };
    // The Sorbus rows show that case and extra spaces in the input don't matter, and that the
    // answer's language follows lang and not the input: "Eberesche" asked in English gives
    // "Rowan". An empty common name beside a Latin one means the plant was found without a name in
    // that language.
    const QList<Case> cases{
        {u"Sorbus aucuparia"_qs, u"de"_qs, u"Sorbus aucuparia"_qs, u"Eberesche"_qs},
        {u"  sorbus   AUCUPARIA "_qs, u"en"_qs, u"Sorbus aucuparia"_qs, u"Rowan"_qs},
        {u"Eberesche"_qs, u"en"_qs, u"Sorbus aucuparia"_qs, u"Rowan"_qs},
        {u"Hazel"_qs, u"de"_qs, u"Corylus avellana"_qs, u"Gewöhnliche Hasel"_qs},
        // Plants the catalogue lacks, named in the asked language where the look-up has a name.
        {u"staphylea  pinnata"_qs, u"de"_qs, u"Staphylea pinnata"_qs, u"Gemeine Pimpernuss"_qs, false},
        {u"Sweet gale"_qs, u"en"_qs, u"Myrica gale"_qs, u"Sweet gale"_qs, false},
        {u"Hovenia dulcis"_qs, u"fr"_qs, u"Hovenia dulcis"_qs, QString(), false},
        {u"Plantus imaginarius"_qs, u"de"_qs, QString(), QString()},
        // The resolver refuses an empty input; the repository gives no plant.
        {u"   "_qs, u"de"_qs, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        // Paid anew in each round, because an answer uses up its payment.
        ASSERT_TRUE(awaitTask(MossbitPaymentHelper::pay(*ida, 20)));
        const std::optional<hortana::domain::Plant> plant = awaitTask(repository.fetchFromResolver(c.input, c.lang));
        // Refunding here keeps the sum at the end right: 1000 - 9 × 20 + 2 × 20 = 860. Without it
        // the balance would be 820.
        if (c.latin.isEmpty()) {
            EXPECT_FALSE(plant);
            // No answer leaves the payment unused, so it can be given back.
            awaitTask(MossbitPaymentHelper::refund(*ida, 20));
            continue;
        }
        // Ends the whole test and not just this case, as the plant is dereferenced right after.
        ASSERT_TRUE(plant);
        EXPECT_EQ(plant->name_latin(), c.latin);
        EXPECT_EQ(plant->name_common(), c.common);
        // The id is 0 even for a plant the catalogue has, so it says nothing about whether a row
        // exists; the check below goes by the Latin name.
        EXPECT_EQ(plant->plantId(), 0);
        EXPECT_EQ(plant->read_permission(), u"USER"_qs);
        // Catalogue plants must carry the family of their row. For the others the count of 0
        // guards the case itself: if the seed gained such a plant, the row would no longer test
        // the look-up.
        if (c.inCatalogue)
            EXPECT_EQ(plant->family(), sqlValue(u"SELECT family FROM plants WHERE name_latin = '%1'"_qs.arg(c.latin)));
        else
            EXPECT_EQ(sqlValue(u"SELECT count(*) FROM plants WHERE name_latin = '%1'"_qs.arg(c.latin)), u"0"_qs);
    }
    // Seven answers took seven payments; the two without a plant were given back.
    EXPECT_EQ(sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(user.id)), u"860"_qs);
    // The fetcher itself hands the null answer on as nothing, and raises a refusal.
    EXPECT_EQ(awaitTask(fetcher.fetchFromResolver(u"Plantus imaginarius"_qs, u"de"_qs)), std::nullopt);
    // By now every payment is used or given back, yet the unknown name above still got its null
    // answer and no refusal. The empty input does throw here, while the blank one in the table
    // came out of the repository as no plant.
    EXPECT_THROW((void)awaitTask(fetcher.fetchFromResolver(QString(), u"de"_qs)),
                 hortana::infrastructure::CloudFunctionError);
}

TEST_F(PlantIdentificationCloudTest, TheResolverAnswersOnlyAgainstAnUnusedPaymentWhichIsThenKept)
{
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"pres-pay"_qs);
    // Enough for the 10 and the 20 paid below, with 70 left over.
    sql(u"UPDATE users SET mossbits = 100 WHERE id = '%1'"_qs.arg(user.id));
    PlantAIFetcher fetcher(*ida);
    // The question is the same each time, so only the state of the payments can change the
    // outcome.
    const auto resolve = [&fetcher] {
        return awaitTask(fetcher.fetchFromResolver(u"Arbutus unedo"_qs, u"en"_qs));
    };
    // Unpaid: refused with 402, which the fetcher raises.
    EXPECT_THROW((void)resolve(), hortana::infrastructure::CloudFunctionError);
    // A payment of another amount does not count.
    ASSERT_TRUE(awaitTask(MossbitPaymentHelper::pay(*ida, 10)));
    // An unused payment exists now, but it is one of 10, and the resolver looks for one of 20.
    EXPECT_THROW((void)resolve(), hortana::infrastructure::CloudFunctionError);
    ASSERT_TRUE(awaitTask(MossbitPaymentHelper::pay(*ida, 20)));
    const auto answer = resolve();
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["plant"]["name_latin"], "Arbutus unedo");
    // The payment bought this answer: a second one needs a new payment, and the used one
    // is not given back.
    EXPECT_THROW((void)resolve(), hortana::infrastructure::CloudFunctionError);
    awaitTask(MossbitPaymentHelper::refund(*ida, 20));
    // 100 - 10 - 20 = 70. Had the refund given the used payment back, this would read 90.
    EXPECT_EQ(sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(user.id)), u"70"_qs);
    // Only the 20 is marked as used; the 10 never bought an answer.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM mossbit_payments WHERE user_id = '%1' AND used_at IS NOT NULL"_qs.arg(user.id)),
              u"1"_qs);
}

TEST_F(PlantIdentificationCloudTest, EveryPhotoUpToTwentyIsTakenInItsOrderWithItsOrgan)
{
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"pid-many"_qs);
    SupabasePlantNETApi api(*ida, [] { return u"en"_qs; });
    const QStringList organs{u"flower"_qs, u"leaf"_qs, u"fruit"_qs, u"bark"_qs, u"auto"_qs};
    const auto photos = [&](int count) {
        QList<IdentificationPhoto> list;
        // Steps through the organs by three, modulo five: flower, bark, leaf, auto, fruit, then
        // again from the start. Neighbouring photos thus differ in organ, and an answer that
        // grouped or sorted the organs would not match.
        for (int i = 0; i < count; ++i)
            list.append({QByteArray("photo ") + QByteArray::number(i), organs[(i * 3) % organs.size()]});
        return list;
    };
    for (const int count : {10, 20}) {
        SCOPED_TRACE(count);
        // Calls the api directly, because the test needs the raw answer with its list of organs.
        const nlohmann::ordered_json answer = awaitTask(api.identifyPlant(photos(count), user.id));
        QStringList got;
        for (const auto &organ : answer["organs"])
            got.append(QString::fromStdString(organ.get<std::string>()));
        // Building the photos a second time is fine: the same count gives the same list, so this
        // is the order that was sent.
        QStringList sent;
        for (const IdentificationPhoto &photo : photos(count))
            sent.append(photo.organ);
        EXPECT_EQ(got, sent);
        EXPECT_EQ(scientificNames(answer).size(), 3);
    }
    // One more is refused before it is counted.
    const QString usedBefore = sqlValue(u"SELECT used FROM plantnet_usage WHERE user_id = '%1'"_qs.arg(user.id));
    // The api reports the refusal by throwing, with the status in the error text. Without
    // ADD_FAILURE the test would pass silently if 21 photos were accepted.
    try {
        (void)awaitTask(api.identifyPlant(photos(21), user.id));
        ADD_FAILURE() << "21 photos were taken";
    } catch (const std::exception &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(u"400"_qs)) << error.what();
    }
    // Unchanged from the value that the two accepted requests left behind, so a request with too
    // many photos costs nothing of the allowance.
    EXPECT_EQ(sqlValue(u"SELECT used FROM plantnet_usage WHERE user_id = '%1'"_qs.arg(user.id)), usedBefore);
}

TEST_F(PlantIdentificationCloudTest, APhotoCanAskForAnAnswerWithoutResultsOrWithASpeciesTheCatalogueLacks)
{
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"pid-fixture"_qs);
    SupabasePlantNETApi api(*ida, [] { return u"en"_qs; });
    // Only the first photo carries the marker, and it decides the answer for the whole request.
    // The space after \xd8 also ends the hex escape; a hex digit in its place would be read as
    // part of it.
    const auto answerFor = [&](const char *marker) {
        // The marker anywhere in the photo's bytes, as a JPEG comment carries it.
        const QByteArray bytes = QByteArray("\xff\xd8 some picture ") + "hortana-fixture:" + marker + " more bytes";
        return awaitTask(api.identifyPlant({{bytes, u"leaf"_qs}, {QByteArray("second"), u"bark"_qs}}, user.id));
    };
    // Here the list is present but empty, and bestMatch is there as null.
    const nlohmann::ordered_json empty = answerFor("empty");
    EXPECT_EQ(empty["topResults"], nlohmann::ordered_json::array());
    EXPECT_TRUE(empty["bestMatch"].is_null());
    const nlohmann::ordered_json none = answerFor("none");
    // Asks for the key itself, because scientificNames gives an empty list for this answer and for
    // the one before alike. The organs still come back although there are no results.
    EXPECT_FALSE(none.contains("topResults")) << none.dump();
    EXPECT_EQ(none["organs"], (nlohmann::ordered_json{"leaf", "bark"}));
    const nlohmann::ordered_json never = answerFor("never");
    // An ASSERT, as the first name and its score are read next.
    ASSERT_EQ(scientificNames(never).size(), 1) << never.dump();
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM plants WHERE name_latin = '%1'"_qs.arg(scientificNames(never)[0])), u"0"_qs);
    EXPECT_GT(never["topResults"][0]["score"].get<double>(), 0.0);
}

// A species the identification names before the catalogue has it: the catalogue gets it a
// few seconds later, and its last-modified stamp moves with it.
class PlantIdentificationArrivingTest : public hortana::test::OwnCloudTest
{
};

// Runs on OwnCloudTest because it makes the catalogue grow by a species, which other tests would
// otherwise find in their lists.
TEST_F(PlantIdentificationArrivingTest, TheNamedSpeciesReachesTheCatalogueAfterTheAnswer)
{
    const auto ida = client();
    const hortana::test::TestUser user = signedInUser(*ida, u"pid-arrive"_qs);
    SupabasePlantNETApi api(*ida, [] { return u"en"_qs; });
    // Has to be read before the request, as the stamp may move at any time once the species is on
    // its way.
    const QString stampBefore = sqlValue(u"SELECT last_modified FROM tables_last_modified WHERE table_name = 'plants'"_qs);
    const nlohmann::ordered_json answer =
        awaitTask(api.identifyPlant({{QByteArray("hortana-fixture:arriving"), u"flower"_qs}}, user.id));
    ASSERT_EQ(scientificNames(answer).size(), 1) << answer.dump();
    const QString species = scientificNames(answer)[0];
    // Kept as text so that the check right after the answer and the wait below ask exactly the
    // same question.
    const QString count = u"SELECT count(*) FROM plants WHERE name_latin = '%1'"_qs.arg(species);
    EXPECT_EQ(sqlValue(count), u"0"_qs) << "not yet when the answer comes";
    // Asks again and again while the event loop keeps running, and goes on as soon as the row is
    // there; the 60 seconds are only the upper bound.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sqlValue(count) == u"1"; }, 60000));
    // Compared only after the species has arrived, since before that an unchanged stamp would be
    // correct.
    EXPECT_NE(sqlValue(u"SELECT last_modified FROM tables_last_modified WHERE table_name = 'plants'"_qs), stampBefore);
}
