// Shared ground of the realtime integration tests.
#include "integration/cloud_realtime/realtime_fixture.h"

#include "auth/jwt.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUuid>

namespace hortana::test {

using Json = nlohmann::ordered_json;

StreamRecorder::StreamRecorder(std::unique_ptr<infrastructure::CloudChangeStream> s)
    : stream(std::move(s))
{
    connect(stream.get(), &infrastructure::CloudChangeStream::rowsChanged, this,
            [this](const Json &rows) { lists.append(rows); });
    connect(stream.get(), &infrastructure::CloudChangeStream::failed, this,
            [this](const QString &error) { errors.append(error); });
}

bool StreamRecorder::waitForRows(const std::function<bool(const Json &)> &test, int timeoutMs)
{
    return QTest::qWaitFor([&] { return !lists.isEmpty() && test(lists.last()); }, timeoutMs);
}

bool StreamRecorder::waitForError(int timeoutMs)
{
    return QTest::qWaitFor([&] { return !errors.isEmpty(); }, timeoutMs);
}

void RealtimeStreamTest::SetUpTestSuite()
{
    CloudClientTest::SetUpTestSuite();
    if (!CloudEnv::fixture())
        return;
    QFile file(QStringLiteral(HORTANA_TEST_DATA_DIR "/cloud_realtime/realtime_tables.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("realtime_tables.sql missing");
    sqlOncePerCloud(u"realtime_tables"_qs, QString::fromUtf8(file.readAll()));
}

QStringList RealtimeStreamTest::bodies(const Json &rows)
{
    QStringList texts;
    for (const Json &row : rows)
        texts << QString::fromStdString(row.value("body", std::string()));
    return texts;
}

QString RealtimeStreamTest::tokenFor(const QString &userId, qint64 seconds)
{
    const QString dataDir = QFileInfo(qEnvironmentVariable("HORTANA_CLOUD_ENV_FILE")).absolutePath();
    QFile secret(dataDir + u"/jwt-secret"_qs);
    if (!secret.open(QIODevice::ReadOnly))
        throw std::runtime_error("no jwt-secret in the fixture's folder");
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const nlohmann::json claims{{"sub", userId.toStdString()}, {"role", "authenticated"},
                                {"aud", "authenticated"},     {"iat", now},
                                {"exp", now + seconds}};
    return QString::fromUtf8(cloud::Jwt::sign(claims, secret.readAll().trimmed()));
}

QString RealtimeStreamTest::freshTopic()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

qint64 RealtimeStreamTest::addNote(infrastructure::SupabaseCloudService &cloud, const QString &topic,
                                   const QString &body, bool shared)
{
    const Json row = awaitTask(cloud.execute(
        CloudQuery::from(u"realtime_test_notes"_qs)
            .insert(Json{{"topic", topic.toStdString()}, {"body", body.toStdString()}, {"shared", shared}})
            .select(u"id"_qs)
            .single()));
    return row.at("id").get<qint64>();
}

} // namespace hortana::test
