// The analytics events of the details page's actions, through the app's analytics helper.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::presentation {

class PlantDetailsActions final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Tracker = std::function<void(const QString &event, const QVariantMap &metadata)>;

    explicit PlantDetailsActions(QObject *parent = nullptr) : QObject(parent) {}

    // Tests record the events; an empty tracker puts the app's back.
    static void setTracker(Tracker tracker);

    Q_INVOKABLE static void track(const QString &event, const QVariantMap &metadata);
    // Whether the signed-in user's role is exactly "admin" (read once by the sheet).
    Q_INVOKABLE static bool isAdmin();
    // Tests give the role; none reads the app's user again.
    static void setRole(std::optional<QString> role);
};

} // namespace hortana::presentation
