// Shared ground of the cloud client's integration tests: clients of the
// fixture's local cloud, fresh confirmed users, the mail folder, test tables.
#pragma once

#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "support/await_task.h"
#include "support/cloud_env.h"
#include "support/own_cloud.h"

#include <gtest/gtest.h>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace hortana::test {

// A session store several clients share, as two runs of the app share the keychain.
class SharedSessionStore final : public infrastructure::SessionStore
{
public:
    explicit SharedSessionStore(std::shared_ptr<infrastructure::MemorySessionStore> store);
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<> remove(QString key) override;

private:
    std::shared_ptr<infrastructure::MemorySessionStore> m_store;
};

struct TestUser
{
    QString email;
    QString password;
    QString id;
};

class CloudClientTest : public ::testing::Test
{
protected:
    using Json = nlohmann::ordered_json;
    using CloudQuery = infrastructure::CloudQuery;

    static void SetUpTestSuite();
    void SetUp() override;

    [[nodiscard]] static const CloudEnv &env();

    // A client of the fixture's cloud with its own memory store, initialised.
    [[nodiscard]] static std::unique_ptr<infrastructure::SupabaseCloudService>
    client(std::shared_ptr<infrastructure::MemorySessionStore> store = {}, infrastructure::SupabaseAuth::Clock clock = {});
    // A client that calls with the service key: it passes every policy.
    [[nodiscard]] static std::unique_ptr<infrastructure::SupabaseCloudService> serviceClient();

    // A text no other test uses, in this process or a parallel one: for the names of rows the
    // cloud keeps between runs. A clock reading is not enough, two tests start in one millisecond.
    [[nodiscard]] static QString freshTag();
    // A new address no other test uses.
    [[nodiscard]] static QString freshEmail(const QString &label);
    // Signs up a new user, confirms the address with the mailed code and signs in on `cloud`;
    // by default the account still asks for its onboarding.
    [[nodiscard]] static TestUser signedInUser(infrastructure::SupabaseCloudService &cloud, const QString &label,
                                               const Json &metadata = Json{{"needs_onboarding", true}});
    // The newest mail of `type` ("signup", "recovery") to `email`: its header lines and text.
    [[nodiscard]] static std::optional<QString> latestMail(const QString &email, const QString &type);
    [[nodiscard]] static QString mailHeader(const QString &mail, const QString &name);
    // Opens the link of the newest mail of `type` to `email` as a browser would, without
    // following its redirect into the app; false when there is no such mail.
    static bool openMailLink(const QString &email, const QString &type);

    // Runs SQL as the database owner, bypassing the server (fixtures and checks only).
    static void sql(const QString &statement);
    // Runs a fixture's setup SQL (tables, policies, triggers) as the database
    // owner once per cloud and text, however many test processes ask at once:
    // run again while other tests read those tables, its policy and trigger
    // changes would take locks that deadlock with their reads.
    static void sqlOncePerCloud(const QString &name, const QString &script);
    [[nodiscard]] static QString sqlValue(const QString &query);

private:
    static void createTestTables();
};

// For a suite whose tests change or count what the whole cloud has one of (the
// catalogue, the plant rankings, the plant of the day): each test process runs
// on a local cloud of its own, so tests beside it neither disturb it nor see
// its changes.
class OwnCloudTest : public CloudClientTest
{
protected:
    static void SetUpTestSuite();
    // For a suite whose cloud starts differently: its own SetUpTestSuite calls this.
    static void startCloud(const QStringList &startOptions);
    static void TearDownTestSuite();
    void SetUp() override;

private:
    static std::unique_ptr<OwnCloud> s_cloud;
};

} // namespace hortana::test
