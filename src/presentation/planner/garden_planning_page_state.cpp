// The canvas planner page's state.
#include "presentation/planner/garden_planning_page_state.h"

#include "domain/core/logger.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/user_photo_picker.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "presentation/planner/canvas_geometry.h"
#include "presentation/planner/plant_selection.h"
#include "services/planning/plant_type.h"

#include <QCoroTask>
#include <QPointer>

namespace hortana::presentation {

using domain::Garden;
using domain::GardenPlant;

namespace {

// Holds the state behind the canvas planner page: it resolves the route's garden argument to a
// garden, offers that garden's plants and the fixed palette, and turns drops into changes of the
// plan. The lookup kept here is shared by all pages of the process. setGardenArgument resolves the
// id through it and setGarden then fills m_plants, whose order gives the plant indexes handed to
// QML. A drag carries such an index from typeData or plantData back to addElement, which checks it
// against the matching list, appends an element and records the plan.
std::optional<GardenPlanningPageState::GardenLookup> &installedLookup()
{
    static std::optional<GardenPlanningPageState::GardenLookup> lookup;
    return lookup;
}

std::optional<Garden> lookupGarden(qint64 id)
{
    // An installed lookup decides alone: when it finds nothing, the app's garden state is not
    // asked.
    if (installedLookup())
        return (*installedLookup())(id);
    // The state stays in a local so that it outlives the pointer taken from it; the garden is
    // copied into the result before the state goes.
    const application::GardenState state = appGardenBloc().state();
    if (const Garden *garden = gardenOfState(state, id))
        return *garden;
    return std::nullopt;
}

// Plain decimal text: a whole number of metres shows as 2.0.
QString decimalText(std::optional<double> value)
{
    if (!value)
        return u"?"_qs;
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3. Only a bare
    // whole number gets the suffix: 2 becomes 2.0, while 1e+20 is kept for its 'e', and nan and
    // inf for their 'n'.
    const QString text = QString::number(*value, 'g', 15);
    return text.contains(u'.') || text.contains(u'e') || text.contains(u'n') ? text : text + u".0"_qs;
}

// "<key's text>: <value><unit><suffix key's text>"
QVariantMap infoLine(const QString &key, const QString &value, const QString &unit, const QString &suffixKey = {})
{
    return {{u"key"_qs, key}, {u"value"_qs, value}, {u"unit"_qs, unit}, {u"suffixKey"_qs, suffixKey}};
}

// Both parameters are taken by value because the coroutine outlives the call that started it.
// `apply` may hold a bare pointer to the page, so it must run only after `self` is found alive
// once the picker has answered.
QCoro::Task<> runBackgroundPick(QPointer<GardenPlanningPageState> self, std::function<void(const QString &)> apply)
{
    std::optional<QString> chosen;
    // pickBackground drops the returned task, so a picker failure has to be handled here: it is
    // logged and the background stays as it was.
    try {
        auto picking = UserPhotoPicker::gallery()();
        chosen = co_await std::move(picking);
    } catch (const std::exception &error) {
        domain::logger.error(u"Background picker failed"_qs, QString::fromUtf8(error.what()));
        co_return;
    }
    // An empty path counts as a dismissal, like no choice at all.
    if (self && chosen && !chosen->isEmpty())
        apply(*chosen);
}

} // namespace

// The plan is made once and never replaced, which the CONSTANT `plan` property relies on.
GardenPlanningPageState::GardenPlanningPageState(QObject *parent) : QObject(parent), m_plan(new CanvasPlan(this)) {}

// Affects later lookups only; a page that already has its garden keeps it. Passing nullopt goes
// back to the app's garden state.
void GardenPlanningPageState::install(std::optional<GardenLookup> lookup)
{
    installedLookup() = std::move(lookup);
}

void GardenPlanningPageState::setGardenArgument(const QVariantMap &garden)
{
    // The page plans the garden it was opened with.
    if (m_garden || garden.isEmpty())
        return;
    // Kept even when no garden is found, so gardenName can still show the argument's name.
    // m_garden then stays unset and a later argument is tried again.
    m_argument = garden;
    bool ok = false;
    const qint64 id = garden.value(u"id"_qs).toLongLong(&ok);
    // A missing or non-numeric id leaves `ok` false, which keeps the fallback value 0 from being
    // looked up as an id.
    const std::optional<Garden> found = ok ? lookupGarden(id) : std::nullopt;
    if (found)
        setGarden(*found);
    else
        emit gardenChanged();
}

// Unlike setGardenArgument, this replaces a garden that is already set. Elements placed earlier
// share ownership of their plants, so clearing the list does not invalidate them.
void GardenPlanningPageState::setGarden(const Garden &garden)
{
    m_garden = garden;
    m_plants.clear();
    for (const GardenPlant &plant : garden.gardenPlants())
        m_plants.append(std::make_shared<const GardenPlant>(plant));
    emit gardenChanged();
}

QString GardenPlanningPageState::gardenName() const
{
    return m_garden ? m_garden->name() : m_argument.value(u"name"_qs).toString();
}

QVariantList GardenPlanningPageState::gardenPlants() const
{
    QVariantList list;
    for (qsizetype i = 0; i < m_plants.size(); ++i)
        list.append(planner::plantEntry(m_plants, i));
    return list;
}

QVariantList GardenPlanningPageState::plantSections(int typeIndex) const
{
    return planner::plantSectionsOfType(m_plants, typeIndex);
}

namespace {
QVariantMap entryOf(const services::ToolElement &entry, int index, const QString &category)
{
    return {{u"index"_qs, index},     {u"iconPath"_qs, entry.iconPath}, {u"label"_qs, entry.name},
            {u"name"_qs, entry.name}, {u"category"_qs, category},       {u"hasPlant"_qs, false}};
}
} // namespace

QVariantList GardenPlanningPageState::paletteTypes()
{
    QVariantList list;
    const QList<const services::PlantType *> &types = services::defaultPlantTypes();
    for (qsizetype i = 0; i < types.size(); ++i)
        list.append(entryOf(*types[i], int(i), types[i]->category));
    return list;
}

QVariantList GardenPlanningPageState::paletteTools()
{
    QVariantList list;
    const QList<const services::ToolType *> &tools = services::ToolTypes();
    for (qsizetype i = 0; i < tools.size(); ++i)
        list.append(entryOf(*tools[i], int(i), {}));
    return list;
}

void GardenPlanningPageState::setSelectedTool(const QString &tool)
{
    if (tool == m_selectedTool)
        return;
    m_selectedTool = tool;
    emit selectedToolChanged();
}

// `kind` tells addElement which list `index` counts in: the default plant types here, the garden's
// plants for plantData.
QVariantMap GardenPlanningPageState::typeData(int typeIndex)
{
    return {{u"kind"_qs, u"type"_qs}, {u"index"_qs, typeIndex}};
}

QVariantMap GardenPlanningPageState::plantData(int plantIndex)
{
    return {{u"kind"_qs, u"plant"_qs}, {u"index"_qs, plantIndex}};
}

double GardenPlanningPageState::parseSide(const QString &text)
{
    return planner::parseGardenSide(text);
}

void GardenPlanningPageState::addElement(const QVariant &data, QPointF position)
{
    // Leaves before record(), so a drop made while a tool is chosen adds no history step either.
    if (!m_selectedTool.isEmpty())
        return;
    const QVariantMap map = data.toMap();
    const QString kind = map.value(u"kind"_qs).toString();
    // Without `ok`, data lacking an index would read as 0 and place the first entry.
    bool ok = false;
    const int index = map.value(u"index"_qs).toInt(&ok);
    const QList<const services::PlantType *> &types = services::defaultPlantTypes();
    // ofElement keeps only the address of the palette entry, so the entries must outlive the plan
    // and its snapshots; ofPlant shares ownership instead.
    if (ok && kind == u"type"_qs && index >= 0 && index < types.size())
        m_plan->appendElement(PlacedElementCanvas::ofElement(*types[index], position));
    else if (ok && kind == u"plant"_qs && index >= 0 && index < m_plants.size())
        m_plan->appendElement(PlacedElementCanvas::ofPlant(m_plants[index], position));
    // Recorded after the append so that the snapshot contains the new element.
    m_plan->record();
}

void GardenPlanningPageState::moveElement(const QVariant &ref, QPointF position)
{
    // The handle is matched by identity. A move puts a new handle in the list, so a ref taken
    // before it no longer matches, and the ignored result just means that nothing moved.
    if (ref.canConvert<PlacedElementRef>()) {
        if (const PlacedElementHandle moved = ref.value<PlacedElementRef>().handle)
            (void)m_plan->moveElement(moved, position);
    }
    m_plan->record();
}

void GardenPlanningPageState::setGardenSize(double width, double height)
{
    if (width == m_gardenWidth && height == m_gardenHeight)
        return;
    m_gardenWidth = width;
    m_gardenHeight = height;
    emit gardenSizeChanged();
}

// Returns without waiting for the choice; the background changes later, when the picker has
// answered.
void GardenPlanningPageState::pickBackground()
{
    runBackgroundPick(this, [this](const QString &path) {
        m_backgroundSource = QUrl::fromLocalFile(path);
        emit backgroundChanged();
    });
}

QVariantMap GardenPlanningPageState::plantInfo(int index) const
{
    // `index` counts the plan's elements in drawing order, not the garden's plants as in
    // plantData.
    const QList<PlacedElementHandle> &elements = m_plan->elements();
    if (index < 0 || index >= elements.size() || !elements[index]->plant())
        return {};
    const GardenPlant &plant = *elements[index]->plant();
    const std::optional<qint64> age = plant.gpAge();
    // The unit brings its own leading space: a diameter of 2 gives "2.0" and " m". The age has a
    // lone space as its unit, which separates the number from the tYEARS text. Unknown values show
    // as "?".
    QVariantList lines{
        infoLine(u"tWIDTH"_qs, decimalText(plant.fields().diameter), u" m"_qs),
        infoLine(u"tAGE"_qs, age ? QString::number(*age) : u"?"_qs, u" "_qs, u"tYEARS"_qs),
    };
    if (plant.fields().isHedge)
        lines.append(infoLine(u"tHEDGE_LENGTH"_qs, decimalText(plant.fields().hedgeLength), u" m"_qs));
    return {{u"title"_qs, planner::plantLabel(plant)}, {u"lines"_qs, lines},
            {u"plant"_qs, jsonToVariantMap(plant.plant().toMap())}};
}

} // namespace hortana::presentation
