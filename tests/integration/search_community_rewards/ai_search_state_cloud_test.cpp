// The AI search state over a real answer of the "ai-plant-search" function:
// the recommended names are matched in the local catalogue file whatever
// their case and spacing, a miss keeps no plant, and a plant added later
// fills the recommendations of its name.
#include "integration/search_community_rewards/local_catalogue_fixture.h"
#include "integration/cloud_client/cloud_client_fixture.h"

#include "application/ai_search/ai_search_cubit.h"
#include "infrastructure/db/open_connection.h"
#include "services/ai/ai_edge_clients.h"

#include <QTemporaryDir>

namespace app = hortana::application;
namespace domain = hortana::domain;
namespace infra = hortana::infrastructure;
using hortana::test::awaitTask;

class AiSearchStateCloudTest : public hortana::test::CloudClientTest
{
};

TEST_F(AiSearchStateCloudTest, RecommendationsAreMatchedInTheLocalCatalogue)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"aisearch"_qs);
    // The answer comes from a live function, so its plant names are not known beforehand. The test
    // therefore builds its catalogue from whatever names arrive.
    hortana::services::AiPlantSearchService search(*cloud);
    const domain::AiSearchResult answer = awaitTask(search.search(u"Evergreen edible shrubs for bees"_qs, u"en"_qs));
    // Two recommendations are needed, the first to play the hit and the second to play the miss.
    ASSERT_GE(answer.recommendations.size(), 2);
    const QString found = answer.recommendations[0].latin;
    const QString missing = answer.recommendations[1].latin;

    // The local catalogue holds only the first recommended plant, its name written otherwise.
    QTemporaryDir dir;
    // Declared after the temporary directory and so destroyed before it, which closes the database
    // before its folder is removed.
    infra::db::LocalDriftDatabase database(infra::db::openConnection(dir.path()));
    auto plants = std::make_shared<hortana::test::LocalCatalogue>(database);
    // Storing the name in capitals means that an exact, case-sensitive comparison would find
    // nothing and leave the first recommendation without a plant.
    const domain::Plant stored(11, u"Stored"_qs, found.toUpper(), domain::PlantArgs{});
    (void)awaitTask(plants->local().cleanInsertAll({stored}, QDateTime::currentDateTimeUtc()));

    app::AiSearchCubit cubit(std::make_shared<domain::GetPlantByLatinName>(plants));
    cubit.markLoading();
    EXPECT_EQ(cubit.state().status, app::AiSearchStatus::loading);
    QList<app::AiSearchState> states;
    QObject context;
    // The listener is attached after markLoading, so the list records just the changes made by
    // setResult.
    cubit.listen(&context, [&states](const app::AiSearchState &s) { states.append(s); });

    awaitTask(cubit.setResult(answer));
    // setResult publishes twice. The first state already carries the interpretation but stays in
    // loading with no recommendations; the second is ready and holds the matched list.
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[0], (app::AiSearchState{app::AiSearchStatus::loading, answer.interpretation, {}}));
    EXPECT_FALSE(states[0].hasContent());
    const app::AiSearchState &ready = cubit.state();
    EXPECT_EQ(ready.status, app::AiSearchStatus::ready);
    EXPECT_TRUE(ready.hasContent());
    // The sizes are asserted first because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(ready.recommendations.size(), answer.recommendations.size());
    for (qsizetype i = 0; i < answer.recommendations.size(); ++i)
        EXPECT_EQ(ready.recommendations[i].recommendation, answer.recommendations[i]) << "the answer's order";
    ASSERT_TRUE(ready.recommendations[0].plant.has_value());
    EXPECT_EQ(ready.recommendations[0].plant->plantId(), 11);
    EXPECT_FALSE(ready.recommendations[1].plant.has_value());

    // The user adds the missing plant: every recommendation of that name gets it.
    const domain::Plant added(12, u"Added"_qs, missing, domain::PlantArgs{});
    // The name arrives in capitals with spaces around it, so markAdded must normalise before
    // comparing. The plant with id 11 on the first recommendation has to stay as it is.
    cubit.markAdded(u"  "_qs + missing.toUpper() + u" "_qs, added);
    ASSERT_TRUE(cubit.state().recommendations[1].plant.has_value());
    EXPECT_EQ(cubit.state().recommendations[1].plant->plantId(), 12);
    EXPECT_EQ(cubit.state().recommendations[0].plant->plantId(), 11);

    cubit.markError();
    EXPECT_EQ(cubit.state().status, app::AiSearchStatus::error);
    // The old list survives the error, yet hasContent turns false because it depends on the status
    // too. Code that shows results must ask hasContent and not the size of the list.
    EXPECT_EQ(cubit.state().recommendations.size(), answer.recommendations.size()) << "only the status changes";
    EXPECT_FALSE(cubit.state().hasContent());
    // Clearing has to equal a default-constructed state, so the interpretation and the list kept
    // through the error must go as well.
    cubit.clear();
    EXPECT_EQ(cubit.state(), app::AiSearchState{});
}

TEST(AiSearchStateTest, ContentNeedsAReadyAnswerWithSomethingInIt)
{
    const domain::AiPlantRecommendation rose{u"Rosa canina"_qs, u"Dog rose"_qs, {}, {}, {}, false, false};
    struct Case
    {
        app::AiSearchState state;
        bool hasContent;
    };
    // A ready state needs an interpretation or at least one recommendation. The third row shows
    // that a recommendation without a local plant is enough, and the fourth that even both
    // together do not count while loading.
    const QList<Case> cases{
        {{app::AiSearchStatus::ready, {}, {}}, false},
        {{app::AiSearchStatus::ready, u"Looking for: roses"_qs, {}}, true},
        {{app::AiSearchStatus::ready, {}, {{rose, std::nullopt}}}, true},
        {{app::AiSearchStatus::loading, u"Looking for: roses"_qs, {{rose, std::nullopt}}}, false},
        {{app::AiSearchStatus::error, u"Looking for: roses"_qs, {}}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.state.hasContent(), c.hasContent) << c.state.interpretation.toStdString();
}
