// Hortana's entry point: options, the window and its language.
#include "app/config/app_config.h"
#include "app/deeplinks/app_links.h"
#include "app/deeplinks/share_intent_service.h"
#include "app/deeplinks/single_instance.h"
#include "app/lifecycle/heap_tuning.h"
#include "app/startup/app_startup.h"
#include "app/startup/resource_selections.h"
#include "app/startup/script_collections.h"
#include "presentation/core/image_sources.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>

#include <cstdio>

// Hands the command line to an already running instance, or starts the application and runs it
// until its event loop ends. The single-instance check comes before settings, data folder and
// startup are touched, so a second start ends without opening them. After that the startup object
// feeds the engine its language and error handling, and signals from the instance carry later
// links, shares and activations into the running app. These objects are locals of main and are
// destroyed in reverse order: the engine goes before the startup and instance objects it is
// connected to.
int main(int argc, char *argv[])
{
    // Called ahead of QApplication, so the tuning is in place before Qt makes its own allocations.
    hortana::app::tuneHeapForLargeBatches();
    QApplication app(argc, argv);
    // AppDataLocation is built from the organization and application names, so both must be set
    // before it is asked for below. Changing either one moves the data folder, which on Linux ends
    // in "Hortana/Hortana".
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
    // This desktop has no share intent: content is shared into the app by starting it with these.
    const QCommandLineOption shareTextOption(QStringLiteral("share-text"),
                                             QStringLiteral("Share <text> with the app."), QStringLiteral("text"));
    const QCommandLineOption shareFileOption(QStringLiteral("share-file"),
                                             QStringLiteral("Share <file> with the app (repeatable)."),
                                             QStringLiteral("file"));
    parser.addOption(settingsOption);
    parser.addOption(languageOption);
    parser.addOption(shareTextOption);
    parser.addOption(shareFileOption);
    parser.addPositionalArgument(QStringLiteral("link"), QStringLiteral("A Hortana link to open."),
                                 QStringLiteral("[link]"));
    // Ends the process itself after --help, --version or an unknown option, so nothing below runs
    // in those cases.
    parser.process(app);

    // One app per user: a second start hands its link to the running one and ends.
    const auto link = hortana::app::AppLinks::linkFromArguments(parser.positionalArguments());
    // The current folder goes along because a relative file name refers to the folder of this
    // process, not to that of a running instance.
    const auto share = hortana::app::SharedIntentPayload::fromArguments(
        parser.value(shareTextOption), parser.values(shareFileOption), QDir::currentPath());
    hortana::app::SingleInstance instance;
    bool handedOver = share && instance.sendShareToRunning(*share);
    // A start with neither link nor share still sends a message, with no link in it; a start with
    // only a share skips this one. With both, two messages go out: the send stands left of the ||,
    // so it runs even when the share was already taken.
    if (link || !share)
        handedOver = instance.sendToRunning(link) || handedOver;
    if (handedOver) {
        std::printf("Hortana is already running: its window was brought to the front.\n");
        return EXIT_SUCCESS;
    }
    // A running app that took no message (it is stuck) still holds the data folder: a second
    // one on the same database would write beside it.
    if (!instance.listen() && instance.heldByAnother()) {
        std::fprintf(stderr, "Hortana is already running, but it does not answer.\n");
        return EXIT_FAILURE;
    }
    // A share from this start is stored as the launch payload; those of later starts arrive
    // through the signal connected next.
    hortana::app::ShareIntentService::instance().setLaunchPayload(share);
    QObject::connect(&instance, &hortana::app::SingleInstance::shareReceived, &hortana::app::ShareIntentService::instance(),
                     &hortana::app::ShareIntentService::publish);

    hortana::app::AppStartup::Options options;
    options.config = hortana::app::AppConfig::load(parser.value(settingsOption));
    // Read here because options is moved into the startup object a few steps below.
    hortana::presentation::ImageSources::setDefaultProjectUrl(options.config.cloudUrl);
    options.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    options.locale = parser.value(languageOption);
    hortana::app::AppStartup startup(std::move(options));
    // Set before start() runs, so the launch link is already known to the start-up tasks.
    startup.links().setLaunchLink(link);
    QObject::connect(&instance, &hortana::app::SingleInstance::linkReceived, &startup.links(),
                     &hortana::app::AppLinks::deliver);

    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    hortana::app::spaceScriptCollections(engine);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    startup.localization().attachEngine(&engine);
    QObject::connect(&engine, &QQmlEngine::warnings, &startup, [&startup](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            startup.errorHandler().handle(warning.toString());
    });
    // Queued, because a failure may be signalled while load() is still running, and exit() has no
    // effect before the event loop runs. A root that is missing right after load() is handled by
    // the check below instead.
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(EXIT_FAILURE); }, Qt::QueuedConnection);
    // The window shows the start page at once; the start-up tasks run behind it.
    auto started = startup.start();
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Hortana/Shell/Main.qml")));
    if (engine.rootObjects().isEmpty()) {
        startup.errorHandler().handle(QStringLiteral("QML root failed to load"));
        return EXIT_FAILURE;
    }
    // Its file selector, made by the first load.
    hortana::app::rememberResourceSelections(engine);
    QObject::connect(&instance, &hortana::app::SingleInstance::activationRequested, &engine, [&engine] {
        // value(0) gives null when there is no root object, and the cast gives null for a root
        // that is not a window; the request is then ignored.
        if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0))) {
            window->show();
            window->raise();
            window->requestActivate();
        }
    });
    return QApplication::exec();
}
