// The app intent registry: order, replacement, unknown names, empty arguments.
#include "domain/intents/app_intent_names.h"
#include "domain/intents/app_intent_registry.h"

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

// Answers with its tag and the arguments it was handed.
class EchoIntent final : public AppIntent
{
public:
    EchoIntent(QString name, QString tag) : m_name(std::move(name)), m_tag(std::move(tag)) {}
    QString name() const override { return m_name; }
    QCoro::Task<AppIntentResult> invoke(QVariantMap args) override
    {
        args.insert(QStringLiteral("tag"), m_tag);
        co_return AppIntentResult::ok(args);
    }

private:
    QString m_name;
    QString m_tag;
};

std::shared_ptr<AppIntent> echo(const QString &name, const char *tag)
{
    return std::make_shared<EchoIntent>(name, QString::fromUtf8(tag));
}

} // namespace

TEST(AppIntentRegistryTest, KeepsRegistrationOrderAndTheLaterOfTwoNames)
{
    AppIntentRegistry registry;
    registry.registerAll({echo(app_intent_names::OpenProfile, "first"), echo(app_intent_names::ShowAchievements, "a"),
                          echo(app_intent_names::AddDemoPlants, "b")});
    registry.registerAll({echo(app_intent_names::RemoveDemoPlants, "c"), echo(app_intent_names::OpenProfile, "second")});
    EXPECT_EQ(registry.names(), (QStringList{"open_profile", "show_achievements", "add_demo_plants", "remove_demo_plants"}));

    const AppIntentResult result = QCoro::waitFor(registry.invoke(app_intent_names::OpenProfile));
    ASSERT_TRUE(result.success());
    EXPECT_EQ(result.data()->value(QStringLiteral("tag")).toString(), u"second");
}

TEST(AppIntentRegistryTest, PassesArgumentsOrAnEmptyMap)
{
    AppIntentRegistry registry;
    registry.registerAll({echo(QStringLiteral("echo"), "t")});
    const AppIntentResult bare = QCoro::waitFor(registry.invoke(QStringLiteral("echo")));
    EXPECT_EQ(bare.data()->size(), 1); // only the tag: the intent got an empty map
    const AppIntentResult counted =
        QCoro::waitFor(registry.invoke(QStringLiteral("echo"), QVariantMap{{QStringLiteral("count"), 3}}));
    EXPECT_EQ(counted.data()->value(QStringLiteral("count")), 3);
}

TEST(AppIntentRegistryTest, UnknownNameIsAFailureNotAnError)
{
    AppIntentRegistry registry;
    const AppIntentResult result = QCoro::waitFor(registry.invoke(QStringLiteral("fly_away")));
    EXPECT_FALSE(result.success());
    EXPECT_EQ(result.message(), u"Unknown intent: fly_away");
    EXPECT_FALSE(result.data());
}

TEST(AppIntentResultTest, OkAndFailureForms)
{
    const AppIntentResult ok = AppIntentResult::ok();
    EXPECT_TRUE(ok.success());
    EXPECT_FALSE(ok.message());
    EXPECT_FALSE(ok.data());
    EXPECT_EQ(ok.toString(), u"AppIntentResult(success: true, message: null, data: null)");
    EXPECT_EQ(AppIntentResult::ok(QVariantMap{{QStringLiteral("count"), 3}}).toString(),
              u"AppIntentResult(success: true, message: null, data: {count: 3})");
    EXPECT_EQ(AppIntentResult::failure(QStringLiteral("No active garden.")).toString(),
              u"AppIntentResult(success: false, message: No active garden., data: null)");
}
