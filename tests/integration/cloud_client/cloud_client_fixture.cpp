// Shared ground of the cloud client's integration tests.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "db/pg_connection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QUuid>

#include <QCoroNetworkReply>

#include <memory>

namespace hortana::test {

using infrastructure::CloudConfig;
using infrastructure::MemorySessionStore;
using infrastructure::OtpType;
using infrastructure::SupabaseCloudService;

SharedSessionStore::SharedSessionStore(std::shared_ptr<MemorySessionStore> store)
    : m_store(std::move(store))
{
}

QCoro::Task<std::optional<QString>> SharedSessionStore::read(QString key)
{
    co_return co_await m_store->read(key);
}

QCoro::Task<> SharedSessionStore::write(QString key, QString value)
{
    co_await m_store->write(key, value);
}

QCoro::Task<> SharedSessionStore::remove(QString key)
{
    co_await m_store->remove(key);
}

namespace {

// The cloud HORTANA_CLOUD_ENV_FILE names: the shared one, or a test's own
// (support/own_cloud.h) while it runs.
QString fixtureEnvFile()
{
    return qEnvironmentVariable("HORTANA_CLOUD_ENV_FILE");
}

std::optional<CloudEnv> &fixtureEnv()
{
    static QString file;
    static std::optional<CloudEnv> env;
    if (!env || file != fixtureEnvFile()) {
        file = fixtureEnvFile();
        env = CloudEnv::fromFile(file);
    }
    return env;
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

// The fixture's database, reached as its owner with the password dev-cloud made.
cloud::PgConnection &database()
{
    static QString file;
    static std::unique_ptr<cloud::PgConnection> connection;
    if (!connection || file != fixtureEnvFile()) {
        file = fixtureEnvFile();
        const QString data = QFileInfo(file).absolutePath();
        connection.reset();
        connection = std::make_unique<cloud::PgConnection>(
            u"host=127.0.0.1 port=%1 dbname=hortana user=postgres password=%2"_qs.arg(
                readText(data + u"/pg.port"_qs), readText(data + u"/pg-password"_qs)));
    }
    return *connection;
}

} // namespace

const CloudEnv &CloudClientTest::env()
{
    return *fixtureEnv();
}

void CloudClientTest::SetUpTestSuite()
{
    if (!fixtureEnv())
        return;
    // Once per cloud: a test's own cloud needs them too.
    static QSet<QString> created;
    if (!created.contains(fixtureEnvFile())) {
        createTestTables();
        created.insert(fixtureEnvFile());
    }
}

void CloudClientTest::SetUp()
{
    ASSERT_TRUE(fixtureEnv()) << "no fixture env file";
}

std::unique_ptr<OwnCloud> OwnCloudTest::s_cloud;

void OwnCloudTest::SetUpTestSuite()
{
    startCloud({});
}

void OwnCloudTest::startCloud(const QStringList &startOptions)
{
    s_cloud = std::make_unique<OwnCloud>(startOptions);
    if (s_cloud->error().isEmpty())
        CloudClientTest::SetUpTestSuite();
}

void OwnCloudTest::TearDownTestSuite()
{
    s_cloud.reset();
}

void OwnCloudTest::SetUp()
{
    ASSERT_TRUE(s_cloud && s_cloud->error().isEmpty()) << (s_cloud ? s_cloud->error().toStdString() : "no cloud");
    CloudClientTest::SetUp();
}

std::unique_ptr<SupabaseCloudService> CloudClientTest::client(std::shared_ptr<MemorySessionStore> store,
                                                              infrastructure::SupabaseAuth::Clock clock)
{
    if (!store)
        store = std::make_shared<MemorySessionStore>();
    auto cloud = std::make_unique<SupabaseCloudService>(CloudConfig{QUrl(env().url), env().anonKey},
                                                        std::make_unique<SharedSessionStore>(store),
                                                        std::move(clock));
    awaitTask(cloud->initialize());
    return cloud;
}

std::unique_ptr<SupabaseCloudService> CloudClientTest::serviceClient()
{
    auto cloud = std::make_unique<SupabaseCloudService>(CloudConfig{QUrl(env().url), env().serviceKey},
                                                        std::make_unique<MemorySessionStore>());
    awaitTask(cloud->initialize());
    return cloud;
}

QString CloudClientTest::freshTag()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(12);
}

QString CloudClientTest::freshEmail(const QString &label)
{
    return u"%1-%2@example.org"_qs.arg(label, freshTag());
}

std::optional<QString> CloudClientTest::latestMail(const QString &email, const QString &type)
{
    QDir dir(env().mailDir);
    const QStringList names = dir.entryList({u"*-"_qs + type + u"-*.eml"_qs}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QString &name : names) {
        const QString text = readText(dir.filePath(name));
        if (mailHeader(text, u"To"_qs).compare(email, Qt::CaseInsensitive) == 0)
            return text;
    }
    return std::nullopt;
}

bool CloudClientTest::openMailLink(const QString &email, const QString &type)
{
    const std::optional<QString> mail = latestMail(email, type);
    if (!mail)
        return false;
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(mailHeader(*mail, u"X-Hortana-Link"_qs))};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = network.get(request);
    QCoro::waitFor(qCoro(reply).waitForFinished());
    reply->deleteLater();
    return true;
}

QString CloudClientTest::mailHeader(const QString &mail, const QString &name)
{
    for (const QString &line : mail.split(u"\r\n"_qs)) {
        if (line.isEmpty())
            break;
        if (line.startsWith(name + u": "_qs, Qt::CaseInsensitive))
            return line.mid(name.size() + 2).trimmed();
    }
    return {};
}

TestUser CloudClientTest::signedInUser(SupabaseCloudService &cloud, const QString &label, const Json &metadata)
{
    TestUser user{freshEmail(label), u"secret-%1"_qs.arg(label), {}};
    (void)awaitTask(cloud.auth().signUp(user.email, user.password, metadata));
    const std::optional<QString> mail = latestMail(user.email, u"signup"_qs);
    if (!mail)
        throw std::runtime_error("no confirmation mail for " + user.email.toStdString());
    (void)awaitTask(cloud.auth().verifyOtp(OtpType::Signup, user.email, mailHeader(*mail, u"X-Hortana-Code"_qs)));
    user.id = awaitTask(cloud.auth().signInWithPassword(user.email, user.password)).user.id;
    return user;
}

void CloudClientTest::sql(const QString &statement)
{
    database().execScript(statement);
}

void CloudClientTest::sqlOncePerCloud(const QString &name, const QString &script)
{
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha256).toHex());
    cloud::PgConnection &connection = database();
    connection.execScript(u"BEGIN; SELECT pg_advisory_xact_lock(hashtext('hortana_test_setup'));"
                          "CREATE TABLE IF NOT EXISTS public.test_setup_runs (name text PRIMARY KEY, digest text NOT NULL);"
                          "ALTER TABLE public.test_setup_runs ENABLE ROW LEVEL SECURITY;"_qs);
    try {
        const cloud::PgResult done =
            connection.exec(u"SELECT 1 FROM public.test_setup_runs WHERE name = $1 AND digest = $2"_qs, {name, digest});
        if (done.rows() == 0) {
            connection.execScript(script);
            connection.exec(u"INSERT INTO public.test_setup_runs VALUES ($1, $2) "
                            "ON CONFLICT (name) DO UPDATE SET digest = excluded.digest"_qs,
                            {name, digest});
        }
        connection.execScript(u"COMMIT"_qs);
    } catch (...) {
        connection.execScript(u"ROLLBACK"_qs);
        throw;
    }
}

QString CloudClientTest::sqlValue(const QString &query)
{
    const cloud::PgResult result = database().exec(query);
    return result.rows() > 0 && !result.isNull(0, 0) ? result.value(0, 0) : QString();
}

void CloudClientTest::createTestTables()
{
    QFile file(QStringLiteral(HORTANA_TEST_DATA_DIR "/cloud_client/test_tables.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("test_tables.sql missing");
    sqlOncePerCloud(u"client_test_tables"_qs, QString::fromUtf8(file.readAll()));
}

} // namespace hortana::test
