// hortana-cloud: the local cloud server, and the tool that makes its API keys.
#include "auth/auth_api.h"
#include "auth/jwt.h"
#include "core/cloud_server.h"
#include "db/migrator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(g_signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so the server closes cleanly.
void quitOnSignals(QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] { app.quit(); });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

QByteArray readSecret(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().trimmed();
}

// Creates the confirmed demo account with a new random password and writes
// HORTANA_DEMO_EMAIL / HORTANA_DEMO_PASSWORD lines to `path` (owner only).
int seedDemo(const QString &conninfo, const QString &path)
{
    const QString email = QStringLiteral("demo@hortana.local");
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QString password = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words), sizeof(words))
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    try {
        hortana::cloud::PgConnection connection(conninfo);
        hortana::cloud::Migrator().apply(connection);
        hortana::cloud::AuthApi::ensureConfirmedUser(connection, email, password);
    } catch (const hortana::cloud::PgError &e) {
        std::fprintf(stderr, "hortana-cloud: seeding the demo account failed: %s\n", qPrintable(e.message()));
        return 1;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "hortana-cloud: cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QStringLiteral("HORTANA_DEMO_EMAIL=%1\nHORTANA_DEMO_PASSWORD=%2\n").arg(email, password).toUtf8());
    return file.commit() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hortana-cloud"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Hortana's local cloud server."));
    parser.addHelpOption();
    const QCommandLineOption pgOption(QStringLiteral("pg"), QStringLiteral("libpq connection string."),
                                      QStringLiteral("conninfo"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("Write the chosen port to <file> once listening."),
                                            QStringLiteral("file"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder for storage objects."),
                                        QStringLiteral("dir"));
    const QCommandLineOption mailOption(QStringLiteral("mail-dir"), QStringLiteral("Folder that receives mails."),
                                        QStringLiteral("dir"));
    const QCommandLineOption secretOption(QStringLiteral("jwt-secret-file"),
                                          QStringLiteral("File holding the token signing secret."),
                                          QStringLiteral("file"));
    const QCommandLineOption makeKeyOption(QStringLiteral("make-key"),
                                           QStringLiteral("Print an API key for <role> (anon, service_role) and exit."),
                                           QStringLiteral("role"));
    const QCommandLineOption seedDemoOption(
        QStringLiteral("seed-demo"),
        QStringLiteral("Create the confirmed demo account, write its e-mail and password to <file> and exit."),
        QStringLiteral("file"));
    const QCommandLineOption plantPhotoOption(
        QStringLiteral("plant-photo"),
        QStringLiteral("Picture the plant-photo function stores (default: its built-in one); "
                       "an unreadable file makes its picture source unavailable."),
        QStringLiteral("file"));
    parser.addOptions({pgOption, portOption, portFileOption, dataOption, mailOption, secretOption, makeKeyOption,
                       seedDemoOption, plantPhotoOption});
    parser.process(app);

    if (parser.isSet(seedDemoOption))
        return seedDemo(parser.value(pgOption), parser.value(seedDemoOption));

    const QByteArray secret = readSecret(parser.value(secretOption));
    if (secret.size() < 32) {
        std::fprintf(stderr, "hortana-cloud: --jwt-secret-file must name a file with a secret of 32+ characters\n");
        return 2;
    }

    if (parser.isSet(makeKeyOption)) {
        const QString role = parser.value(makeKeyOption);
        if (role != u"anon" && role != u"service_role") {
            std::fprintf(stderr, "hortana-cloud: unknown role\n");
            return 2;
        }
        // API keys are long-lived tokens naming only a role, as on the hosted platform.
        const nlohmann::json claims = {{"iss", "hortana-local"}, {"role", role.toStdString()},
                                       {"iat", 1700000000}, {"exp", 4102444800}};
        std::printf("%s\n", hortana::cloud::Jwt::sign(claims, secret).constData());
        return 0;
    }

    hortana::cloud::ServerConfig config;
    config.conninfo = parser.value(pgOption);
    config.port = parser.value(portOption).toUShort();
    config.dataDir = parser.value(dataOption);
    config.mailDir = parser.value(mailOption);
    config.jwtSecret = secret;
    config.plantPhotoFile = parser.value(plantPhotoOption);
    config.authorizeAtOnce = qEnvironmentVariable("HORTANA_CLOUD_AUTHORIZE_AT_ONCE") == u"1";

    quitOnSignals(app);
    hortana::cloud::CloudServer server(config);
    QString error;
    const quint16 port = server.start(&error);
    if (port == 0) {
        std::fprintf(stderr, "hortana-cloud: %s\n", qPrintable(error));
        return 1;
    }
    if (parser.isSet(portFileOption)) {
        QSaveFile file(parser.value(portFileOption));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray::number(port) + '\n');
            file.commit();
        }
    }
    std::fprintf(stderr, "hortana-cloud: listening on 127.0.0.1:%u\n", port);
    return QCoreApplication::exec();
}
