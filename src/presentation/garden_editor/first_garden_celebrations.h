// Follows the app's garden listener for created gardens, for the celebration the app root
// shows after each one.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace hortana::app {
class GlobalLimitListener;
}

namespace hortana::presentation {

class FirstGardenCelebrations : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FirstGardenCelebrations(QObject *parent = nullptr);

    // The listener followed instead of the app's (a test scene's); null gives the app's back.
    static void install(app::GlobalLimitListener *listener);

signals:
    // `gardenId` is 0 for a garden without id.
    void celebrate(qint64 gardenId, const QString &gardenName, const QString &gardenType);
};

} // namespace hortana::presentation
