// What each step of the planning guide opens, and the planning request the "feedback" step
// sends to the support account as a direct message.
#pragma once

#include "domain/core/result.h"
#include "presentation/statistics/garden_handle.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::presentation {

// 44 spaces, the intro, a line feed, 45 spaces and the garden id, untrimmed.
[[nodiscard]] QString planningRequestContent(const QString &intro, qint64 gardenId);

class GardenGuideActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    struct Backend
    {
        // Shows the offline message and gives false when offline.
        std::function<bool()> requireOnline;
        // Empty when nobody is signed in.
        std::function<QString()> userId;
        // Empty when the installation sets none.
        std::function<QString()> supportUserId;
        // Inserts one row into "messages": conversation id, content, receiver.
        std::function<QCoro::Task<domain::UnitResult>(QString, QString, QString)> send;
        // A destination as Destinations.activate takes it.
        std::function<void(const QVariantMap &)> navigate;
        std::function<void(const domain::Garden &)> applyGardenSettings;
        std::function<void(const QVariantMap &gardenMap)> openMap;
        std::function<void(const QString &text, const QString &tone)> snack;
        std::function<QString(const QString &key)> text;
        std::function<void(const QString &line)> debug;
    };

    explicit GardenGuideActions(QObject *parent = nullptr);
    // A test's backend; none: the app's again.
    static void install(std::optional<Backend> backend);

    // Runs the action of the step `stepId` for `garden`.
    Q_INVOKABLE void run(const QString &stepId, hortana::presentation::GardenHandle *garden);

signals:
    // The planning request is stored ("sent") or could not be ("failed"), or was refused
    // before sending ("refused").
    void requestFinished(const QString &outcome);

private:
    friend QCoro::Task<> sendPlanningRequest(QPointer<GardenGuideActions> self, Backend backend, qint64 gardenId);

    Backend m_backend;
};

} // namespace hortana::presentation
