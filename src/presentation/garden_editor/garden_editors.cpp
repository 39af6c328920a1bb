// Opening the garden editors.
#include "presentation/garden_editor/garden_editors.h"

#include "presentation/core/dialogs.h"
#include "presentation/garden_editor/garden_form.h"
#include "presentation/statistics/garden_handle.h"

#include <QQmlComponent>

namespace hortana::presentation {

QObject *GardenEditors::open(const QString &url, QQuickItem *host, const QVariantMap &properties)
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, QUrl(url));
    // Made over the long-lived overlay rather than in the caller's context: the quick create
    // dialog that opens the wizard is gone while the wizard is still open.
    return Dialogs::open(&component, Dialogs::host(host), properties);
}

QObject *GardenEditors::openAddGardenModal(QQuickItem *host)
{
    return open(u"qrc:/qt/qml/Hortana/GardenEditor/CreateGardenModal.qml"_qs, host);
}

QObject *GardenEditors::openWizard(QQuickItem *host)
{
    return open(u"qrc:/qt/qml/Hortana/GardenEditor/GardenCreationWizard.qml"_qs, host);
}

QObject *GardenEditors::openEditDialog(QQuickItem *host, GardenHandle *garden)
{
    return open(u"qrc:/qt/qml/Hortana/GardenEditor/EditGardenDialog.qml"_qs, host,
                {{u"garden"_qs, QVariant::fromValue(garden)}});
}

QObject *GardenEditors::pickCountry(QQuickItem *host, GardenForm *form)
{
    QObject *sheet = open(u"qrc:/qt/qml/Hortana/Core/CountryPickerSheet.qml"_qs, host);
    if (sheet && form)
        connect(sheet, SIGNAL(picked(QString,QString)), form, SLOT(pickCountry(QString,QString)));
    return sheet;
}

} // namespace hortana::presentation
