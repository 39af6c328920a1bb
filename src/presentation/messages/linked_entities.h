// What a message's linked-entities record points at, as its bubble's preview shows it: a
// market entry, a garden or a web address. Records without their id, of another type, or
// not a map show no preview; a web address opens only when it is http or https.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace hortana::presentation {

class LinkedEntities : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static LinkedEntities *create(QQmlEngine *, QJSEngine *) { return new LinkedEntities(); }

    // `json` is the record as text; `userId` the signed-in user. Gives {kind: "market",
    // title, picture, fallback, entryId}, {kind: "garden", title, subtitle, picture,
    // fallback, gardenId, isOwningGarden}, {kind: "url", url, label} or {kind: ""}.
    Q_INVOKABLE static QVariantMap preview(const QString &json, const QString &userId);
    // Opens an http or https address in the browser; false (and nothing opens) for any
    // other address.
    Q_INVOKABLE static bool openExternal(const QString &address);
};

} // namespace hortana::presentation
