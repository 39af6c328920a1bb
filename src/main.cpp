// Hortana's entry point: options, the window and its language.
#include "app/config/app_config.h"
#include "app/i18n/localization.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hortana"));
    QApplication::setOrganizationName(QStringLiteral("Hortana"));
    QApplication::setApplicationVersion(QStringLiteral(HORTANA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Hortana: plan, plant and keep permaculture gardens."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("Read the installation's settings from <file>."),
                                            QStringLiteral("file"), hortana::app::AppConfig::defaultSettingsFile());
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QStringLiteral("Start in <locale> instead of the system's language."),
                                            QStringLiteral("locale"));
    parser.addOption(settingsOption);
    parser.addOption(languageOption);
    parser.process(app);

    const auto config = hortana::app::AppConfig::load(parser.value(settingsOption));
    Q_UNUSED(config);

    hortana::app::Localization localization;
    hortana::app::Localization::setInstance(&localization);
    localization.setLocale(parser.isSet(languageOption)
                               ? parser.value(languageOption)
                               : hortana::app::Translations::startLocaleFor(QLocale::system().name()));

    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    localization.attachEngine(&engine);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(EXIT_FAILURE); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Hortana/Shell/Main.qml")));
    return QApplication::exec();
}
