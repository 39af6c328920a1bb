// The desktop's settings pages by kind.
#include "presentation/help/system_settings_opener.h"

#include "domain/core/logger.h"

#include <QProcess>
#include <QStandardPaths>

namespace hortana::presentation {

namespace {

// Opens a desktop settings page by trying a fixed list of programs. open() takes the list for the
// kind from commandsFor(), looks the programs up in order and starts the first one found. Lookup
// and start go through a Platform, either the installed one held here or the system's own.
std::optional<SystemSettingsOpener::Platform> &installedPlatform()
{
    static std::optional<SystemSettingsOpener::Platform> platform;
    return platform;
}

SystemSettingsOpener::Platform platform()
{
    if (installedPlatform())
        return *installedPlatform();
    // Started detached, so the settings window does not depend on this app still running.
    return {[](const QString &program) { return QStandardPaths::findExecutable(program); },
            [](const QString &path, const QStringList &arguments) { return QProcess::startDetached(path, arguments); }};
}

} // namespace

void SystemSettingsOpener::install(std::optional<Platform> platform)
{
    installedPlatform() = std::move(platform);
}

QList<SystemSettingsOpener::Command> SystemSettingsOpener::commandsFor(const QString &kind)
{
    // GNOME's and KDE's settings programs, then the desktops' own tools for the kind.
    static const QHash<QString, QList<Command>> table{
        {u"notifications"_qs,
         {{u"gnome-control-center"_qs, {u"notifications"_qs}},
          {u"systemsettings"_qs, {u"kcm_notifications"_qs}},
          {u"xfce4-notifyd-config"_qs, {}}}},
        {u"appSettings"_qs,
         {{u"gnome-control-center"_qs, {u"applications"_qs}}, {u"systemsettings"_qs, {u"kcm_app-permissions"_qs}}}},
        {u"location"_qs,
         {{u"gnome-control-center"_qs, {u"location"_qs}}, {u"systemsettings"_qs, {u"kcm_location"_qs}}}},
        {u"storage"_qs, {{u"gnome-disks"_qs, {}}, {u"baobab"_qs, {}}, {u"filelight"_qs, {}}}},
    };
    // An unknown kind gives an empty list, which makes open() return false.
    return table.value(kind);
}

bool SystemSettingsOpener::open(const QString &kind)
{
    const Platform system = platform();
    for (const Command &command : commandsFor(kind)) {
        const QString path = system.find ? system.find(command.program) : QString();
        // Not on this system, so the next choice is tried: for "location" without
        // gnome-control-center, that is systemsettings with kcm_location.
        if (path.isEmpty())
            continue;
        if (system.start && system.start(path, command.arguments))
            return true;
        // A program that was found but did not start ends the search; later entries are for
        // programs that are absent.
        domain::logger.error(u"Could not start the settings program "_qs + path);
        return false;
    }
    return false;
}

} // namespace hortana::presentation
