// Whether a menu or dialog of the app shows over the onboarding spotlight's window: while one
// does, the spotlight lets the user finish the step inside it.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>

namespace hortana::presentation {

class SpotlightPopups final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A popup shows in `item`'s window that is the app's: no tool tip, no snack bar, none of
    // the spotlight's own (a popup with the property "spotlightOwn" set).
    Q_INVOKABLE static bool appPopupShown(QQuickItem *item);
};

} // namespace hortana::presentation
