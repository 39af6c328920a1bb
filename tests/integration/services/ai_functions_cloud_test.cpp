// The AI and voice clients against the local cloud's stand-in functions: the
// search maps words to filter keys, the voice functions answer from a text
// track only and otherwise fail clearly, the pruning advisor answers from its
// rules without an image.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/cloud/cloud_function_error.h"
#include "services/ai/ai_edge_clients.h"

using namespace hortana::services;
using hortana::test::awaitTask;

namespace {

QByteArray spoken(const QString &text)
{
    return QByteArrayLiteral("HORTANA-TEXT-TRACK\n") + text.toUtf8();
}

} // namespace

class AiFunctionsCloudTest : public hortana::test::CloudClientTest
{
};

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
    const QString german = awaitTask(search.search(u"Bäume"_qs, u"de"_qs)).interpretation;
    EXPECT_EQ(german, u"Gesucht: tree"_qs);

    EXPECT_EQ(awaitTask(search.transcribe(spoken(u" tall trees "_qs), u"en"_qs)), u"tall trees"_qs);
}

TEST_F(AiFunctionsCloudTest, TheSearchStandsInForAFailureAndARarePlant)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"airare"_qs);
    AiPlantSearchService search(*cloud);
    EXPECT_THROW((void)awaitTask(search.search(u"trees #500"_qs, u"en"_qs)), std::exception);
    EXPECT_FALSE(awaitTask(search.search(u"trees"_qs, u"en"_qs)).filters.contains("frostResistanceRange"))
        << "no zone asked, no band";
    for (const QString &wish : {u"rare trees"_qs, u"Seltene Bäume, selten"_qs}) {
        const AiSearchResult result = awaitTask(search.search(wish, u"en"_qs));
        ASSERT_FALSE(result.recommendations.isEmpty()) << wish.toStdString();
        const AiPlantRecommendation &rare = result.recommendations.last();
        EXPECT_EQ(rare.latin, u"Franklinia alatamaha"_qs);
        EXPECT_EQ(rare.climate, (QStringList{u"M"_qs, u"W"_qs}));
        EXPECT_EQ(rare.growthForm, u"tree"_qs);
    }
    for (const AiPlantRecommendation &plant : awaitTask(search.search(u"trees"_qs, u"en"_qs)).recommendations)
        EXPECT_NE(plant.latin, u"Franklinia alatamaha"_qs);
}

TEST_F(AiFunctionsCloudTest, VoiceAnswersOnlyFromATextTrack)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"voice"_qs);
    VoicePlantService plants(*cloud);
    const VoicePlantResult result = awaitTask(plants.convert(spoken(u"3 apple trees, hazelnut and 2 currants"_qs),
                                                             u"en"_qs, AiJson::object()));
    EXPECT_EQ(result.transcript, u"3 apple trees, hazelnut and 2 currants"_qs);
    EXPECT_EQ(result.structured, u"3x apple trees, hazelnut, 2x currants"_qs);
    EXPECT_FALSE(result.isEmpty());

    NoteVoiceService notes(*cloud);
    EXPECT_EQ(awaitTask(notes.convert(spoken(u"The pears look fine. To do: water the beds"_qs), u"en"_qs)).markdown,
              u"The pears look fine.\n\n- [ ] water the beds"_qs);

    // Real audio: no model here, a clear refusal rather than an invented text.
    try {
        (void)awaitTask(notes.convert(QByteArrayLiteral("\x00\x00\x00\x18" "ftypM4A "), u"en"_qs));
        ADD_FAILURE() << "audio without a text track was transcribed";
    } catch (const hortana::infrastructure::CloudFunctionError &error) {
        EXPECT_EQ(error.status(), 422);
        EXPECT_EQ(error.details()["error"], "transcription unavailable");
    }

    // Signed out, the paid functions refuse.
    awaitTask(cloud->auth().signOut());
    EXPECT_THROW((void)awaitTask(plants.convert(spoken(u"apple"_qs), u"en"_qs, AiJson::object())),
                 hortana::infrastructure::CloudFunctionError);
}

TEST_F(AiFunctionsCloudTest, VoicePlantsAreWrittenInThePlantGrammarWithTheGivenLabels)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"voicegrammar"_qs);
    VoicePlantService plants(*cloud);
    const AiJson german = {{"age", "Alter"}, {"width", "Breite"}, {"variety", "Sorte"}, {"hedge", "Hecke"}};
    struct Case
    {
        const char *what;
        QString spoken;
        AiJson labels;
        QString transcript;
        QString structured;
    };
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
        const VoicePlantResult result = awaitTask(plants.convert(spoken(c.spoken), u"de"_qs, c.labels));
        EXPECT_EQ(result.transcript, c.transcript);
        EXPECT_EQ(result.structured, c.structured);
    }
    try {
        (void)awaitTask(plants.convert(spoken(u"3 Apfel #500"_qs), u"de"_qs, german));
        ADD_FAILURE() << "the failing service answered";
    } catch (const hortana::infrastructure::CloudFunctionError &error) {
        EXPECT_EQ(error.status(), 500);
    }
}

TEST_F(AiFunctionsCloudTest, PruningAdviceComesFromTheRules)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"prune"_qs);
    PruningAdvisorService advisor(*cloud);
    PruningAdviceRequest request{u"Malus domestica"_qs, u"Apple"_qs, 2, u"Summer"_qs, 7, u"How much?"_qs,
                                 QByteArray("jpeg"), u"en"_qs, true};
    const PruningAdviceResult summer = awaitTask(advisor.getAdvice(request));
    EXPECT_TRUE(summer.advice.contains(u"formative"_qs)) << summer.advice.toStdString();
    EXPECT_TRUE(summer.advice.contains(u"How much?"_qs));
    EXPECT_EQ(summer.bestCutMonth, 7);
    ASSERT_EQ(summer.cuts.size(), 3);
    for (const PruningCut &cut : summer.cuts) {
        EXPECT_GE(cut.x, 0.0);
        EXPECT_LE(cut.x, 1.0);
        EXPECT_LT(cut.angle, 180.0);
    }
    request.ageYears = 12;
    request.season = u"Winter"_qs;
    const PruningAdviceResult winter = awaitTask(advisor.getAdvice(request));
    EXPECT_TRUE(winter.advice.contains(u"maintenance"_qs));
    EXPECT_EQ(winter.bestCutMonth, 2);
}
