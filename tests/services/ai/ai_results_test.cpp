// Reading the AI and voice replies: only 200 and 201 succeed, whitelists and
// clamps hold, and the request bodies keep their member order.
#include "services/ai/ai_edge_clients.h"
#include "domain/ai/ai_results.h"

#include "domain/core/logger.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace services;
using namespace domain;
using Json = AiJson;

class AiResultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = domain::setLogSink([this](const QString &, const QString &message, const QString &, const QString &) {
            logged.append(message);
        });
    }
    void TearDown() override { domain::setLogSink(previous); }

    domain::LogSink previous;
    QStringList logged;
};

QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

TEST_F(AiResultsTest, OnlyStatus200And201Succeed)
{
    const Json ok = Json::parse(R"({"transcript": " hi "})");
    for (const int status : {200, 201})
        EXPECT_EQ(replyText(readFunctionReply(u"note-voice"_qs, status, ok), "transcript"), u"hi"_qs);
    for (const int status : {202, 204, 299}) {
        try {
            (void)readFunctionReply(u"note-voice"_qs, status, ok);
            ADD_FAILURE() << "status " << status << " was taken";
        } catch (const std::runtime_error &error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), u"note-voice failed (%1)"_qs.arg(status));
        }
    }
    EXPECT_TRUE(logged.contains(u"note-voice failed: status=202, data={\"transcript\":\" hi \"}"_qs));
    // JSON text is decoded; anything else than an object fails.
    EXPECT_TRUE(readFunctionReply(u"x"_qs, 200, Json(std::string(R"({"a":1})"))).contains("a"));
    EXPECT_THROW((void)readFunctionReply(u"x"_qs, 200, Json(std::string("not json"))), std::runtime_error);
    EXPECT_THROW((void)readFunctionReply(u"x"_qs, 200, Json::array()), std::runtime_error);
}

TEST_F(AiResultsTest, SearchRepliesKeepOnlyWhatTheAppReads)
{
    const Json reply = Json::parse(R"({
      "recommendations": [
        {"latin": "   ", "common": "Nothing"},
        {"latin": " Malus domestica ", "common": "Apple", "growthForm": " Tree ", "climate": ["r", " m ", "x"],
         "edible": true, "poisonous": "yes"},
        {"latin": "Corylus avellana", "growthForm": "shrub", "climate": "RM"},
        42
      ]})");
    const AiSearchResult result = AiSearchResult::fromJson(reply);
    EXPECT_EQ(result.interpretation, QString());
    EXPECT_TRUE(result.filters.is_object() && result.filters.empty());
    ASSERT_EQ(result.recommendations.size(), 2);
    const AiPlantRecommendation &apple = result.recommendations[0];
    EXPECT_EQ(apple.latin, u"Malus domestica"_qs);
    EXPECT_EQ(apple.growthForm, u"tree"_qs);
    EXPECT_EQ(apple.climate, (QStringList{u"R"_qs, u"M"_qs}));
    EXPECT_TRUE(apple.edible);
    EXPECT_FALSE(apple.poisonous);
    EXPECT_EQ(result.recommendations[1].growthForm, QString());
    EXPECT_TRUE(result.recommendations[1].climate.isEmpty());

    EXPECT_THROW((void)AiSearchResult::fromJson(Json::parse(R"({"recommendations": {}})")), std::runtime_error);
    EXPECT_THROW((void)AiSearchResult::fromJson(Json::parse(R"({"filters": []})")), std::runtime_error);
    EXPECT_THROW((void)replyText(Json::parse(R"({"transcript": 3})"), "transcript"), std::runtime_error);
}

TEST_F(AiResultsTest, PruningCutsAreClampedAndMonthsWhitelisted)
{
    struct CutCase
    {
        const char *json;
        double x, y, angle;
    };
    const QList<CutCase> cuts{
        {R"({"x": 1.7, "y": -0.2, "angle": 200})", 1, 0, 20},
        {R"({"x": 0.25, "y": 0.5, "angle": -30})", 0.25, 0.5, 150},
        {R"({"angle": 180})", 0, 0, 0},
        {R"({"x": "0.5"})", 0, 0, 0},
    };
    for (const CutCase &c : cuts) {
        const PruningCut cut = PruningCut::fromJson(Json::parse(c.json));
        EXPECT_DOUBLE_EQ(cut.x, c.x) << c.json;
        EXPECT_DOUBLE_EQ(cut.y, c.y) << c.json;
        EXPECT_DOUBLE_EQ(cut.angle, c.angle) << c.json;
    }
    struct MonthCase
    {
        const char *value;
        std::optional<int> month;
    };
    const QList<MonthCase> months{{"0", {}}, {"13", {}}, {"\"6\"", {}}, {"6.9", 6}, {"12", 12}, {"1", 1}, {"null", {}}};
    for (const MonthCase &m : months) {
        const Json reply = Json::parse(std::string(R"({"advice": "Cut it.", "best_cut_month": )") + m.value + "}");
        EXPECT_EQ(PruningAdviceResult::fromJson(reply).bestCutMonth, m.month) << m.value;
    }
    try {
        (void)PruningAdviceResult::fromJson(Json::parse(R"({"advice": "   "})"));
        ADD_FAILURE() << "blank advice was taken";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "pruning-advisor returned empty advice");
    }
}

TEST_F(AiResultsTest, RequestBodiesKeepTheirMemberOrder)
{
    EXPECT_EQ(keysOf(AiPlantSearchService::searchBody(u"q"_qs, u"de"_qs, 7, u"M"_qs)),
              (QStringList{u"query"_qs, u"lang"_qs, u"frost_zone"_qs, u"climate"_qs}));
    EXPECT_EQ(keysOf(AiPlantSearchService::searchBody(u"q"_qs, u"de"_qs, std::nullopt, u""_qs)),
              (QStringList{u"query"_qs, u"lang"_qs}));
    EXPECT_EQ(keysOf(AiPlantSearchService::transcribeBody("abc", u"en"_qs)),
              (QStringList{u"mode"_qs, u"audio_base64"_qs, u"mime"_qs, u"lang"_qs}));
    EXPECT_EQ(keysOf(VoicePlantService::body("abc", u"en"_qs, Json::object())),
              (QStringList{u"audio_base64"_qs, u"mime"_qs, u"lang"_qs, u"labels"_qs}));
    EXPECT_EQ(keysOf(NoteVoiceService::body("abc", u"en"_qs)),
              (QStringList{u"audio_base64"_qs, u"mime"_qs, u"lang"_qs}));
    const Json pruning = PruningAdvisorService::body({u"Malus"_qs, u"Apple"_qs, 4, u"Winter"_qs, 7, u" why? "_qs,
                                                      "img", u"en"_qs, true});
    EXPECT_EQ(keysOf(pruning), (QStringList{u"plant_latin"_qs, u"plant_common"_qs, u"age_years"_qs, u"season"_qs,
                                            u"hardiness_zone"_qs, u"question"_qs, u"photo_base64"_qs, u"lang"_qs,
                                            u"want_image"_qs}));
    EXPECT_EQ(pruning["question"], "why?");
    EXPECT_EQ(pruning["photo_base64"], "aW1n");
    // A plant without catalogue names and without a germination year sends nulls, never "".
    const Json nameless = PruningAdvisorService::body({std::nullopt, std::nullopt, std::nullopt, u"Winter"_qs,
                                                       std::nullopt, u"  "_qs, "img", u"en"_qs, false});
    EXPECT_TRUE(nameless["plant_latin"].is_null());
    EXPECT_TRUE(nameless["plant_common"].is_null());
    EXPECT_TRUE(nameless["age_years"].is_null());
    EXPECT_EQ(nameless["question"], "");
    EXPECT_EQ(nameless["want_image"], false);
    EXPECT_EQ(AiPlantSearchService::transcribeBody("abc", u"en"_qs)["mime"], "audio/m4a");
    EXPECT_EQ(currentLanguageCode(u"iw_IL"_qs), u"he"_qs);
    EXPECT_EQ(currentLanguageCode(u"de_AT"_qs), u"de"_qs);
}

} // namespace
} // namespace hortana::test
