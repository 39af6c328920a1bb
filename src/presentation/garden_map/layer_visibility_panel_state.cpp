// The layer panel of the garden map.
#include "presentation/garden_map/layer_visibility_panel_state.h"

#include "domain/map_layers/draw_mode_type.h"
#include "presentation/garden_map/garden_plants_map_state.h"

#include <algorithm>

namespace hortana::presentation {

using domain::GardenLayer;
using K = LayerVisibilityKeys;

namespace {

// Turns the map state's layers and visibility flags into the sizes, switches and rows of the
// panel, and writes the user's choices back. The getters work out their result from m_map on each
// read; this object itself keeps the drag offset, the filter and the open groups. A change of
// visibility goes through setLayerVisible or setLayersVisible on the map, then save() stores the
// map's whole set of flags. setMapState comes first: without a map the layer list is empty and the
// toggles return early.
const QString droneType = QStringLiteral("drone_image");

struct StatusLook
{
    QColor color;
    QString key;
};

// An empty optional equals none of the literals, so a layer with no status and one with an unknown
// status both give nullopt, and entries() then adds no status fields.
std::optional<StatusLook> statusLook(const std::optional<QString> &status)
{
    if (status == u"existing")
        return StatusLook{QColor(0x4C, 0xAF, 0x50), u"tEXISTING_ELEMENT"_qs};
    if (status == u"desired")
        return StatusLook{QColor(0xFF, 0xA0, 0x00), u"tDESIRED_ELEMENT"_qs};
    if (status == u"remove")
        return StatusLook{QColor(0xEF, 0x53, 0x50), u"tREMOVE_ELEMENT"_qs};
    return std::nullopt;
}

QString typeTitleKey(const QString &type)
{
    return domain::LayerSettingsDefaults::titleKey(domain::drawModeTypeFromName(type));
}

QString typeIcon(const QString &type)
{
    return domain::LayerSettingsDefaults::icon(domain::drawModeTypeFromName(type));
}

} // namespace

LayerVisibilityPanelState::LayerVisibilityPanelState(QObject *parent)
    : QObject(parent)
{
}

// A third of the screen within 180 to 360: a screen 900 wide gives 300, one 400 wide gives 180.
// isWide() therefore turns true from a screen width of 840.
double LayerVisibilityPanelState::panelWidth(double screenWidth)
{
    return std::clamp(screenWidth / 3.0, 180.0, 360.0);
}

double LayerVisibilityPanelState::panelHeight(int layerCount, bool hasDroneLayers, bool hasBorder, bool hasStatus,
                                              double screenHeight)
{
    double base = hasDroneLayers ? 310.0 + 240.0 : 262.0;
    if (hasBorder)
        base += 48;
    if (hasStatus)
        base += 48;
    // With 3 layers, a border, a status and no drones, 168 + 358 = 526 fits a screen 800 high; 10
    // layers would need 918 and are cut to 640. The inner max keeps the upper bound at 96 or more,
    // because std::clamp is undefined when its bounds cross, as they would at the initial screen
    // height of 0.
    return std::clamp(layerCount * 56.0 + base, 96.0, std::max(96.0, 0.8 * screenHeight));
}

double LayerVisibilityPanelState::panelTop(double dragOffset, double screenHeight)
{
    // On a screen 800 high an offset of 0 gives 96, -100 gives 56 and 700 gives 680. The max keeps
    // the bounds in order on low screens.
    return std::clamp(dragOffset + 96.0, 56.0, std::max(screenHeight - 120.0, 96.0));
}

QColor LayerVisibilityPanelState::parseColor(const std::optional<QString> &text)
{
    const QColor blueGrey(0x60, 0x7D, 0x8B);
    if (!text || text->isEmpty())
        return blueGrey;
    QString hex = *text;
    const qsizetype hash = hex.indexOf(u'#');
    // The '#' becomes an opaque alpha: "#4CAF50" turns into "ff4CAF50". With eight digits,
    // "#804CAF50" turns into "ff804CAF50", whose extra leading byte the mask below drops, leaving
    // 0x804CAF50. That is why the number is parsed as 64 bits.
    if (hash >= 0)
        hex.replace(hash, 1, u"ff"_qs);
    bool ok = false;
    const quint64 value = hex.toULongLong(&ok, 16);
    if (!ok)
        return blueGrey;
    const auto argb = quint32(value & 0xFFFFFFFFu);
    return QColor::fromRgba(argb);
}

// The indices count positions in `layers` itself, skipped drone layers included, so they can be
// handed back to toggleLayer() and tapRow(). Types a, drone_image, b, a give a: 0, 3 and b: 2.
QList<std::pair<QString, QList<int>>> LayerVisibilityPanelState::groups(const QList<GardenLayer> &layers)
{
    QList<std::pair<QString, QList<int>>> groups;
    for (qsizetype i = 0; i < layers.size(); ++i) {
        const QString &type = layers[i].fields().type;
        if (type == droneType)
            continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&type](const auto &g) { return g.first == type; });
        if (it == groups.end())
            groups.append({type, {int(i)}});
        else
            it->second.append(int(i));
    }
    return groups;
}

// Layers without an id share one key, so switching one of them switches them all.
qint64 LayerVisibilityPanelState::keyOf(const GardenLayer &layer)
{
    return layer.fields().id.value_or(K::layerWithoutId);
}

const QList<GardenLayer> &LayerVisibilityPanelState::layers() const
{
    static const QList<GardenLayer> none;
    return m_map ? m_map->gardenLayers() : none;
}

bool LayerVisibilityPanelState::shown(qint64 key) const
{
    return m_map && K::notHidden(m_map->layerVisibility(), key);
}

void LayerVisibilityPanelState::setMapState(GardenPlantsMapState *map)
{
    if (map == m_map)
        return;
    // Without this the old map would go on triggering this panel's changed signal.
    if (m_map)
        disconnect(m_map, nullptr, this, nullptr);
    m_map = map;
    m_expanded.clear();
    if (m_map) {
        connect(m_map, &GardenPlantsMapState::changed, this, &LayerVisibilityPanelState::changed);
        // Each type starts open; loadSavedState() then replaces this map if a stored one exists,
        // so it has to run after the loop.
        for (const GardenLayer &layer : m_map->gardenLayers())
            m_expanded.insert(layer.fields().type, true);
        loadSavedState();
    }
    emit changed();
}

void LayerVisibilityPanelState::loadSavedState()
{
    if (!m_map)
        return;
    // The map laid the same stored values over its defaults at its start: no notification.
    LayerVisibilityMap visibility = m_map->layerVisibility();
    LayerVisibilityStorage::loadInto(m_map->preferences(), m_map->gardenId(), visibility);
    QList<std::pair<qint64, bool>> entries;
    for (auto it = visibility.cbegin(); it != visibility.cend(); ++it) {
        // The fallback is the opposite of the wanted value, so a key the map lacks always counts
        // as different and is passed on. Entries that already match are left out.
        if (m_map->layerVisibility().value(it.key(), !it.value()) != it.value())
            entries.append({it.key(), it.value()});
    }
    // Blocks only this panel's signals: the map's changed signal, forwarded since setMapState, is
    // swallowed here, and setMapState emits once when all is loaded.
    const QSignalBlocker quiet(this);
    m_map->setLayersVisible(entries);
    if (const auto stored = LayerVisibilityStorage::loadExpanded(m_map->preferences(), m_map->gardenId()))
        m_expanded = *stored;
}

void LayerVisibilityPanelState::save() const
{
    if (m_map)
        LayerVisibilityStorage::save(m_map->preferences(), m_map->gardenId(), m_map->layerVisibility());
}

double LayerVisibilityPanelState::panelHeightNow() const
{
    // Comparing begin() and end() of two layers() calls works because both return a reference to
    // the same list.
    const bool drones = m_hasDronePhotos || std::any_of(layers().begin(), layers().end(), [](const GardenLayer &l) {
        return l.fields().type == droneType;
    });
    const bool border = m_map && !m_map->borderPolygonList().isEmpty();
    return panelHeight(int(layers().size()), drones, border, hasStatus(), m_screenHeight);
}

bool LayerVisibilityPanelState::hasStatus() const
{
    return std::any_of(layers().begin(), layers().end(),
                       [](const GardenLayer &l) { return l.fields().layerStatus.has_value(); });
}

QVariantList LayerVisibilityPanelState::switches() const
{
    struct Switch
    {
        qint64 key;
        const char *label;
        QColor color;
        const char *icon;
        bool present;
        bool pencil;
    };
    const bool border = m_map && !m_map->borderPolygonList().isEmpty();
    const bool drones = m_hasDronePhotos || std::any_of(layers().begin(), layers().end(), [](const GardenLayer &l) {
        return l.fields().type == droneType;
    });
    // The order of this table is the order on the panel, whose divider is placed after the third
    // entry. The first three are always present; the other two need a border or drone photos.
    const Switch all[] = {
        {K::plantPolygonsOuter, "tPLANT_POLYGONS_OUTER", QColor(0xFF, 0xEB, 0x3B), "radio_button_unchecked", true, false},
        {K::plantMarkers, "tPLANT_MARKERS", QColor(0x4C, 0xAF, 0x50), "eco", true, false},
        {K::plantPolygons, "tPLANT_POLYGONS", QColor(0x00, 0x96, 0x88), "radio_button_unchecked", true, false},
        {K::gardenBorder, "tGARDEN_BORDER", QColor(0x00, 0xC8, 0x53), "crop_square", border, true},
        {K::dronePhotos, "tDRONE_PHOTOS", QColor(0xFF, 0x98, 0x00), "photo_camera", drones, false},
    };
    QVariantList list;
    for (const Switch &s : all) {
        if (!s.present)
            continue;
        list.append(QVariantMap{{u"key"_qs, s.key},
                                {u"labelKey"_qs, QString::fromLatin1(s.label)},
                                {u"color"_qs, s.color},
                                {u"icon"_qs, QString::fromLatin1(s.icon)},
                                {u"shown"_qs, shown(s.key)},
                                {u"pencil"_qs, s.pencil}});
    }
    return list;
}

QVariantList LayerVisibilityPanelState::entries() const
{
    QVariantList list;
    const QList<GardenLayer> &all = layers();
    for (const auto &[type, indices] : groups(all)) {
        // Groups of one or two layers get no header and always show their rows, even if m_expanded
        // holds false for their type.
        const bool grouped = indices.size() >= 3;
        const bool expanded = m_expanded.value(type, true);
        if (grouped) {
            const bool allShown =
                std::all_of(indices.begin(), indices.end(), [&](int i) { return shown(keyOf(all[i])); });
            list.append(QVariantMap{{u"kind"_qs, u"header"_qs},
                                    {u"type"_qs, type},
                                    {u"titleKey"_qs, typeTitleKey(type)},
                                    {u"icon"_qs, typeIcon(type)},
                                    {u"allShown"_qs, allShown},
                                    {u"expanded"_qs, expanded}});
            // A closed group contributes its header alone.
            if (!expanded)
                continue;
        }
        for (int i : indices) {
            const GardenLayer &layer = all[i];
            const auto &f = layer.fields();
            const bool on = shown(keyOf(layer));
            const bool linked = f.linkedGardenplantId.has_value() || f.linkedGroupId.has_value();
            QVariantMap row{{u"kind"_qs, u"row"_qs},
                            {u"index"_qs, i},
                            {u"hasId"_qs, f.id.has_value()},
                            {u"title"_qs, f.title.value_or(QString())},
                            {u"titleKey"_qs, typeTitleKey(type)},
                            {u"icon"_qs, linked ? u"local_florist"_qs : typeIcon(type)},
                            {u"color"_qs, parseColor(f.color)},
                            {u"shown"_qs, on}};
            if (const auto look = statusLook(f.layerStatus)) {
                row.insert(u"statusColor"_qs, look->color);
                row.insert(u"statusKey"_qs, look->key);
            }
            list.append(row);
        }
    }
    return list;
}

void LayerVisibilityPanelState::dragBy(double dy)
{
    // Storing the offset of the clamped top, not the raw sum, stops a drag past the edge from
    // piling up. At a height of 800, dragging 1000 down from 0 stores 584 (top 680), so dragging
    // 10 back moves the panel to 670 at once.
    m_dragOffset = panelTop(m_dragOffset + dy, m_screenHeight) - 96.0;
    emit changed();
}

void LayerVisibilityPanelState::toggleSwitch(qint64 key)
{
    if (!m_map)
        return;
    // Flips the effective state, defaults included: a missing plantPolygonsOuter counts as hidden
    // and becomes true.
    m_map->setLayerVisible(key, !shown(key));
    save();
}

void LayerVisibilityPanelState::toggleLayer(int index)
{
    if (!m_map || index < 0 || index >= layers().size())
        return;
    const qint64 key = keyOf(layers()[index]);
    m_map->setLayerVisible(key, !shown(key));
    save();
}

// For a layer with an id only the signal is emitted; its visibility stays as it is.
void LayerVisibilityPanelState::tapRow(int index)
{
    if (index < 0 || index >= layers().size())
        return;
    if (const auto id = layers()[index].fields().id)
        emit editLayerRequested(*id);
    else
        toggleLayer(index);
}

void LayerVisibilityPanelState::toggleGroupExpanded(const QString &type)
{
    if (!m_map)
        return;
    // The right side is evaluated before operator[] can insert a false entry, so a type not yet
    // listed counts as open and gets closed.
    m_expanded[type] = !m_expanded.value(type, true);
    LayerVisibilityStorage::saveExpanded(m_map->preferences(), m_map->gardenId(), m_expanded);
    // The map state is not touched here, so the signal has to come from this object.
    emit changed();
}

void LayerVisibilityPanelState::toggleGroupVisibility(const QString &type)
{
    if (!m_map)
        return;
    const QList<GardenLayer> &all = layers();
    QList<int> members;
    for (const auto &[groupType, indices] : groups(all)) {
        if (groupType == type)
            members = indices;
    }
    // A mixed group is first shown in full; only a fully shown one is hidden. Shown, hidden, shown
    // becomes all shown, and the next call hides all three.
    const bool allShown = std::all_of(members.begin(), members.end(), [&](int i) { return shown(keyOf(all[i])); });
    QList<std::pair<qint64, bool>> entries;
    for (int i : members)
        entries.append({keyOf(all[i]), !allShown});
    // One rebuild for the whole group.
    m_map->setLayersVisible(entries);
    save();
}

void LayerVisibilityPanelState::applyStatusFilter(const QString &filter)
{
    if (!m_map)
        return;
    m_statusFilter = filter;
    QList<std::pair<qint64, bool>> entries;
    for (const GardenLayer &layer : layers()) {
        const auto &f = layer.fields();
        // Layers without a status keep their flag. Those without an id are left out too, as their
        // shared key could not hold a separate result for each.
        if (!f.layerStatus || !f.id)
            continue;
        // "existing" passes both filters, "remove" only "now" and "desired" only "future". Any
        // other filter text shows each layer that has a status and an id, overwriting flags set by
        // hand.
        bool visible = true;
        if (filter == u"now")
            visible = f.layerStatus == u"existing" || f.layerStatus == u"remove";
        else if (filter == u"future")
            visible = f.layerStatus == u"existing" || f.layerStatus == u"desired";
        entries.append({*f.id, visible});
    }
    // One rebuild for the whole pass, then one save.
    m_map->setLayersVisible(entries);
    save();
    // statusFilter has changed even when no layer had a status to act on.
    emit changed();
}

} // namespace hortana::presentation
