// The plant card's covers and segment values.
#include "presentation/quiz/plant_square_card_state.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/games/plant_square_card.h"
#include "presentation/shared/plant_variant.h"
#include "services/climate/climate_labels.h"

#include <QRandomGenerator>

namespace hortana::presentation {

namespace {

// Keeps a card's cover flags and turns a plant map into icon and tooltip values that QML can show
// directly. Construction enters each segment as covered, and componentComplete then opens the free
// draw, so a random source has to be installed before the card completes. setPlant rebuilds the
// values as a whole and leaves the covers alone. After the free draw, unlock is what opens a
// segment, and its signal carries the price for a listener to charge.
domain::QuizRandom &installedCardRandom()
{
    static domain::QuizRandom random;
    return random;
}

domain::TextLookup lookup()
{
    return [](const QString &key, const QVariantMap &) { return app::translated(key); };
}

QVariantMap iconAt(const QString &asset, const QString &tooltip)
{
    return {{u"asset"_qs, asset}, {u"tooltip"_qs, tooltip}};
}

QVariantMap valuesOf(const domain::Plant &plant)
{
    // The tooltip's sun level is read back from the picture's path, so the icon and its label come
    // from one source.
    const QString sun = plant.getSunImg();
    QVariantList soilTypes;
    const std::pair<const char16_t *, const char16_t *> codes[] = {
        {u"L", u"tSOILTYPE_LIGHT"}, {u"M", u"tSOILTYPE_MEDIUM"}, {u"S", u"tSOILTYPE_HEAVY"}, {u"T", u"tSOILTYPE_CLAY"}};
    for (const auto &[code, key] : codes) {
        QVariantMap icon = iconAt(plant.getSoiltypeImg(QString::fromUtf16(code)), app::translated(QString::fromUtf16(key)));
        icon.insert(u"code"_qs, QString::fromUtf16(code));
        soilTypes << icon;
    }
    // The number becomes the end of a translation key: a tolerance of 3 looks up
    // "tSHADOWTOLERANCE3".
    const QString shade = QString::number(plant.shadowtolerance());
    QVariantList pollination;
    for (const domain::PictureLayer &layer : plant.blossomWithPollinationLayers())
        pollination << QVariantMap{{u"path"_qs, layer.path}, {u"offsetX"_qs, layer.offsetX}};
    // The image list is tested for emptiness before first() is called, since first() needs a
    // non-empty list. A list whose first entry is empty also counts as having no card image.
    return {
        {u"sun"_qs, iconAt(sun, services::textLabelSun(domain::sunLevelOfPath(sun), lookup()))},
        {u"shade"_qs, iconAt(plant.getShadowToleranceImg(), app::translated(u"tSHADOWTOLERANCE"_qs) + u": "_qs
                                                                  + app::translated(u"tSHADOWTOLERANCE"_qs + shade))},
        {u"moistMax"_qs, iconAt(plant.getMoisttoleranceMaxImg(),
                                app::translated(u"tMOISTMAX"_qs) + u": "_qs
                                    + services::textLabelMoist(int(plant.moisttolerance_max()), lookup()))},
        {u"moistMin"_qs, iconAt(plant.getMoisttoleranceMinImg(),
                                app::translated(u"tMOISTMIN"_qs) + u": "_qs
                                    + services::textLabelMoist(int(plant.moisttolerance_min()), lookup()))},
        {u"soilTypes"_qs, soilTypes},
        {u"chalk"_qs, iconAt(plant.getSoilchalkImg(), app::translated(u"tSOILCHALK"_qs))},
        {u"stone"_qs, iconAt(plant.getSoilstoneImg(), app::translated(u"tSOILSTONE"_qs))},
        {u"waterlogging"_qs, iconAt(plant.getWaterloggImg(), app::translated(u"tWATERLOGG"_qs))},
        {u"pollination"_qs, pollination},
        {u"widthTxt"_qs, plant.getWidthTxt()},
        {u"hasCardImage"_qs, !plant.image_card_url().isEmpty() && !plant.image_card_url().first().isEmpty()},
        {u"cardImageUrl"_qs, plant.image_card_url().isEmpty() ? QString() : plant.image_card_url().first()},
    };
}

} // namespace

void PlantSquareCardState::install(domain::QuizRandom random)
{
    installedCardRandom() = std::move(random);
}

PlantSquareCardState::PlantSquareCardState(QObject *parent)
    : QObject(parent)
{
    for (const domain::PlantCardSegment &segment : domain::plantCardSegments())
        m_uncovered.insert(segment.key, false);
}

void PlantSquareCardState::componentComplete()
{
    // This is a local copy, so the fallback below never becomes the installed source and every
    // card without one seeds its own.
    domain::QuizRandom random = installedCardRandom();
    if (!random) {
        // Copies of the lambda share this generator through the pointer, so passing the source by
        // value continues one sequence instead of repeating it. A bound of 16 yields 0 to 15.
        auto fresh = std::make_shared<QRandomGenerator>(QRandomGenerator::securelySeeded());
        random = [fresh](int bound) { return int(fresh->bounded(bound)); };
    }
    for (const QString &key : domain::plantCardFreeUnlocks(random))
        m_uncovered.insert(key, true);
    emit uncoveredChanged();
}

void PlantSquareCardState::setPlant(const QVariant &plant)
{
    m_source = plant;
    // A value that cannot be read as a plant empties the values, while m_source still returns what
    // was set.
    const std::optional<domain::Plant> read = plantFromVariant(plant);
    m_values = read ? valuesOf(*read) : QVariantMap();
    emit plantChanged();
}

QVariantMap PlantSquareCardState::costs() const
{
    QVariantMap costs;
    for (const domain::PlantCardSegment &segment : domain::plantCardSegments())
        costs.insert(segment.key, segment.cost);
    return costs;
}

void PlantSquareCardState::unlock(const QString &segmentKey)
{
    // Stops a second tap from emitting unlocked again, which would report the price twice.
    if (m_uncovered.value(segmentKey).toBool())
        return;
    // The flag is set before the signals, so a handler that calls unlock for the same key returns
    // at the check above.
    m_uncovered.insert(segmentKey, true);
    emit uncoveredChanged();
    emit unlocked(segmentKey, domain::plantCardSegmentCost(segmentKey));
}

} // namespace hortana::presentation
