// The garden plant sheet of the map.
#include "presentation/garden_map/garden_plant_sheet_model.h"

#include "application/note/note_state.h"
#include "domain/core/number_text.h"
#include "domain/geo/geo_data_engine.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "services/plant_list/garden_plant_card_text.h"
#include "services/yield/garden_plant_rating_widgets.h"

#include <QDate>

#include <cmath>

namespace hortana::presentation {

using domain::GardenPlant;
using domain::GeoPoint;
using domain::LatLng;

namespace {

// The one place that sets the map keys, so the entries of ratings() and the single map of
// edibleRating() have the same shape; the value text goes under "rating".
QVariantMap pictogram(const services::RatingPictogram &p)
{
    return {{u"picture"_qs, p.picture}, {u"rating"_qs, p.valueText}, {u"tooltipKey"_qs, p.tooltipKey}};
}

} // namespace

GardenPlantSheetModel::GardenPlantSheetModel(QObject *parent)
    : QObject(parent)
{
}

GardenPlantSheetModel::Texts GardenPlantSheetModel::textsOf(const GardenPlant &plant, const LatLng &tapped,
                                                            int currentYear)
{
    const auto &f = plant.fields();
    const services::GardenPlantCardText card = services::GardenPlantCardText::of(plant, currentYear);
    Texts texts;
    // The copies go last and only from two up: 3 copies end the title in "3x", while a single
    // plant gets no number.
    texts.title = card.name + u" "_qs + card.statusIcon + u" "_qs
                  + (f.copies >= 2 ? QString::number(f.copies) + u"x"_qs : QString());
    texts.variant = f.variant.value_or(QString());
    // A plant without a known age is shown as 1, and one without a diameter as 1.0, so the line
    // always has a figure before each slash.
    const qint64 age = plant.gpAge(currentYear).value_or(1);
    const double diameter = f.diameter.value_or(1.0);
    texts.ageLine = {u"tAGE"_qs, u": "_qs + QString::number(age) + u" / "_qs + card.ageMax + u" • Ø: "_qs
                                    + domain::compactNumberText(diameter) + u" / "_qs + card.width};
    // Without a layer key on the card, the key is built from the letter: "B" gives "tL_B".
    const QString layerKey = card.layerKey.isEmpty() ? u"tL_"_qs + card.layerLetter : card.layerKey;
    texts.layerLine = {layerKey, u" • "_qs, u"tSUBLAYERABLE"_qs, u" "_qs + card.sublayerMark + u" "_qs};
    if (f.isHedge)
        texts.layerLine << u" • "_qs << u"tHEDGE_LENGTH"_qs << u": "_qs + card.hedgeLength + u" m"_qs;
    // The tapped position is printed here, not the plant's stored point, with six decimals: 52.5
    // reads "Lat: 52.500000, ".
    texts.latitudeText = u"Lat: "_qs + QString::number(tapped.latitude, 'f', 6) + u", "_qs;
    texts.longitudeText = u"Lng: "_qs + QString::number(tapped.longitude, 'f', 6);
    return texts;
}

// Both differences must be strictly below the tolerance: for a point at latitude 52.0, a tap at
// 52.000004 matches and one at 52.00002 does not. Where points lie closer together than that, the
// earliest in the list wins.
int GardenPlantSheetModel::matchingPointIndex(const QList<GeoPoint> &points, const LatLng &tapped)
{
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (std::abs(points[i].latitude - tapped.latitude) < 0.00001
            && std::abs(points[i].longitude - tapped.longitude) < 0.00001)
            return int(i);
    }
    return -1;
}

void GardenPlantSheetModel::setMapState(GardenPlantsMapState *map)
{
    if (map == m_map)
        return;
    m_map = map;
    load();
}

void GardenPlantSheetModel::setPlantIndex(int index)
{
    if (index == m_plantIndex)
        return;
    m_plantIndex = index;
    load();
}

// The coordinates arrive one at a time, and each runs load(); between the two calls the texts pair
// the new latitude with the old longitude.
void GardenPlantSheetModel::setTappedLatitude(double latitude)
{
    m_tapped.latitude = latitude;
    load();
}

void GardenPlantSheetModel::setTappedLongitude(double longitude)
{
    m_tapped.longitude = longitude;
    load();
}

// Run by every setter, so the properties may be set in any order: until there is a map and an
// index within its plants, the plant stays empty and valid() is false. The plant is copied, so
// later changes in the map's list show only after another load().
void GardenPlantSheetModel::load()
{
    m_plant.reset();
    m_points.clear();
    if (m_map && m_plantIndex >= 0 && m_plantIndex < m_map->gardenPlants().size()) {
        const GardenPlant &plant = m_map->gardenPlants()[m_plantIndex];
        m_plant = plant;
        m_texts = textsOf(plant, m_tapped, m_map->currentYear());
        for (const auto &p : domain::GeoDataEngine::toPointsList(plant.fields().geoData))
            m_points.append(GeoPoint{p.latitude, p.longitude});
        // The connection is kept and tested because load() runs many times; without the test each
        // run would subscribe again and one note change would emit notePhotoChanged repeatedly.
        if (!m_notes && m_map->noteBloc().onState)
            m_notes = m_map->noteBloc().onState(this, [this] { emit notePhotoChanged(); });
    }
    // Emitted even when no plant was found, so bindings drop the old values. All three are needed:
    // pointCount listens only to pointsChanged, and notePhotoPath only to notePhotoChanged.
    emit changed();
    emit pointsChanged();
    emit notePhotoChanged();
}

QVariantMap GardenPlantSheetModel::plantMap() const
{
    return m_plant ? jsonToVariantMap(m_plant->plant().toMap()) : QVariantMap();
}

QString GardenPlantSheetModel::notePhotoPath() const
{
    if (!m_plant || !m_plant->id() || !m_map || !m_map->noteBloc().state)
        return {};
    // Held in a local because the pointer from get_if points into it and is read in the return.
    // Any state other than a successful load gives an empty path.
    const application::NoteState state = m_map->noteBloc().state();
    const auto *loaded = std::get_if<application::NotesLoadSuccess>(&state);
    return loaded ? loaded->latestPhotoByGardenPlant.value(*m_plant->id()) : QString();
}

QVariantList GardenPlantSheetModel::ratings() const
{
    if (!m_plant)
        return {};
    using W = services::GardenPlantRatingWidgets;
    QVariantList list;
    if (const auto honey = W::honeyIcon(*m_plant))
        list.append(pictogram(*honey));
    // Firewood is always returned, unlike the optional honey and money, so an empty value text is
    // what marks it as absent.
    if (const auto firewood = W::firewoodIcon(*m_plant); !firewood.valueText.isEmpty())
        list.append(pictogram(firewood));
    if (const auto money = W::moneyIcon(*m_plant))
        list.append(pictogram(*money));
    return list;
}

QVariantMap GardenPlantSheetModel::edibleRating() const
{
    if (!m_plant)
        return {};
    const auto edible = services::GardenPlantRatingWidgets::edibleYieldIcon(*m_plant);
    return edible ? pictogram(*edible) : QVariantMap();
}

// Each call creates a new handle, and the result is null while no plant is loaded or the map is
// gone, so callers must check it.
GardenPlantHandle *GardenPlantSheetModel::storedPlantHandle(QObject *owner) const
{
    if (!m_plant || !m_map)
        return nullptr;
    return new GardenPlantHandle(m_map->storedGarden(), m_map->storedPlant(*m_plant), owner);
}

bool GardenPlantSheetModel::requestMove()
{
    if (!m_plant || !m_map)
        return false;
    // Looked up before the map is asked, so a tap that matches no point starts no pending move.
    const int index = matchingPointIndex(m_points, m_tapped);
    if (index < 0)
        return false;
    m_map->startPendingPlantMove(*m_plant, index);
    return true;
}

bool GardenPlantSheetModel::deletePoint()
{
    if (!m_plant || !m_map)
        return false;
    const std::optional<QList<GeoPoint>> remaining = m_map->deletePlantPoint(*m_plant, m_tapped);
    if (!remaining)
        return false;
    // The map's answer replaces the list, so pointCount follows at once; when the map returns
    // nothing, the points stay untouched. The plant and its texts remain as loaded.
    m_points = *remaining;
    emit pointsChanged();
    return true;
}

// Only hands the plant on to the map; the sheet's own copy and texts are not reloaded here.
void GardenPlantSheetModel::plantEdited(GardenPlantHandle *edited)
{
    if (!edited || !m_map)
        return;
    m_map->applyPlantUpdate(edited->gardenPlant());
}

} // namespace hortana::presentation
