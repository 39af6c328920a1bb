// The dependency container: one instance per singleton, fresh factories,
// everything registered can be built.
#include "app/di/service_locator.h"

#include <gtest/gtest.h>

using hortana::app::ServiceLocator;

namespace {
struct Clock
{
    int ticks = 0;
};
struct Repository
{
    std::shared_ptr<Clock> clock;
};
struct Screen
{
    std::shared_ptr<Repository> repository;
};
struct Broken
{
};
} // namespace

TEST(ServiceLocatorTest, SingletonsAreOneInstanceFactoriesFreshOnes)
{
    ServiceLocator sl;
    int built = 0;
    sl.registerSingleton<Clock>(std::make_shared<Clock>());
    sl.registerLazySingleton<Repository>([&built](ServiceLocator &l) {
        ++built;
        return std::make_shared<Repository>(Repository{l.get<Clock>()});
    });
    sl.registerFactory<Screen>([](ServiceLocator &l) { return std::make_shared<Screen>(Screen{l.get<Repository>()}); });
    EXPECT_EQ(built, 0) << "lazy singletons are built on first use";

    const auto a = sl.get<Screen>();
    const auto b = sl.get<Screen>();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->repository, b->repository);
    EXPECT_EQ(a->repository->clock, sl.get<Clock>());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(sl.count(ServiceLocator::Kind::factory), 1u);
    EXPECT_EQ(sl.count(ServiceLocator::Kind::lazySingleton), 1u);
    EXPECT_EQ(sl.count(ServiceLocator::Kind::singleton), 1u);
}

TEST(ServiceLocatorTest, ResolveAllNamesWhatFailsAndUnknownTypesThrow)
{
    ServiceLocator sl;
    sl.registerLazySingleton<Clock>([](ServiceLocator &) { return std::make_shared<Clock>(); });
    sl.registerLazySingleton<Broken>([](ServiceLocator &) -> std::shared_ptr<Broken> {
        throw std::runtime_error("no");
    });
    const QStringList failed = sl.resolveAll();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.first().contains(u"Broken"));
    EXPECT_THROW((void)sl.get<Repository>(), hortana::app::ServiceNotRegistered);
}
