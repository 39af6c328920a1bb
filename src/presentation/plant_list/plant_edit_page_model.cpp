// The plant list pages' garden and the edit page's sections.
#include "presentation/plant_list/plant_edit_page_model.h"

#include "domain/core/logger.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "services/plant_list/garden_plant_card_text.h"
#include "services/statistics/plant_grouping.h"

#include <QDate>
#include <QFile>

namespace hortana::presentation {

using domain::GardenPlant;

namespace {

// The picture when the app holds it: kinds of plants without a drawn picture show none.
QString shownPicture(const QString &path)
{
    // The existence check uses the Qt resource path, but the path is returned without its ":/"
    // prefix: "a/b.png" is looked up as ":/a/b.png" and handed back as "a/b.png".
    return !path.isEmpty() && QFile::exists(u":/"_qs + path) ? path : QString();
}

} // namespace

// Starts with an empty garden so that the handle exists from the beginning. Later updates replace
// the garden inside it rather than the handle, which the page owns as its QObject parent.
PlantEditPageModel::PlantEditPageModel(QObject *parent)
    : QObject(parent), m_backend(PlantListBackend::current()), m_garden(new GardenHandle(domain::Garden(domain::Garden::Fields{}), this))
{
}

// Fills the handle with just the route's id and name, so the page has a garden to show before any
// state is loaded. onGardenState then puts the full garden in its place if the state holds it.
void PlantEditPageModel::setRouteGarden(const QVariantMap &garden)
{
    m_routeGarden = garden;
    domain::Garden::Fields fields;
    // A map without an id leaves the field unset instead of turning it into 0.
    if (const QVariant id = garden.value(u"id"_qs); id.isValid() && !id.isNull())
        fields.id = id.toLongLong();
    fields.name = garden.value(u"name"_qs).toString();
    m_garden->setGarden(domain::Garden(fields));
    emit gardenChanged();
    onGardenState();
}

// Taken from the handle, so once a garden is found this gives the loaded garden's values and not
// those the route came with.
QVariantMap PlantEditPageModel::gardenMap() const
{
    return gardenRouteMap(m_garden->garden());
}

void PlantEditPageModel::start()
{
    // Connects once only; a repeated call, or a backend without notifications, just evaluates the
    // current state.
    if (m_stateConnection || !m_backend.gardens.onState)
        return onGardenState();
    m_stateConnection = m_backend.gardens.onState(this, [this] { onGardenState(); });
    onGardenState();
}

// Takes the page's garden out of the current state, then rebuilds the sections. It runs on start,
// on a new route garden and on each state notification.
void PlantEditPageModel::onGardenState()
{
    if (!m_backend.gardens.state)
        return;
    // A local copy, because found points into it until the handle has taken the garden over.
    const application::GardenState state = m_backend.gardens.state();
    const qint64 id = m_routeGarden.value(u"id"_qs).toLongLong();
    // Does not return: the handle keeps its last garden, ready becomes false and the sections are
    // still rebuilt from what is there.
    if (std::holds_alternative<application::GardenFailure>(state)) {
        domain::logger.error(u"Garden loading failed"_qs);
        emit loadFailed();
    }
    const domain::Garden *found = nullptr;
    bool loaded = false;
    if (const auto *list = std::get_if<application::GardenListLoaded>(&state)) {
        loaded = true;
        for (const domain::Garden &garden : list->gardens) {
            if (garden.id() == id)
                found = &garden;
        }
    } else if (const auto *single = std::get_if<application::GardenLoaded>(&state)) {
        loaded = true;
        if (single->garden.id() == id)
            found = &single->garden;
    }
    if (found)
        m_garden->setGarden(*found);
    else if (loaded)
        domain::logger.debug(u"Garden %1 not in the loaded state: the page's own garden is shown"_qs.arg(id));
    // A loaded state counts as ready even when this garden is not in it; the page then goes on
    // with the garden it already has.
    const bool ready = found || loaded;
    if (ready != m_ready) {
        m_ready = ready;
    }
    emit gardenChanged();
    rebuild();
}

void PlantEditPageModel::togglePhotoView()
{
    m_photoView = !m_photoView;
    emit viewChanged();
}

// Writes the new value for the keys of all six groupings, not just the one on show, so it also
// holds after a mode change. Choices made for single sections are overwritten.
void PlantEditPageModel::toggleExpandAll()
{
    m_expandAll = !m_expandAll;
    const services::GroupingResult result = services::GroupingEngine::compute(m_garden->garden().gardenPlants());
    for (const QStringList *keys : {&result.layerKeys, &result.statusKeys, &result.plantedKeys, &result.growTypeKeys,
                                    &result.growRateKeys, &result.shadeKeys}) {
        for (const QString &key : *keys)
            m_expanded[key] = m_expandAll;
    }
    emit viewChanged();
    rebuild();
}

// The stored value is used when the next rebuild describes this section.
void PlantEditPageModel::setSectionExpanded(const QString &key, bool expanded)
{
    // The tile already shows it; a rebuild would only reset the list's scrolling.
    m_expanded[key] = expanded;
}

void PlantEditPageModel::chooseSortCategory(int category)
{
    // An index outside the known categories yields nothing, and the current sorting stays.
    if (const auto chosen = services::garden_plants::plantSortCategoryAt(category)) {
        m_category = *chosen;
        domain::logger.debug(u"Sort changed: PlantSortCategory."_qs + services::garden_plants::plantSortCategoryName(m_category));
        emit viewChanged();
        rebuild();
    }
}

void PlantEditPageModel::toggleDirection()
{
    m_ascending = !m_ascending;
    emit viewChanged();
    rebuild();
}

void PlantEditPageModel::chooseGroupingMode(const QString &mode)
{
    // An unknown name leaves the mode as it is.
    if (const auto chosen = services::groupingModeNamed(mode)) {
        m_mode = *chosen;
        domain::logger.debug(u"Grouping changed: GroupingMode."_qs + mode);
        emit viewChanged();
        rebuild();
    }
}

// Only sends the event and changes nothing here. The card goes away when the changed garden state
// arrives and onGardenState rebuilds the sections.
void PlantEditPageModel::removePlant(qint64 gardenPlantId)
{
    domain::logger.debug(u"Deleting plant %1"_qs.arg(gardenPlantId));
    if (m_backend.gardens.send)
        m_backend.gardens.send(application::RemoveGardenPlantEvent{gardenPlantId});
}

QVariantList PlantEditPageModel::groupingModes()
{
    QVariantList list;
    for (services::GroupingMode mode : services::allGroupingModes()) {
        const QString name = services::groupingModeName(mode);
        // A mode named "layer" gets the label key "tLAYER".
        list.append(QVariantMap{{u"mode"_qs, name}, {u"labelKey"_qs, u"t"_qs + name.toUpper()}});
    }
    return list;
}

// A plant without an id would get 0 here, which cardsOf prevents by filtering. The three picture
// entries are empty when the app has no such picture, so the view can test for that.
QVariantMap PlantEditPageModel::cardOf(const GardenPlant &plant, int currentYear)
{
    const services::GardenPlantCardText t = services::GardenPlantCardText::of(plant, currentYear);
    return {{u"id"_qs, plant.id().value_or(0)},
            {u"plantId"_qs, plant.plant().plantId()},
            {u"name"_qs, t.name},
            {u"listTitle"_qs, t.listTitle},
            {u"photoTitle"_qs, t.photoTitle},
            {u"latin"_qs, t.latin},
            {u"age"_qs, t.age},
            {u"ageMax"_qs, t.ageMax},
            {u"diameter"_qs, t.diameter},
            {u"width"_qs, t.width},
            {u"layerKey"_qs, t.layerKey},
            {u"layerLetter"_qs, t.layerLetter},
            {u"statusIcon"_qs, t.statusIcon},
            {u"plantedMark"_qs, t.plantedMark},
            {u"geoMark"_qs, t.geoMark},
            {u"sublayerMark"_qs, t.sublayerMark},
            {u"hedgeLength"_qs, t.hedgeLength},
            {u"area"_qs, t.area},
            {u"addedOn"_qs, t.addedOn},
            {u"lastEditOn"_qs, t.lastEditOn},
            {u"evergreen"_qs, t.evergreen},
            {u"hedge"_qs, t.hedge},
            {u"shadeImage"_qs, shownPicture(plant.plant().getShadowToleranceImg())},
            {u"pollinationImage"_qs, shownPicture(plant.plant().getPollinationImg())},
            {u"growRateImage"_qs, shownPicture(plant.plant().getGrowRateImg())}};
}

// Reads the plants kept by the last rebuild, so cards are made per section on demand; an unknown
// key gives an empty list.
QVariantList PlantEditPageModel::cardsOf(const QString &key) const
{
    // Read once, so all cards of a section count ages from the same year.
    const int year = QDate::currentDate().year();
    QVariantList cards;
    for (const GardenPlant &plant : m_sectionPlants.value(key)) {
        // Cards open, edit and delete their plant by its id: only stored plants get one.
        if (plant.id())
            cards.append(cardOf(plant, year));
    }
    return cards;
}

// Derives the sections and their plants anew from the garden, sorting, direction and mode. Both
// containers are cleared together, because each section's key must lead to its plants in
// m_sectionPlants.
void PlantEditPageModel::rebuild()
{
    m_sections.clear();
    m_sectionPlants.clear();
    // With section building off the lists stay empty, but the signal is still sent so that views
    // drop what they showed.
    if (!m_buildSections) {
        emit sectionsChanged();
        return;
    }
    // Sorted before grouping, so the grouping receives the plants in the chosen order.
    const QList<GardenPlant> sorted =
        services::garden_plants::sortPlants(m_garden->garden().gardenPlants(), m_category, m_ascending);
    if (m_mode == services::GroupingMode::group) {
        // The group mode shows the layer cards of the whole garden.
        for (const auto &[key, plants] : services::sortPlantsInLayer(services::groupPlantsByLayer(sorted))) {
            // Adds up the copies of each entry: three plants with 1, 4 and 2 copies give copies 7
            // and count 3. The other modes report the count alone.
            qint64 copies = 0;
            for (const GardenPlant &plant : plants)
                copies += plant.fields().copies;
            m_sectionPlants.insert(key, plants);
            m_sections.append(QVariantMap{{u"key"_qs, key},
                                          {u"titlePrefix"_qs, QString()},
                                          {u"titleKey"_qs, u"tLAYER_"_qs + key},
                                          {u"copies"_qs, copies},
                                          {u"count"_qs, plants.size()}});
        }
    } else {
        const services::GroupingResult result = services::GroupingEngine::computeFor(m_mode, sorted);
        const auto config = services::GroupingConfig::of(m_mode, result);
        // The order of these keys is the order of the sections on the page.
        for (const QString &key : config->keys) {
            const services::SectionLabel label = config->label(key);
            const QList<GardenPlant> plants = config->plants->value(key);
            m_sectionPlants.insert(key, plants);
            // A section never toggled follows the expand-all switch; one with a stored choice
            // keeps it across rebuilds.
            m_sections.append(QVariantMap{{u"key"_qs, key},
                                          {u"titlePrefix"_qs, label.prefix},
                                          {u"titleKey"_qs, label.key},
                                          {u"expanded"_qs, m_expanded.value(key, m_expandAll)},
                                          {u"count"_qs, plants.size()}});
        }
    }
    // Counts completed builds only; the early return above leaves it unchanged.
    ++m_rebuilds;
    emit sectionsChanged();
}

} // namespace hortana::presentation
