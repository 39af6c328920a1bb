// Opens the desktop's settings page of one kind (notifications, the app's settings, location,
// storage) with the first settings program of a fixed list that the system has. Only programs
// and arguments of that list are ever started.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <functional>
#include <optional>

namespace hortana::presentation {

class SystemSettingsOpener final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Command
    {
        QString program;
        QStringList arguments;
    };
    // Finds a program on the search path (empty: none); starts a found program detached.
    struct Platform
    {
        std::function<QString(const QString &program)> find;
        std::function<bool(const QString &path, const QStringList &arguments)> start;
    };

    using QObject::QObject;
    // Tests look up and start programs of their own; none: the system's again.
    static void install(std::optional<Platform> platform);

    // The programs that show the page of `kind`, first choice first; none for an unknown kind.
    [[nodiscard]] static QList<Command> commandsFor(const QString &kind);
    // The page of `kind` ("notifications", "appSettings", "location", "storage"); false when
    // no program of its list is there or it could not be started.
    Q_INVOKABLE static bool open(const QString &kind);
};

} // namespace hortana::presentation
