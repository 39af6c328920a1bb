// A listener's subscription to the content shared into the app; it ends with
// its owner.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantMap>

namespace hortana::app {
struct SharedIntentPayload;
}

namespace hortana::presentation {

class ShareIntentSubscription : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

public:
    using QObject::QObject;

    void classBegin() override {}
    // Subscribes, and hands on the share the app was started with.
    void componentComplete() override;

signals:
    // {text, files}
    void received(const QVariantMap &payload);

private:
    void deliver(const app::SharedIntentPayload &payload);
};

} // namespace hortana::presentation
