// The texts of a garden plant card.
#include "services/plant_list/garden_plant_card_text.h"

#include "domain/core/number_text.h"
#include "services/statistics/plant_name.h"

namespace hortana::services {

namespace {

// Turns a garden plant and a year into the strings of its card. The static method of reads the
// plant's own fields, its plant record and a few computed values, and the two helpers settle what
// stands in for a missing one: a question mark for numbers, an empty string for dates.
QString orMissing(const std::optional<double> &value)
{
    return value ? domain::compactNumberText(*value) : u"?"_qs;
}

QString dateText(const std::optional<QDateTime> &date)
{
    return date && date->isValid() ? date->toString(u"dd.MM.yyyy"_qs) : QString();
}

} // namespace

GardenPlantCardText GardenPlantCardText::of(const domain::GardenPlant &plant, int currentYear)
{
    const auto &f = plant.fields();
    GardenPlantCardText text;
    text.name = plant.plant().name_common();
    const QString copies = f.copies >= 2 ? u"(%1x)"_qs.arg(f.copies) : QString();
    // A variant of blanks only counts as none.
    const QString variant =
        f.variant && !f.variant->trimmed().isEmpty() ? u"\""_qs + *f.variant + u"\""_qs : QString();
    // From two copies on the variant is left out: three copies of Apple with variant Red give
    // Apple (3x), a single one gives Apple "Red".
    text.listTitle = text.name + u" "_qs + (f.copies >= 2 ? copies : variant);
    text.photoTitle = text.name + u" "_qs + copies + u" "_qs + variant;
    text.latin = buildPlantNameString(plant.plant(), true);
    const std::optional<qint64> age = plant.gpAge(currentYear);
    text.age = age ? QString::number(*age) : u"?"_qs;
    text.ageMax = QString::number(plant.plant().age_max());
    text.diameter = orMissing(f.diameter);
    text.width = plant.plant().width().toText();
    // Only one of the two is set: a translation key for a known layer, otherwise a letter to show
    // as it is.
    if (f.layer)
        text.layerKey = u"tL_"_qs + domain::PlantLayerExtension::name(*f.layer);
    else
        text.layerLetter = plant.plant().category().left(1);
    text.statusIcon = getPlantStatusIcon(f.plantStatus);
    text.plantedMark = f.isPlanted ? u"🌳"_qs : u"❓"_qs;
    text.geoMark = f.geoData ? u"📍"_qs : QString();
    text.sublayerMark = f.sublayerPossible ? u"✅"_qs : u"❌"_qs;
    // A hedge of unknown length shows a question mark, so it differs from a plant that is no
    // hedge.
    if (f.isHedge)
        text.hedgeLength = orMissing(f.hedgeLength);
    // Unlike the diameter, an unknown space appears as a figure, 0.00.
    text.area = QString::number(plant.occupiedSpace().value_or(0.0), 'f', 2);
    text.addedOn = dateText(f.addedOn);
    text.lastEditOn = dateText(f.lastEditOn);
    text.evergreen = plant.plant().evergreen();
    text.hedge = f.isHedge;
    return text;
}

} // namespace hortana::services
