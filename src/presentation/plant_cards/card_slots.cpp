// Card design components by type name.
#include "presentation/plant_cards/card_slots.h"

#include "presentation/core/image_sources.h"

#include <QFile>

namespace hortana::presentation {

QUrl CardSlots::find(const QString &type)
{
    // The modules that build card designs; one that adds designs adds its name here.
    return findIn({u"PlantCards"_qs, u"PlantDesigns"_qs, u"PlantDetails"_qs}, type);
}

QUrl CardSlots::findIn(const QStringList &modules, const QString &type)
{
    if (type.isEmpty())
        return {};
    for (const QString &module : modules) {
        const QString path = u":/qt/qml/Hortana/%1/%2.qml"_qs.arg(module, type);
        if (QFile::exists(path))
            return QUrl(u"qrc"_qs + path);
    }
    return {};
}

bool CardSlots::assetExists(const QString &path)
{
    const QString trimmed = path.trimmed();
    return trimmed.startsWith(u"assets/") && !trimmed.contains(u"..") && ImageSources::resourceExists(u":/"_qs + trimmed);
}

} // namespace hortana::presentation
