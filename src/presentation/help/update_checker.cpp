// Configuring the update check once per run and presenting its answers.
#include "presentation/help/update_checker.h"

#include "app/config/app_config.h"
#include "app/platform/app_info.h"
#include "app/startup/app_startup.h"
#include "domain/core/logger.h"
#include "presentation/core/dialogs.h"
#include "presentation/core/snack_bars.h"
#include "presentation/core/app_state_access.h"

#include <QHash>
#include <QQmlComponent>

namespace hortana::presentation {

namespace {

// Checks for a newer release and shows the outcome over the page that asked. One state object,
// shared by the functions here, holds the updater, whether it is configured and the last page.
// checkForUpdates() configures the updater on first use, remembers the page and awaits the answer:
// a failure opens a dialog, and being up to date shows a snack bar. A newer release is handled in
// the signal connection made by logEvents(), so requested and scheduled checks share one path to
// the dialog.
struct UpdateCheckerState
{
    // Replaces the updater's way of fetching; read when the updater is made, so a change needs a
    // new updater.
    std::optional<services::DesktopUpdater::Fetch> fetch;
    std::unique_ptr<services::DesktopUpdater> updater;
    bool configured = false;
    // Counts since the last install(). As `configured` is reset along with it, the value is 0 or
    // 1.
    int configurations = 0;
    // The page of the last request: where the daily checks report too.
    QPointer<QQuickItem> context;
};

UpdateCheckerState &state()
{
    static UpdateCheckerState checker;
    return checker;
}

// Empty while there is no startup object to ask.
QString cloudUrl()
{
    app::AppStartup *startup = app::AppStartup::instance();
    return startup ? startup->config().cloudUrl : QString();
}

// Opens `file` of this module over `context`'s page with `properties`.
void openDialog(QQuickItem *context, const QString &file, const QVariantMap &properties = {})
{
    // Without a page, or with one that belongs to no QML engine, no dialog can be made and the
    // call does nothing.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return;
    // Made once per engine and file and kept with the engine: a dialog it made outlives this call.
    static QHash<std::pair<QQmlEngine *, QString>, QPointer<QQmlComponent>> components;
    // The engine is the component's parent and deletes it, which clears this pointer. An entry
    // left by a destroyed engine is therefore made anew, even if a later engine has the same
    // address.
    QPointer<QQmlComponent> &component = components[{engine, file}];
    if (!component)
        component = new QQmlComponent(engine, QUrl(u"qrc:/qt/qml/Hortana/Help/"_qs + file), engine);
    // The failed component stays in the table, so a later request logs the error again instead of
    // loading the file anew.
    if (component->isError()) {
        domain::trackLog(u"error"_qs, u"update dialog could not be made"_qs, component->errorString());
        return;
    }
    Dialogs::open(component, context, properties);
}

// The updater is also the context of these connections, so they end with it and a new updater has
// to be connected again.
void logEvents(services::DesktopUpdater &updater)
{
    QObject::connect(&updater, &services::DesktopUpdater::failed, &updater, [](const QString &error) {
        domain::trackLog(u"error"_qs, u"[SPARKLE] error: "_qs + error);
    });
    QObject::connect(&updater, &services::DesktopUpdater::checking, &updater, [](const QUrl &feed) {
        domain::trackLog(u"debug"_qs, u"[SPARKLE] checking: "_qs + feed.toString());
    });
    QObject::connect(&updater, &services::DesktopUpdater::updateAvailable, &updater,
                     [](const services::AppcastItem &item) {
                         domain::trackLog(u"debug"_qs, u"[SPARKLE] update available: "_qs + item.version);
                     });
    QObject::connect(&updater, &services::DesktopUpdater::noUpdateAvailable, &updater, [](const QString &installed) {
        domain::trackLog(u"debug"_qs, u"[SPARKLE] no update available ("_qs + installed + u")"_qs);
    });
    // A newer release found by the daily check opens the dialog over the last page that asked.
    QObject::connect(&updater, &services::DesktopUpdater::updateAvailable, &updater,
                     [](const services::AppcastItem &item) {
                         // Null before the first request and once the page is destroyed; the
                         // release is then logged but no dialog opens.
                         if (QQuickItem *context = state().context)
                             openDialog(context, u"UpdateAvailableDialog.qml"_qs,
                                        {{u"version"_qs, item.version},
                                         {u"installed"_qs, app::getAppVersionName()},
                                         {u"notes"_qs, item.notes},
                                         {u"downloadPage"_qs, item.downloadPage}});
                     });
}

} // namespace

// Drops the updater with its feed and interval, so the next check makes and configures one that
// uses the new `fetch`.
void UpdateChecker::install(std::optional<services::DesktopUpdater::Fetch> fetch)
{
    state().fetch = std::move(fetch);
    state().updater.reset();
    state().configured = false;
    state().configurations = 0;
    state().context = nullptr;
}

int UpdateChecker::configurations()
{
    return state().configurations;
}

// Made on first use and kept until install(); the state owns it, so callers must not delete the
// pointer.
services::DesktopUpdater *UpdateChecker::updater()
{
    UpdateCheckerState &checker = state();
    if (!checker.updater) {
        checker.updater = std::make_unique<services::DesktopUpdater>(
            app::getAppVersionName(), app::getAppBuildNumber(), checker.fetch.value_or(services::DesktopUpdater::Fetch()));
        logEvents(*checker.updater);
    }
    return checker.updater.get();
}

void UpdateChecker::configure()
{
    UpdateCheckerState &checker = state();
    // Later requests keep the feed and the schedule set by the first.
    if (checker.configured)
        return;
    services::DesktopUpdater *desktop = updater();
    desktop->setFeedUrl(QUrl(cloudUrl() + QString::fromLatin1(feedPath)));
    desktop->setScheduledCheckInterval(checkIntervalSeconds);
    checker.configured = true;
    ++checker.configurations;
}

void UpdateChecker::checkForUpdates(QQuickItem *context)
{
    // Must come before the check, which needs the feed address.
    configure();
    // The latest request wins: a release found by a scheduled check later appears over this page.
    state().context = context;
    QPointer<QQuickItem> asked(context);
    // The page is passed as a parameter because the closure is gone after this statement, while
    // the coroutine may still be waiting. It is a guarded pointer, as the page can be closed
    // before the answer comes.
    [](QPointer<QQuickItem> asked) -> QCoro::Task<> {
        const services::UpdateCheck check = co_await updater()->checkForUpdates();
        if (check.kind == services::UpdateCheck::Kind::failed) {
            // Logged even when the page is gone; only the dialog needs it.
            domain::trackLog(u"error"_qs, u"[DEBUG] desktop update check failed: "_qs + check.error, check.error);
            if (asked)
                openDialog(asked, u"UpdateCheckFailedDialog.qml"_qs);
        } else if (check.kind == services::UpdateCheck::Kind::upToDate && asked) {
            app::SnackBar bar;
            bar.text = appTexts()(u"tUPDATE_NONE"_qs, {});
            SnackBars::queue()->show(std::move(bar));
        }
        // A newer release opens its dialog from the updater's own signal, as the daily check does.
    }(asked);
}

} // namespace hortana::presentation
