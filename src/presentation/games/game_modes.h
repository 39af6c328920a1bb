// The icon of a game or of the game type stored with a score, shown by the game-mode badge.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace hortana::presentation {

class GameModes final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A Material icon name; "" for a key without an icon (the tycoon too).
    Q_INVOKABLE static QString icon(const QString &modeKey);
};

} // namespace hortana::presentation
