// Addresses of components placed before their feature builds them.
#include "presentation/garden/component_slots.h"

#include <QFile>

namespace hortana::presentation {

// Finds a QML component in the application's resources by module and type name, and gives an empty
// address when it is absent.
QUrl ComponentSlots::url(const QString &module, const QString &type)
{
    const QString path = u":/qt/qml/Hortana/%1/%2.qml"_qs.arg(module, type);
    return QFile::exists(path) ? QUrl(u"qrc"_qs + path) : QUrl();
}

QUrl ComponentSlots::find(const QString &type)
{
    // The order decides: a type held by two modules is taken from the earlier one.
    for (const QString &module : {u"Garden"_qs, u"Statistics"_qs, u"Dashboard"_qs, u"PlantList"_qs}) {
        if (QUrl found = url(module, type); !found.isEmpty())
            return found;
    }
    return {};
}

} // namespace hortana::presentation
