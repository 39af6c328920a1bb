// The identification use cases: the repository's answer passes unchanged,
// and an error thrown on the way becomes the identification failure.
#include "domain/core/plantapi_failure.h"
#include "domain/usecases/identify_plant_use_case.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace hortana::domain;
using hortana::test::awaitTask;

namespace {

class ScriptedIdentification final : public PlantIdentificationRepository
{
public:
    enum class Mode { answer, failure, throws };
    Mode mode = Mode::answer;
    FailurePtr failure = std::make_shared<const ApiLimitExceeded>();
    QString seenUser;
    qsizetype seenPhotos = 0;

    QCoro::Task<Result<IdentificationAnswer>> identifyPlant(QList<IdentificationPhoto> photos, QString userId) override
    {
        seenUser = userId;
        seenPhotos = photos.size();
        if (mode == Mode::throws)
            throw std::runtime_error("socket closed");
        if (mode == Mode::failure)
            co_return fail(failure);
        co_return IdentificationAnswer{Json{{"bestMatch", "Malus domestica"}}};
    }
    QCoro::Task<Result<PlantnetQuota>> getQuota() override
    {
        if (mode == Mode::failure)
            co_return fail(failure);
        co_return PlantnetQuota(50, 42, std::nullopt);
    }
};

} // namespace

TEST(IdentifyPlantUseCaseTest, AnswersPassAndThrownErrorsBecomeTheIdentificationFailure)
{
    auto repository = std::make_shared<ScriptedIdentification>();
    const IdentifyPlantUseCaseImpl identify(repository);
    const QList<IdentificationPhoto> photos{{QByteArray("jpeg"), u"leaf"_qs}, {QByteArray("jpeg"), u"flower"_qs}};

    const Result<IdentificationAnswer> answer = awaitTask(identify.call(photos, u"user-1"_qs));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->body["bestMatch"], "Malus domestica");
    EXPECT_EQ(repository->seenUser, u"user-1"_qs);
    EXPECT_EQ(repository->seenPhotos, 2);

    repository->mode = ScriptedIdentification::Mode::failure;
    const Result<IdentificationAnswer> limited = awaitTask(identify.call(photos, u"user-1"_qs));
    ASSERT_FALSE(limited.has_value());
    EXPECT_EQ(limited.error(), repository->failure) << "a failure of the repository passes unchanged";

    repository->mode = ScriptedIdentification::Mode::throws;
    const Result<IdentificationAnswer> crashed = awaitTask(identify.call(photos, u"user-1"_qs));
    ASSERT_FALSE(crashed.has_value());
    const auto *unable = failureAs<UnableToIdentify>(crashed.error());
    ASSERT_NE(unable, nullptr) << failureName(crashed.error()).toStdString();
    EXPECT_EQ(unable->message(), u"Identification failed: socket closed"_qs);
}

TEST(IdentifyPlantUseCaseTest, TheQuotaPassesUnchanged)
{
    auto repository = std::make_shared<ScriptedIdentification>();
    const GetPlantnetQuotaUseCaseImpl quota(repository);
    const Result<PlantnetQuota> left = awaitTask(quota.call());
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->remaining(), 42);
    repository->mode = ScriptedIdentification::Mode::failure;
    const Result<PlantnetQuota> failed = awaitTask(quota.call());
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error(), repository->failure);
}
