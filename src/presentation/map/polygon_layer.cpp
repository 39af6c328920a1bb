// Polygon layer.
#include "presentation/map/polygon_layer.h"

#include "presentation/map/list_matching.h"

namespace hortana::presentation {

PolygonLayer::PolygonLayer(QQuickItem *parent)
    : MeshLayer(parent)
{
    // addPolygon() leaves out polygons beyond the build reach, so what a build holds depends on
    // the view.
    setCullsToView(true);
}

namespace {

// Compares what a polygon's triangles depend on besides its points. A drawn property missing here
// would let replacePolygons() keep triangles with the old look.
bool sameLook(const MapPolygon &a, const MapPolygon &b)
{
    return a.fillColor == b.fillColor && a.borderColor == b.borderColor && a.borderWidth == b.borderWidth &&
           a.dashPattern == b.dashPattern;
}


using MarkRanges = std::vector<std::pair<ColoredMesh::Mark, ColoredMesh::Mark>>;

// A polygon that was culled or has no border leaves equal marks in a mesh, and such an empty
// stretch is not added.
template<typename Built>
void addRanges(const Built &b, MarkRanges &meshRanges, MarkRanges &hairlineRanges)
{
    if (b.meshTo.indices > b.meshFrom.indices)
        meshRanges.emplace_back(b.meshFrom, b.meshTo);
    if (b.hairlinesTo.indices > b.hairlinesFrom.indices)
        hairlineRanges.emplace_back(b.hairlinesFrom, b.hairlinesTo);
}

} // namespace

// Replacing the whole list takes the same path as a partial change, so polygons found again in the
// new list still keep their projection and triangles.
void PolygonLayer::setPolygons(QList<MapPolygon> polygons)
{
    replacePolygons(0, m_polygons.size(), std::move(polygons));
}

void PolygonLayer::replacePolygons(qsizetype from, qsizetype removed, QList<MapPolygon> inserted)
{
    // Out-of-range arguments are cut to the list: with 10 polygons, from 8 and removed 5 replace
    // only the last 2.
    from = std::clamp<qsizetype>(from, 0, m_polygons.size());
    removed = std::clamp<qsizetype>(removed, 0, m_polygons.size() - from);
    // A new list mostly made of the last one's polygons (one plant changed among
    // thousands) keeps their projected points, and in an unmoved view their triangles:
    // a shared point list projects the same. Those outside the stretch stay by definition.
    const std::vector<qsizetype> previous = matchPrevious<const LatLng *>(
        removed, inserted.size(), [&](qsizetype j) { return m_polygons[from + j].points.constData(); },
        [&inserted](qsizetype i) { return inserted[i].points.constData(); });
    // m_builtIndex holds, for each polygon, its position in m_built, or -1 when it must be built
    // anew. If its length doesn't fit the list, no position can be relied on and all are reset
    // below.
    const bool keepsBuilt = m_builtIndex.size() == size_t(m_polygons.size());
    std::vector<std::shared_ptr<const std::vector<QPointF>>> unit;
    unit.reserve(size_t(inserted.size()));
    std::vector<qsizetype> builtIndex(size_t(inserted.size()), -1);
    for (qsizetype i = 0; i < inserted.size(); ++i) {
        const MapPolygon &polygon = inserted[i];
        // Matches count from the start of the replaced stretch, hence `from + j` below. Polygons
        // without points are never matched.
        const qsizetype j = polygon.points.isEmpty() ? -1 : previous[size_t(i)];
        const MapPolygon *before = j >= 0 ? &m_polygons[from + j] : nullptr;
        const std::vector<QPointF> *kept = before ? m_unit[size_t(from + j)].get() : nullptr;
        // The match compares only where the point data starts, so the lengths must agree too
        // before the projection is reused.
        if (kept && !kept->empty() && before->points.size() == polygon.points.size()) {
            unit.push_back(m_unit[size_t(from + j)]);
            // With the same points but another colour or border, only the projection is kept; the
            // index stays -1 and the triangles are made again.
            if (sameLook(*before, polygon) && keepsBuilt)
                builtIndex[size_t(i)] = m_builtIndex[size_t(from + j)];
        } else if (polygon.unitPoints && polygon.unitPoints->size() == size_t(polygon.points.size())) {
            // Points projected beforehand are taken over only when there is exactly one for each
            // geographic point.
            unit.push_back(polygon.unitPoints);
        } else {
            unit.push_back(std::make_shared<const std::vector<QPointF>>(unitPoints(polygon.points)));
        }
    }
    // The old polygons, projections and indices are read by position above, so none may be
    // replaced before the loop ends. All three lists must then change by the same stretch to stay
    // parallel.
    replaceRange(m_polygons, from, removed, std::move(inserted));
    replaceRange(m_unit, from, removed, std::move(unit));
    if (keepsBuilt)
        replaceRange(m_builtIndex, from, removed, std::move(builtIndex));
    else
        m_builtIndex.assign(size_t(m_polygons.size()), -1);
    markDirty();
    emit polygonsChanged();
}

void PolygonLayer::setPolygonsVariant(const QVariantList &polygons)
{
    // Only this path updates m_variant; a list given straight to setPolygons() leaves it as it
    // was.
    m_variant = polygons;
    QList<MapPolygon> list;
    for (const QVariant &value : polygons)
        list.append(MapPolygon::fromVariant(value));
    setPolygons(std::move(list));
}

void PolygonLayer::buildMesh(ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame)
{
    // Culling hangs on the layer's size as well as on the frame.
    const double reach = buildReach();
    // Vertices are in the frame's pixels and culling depends on the reach, so old triangles fit
    // only if both are unchanged.
    const bool unmoved = m_builtFrame && sameFrame(*m_builtFrame, frame) && reach == m_builtReach;
    std::vector<Built> built(size_t(m_polygons.size()));
    m_keptPolygons = 0;
    for (qsizetype i = 0; i < m_polygons.size(); ++i) {
        const qsizetype before = unmoved && size_t(i) < m_builtIndex.size() ? m_builtIndex[size_t(i)] : -1;
        if (before < 0 || size_t(before) >= m_built.size()) {
            built[size_t(i)] = buildAnew(i, mesh, hairlines, frame);
            continue;
        }
        Built &b = built[size_t(i)];
        const Built &old = m_built[size_t(before)];
        // Kept triangles usually land elsewhere in the new mesh, so the marks are taken afresh. If
        // a removed polygon ahead held 30 indices, a stretch from 60 to 90 moves to 30 to 60.
        b.meshFrom = mesh.mark();
        b.hairlinesFrom = hairlines.mark();
        mesh.appendRange(previousMesh(), old.meshFrom, old.meshTo);
        hairlines.appendRange(previousHairlines(), old.hairlinesFrom, old.hairlinesTo);
        b.meshTo = mesh.mark();
        b.hairlinesTo = hairlines.mark();
        b.bounds = old.bounds;
        // Keeping the token tells the tiles that this polygon looks as before.
        b.token = old.token;
        ++m_keptPolygons;
    }
    // Replaced only after the loop, which still reads the old entries through m_builtIndex.
    m_built = std::move(built);
    m_builtIndex.resize(size_t(m_polygons.size()));
    for (size_t i = 0; i < m_builtIndex.size(); ++i)
        m_builtIndex[i] = qsizetype(i);
    m_builtFrame = frame;
    m_builtReach = reach;
    // The meshes now lie in drawing order without gaps, so they can be drawn whole.
    m_scattered = false;
}

// Every check that can return false comes before the first write, because rebuild() then goes on
// to use these meshes as the previous build.
bool PolygonLayer::extendMesh(ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame)
{
    // One plant changed among thousands in an unmoved view: copying every kept polygon's
    // triangles into fresh meshes cost more than all else the change does. The changed
    // polygons go after the last build's instead, and their old triangles stay unused
    // until the meshes are built whole again.
    const double reach = buildReach();
    if (!m_builtFrame || !sameFrame(*m_builtFrame, frame) || reach != m_builtReach ||
        m_builtIndex.size() != size_t(m_polygons.size()))
        return false;
    size_t kept = 0, keptIndices = 0;
    for (const qsizetype before : m_builtIndex) {
        if (before < 0 || size_t(before) >= m_built.size())
            continue;
        const Built &old = m_built[size_t(before)];
        keptIndices += (old.meshTo.indices - old.meshFrom.indices) + (old.hairlinesTo.indices - old.hairlinesFrom.indices);
        ++kept;
    }
    // Mostly new polygons, or unused stretches past a quarter of the meshes: build them whole.
    const size_t allIndices = mesh.mark().indices + hairlines.mark().indices;
    // Of 1000 polygons at least 500 must be kept, and of 90000 indices in both meshes at least
    // 67500 must still be in use. The total includes stretches left over from earlier extensions,
    // so repeated small changes end in a whole build.
    if (kept * 2 < m_builtIndex.size() || keptIndices * 4 < allIndices * 3)
        return false;
    std::vector<Built> built(size_t(m_polygons.size()));
    m_keptPolygons = 0;
    for (qsizetype i = 0; i < m_polygons.size(); ++i) {
        Built &b = built[size_t(i)];
        const qsizetype before = m_builtIndex[size_t(i)];
        if (before >= 0 && size_t(before) < m_built.size()) {
            // The old marks stay valid because the meshes are only appended to.
            b = m_built[size_t(before)];
            ++m_keptPolygons;
        } else {
            b = buildAnew(i, mesh, hairlines, frame);
        }
    }
    m_built = std::move(built);
    for (size_t i = 0; i < m_builtIndex.size(); ++i)
        m_builtIndex[i] = qsizetype(i);
    // From here on the meshes may hold unused triangles, so drawing has to go through
    // drawnRanges() until buildMesh() runs again.
    m_scattered = true;
    return true;
}

// Walks m_built, which follows the polygon list, so a changed polygon keeps its place in the
// stacking although its triangles lie at the end of the mesh.
bool PolygonLayer::drawnRanges(Ranges &meshRanges, Ranges &hairlineRanges) const
{
    if (!m_scattered)
        return false;
    meshRanges.reserve(m_built.size());
    hairlineRanges.reserve(m_built.size());
    for (const Built &b : m_built)
        addRanges(b, meshRanges, hairlineRanges);
    return true;
}

// Brackets addPolygon() with marks to learn which stretches it wrote. A culled polygon gets an
// entry too, with empty stretches, which keeps m_built parallel to the list.
PolygonLayer::Built PolygonLayer::buildAnew(qsizetype i, ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame)
{
    Built b;
    b.meshFrom = mesh.mark();
    b.hairlinesFrom = hairlines.mark();
    addPolygon(i, mesh, hairlines, frame);
    b.meshTo = mesh.mark();
    b.hairlinesTo = hairlines.mark();
    b.bounds = mesh.bounds(b.meshFrom, b.meshTo) | hairlines.bounds(b.hairlinesFrom, b.hairlinesTo);
    // A token no build before shared: every tile it reaches draws again.
    b.token = ++m_lastToken;
    return b;
}

void PolygonLayer::addPolygon(qsizetype i, ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame) const
{
    const MapPolygon &polygon = m_polygons[i];
    const std::vector<QPointF> full = inFrame(*m_unit[size_t(i)], frame);
    // Tested on the full ring, before points are dropped, so the box is exact.
    if (!nearView(full))
        return;
    // Three pixels between kept points still draws a small crown round.
    const std::vector<QPointF> ring = simplified(full, 3.0);
    // The fill goes in before a wide or dashed border, which is then drawn over it in the same
    // mesh.
    mesh.addPolygon(ring, polygon.fillColor);
    // A solid border of 1.2 pixels becomes a hairline; one of 1.3 pixels, or a dashed one of any
    // width, becomes triangles. A width of zero or less draws no border.
    if (polygon.borderWidth > 0 && polygon.borderWidth <= hairlineWidth && polygon.dashPattern.isEmpty())
        hairlines.addHairline(ring, polygon.borderColor, true);
    else if (polygon.borderWidth > 0)
        mesh.addPolyline(ring, polygon.borderWidth, polygon.borderColor, false, polygon.dashPattern, true);
}

// uploadTile() takes its members as positions in m_built, so each entry needs an item here, in the
// same order, even if it drew nothing.
void PolygonLayer::tileItems(std::vector<TileItem> &items) const
{
    items.reserve(m_built.size());
    for (const Built &b : m_built)
        items.push_back({b.bounds, b.token});
}

// Picks the members' stretches out of the shared meshes, which works whether or not these were
// extended in place. The order of `members` sets the drawing order within the tile.
void PolygonLayer::uploadTile(QSGTransformNode *root, const std::vector<int> &members)
{
    Ranges meshRanges, hairlineRanges;
    meshRanges.reserve(members.size());
    hairlineRanges.reserve(members.size());
    for (int i : members)
        addRanges(m_built[size_t(i)], meshRanges, hairlineRanges);
    uploadMeshes(root, &meshRanges, &hairlineRanges);
}

} // namespace hortana::presentation
