// Every repository interface builds on its own; the plant catalogue refresh and the plant resolver behave as their callers rely on.
#include "domain/repositories/animal_repository.h"
#include "domain/repositories/avatar_repository.h"
#include "domain/repositories/comment_like_repository.h"
#include "domain/repositories/comment_repository.h"
#include "domain/repositories/coupon_repository.h"
#include "domain/repositories/day_plants_multi_source_repository.h"
#include "domain/repositories/day_plants_repository.h"
#include "domain/repositories/favorite_plants_multisource_repository.h"
#include "domain/repositories/favorite_plants_repository.h"
#include "domain/repositories/garden_animal_repository.h"
#include "domain/repositories/garden_like_repository.h"
#include "domain/repositories/garden_list_watch.h"
#include "domain/repositories/garden_plant_event_repository.h"
#include "domain/repositories/garden_plant_group_repository.h"
#include "domain/repositories/garden_repository.h"
#include "domain/repositories/multisource_repository.h"
#include "domain/repositories/note_repository.h"
#include "domain/repositories/plant_ai_repository.h"
#include "domain/repositories/plant_extended_repository.h"
#include "domain/repositories/plant_identification_repository.h"
#include "domain/repositories/plant_last_modified_source.h"
#include "domain/repositories/plant_multisource_repository.h"
#include "domain/repositories/plant_rating_repository.h"
#include "domain/repositories/plant_repository.h"
#include "domain/repositories/referral_repository.h"
#include "domain/repositories/relate_highscore_repository.h"
#include "domain/repositories/review_repository.h"
#include "domain/repositories/rss_feed_repository.h"
#include "domain/repositories/user_block_repository.h"
#include "domain/repositories/user_content_report_repository.h"
#include "domain/repositories/user_repository.h"
#include "domain/core/db_failure.h"
#include "domain/usecases/get_plant_by_id_impl.h"

#include <QCoreApplication>
#include <QCoroTask>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace hortana::domain;

namespace {

// Awaits a task whose value has no default (waitFor needs one).
template <class T>
T awaited(QCoro::Task<T> task)
{
    std::optional<T> out;
    auto run = [&]() -> QCoro::Task<> { out.emplace(co_await std::move(task)); };
    QCoro::waitFor(run());
    return std::move(*out);
}

class StampSource final : public PlantLastModifiedSource
{
public:
    std::optional<QDateTime> current;
    int watchCalls = 0;
    void watchLastModified() override
    {
        ++watchCalls;
        Q_EMIT lastModifiedChanged(current);
    }
    void change(std::optional<QDateTime> stamp)
    {
        current = stamp;
        Q_EMIT lastModifiedChanged(stamp);
    }
};

// A catalogue whose freshness answer the test sets; counts refreshes.
class CountingCatalogue final : public PlantMultisourceRepository
{
public:
    CountingCatalogue(StampSource *source, bool *online)
        : PlantMultisourceRepository([online] { return *online; }, source)
    {
    }

    std::optional<QDateTime> newer;
    int checks = 0;
    int refreshes = 0;

    QCoro::Task<std::optional<QDateTime>> remoteSourceIsNewer() override
    {
        ++checks;
        co_return internetConnected() ? newer : std::nullopt;
    }
    QCoro::Task<UnitResult> updateLocalFromRemote() override
    {
        ++refreshes;
        newer.reset();
        co_return unit;
    }

    QCoro::Task<Result<Plant>> getOneByID(qint64 id) override
    {
        if (id == 7)
            co_return Plant(7, QStringLiteral("Apple"), QStringLiteral("Malus domestica"));
        co_return fail<PlantNotFoundFailure>();
    }
    QCoro::Task<Result<QList<Plant>>> getFiltered(SearchFilterPlants) override { co_return QList<Plant>{}; }
    QCoro::Task<Result<Plant>> getLatinName(QString) override { co_return fail<PlantNotFoundFailure>(); }
    QCoro::Task<Result<QList<Plant>>> getAll() override { co_return QList<Plant>{}; }
    QCoro::Task<Result<QList<Plant>>> getAllByIDs(QList<qint64>) override { co_return QList<Plant>{}; }
    QCoro::Task<Result<QList<Plant>>> getByName(QString) override { co_return QList<Plant>{}; }
    QCoro::Task<Result<Plant>> getBySlug(QString) override { co_return fail<PlantNotFoundFailure>(); }
    QCoro::Task<Result<Plant>> upsert(Plant plant, QDateTime) override { co_return plant; }
    QCoro::Task<std::map<qint64, Plant>> getManyByIdsOffline(QList<qint64>) override { co_return {}; }
};

} // namespace

TEST(PlantMultisourceRepositoryTest, EveryStampChangeChecksAndRefreshesOnlyWhenNewer)
{
    StampSource source;
    bool online = false;
    CountingCatalogue catalogue(&source, &online);
    EXPECT_EQ(source.watchCalls, 0); // started from the event loop, after construction
    QCoreApplication::processEvents();
    EXPECT_EQ(source.watchCalls, 1);
    EXPECT_EQ(catalogue.checks, 1); // the stamp delivered on subscription
    EXPECT_EQ(catalogue.refreshes, 0);

    // Offline: the check answers nothing, so nothing is refreshed.
    catalogue.newer = QDateTime::currentDateTime();
    source.change(QDateTime::currentDateTime());
    EXPECT_EQ(catalogue.checks, 2);
    EXPECT_EQ(catalogue.refreshes, 0);

    // An event without a time still starts a check.
    online = true;
    source.change(std::nullopt);
    EXPECT_EQ(catalogue.checks, 3);
    EXPECT_EQ(catalogue.refreshes, 1);

    source.change(QDateTime::currentDateTime());
    EXPECT_EQ(catalogue.checks, 4);
    EXPECT_EQ(catalogue.refreshes, 1); // up to date now
}

TEST(PlantMultisourceRepositoryTest, InternetFlagIsReadWithoutWaiting)
{
    bool online = false;
    CountingCatalogue catalogue(nullptr, &online);
    EXPECT_FALSE(catalogue.internetConnected());
    online = true;
    EXPECT_TRUE(catalogue.internetConnected());
    EXPECT_FALSE(MultisourceRepository(nullptr).internetConnected());
}

TEST(GetPlantByIdImplTest, PassesTheRepositoryAnswerOn)
{
    bool online = true;
    auto catalogue = std::make_shared<CountingCatalogue>(nullptr, &online);
    const GetPlantByIdImpl getPlant(catalogue);
    const Result<Plant> apple = awaited(getPlant.call(7));
    ASSERT_TRUE(apple.has_value());
    EXPECT_EQ(apple->name_common(), u"Apple");
    const Result<Plant> missing = awaited(getPlant.call(8));
    ASSERT_FALSE(missing.has_value());
    EXPECT_TRUE(isFailure<PlantNotFoundFailure>(missing.error()));
}

TEST(PlantAIRepositoryTest, AnswersNothingForEveryUnusableAnswerOrError)
{
    QString askedInput, askedLanguage;
    auto fetchAnswer = [&](std::optional<Json> answer) {
        return [&, answer](QString input, QString language) -> QCoro::Task<std::optional<Json>> {
            askedInput = input;
            askedLanguage = language;
            co_return answer;
        };
    };
    const auto mapper = [](const Json &plant) {
        if (!plant.contains("name_latin"))
            throw std::invalid_argument("no Latin name");
        return Plant(0, toQString(plant["name_common"]), toQString(plant["name_latin"]));
    };

    const PlantAIRepository resolved(fetchAnswer(Json::parse(R"({"plant": {"name_common": "Hazel", "name_latin": "Corylus avellana"}})")), mapper);
    const std::optional<Plant> hazel = awaited(resolved.fetchFromResolver(QStringLiteral("hazel"), QStringLiteral("en")));
    ASSERT_TRUE(hazel);
    EXPECT_EQ(hazel->name_latin(), u"Corylus avellana");
    EXPECT_EQ(askedInput, u"hazel");
    EXPECT_EQ(askedLanguage, u"en");

    const std::optional<Json> unusable[] = {std::nullopt, Json::parse(R"({"other": 1})"), Json::parse(R"({"plant": "Hazel"})"),
                                            Json::parse(R"({"plant": {"name_common": "no latin"}})"), Json::parse("[1]")};
    for (const auto &answer : unusable) {
        const PlantAIRepository repository(fetchAnswer(answer), mapper);
        EXPECT_FALSE(awaited(repository.fetchFromResolver(QStringLiteral("x"), QStringLiteral("de"))))
            << (answer ? answer->dump() : "none");
    }

    const PlantAIRepository throwing(
        [](QString, QString) -> QCoro::Task<std::optional<Json>> {
            throw std::runtime_error("resolver down");
            co_return std::nullopt;
        },
        mapper);
    EXPECT_FALSE(awaited(throwing.fetchFromResolver(QStringLiteral("x"), QStringLiteral("de"))));
}
