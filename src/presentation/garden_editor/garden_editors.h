// Opens the garden editors over the page of `host` (any item of the caller): the quick
// create dialog, the creation wizard, the edit dialog and the country picker, each through
// Dialogs and gone once it is closed.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantMap>

namespace hortana::presentation {

class GardenForm;
class GardenHandle;

class GardenEditors final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QObject *openAddGardenModal(QQuickItem *host);
    Q_INVOKABLE QObject *openWizard(QQuickItem *host);
    // The dialog's saved(garden) carries the edited copy of `garden`.
    Q_INVOKABLE QObject *openEditDialog(QQuickItem *host, hortana::presentation::GardenHandle *garden);
    // The country picked goes into `form`.
    Q_INVOKABLE QObject *pickCountry(QQuickItem *host, hortana::presentation::GardenForm *form);

private:
    QObject *open(const QString &url, QQuickItem *host, const QVariantMap &properties = {});
};

} // namespace hortana::presentation
