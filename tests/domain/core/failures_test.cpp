// Failure families: class names, identity versus value equality, fold.
#include "domain/core/auth_failure.h"
#include "domain/core/db_failure.h"
#include "domain/core/note_failure.h"
#include "domain/core/plantapi_failure.h"
#include "domain/core/report_failure.h"
#include "domain/core/review_failure.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(FailuresTest, ClassNamesAreTheCaseNames)
{
    const std::vector<std::pair<FailurePtr, QString>> cases = {
        {DBFailure::unexpected(), u"UnexpectedFailure"_qs},
        {DBFailure::unexpectedWithMessage(u"x"_qs), u"UnexpectedWithMessageFailure"_qs},
        {std::make_shared<InsertFailure>(), u"InsertFailure"_qs},
        {std::make_shared<UpsertFailure>(), u"UpsertFailure"_qs},
        {std::make_shared<DeleteFailure>(), u"DeleteFailure"_qs},
        {std::make_shared<UpdateFailure>(), u"UpdateFailure"_qs},
        {std::make_shared<EmptyDataFailure>(), u"EmptyDataFailure"_qs},
        {std::make_shared<PlantNotFoundFailure>(), u"PlantNotFoundFailure"_qs},
        {std::make_shared<NoInternetFailure>(), u"NoInternetFailure"_qs},
        {std::make_shared<NotFoundFailure>(u"garden 3"_qs), u"NotFoundFailure"_qs},
        {std::make_shared<UnableToIdentify>(u"no match"_qs), u"UnableToIdentify"_qs},
        {std::make_shared<ApiLimitExceeded>(), u"ApiLimitExceeded"_qs},
        {NetworkFailure::instance(), u"NetworkFailure"_qs},
        {std::make_shared<auth::WeakPasswordFailure>(), u"WeakPasswordFailure"_qs},
        {std::make_shared<auth::ServerFailure>(), u"ServerFailure"_qs},
        {std::make_shared<ReportDuplicateFailure>(u"dup"_qs), u"ReportDuplicateFailure"_qs},
        {std::make_shared<review::ServerFailure>(), u"ServerFailure"_qs},
        {std::make_shared<note::ServerFailure>(u"m"_qs), u"ServerFailure"_qs},
    };
    for (const auto &[failure, name] : cases) {
        EXPECT_EQ(failure->className(), name);
        EXPECT_EQ(failureName(failure), name);
    }
    EXPECT_EQ(failureName(nullptr), u"null");
}

TEST(FailuresTest, DatabaseFailuresCompareByIdentity)
{
    const FailurePtr a = DBFailure::unexpected();
    const FailurePtr b = DBFailure::unexpected();
    EXPECT_FALSE(sameFailure(a, b));
    EXPECT_TRUE(sameFailure(a, a));
    EXPECT_FALSE(sameFailure(std::make_shared<NotFoundFailure>(u"x"_qs),
                             std::make_shared<NotFoundFailure>(u"x"_qs)));

    const FailurePtr withMessage = DBFailure::unexpectedWithMessage(u"load failed"_qs);
    ASSERT_TRUE(isFailure<UnexpectedWithMessageFailure>(withMessage));
    EXPECT_EQ(failureAs<UnexpectedWithMessageFailure>(withMessage)->message(), u"load failed");
    EXPECT_TRUE(isFailure<DBFailure>(withMessage));
    EXPECT_FALSE(isFailure<NotFoundFailure>(withMessage));
    EXPECT_FALSE(isFailure<PlantapiFailure>(withMessage));
}

TEST(FailuresTest, NetworkFailureIsOneSharedConstant)
{
    EXPECT_EQ(NetworkFailure::instance(), NetworkFailure::instance());
    EXPECT_EQ(failureAs<NetworkFailure>(NetworkFailure::instance())->message(), u"No internet connection");
    EXPECT_EQ(ApiLimitExceeded().message(), u"API limit reached");
}

TEST(FailuresTest, ReportFailuresHaveTextFormButIdentityEquality)
{
    const FailurePtr a = std::make_shared<ReportServerFailure>(u"down"_qs);
    const FailurePtr b = std::make_shared<ReportServerFailure>(u"down"_qs);
    EXPECT_EQ(a->toString(), u"ReportFailure: down");
    EXPECT_FALSE(sameFailure(a, b));
}

TEST(FailuresTest, NoteFailuresWithEqualMessagesAreEqual)
{
    const FailurePtr a = std::make_shared<note::ServerFailure>(u"same"_qs);
    EXPECT_TRUE(sameFailure(a, std::make_shared<note::ServerFailure>(u"same"_qs)));
    EXPECT_FALSE(sameFailure(a, std::make_shared<note::ServerFailure>(u"other"_qs)));
    // Same name, other family: never equal.
    EXPECT_FALSE(sameFailure(std::make_shared<review::ServerFailure>(), std::make_shared<review::ServerFailure>()));
    EXPECT_FALSE(sameFailure(a, std::make_shared<auth::ServerFailure>()));
}

TEST(ResultTest, FoldTakesTheSideThatIsThere)
{
    const Result<int> value = 4;
    const Result<int> failed = fail<PlantNotFoundFailure>();
    const auto describe = [](const Result<int> &r) {
        return fold(
            r, [](const FailurePtr &f) { return f->className(); },
            [](int v) { return QString::number(v * 2); });
    };
    EXPECT_EQ(describe(value), u"8");
    EXPECT_EQ(describe(failed), u"PlantNotFoundFailure");

    const UnitResult done = unit;
    EXPECT_TRUE(fold(
        done, [](const FailurePtr &) { return false; }, [](Unit) { return true; }));

    // A failure passed on keeps its identity.
    const FailurePtr original = DBFailure::unexpected();
    const Result<QString> passed = fail(original);
    EXPECT_EQ(passed.error(), original);
}
