// The AI and voice clients against the local cloud's stand-in functions: the
// search maps words to filter keys, the voice functions answer from a text
// track only and otherwise fail clearly, the pruning advisor answers from its
// rules by language, age and season, draws cuts from the photo and is paid.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/cloud/cloud_function_error.h"
#include "services/ai/ai_edge_clients.h"
#include "services/mossbits/mossbit_payment_helper.h"

#include <QFile>

#include <cmath>

using namespace hortana::services;
using hortana::services::MossbitPaymentHelper;
using hortana::test::awaitTask;

namespace {

// Builds the bytes that the voice functions accept as a recording with known words: a marker line,
// then the text in UTF-8. So spoken("apple") is the marker, a line break and "apple".
QByteArray spoken(const QString &text)
{
    return QByteArrayLiteral("HORTANA-TEXT-TRACK\n") + text.toUtf8();
}

} // namespace

// Adds nothing to the shared cloud fixture and only groups the search and voice tests; the paid
// pruning advisor has a fixture with helpers of its own below.
class AiFunctionsCloudTest : public hortana::test::CloudClientTest
{
};

// Sends one wish that touches several filters at once and checks each key: "shrubs" becomes the
// growth form "bush", and the asked zone 7 becomes the band from 6 to 8.
TEST_F(AiFunctionsCloudTest, TheSearchMapsWordsToFilterKeys)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"ai"_qs);
    AiPlantSearchService search(*cloud);
    const AiSearchResult result =
        awaitTask(search.search(u"Evergreen edible shrubs for bees"_qs, u"en"_qs, 7, u"m"_qs));
    EXPECT_EQ(result.filters["appearance"], AiJson::array({"bush"}));
    EXPECT_EQ(result.filters["specialty"], AiJson::array({"evergreen"}));
    EXPECT_EQ(result.filters["edibleRating"], AiJson::array({3.0, 9.0}));
    EXPECT_EQ(result.filters["nectarRating"], AiJson::array({3.0, 5.0}));
    EXPECT_EQ(result.filters["climateZoneRange"], AiJson::array({2, 2}));
    EXPECT_EQ(result.filters["frostResistanceRange"], AiJson::array({6, 8})) << "a band around the asked zone";
    EXPECT_TRUE(result.interpretation.startsWith(u"Looking for:"_qs)) << result.interpretation.toStdString();
    // Every recommendation is a catalogue plant of the asked growth form.
    for (const AiPlantRecommendation &plant : result.recommendations) {
        EXPECT_FALSE(plant.latin.isEmpty());
        EXPECT_EQ(plant.growthForm, u"bush"_qs);
    }
    // The language changes the wording around the result, not the filter key: "Bäume" is still
    // reported as "tree".
    const QString german = awaitTask(search.search(u"Bäume"_qs, u"de"_qs)).interpretation;
    EXPECT_EQ(german, u"Gesucht: tree"_qs);

    // The spaces around the spoken words are trimmed.
    EXPECT_EQ(awaitTask(search.transcribe(spoken(u" tall trees "_qs), u"en"_qs)), u"tall trees"_qs);
}

// Certain words steer the function: "#500" makes it fail, which must reach the caller as an
// exception, and asking for something rare in English or German adds one fixed plant.
TEST_F(AiFunctionsCloudTest, TheSearchStandsInForAFailureAndARarePlant)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"airare"_qs);
    AiPlantSearchService search(*cloud);
    EXPECT_THROW((void)awaitTask(search.search(u"trees #500"_qs, u"en"_qs)), std::exception);
    // The same kind of search as above but without a zone, so the key must be absent, not merely
    // empty.
    EXPECT_FALSE(awaitTask(search.search(u"trees"_qs, u"en"_qs)).filters.contains("frostResistanceRange"))
        << "no zone asked, no band";
    for (const QString &wish : {u"rare trees"_qs, u"Seltene Bäume, selten"_qs}) {
        const AiSearchResult result = awaitTask(search.search(wish, u"en"_qs));
        ASSERT_FALSE(result.recommendations.isEmpty()) << wish.toStdString();
        // The rare plant comes after the others, so the last entry is the one to check.
        const AiPlantRecommendation &rare = result.recommendations.last();
        EXPECT_EQ(rare.latin, u"Franklinia alatamaha"_qs);
        EXPECT_EQ(rare.climate, (QStringList{u"M"_qs, u"W"_qs}));
        EXPECT_EQ(rare.growthForm, u"tree"_qs);
    }
    for (const AiPlantRecommendation &plant : awaitTask(search.search(u"trees"_qs, u"en"_qs)).recommendations)
        EXPECT_NE(plant.latin, u"Franklinia alatamaha"_qs);
}

// Covers plants, notes and real audio, and the refusal of a user who has signed out.
TEST_F(AiFunctionsCloudTest, VoiceAnswersOnlyFromATextTrack)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"voice"_qs);
    VoicePlantService plants(*cloud);
    const VoicePlantResult result = awaitTask(plants.convert(spoken(u"3 apple trees, hazelnut and 2 currants"_qs),
                                                             u"en"_qs, AiJson::object()));
    EXPECT_EQ(result.transcript, u"3 apple trees, hazelnut and 2 currants"_qs);
    // A number becomes a count with "x", a plant without one stands alone, and both the comma and
    // "and" separate plants.
    EXPECT_EQ(result.structured, u"3x apple trees, hazelnut, 2x currants"_qs);
    EXPECT_FALSE(result.isEmpty());

    NoteVoiceService notes(*cloud);
    // The sentence after "To do:" becomes an open Markdown task, set off from the note by a blank
    // line.
    EXPECT_EQ(awaitTask(notes.convert(spoken(u"The pears look fine. To do: water the beds"_qs), u"en"_qs)).markdown,
              u"The pears look fine.\n\n- [ ] water the beds"_qs);

    // Real audio: no model here, a clear refusal rather than an invented text.
    try {
        (void)awaitTask(notes.convert(QByteArrayLiteral("\x00\x00\x00\x18" "ftypM4A "), u"en"_qs));
        // Reached only if the call returned normally; without it a function that answered would
        // pass unnoticed.
        ADD_FAILURE() << "audio without a text track was transcribed";
    } catch (const hortana::infrastructure::CloudFunctionError &error) {
        // The status and the error text both survive in the exception, so a caller can tell this
        // refusal from other failures.
        EXPECT_EQ(error.status(), 422);
        EXPECT_EQ(error.details()["error"], "transcription unavailable");
    }

    // Signed out, the paid functions refuse.
    awaitTask(cloud->auth().signOut());
    // The recording is a valid text track, so the missing session is the only reason left to
    // refuse.
    EXPECT_THROW((void)awaitTask(plants.convert(spoken(u"apple"_qs), u"en"_qs, AiJson::object())),
                 hortana::infrastructure::CloudFunctionError);
}

// Runs a table of spoken sentences through the plant function and compares the transcript as well
// as the structured line. The labels given by the caller are the words written into the brackets.
TEST_F(AiFunctionsCloudTest, VoicePlantsAreWrittenInThePlantGrammarWithTheGivenLabels)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"voicegrammar"_qs);
    VoicePlantService plants(*cloud);
    // The keys are fixed, the values are what is written: with these labels "Alter 5" becomes
    // "(Alter: 5)". With an empty object the English words are used, as in "(Age: 4)".
    const AiJson german = {{"age", "Alter"}, {"width", "Breite"}, {"variety", "Sorte"}, {"hedge", "Hecke"}};
    struct Case
    {
        const char *what;
        // Has the same name as the helper function, but outside the struct spoken(...) still means
        // the helper, as in spoken(c.spoken) below.
        QString spoken;
        AiJson labels;
        QString transcript;
        QString structured;
    };
    // The expected lines spell out the grammar: the age stands before the variety even when it was
    // spoken after it, an unsure plant ends in "?", and spoken marks such as ":" or "(" are
    // dropped. The "#blank" in the last row is cut from the transcript and leaves no plants.
    const QList<Case> cases{
        {"an age in German", u"3 Apfel Alter 5"_qs, german, u"3 Apfel Alter 5"_qs, u"3x Apfel (Alter: 5)"_qs},
        {"an age in English with the labels left out", u"2 pear age 4"_qs, AiJson::object(), u"2 pear age 4"_qs,
         u"2x pear (Age: 4)"_qs},
        {"a variety of two words and an age, in either order", u"Apfel Sorte Cox Orange Alter 3 und Birne"_qs, german,
         u"Apfel Sorte Cox Orange Alter 3 und Birne"_qs, u"Apfel (Alter: 3, Sorte: Cox Orange), Birne"_qs},
        {"unsure plants are not planted yet", u"vielleicht 2 Haselnuss, maybe walnut"_qs, german,
         u"vielleicht 2 Haselnuss, maybe walnut"_qs, u"2x Haselnuss?, walnut?"_qs},
        {"marks spoken into the text do not break the grammar", u"Apfel: (plus) - 3"_qs, german,
         u"Apfel: (plus) - 3"_qs, u"Apfel plus 3"_qs},
        {"speech without plants keeps its transcript", u"Ähm, ich weiß nicht #blank"_qs, german,
         u"Ähm, ich weiß nicht"_qs, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row is sent as German, so the row with "age" also shows that the English word is
        // understood there.
        const VoicePlantResult result = awaitTask(plants.convert(spoken(c.spoken), u"de"_qs, c.labels));
        EXPECT_EQ(result.transcript, c.transcript);
        EXPECT_EQ(result.structured, c.structured);
    }
    try {
        (void)awaitTask(plants.convert(spoken(u"3 Apfel #500"_qs), u"de"_qs, german));
        ADD_FAILURE() << "the failing service answered";
    } catch (const hortana::infrastructure::CloudFunctionError &error) {
        // The status of the failing function is passed on unchanged.
        EXPECT_EQ(error.status(), 500);
    }
}

// The pruning advisor answers only against a payment of its price: each answer
// uses one, which then cannot be refunded as well.
class PruningAdvisorCloudTest : public hortana::test::CloudClientTest
{
protected:
    using Response = hortana::infrastructure::FunctionResponse;

    // Puts a JPEG start in front of the given text, which is enough to be accepted as a photo,
    // while plain text is refused with 422. Different texts make different photos, which the test
    // of the cuts relies on.
    static QByteArray jpeg(const char *content) { return QByteArray("\xFF\xD8\xFF\xE0") + content; }
    // A complete valid request, so a test changes only the field it is about. wantImage also
    // decides the price: 200 without a picture answer, 800 with one.
    static PruningAdviceRequest request(const QByteArray &photo, bool wantImage)
    {
        return {u"Malus domestica"_qs, u"Apple"_qs, 4, u"Winter"_qs, 7, u"Where?"_qs, photo, u"en"_qs, wantImage};
    }
    // Calls the function directly with the body the advisor service would send, and turns a thrown
    // error back into a response. Success and refusal can then both be checked by their status.
    static Response invoke(hortana::infrastructure::SupabaseCloudService &cloud, const PruningAdviceRequest &r)
    {
        try {
            return awaitTask(cloud.invokeFunction(u"pruning-advisor"_qs, PruningAdvisorService::body(r)));
        } catch (const hortana::infrastructure::CloudFunctionError &e) {
            return {e.status(), e.details()};
        }
    }
    // Writes the balance straight into the table, so it leaves no payment behind that an answer
    // could use.
    static void setBalance(const QString &userId, int value)
    {
        sql(u"UPDATE users SET mossbits = %1 WHERE id = '%2'"_qs.arg(value).arg(userId));
    }
    // Returns the balance as text, which is why the tests compare it with strings such as "200".
    static QString balanceOf(const QString &userId)
    {
        return sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(userId));
    }
};

// Pays once, sends requests that must all be refused, and then asks for the money back. The refund
// works only if none of the refusals used the payment.
TEST_F(PruningAdvisorCloudTest, RefusalsComeBeforeAnyPaymentIsUsed)
{
    const auto anonymous = client();
    // The photo is fine here, so the 401 can only come from the missing sign-in.
    EXPECT_EQ(invoke(*anonymous, request(jpeg("a"), false)).status, 401);

    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"prunerefuse"_qs);
    // The balance equals the price, so it is 0 after paying. Only a working refund brings it back
    // to 200.
    setBalance(user.id, 200);
    ASSERT_TRUE(awaitTask(MossbitPaymentHelper::pay(*cloud, 200)));

    struct Case
    {
        const char *what;
        QByteArray photo;
        QString question;
        int status;
        // Null where the row checks the status alone.
        const char *error;
    };
    // The third photo is the short JPEG start plus 25 * 1024 * 1024 bytes, so 26214400 bytes and a
    // few more: just above the limit instead of on it.
    const QList<Case> cases{
        {"no picture", QByteArray("plain text, no picture"), u"Where?"_qs, 422, "invalid_photo"},
        {"no photo", QByteArray(), u"Where?"_qs, 422, "invalid_photo"},
        {"above 25 MB", jpeg("") + QByteArray(25 * 1024 * 1024, 'x'), u"Where?"_qs, 413, nullptr},
        {"the service fails", jpeg("a"), u"Where? #500"_qs, 500, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PruningAdviceRequest r = request(c.photo, false);
        r.question = c.question;
        const Response response = invoke(*cloud, r);
        EXPECT_EQ(response.status, c.status);
        if (c.error) {
            EXPECT_EQ(response.data.value("error", std::string()), c.error);
        }
    }
    // None of them used the payment: it still comes back.
    awaitTask(MossbitPaymentHelper::refund(*cloud, 200));
    EXPECT_EQ(balanceOf(user.id), u"200"_qs);
}

// Follows the balance through two purchases: 2000 less 200 leaves 1800, and less 800 leaves 1000.
// Each refund is asked for after the answer and must change nothing.
TEST_F(PruningAdvisorCloudTest, AnAnswerUsesOnePaymentOfItsPrice)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"prunepay"_qs);
    setBalance(user.id, 2000);
    // Having enough money is not enough: without a payment made beforehand the answer is 402.
    const Response unpaid = invoke(*cloud, request(jpeg("a"), false));
    EXPECT_EQ(unpaid.status, 402);
    EXPECT_EQ(unpaid.data.value("error", std::string()), "payment_required");

    // A text payment does not buy a picture answer.
    ASSERT_TRUE(awaitTask(MossbitPaymentHelper::pay(*cloud, 200)));
    // This refusal leaves the text payment unused, which the next call needs in order to succeed.
    EXPECT_EQ(invoke(*cloud, request(jpeg("a"), true)).status, 402);
    EXPECT_EQ(invoke(*cloud, request(jpeg("a"), false)).status, 200);
    EXPECT_EQ(invoke(*cloud, request(jpeg("a"), false)).status, 402) << "one payment, one answer";
    awaitTask(MossbitPaymentHelper::refund(*cloud, 200));
    EXPECT_EQ(balanceOf(user.id), u"1800"_qs) << "a bought answer is not refunded";

    ASSERT_TRUE(awaitTask(MossbitPaymentHelper::pay(*cloud, 800)));
    PruningAdvisorService advisor(*cloud);
    EXPECT_EQ(awaitTask(advisor.getAdvice(request(jpeg("a"), true))).cuts.size(), 3);
    awaitTask(MossbitPaymentHelper::refund(*cloud, 800));
    EXPECT_EQ(balanceOf(user.id), u"1000"_qs);
    // Counts the payments marked as used: one of 200 and one of 800. The refused requests added
    // none.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM mossbit_payments WHERE user_id = '%1' AND used_at IS NOT NULL"_qs.arg(
                  user.id)),
              u"2"_qs);
}

// Checks the advice against phrases it must contain, so the rest of the wording may change without
// breaking the test.
TEST_F(PruningAdvisorCloudTest, AdviceFollowsLanguageAgeAndSeason)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"prunetext"_qs);
    setBalance(user.id, 100000);
    PruningAdvisorService advisor(*cloud);
    // Pays the price that fits the request before asking, since every answer uses up a payment. It
    // throws instead of using ASSERT_TRUE, because GoogleTest's ASSERT macros work only in
    // functions that return nothing.
    const auto ask = [&](PruningAdviceRequest r) {
        if (!awaitTask(MossbitPaymentHelper::pay(*cloud, r.wantImage ? 800 : 200)))
            throw std::runtime_error("payment refused");
        return awaitTask(advisor.getAdvice(std::move(r)));
    };

    struct Case
    {
        const char *what;
        QString lang;
        // Empty means that the age is unknown, which the advice has to mention.
        std::optional<qint64> age;
        QString season;
        // Empty means that no month may be given at all.
        std::optional<int> bestMonth;
        QStringList says;
    };
    // Late spring and early autumn count as summer and give month 7, while mid spring and mid
    // autumn still give month 2. Ages 1 and 4 get the formative cut, 10 and 30 the maintenance
    // cut. A season name that is not known gives no month and a general text.
    const QList<Case> cases{
        {"young, late spring", u"en"_qs, 4, u"Late spring"_qs, 7, {u"Formative"_qs, u"Summer cut"_qs}},
        {"old, early autumn", u"en"_qs, 10, u"Early autumn"_qs, 7, {u"Maintenance"_qs, u"Summer cut"_qs}},
        {"age unknown, winter", u"en"_qs, std::nullopt, u"Winter"_qs, 2, {u"age is unknown"_qs, u"Winter cut"_qs}},
        {"mid spring", u"en"_qs, 2, u"Mid spring"_qs, 2, {u"Winter cut"_qs}},
        {"mid autumn", u"en"_qs, 2, u"Mid autumn"_qs, 2, {u"Winter cut"_qs}},
        {"German, midsummer", u"de"_qs, 30, u"Hochsommer"_qs, 7, {u"Erhaltungsschnitt"_qs, u"Sommerschnitt"_qs}},
        {"German, young, winter", u"de"_qs, 1, u"Winter"_qs, 2, {u"Erziehungsschnitt"_qs, u"Winterschnitt"_qs}},
        {"no phase name", u"en"_qs, 4, u"Saison sèche"_qs, std::nullopt, {u"in summer to slow growth"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PruningAdviceRequest r = request(jpeg("a"), false);
        r.lang = c.lang;
        r.ageYears = c.age;
        r.season = c.season;
        const PruningAdviceResult result = ask(r);
        for (const QString &words : c.says)
            EXPECT_TRUE(result.advice.contains(words)) << result.advice.toStdString();
        EXPECT_TRUE(result.advice.contains(u"Apple"_qs));
        EXPECT_TRUE(result.advice.contains(u"Where?"_qs)) << "the question is echoed";
        EXPECT_TRUE(result.advice.contains(u"\U0001F333"_qs)) << "one emoji of the app's table";
        EXPECT_EQ(result.bestCutMonth, c.bestMonth);
        EXPECT_TRUE(result.cuts.isEmpty()) << "no cuts without want_image";
    }

    // No names at all are accepted; a long question is echoed up to 500 characters.
    PruningAdviceRequest nameless = request(jpeg("a"), false);
    nameless.plantLatin = std::nullopt;
    nameless.plantCommon = std::nullopt;
    // 499 letters and "xy" make 501 characters, so the cut at 500 keeps the "x" and drops the "y";
    // the two checks below look for exactly that.
    nameless.question = QString(499, u'q') + u"xy"_qs;
    const PruningAdviceResult unnamed = ask(nameless);
    EXPECT_TRUE(unnamed.advice.contains(QString(499, u'q') + u'x'));
    EXPECT_FALSE(unnamed.advice.contains(u"xy"_qs));
    nameless.plantLatin = u"Prunus avium"_qs;
    EXPECT_TRUE(ask(nameless).advice.contains(u"Prunus avium"_qs)) << "the Latin name without a common one";
}

// Sends all ten phase names in both languages, taken from the app's own translation files.
// Rewording a phase there can therefore fail this test until the function knows the new name.
TEST_F(PruningAdvisorCloudTest, EveryPhaseNameOfTheAppGivesItsBestMonth)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"prunephase"_qs);
    setBalance(user.id, 100000);
    PruningAdvisorService advisor(*cloud);
    for (const char *lang : {"en", "de"}) {
        // The macro is a string literal joined to the rest of the path by the compiler, so it has
        // to be defined by the build.
        QFile file(QStringLiteral(HORTANA_SOURCE_ASSETS "/i18n/%1.json").arg(QLatin1String(lang)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const Json texts = Json::parse(file.readAll().toStdString());
        for (int phase = 0; phase <= 9; ++phase) {
            // A missing key makes at() throw, so a phase cannot be skipped silently.
            const std::string name = texts.at("tSEASON" + std::to_string(phase)).get<std::string>();
            SCOPED_TRACE(name);
            ASSERT_TRUE(awaitTask(MossbitPaymentHelper::pay(*cloud, 200)));
            PruningAdviceRequest r = request(jpeg("a"), false);
            r.lang = QString::fromLatin1(lang);
            r.season = QString::fromStdString(name);
            // Phases 3 to 7 expect month 7, and 0 to 2 as well as 8 and 9 expect month 2. The
            // range test is evaluated before the choice, so no extra brackets are needed.
            EXPECT_EQ(awaitTask(advisor.getAdvice(r)).bestCutMonth, phase >= 3 && phase <= 7 ? 7 : 2);
        }
    }
}

// Checks that the cuts are usable marks and that they depend on the photo: equal bytes give equal
// cuts, other bytes give others.
TEST_F(PruningAdvisorCloudTest, CutsComeFromThePhoto)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"prunecuts"_qs);
    setBalance(user.id, 100000);
    PruningAdvisorService advisor(*cloud);
    // Pays for a picture answer each time, even for a photo sent before, since no payment can be
    // used twice.
    const auto cutsFor = [&](const QByteArray &photo) {
        if (!awaitTask(MossbitPaymentHelper::pay(*cloud, 800)))
            throw std::runtime_error("payment refused");
        return awaitTask(advisor.getAdvice(request(photo, true))).cuts;
    };
    const QList<PruningCut> first = cutsFor(jpeg("tree one"));
    ASSERT_EQ(first.size(), 3);
    for (const PruningCut &cut : first) {
        EXPECT_GE(cut.x, 0.15);
        EXPECT_LE(cut.x, 0.85);
        EXPECT_GE(cut.y, 0.15);
        EXPECT_LE(cut.y, 0.85);
        EXPECT_GE(cut.angle, 0.0);
        EXPECT_LT(cut.angle, 180.0);
        // Equal to its own floor, so the angle is a whole number; together with the bounds above
        // it lies between 0 and 179.
        EXPECT_EQ(cut.angle, std::floor(cut.angle));
        EXPECT_FALSE(cut.title.isEmpty());
        EXPECT_FALSE(cut.reason.isEmpty());
    }
    EXPECT_EQ(cutsFor(jpeg("tree one")), first) << "the same photo gives the same cuts";
    EXPECT_NE(cutsFor(jpeg("tree two")), first);
}
