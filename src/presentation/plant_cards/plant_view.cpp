// The card values of a plant.
#include "presentation/plant_cards/plant_view.h"

#include "presentation/plant_cards/plant_use_icons.h"
#include "presentation/shared/plant_variant.h"
#include "services/statistics/plant_name.h"

#include <QColor>

namespace hortana::presentation {

namespace {

// Flattens one plant into a map of plain values for QML. setPlant converts the incoming variant
// and, when that succeeds, has valuesOf build the whole map at once; bindings then read the
// finished map without calling the plant again. valuesOf starts from rowValuesOf, so a result row
// and a large card agree on the keys they share. Icon structs, credits and colours become nested
// maps and lists on the way, and their key names are what the QML side has to use.
QVariantList iconList(const QList<UseIcon> &icons)
{
    QVariantList out;
    for (const UseIcon &icon : icons)
        out.append(QVariantMap{{u"asset"_qs, icon.asset}, {u"tooltipKey"_qs, icon.tooltipKey}, {u"tooltip"_qs, icon.tooltip}});
    return out;
}

// The top, right and width fractions pass through unscaled, and entries with an empty asset are
// kept, so positions in the list match rootIcons.
QVariantList rootList(const QList<RootIcon> &icons)
{
    QVariantList out;
    for (const RootIcon &icon : icons)
        out.append(QVariantMap{{u"asset"_qs, icon.asset}, {u"tooltipKey"_qs, icon.tooltipKey}, {u"top"_qs, icon.top},
                               {u"right"_qs, icon.right}, {u"width"_qs, icon.width}});
    return out;
}

// An empty list gives an empty string, and later addresses are ignored. Only the result is
// trimmed; the full lists handed out elsewhere keep their text as stored.
QString firstOf(const QStringList &list)
{
    return list.isEmpty() ? QString() : list.first().trimmed();
}

// Without a credit the map is empty, so QML finds no key in it, not even attributionRequired.
QVariantMap creditOf(const domain::PlantCreditPtr &credit)
{
    if (!credit)
        return {};
    return {{u"attributionRequired"_qs, credit->attributionRequired()},
            {u"attributionLine"_qs, credit->attributionLine()},
            {u"sourceUrl"_qs, credit->sourceUrl()},
            {u"license"_qs, credit->license()}};
}

} // namespace

PlantView::PlantView(QObject *parent) : QObject(parent) {}

void PlantView::setPlant(const QVariant &plant)
{
    m_source = plant;
    m_plant = plantFromVariant(plant);
    // A variant that holds no readable plant clears the map, so nothing of the previous plant
    // stays on the card while valid turns false.
    m_values = m_plant ? valuesOf(*m_plant) : QVariantMap();
    // The three properties share this one signal, so it must come after source, plant and values
    // are all set; sent earlier, a binding could pair the new plant with the old values. There is
    // no equality check, so setting the same plant again also notifies.
    emit plantChanged();
}

QVariantList PlantView::colours(const QList<domain::Argb> &argb)
{
    QVariantList out;
    // fromRgba keeps the alpha part of the value, which the plain QColor constructor for a QRgb
    // would drop.
    for (const domain::Argb value : argb)
        out.append(QColor::fromRgba(value));
    return out;
}

QStringList PlantView::galleryUrls(const domain::Plant &plant)
{
    QStringList urls;
    // The order inside the braces is the gallery order. Pointers avoid copying the eight lists,
    // and they work only while the accessors return references to lists the plant itself holds.
    // Nothing is deduplicated: an address stored in both the fruit and the card list appears
    // twice.
    for (const QStringList *list : {&plant.image_fruit_tree_url(), &plant.image_blossom_feminine_url(),
                                    &plant.image_habitat_url(), &plant.image_fruit_url(), &plant.image_card_url(),
                                    &plant.image_bark_url(), &plant.image_leaf_url(),
                                    &plant.image_blossom_masculine_url()})
        urls << *list;
    return urls;
}

QVariantMap PlantView::rowValuesOf(const domain::Plant &plant)
{
    // Only the red, green and blue parts are used further down. The tint gets its own alpha there,
    // 0.1 * 255 = 25.5, rounded to 26, whatever alpha this colour came with.
    const QColor blossom = QColor::fromRgba(plant.getTransparentBlossomColor());
    return {
        {u"plantId"_qs, QVariant::fromValue(plant.plantId())},
        {u"nameCommon"_qs, plant.name_common()},
        {u"nameLatin"_qs, plant.name_latin()},
        {u"category"_qs, plant.getCategoryTxt()},
        {u"evergreen"_qs, plant.evergreen()},
        {u"hedge"_qs, plant.hedge()},
        {u"spikes"_qs, plant.spikes()},
        {u"growrate"_qs, plant.growrate()},
        {u"shadowtolerance"_qs, plant.shadowtolerance()},
        {u"height"_qs, plant.height().toDouble()},
        {u"growTypeImg"_qs, plant.getGrowTypeImg()},
        {u"growRateImg"_qs, plant.getGrowRateImg()},
        {u"shadowImg"_qs, plant.getShadowToleranceImg()},
        {u"heightTxt"_qs, plant.getHeightTxt()},
        {u"climateColors"_qs, colours(plant.getClimatezoneColorRange())},
        {u"blossomTint"_qs, QColor(blossom.red(), blossom.green(), blossom.blue(), qRound(0.1 * 255))},
    };
}

QVariantMap PlantView::valuesOf(const domain::Plant &plant)
{
    // The row values come first and the insert below merges into them. A key given in both places
    // would take the later value, so a new key must differ from the row's unless replacing it is
    // intended.
    QVariantMap values = rowValuesOf(plant);
    // Optional texts become an invalid QVariant when absent, which QML sees as undefined, so a
    // card can tell a missing text from an empty one. The pH colours are computed from the same
    // two limits that are passed as phMin and phMax, which keeps bar and numbers in step.
    values.insert(QVariantMap{
        {u"growtype"_qs, plant.growtype()},
        {u"lopping"_qs, plant.lopping()},
        {u"frostrisk"_qs, plant.frostrisk()},
        {u"soilfertility"_qs, plant.soilfertility()},
        {u"moistMin"_qs, plant.moisttolerance_min()},
        {u"moistMax"_qs, plant.moisttolerance_max()},
        {u"phMin"_qs, plant.phvalue_min().toDouble()},
        {u"phMax"_qs, plant.phvalue_max().toDouble()},
        {u"imageUrl"_qs, plant.getPriorityImageUrl()},
        {u"hasImages"_qs, plant.hasImages()},
        {u"galleryUrls"_qs, galleryUrls(plant)},
        {u"cardUrls"_qs, plant.image_card_url()},
        {u"barkUrls"_qs, plant.image_bark_url()},
        {u"leafUrls"_qs, plant.image_leaf_url()},
        {u"blossomFemaleUrl"_qs, firstOf(plant.image_blossom_feminine_url())},
        {u"fruitUrl"_qs, firstOf(plant.image_fruit_url())},
        {u"mandalaBgImg"_qs, plant.getMandalaBgImg()},
        {u"pollinationImg"_qs, plant.getPollinationImg()},
        {u"pollinatorImg"_qs, plant.getPollinatorAnimalImg()},
        {u"windImg"_qs, plant.getWindImg()},
        {u"rootFlatImg"_qs, plant.getRootFlatImg()},
        {u"rootDeepImg"_qs, plant.getRootDeepImg()},
        {u"rootHeartImg"_qs, plant.getRootHeartImg()},
        {u"soilfertilityImg"_qs, plant.getSoilfertilityImg()},
        {u"waterloggImg"_qs, plant.getWaterloggImg()},
        {u"soilchalkImg"_qs, plant.getSoilchalkImg()},
        {u"soilstoneImg"_qs, plant.getSoilstoneImg()},
        {u"overallRating"_qs, plant.getOverallRating()},
        {u"edibleRating"_qs, plant.getEdibleRating()},
        {u"medicinalRating"_qs, plant.getMedicinalRating()},
        {u"otheruseRating"_qs, plant.getOtheruseRating()},
        {u"ageTxt"_qs, plant.getAgeTxt()},
        {u"moistColors"_qs, colours(plant.getMoistColorRange())},
        {u"phColors"_qs, colours(plant.getPhColorRange(plant.phvalue_min().toDouble(), plant.phvalue_max().toDouble()))},
        {u"edibleIcons"_qs, iconList(edibleIcons(plant))},
        {u"medicineIcons"_qs, iconList(medicineIcons(plant))},
        {u"otherIcons"_qs, iconList(otherIcons(plant))},
        {u"rootIcons"_qs, rootList(rootIcons(plant))},
        {u"credit"_qs, creditOf(plant.cardCredit())},
        {u"distribution"_qs, plant.distribution() ? QVariant(*plant.distribution()) : QVariant()},
        {u"habitat"_qs, plant.habitat() ? QVariant(*plant.habitat()) : QVariant()},
        {u"region"_qs, plant.region()},
        {u"cultivationText"_qs, plant.cultivation_text() ? QVariant(*plant.cultivation_text()) : QVariant()},
        {u"propagationText"_qs, plant.propagation_text() ? QVariant(*plant.propagation_text()) : QVariant()},
        {u"edibleText"_qs, plant.edible_text() ? QVariant(*plant.edible_text()) : QVariant()},
        {u"medicineText"_qs, plant.medicine_text() ? QVariant(*plant.medicine_text()) : QVariant()},
        {u"otherText"_qs, plant.other_text() ? QVariant(*plant.other_text()) : QVariant()},
        {u"hazards"_qs, plant.hazards() ? QVariant(*plant.hazards()) : QVariant()},
        {u"displayName"_qs, services::buildPlantNameString(plant, false)},
        {u"latinDisplayName"_qs, services::buildPlantNameString(plant, true)},
    });
    return values;
}

} // namespace hortana::presentation
