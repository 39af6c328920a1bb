// The contour overlay.
#include "presentation/terrain/map_contour_overlay.h"

#include "presentation/map/marker_layer.h"
#include "presentation/map/polyline_layer.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

namespace {

// Turns the tiles of a terrain view into coloured contour lines with one label per level, and puts
// them on a polyline layer and a marker layer. job() copies its input into a function for a
// worker, which computes and draws without touching the overlay; apply() stores the result and
// shows it. The stored drawing lets show() fill a layer that is set later. Each layer is claimed
// before it is written, and the destructor empties only those still owned.
constexpr double lineWidth = 2.5;
// Added on both sides, so the dark line underneath is 2.5 + 2 * 1.0 = 4.5 wide.
constexpr double borderWidth = 1.0;
const QSizeF labelSize(48, 18);

MapMarker labelMarker(const LatLng &at, const QColor &colour, const QString &text)
{
    MapMarker marker;
    marker.position = at;
    marker.size = labelSize;
    marker.shape = MapMarker::Shape::Custom;
    // Colour and text are all that differs between two labels' pictures, so the key is made of
    // both.
    marker.spriteKey = u"contour-label:"_qs + colour.name() + u':' + text;
    marker.paint = std::make_shared<const MapMarker::Paint>([colour, text](QPainter &painter, QSizeF size) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The inset is half the 0.5 pen width, which keeps the outline inside the marker: 48 by 18
        // leaves a box of 47.5 by 17.5.
        const QRectF box(QPointF(0.25, 0.25), size - QSizeF(0.5, 0.5));
        painter.setPen(QPen(QColor(0, 0, 0, 138), 0.5));
        painter.setBrush(colour);
        painter.drawRoundedRect(box, 9, 9);
        QFont font(u"Roboto"_qs);
        font.setPixelSize(9);
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, text);
    });
    return marker;
}

} // namespace

MapContourOverlay::MapContourOverlay(QObject *parent)
    : TerrainOverlay(parent)
{
}

MapContourOverlay::~MapContourOverlay()
{
    // Switched off: its lines go with it (a successor has claimed the layers already).
    if (owns(m_lineLayer))
        m_lineLayer->setPolylines({});
    if (owns(m_labelLayer))
        m_labelLayer->setMarkers({});
}

void MapContourOverlay::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

void MapContourOverlay::setNLevels(int count)
{
    if (count == m_nLevels)
        return;
    m_nLevels = count;
    emit nLevelsChanged();
}

void MapContourOverlay::setLineLayer(PolylineLayer *layer)
{
    if (layer == m_lineLayer)
        return;
    m_lineLayer = layer;
    show();
    emit layersChanged();
}

void MapContourOverlay::setLabelLayer(MarkerLayer *layer)
{
    if (layer == m_labelLayer)
        return;
    m_labelLayer = layer;
    show();
    emit layersChanged();
}

QStringList MapContourOverlay::labelTexts() const
{
    return m_labelTexts;
}

// Mode and level count are read now, so changing them later does not affect a job already handed
// out.
std::function<std::any()> MapContourOverlay::job(const TerrainView &view) const
{
    services::ContourInput input;
    input.bounds = view.bounds;
    input.tileZoom = view.tileZoom;
    input.rows = gridSize;
    input.cols = gridSize;
    input.mode = m_mode == FixedInterval ? services::ContourLevelMode::fixedInterval
                                         : services::ContourLevelMode::fixedCount;
    input.levelCount = m_nLevels;
    // The step follows the camera's zoom, not the coarser tile zoom.
    input.interval = services::contourIntervalForZoom(view.zoom);
    input.tiles = view.tiles;
    // The drawing is built on the worker too: a hilly view has a thousand segments and more.
    return [input = std::move(input)]() -> std::any {
        services::ContourResult contours = services::computeContours(input);
        Drawing drawing = draw(contours);
        return Computed{contours.lowest, contours.highest, std::move(contours.levels), std::move(drawing)};
    };
}

MapContourOverlay::Drawing MapContourOverlay::draw(const services::ContourResult &result)
{
    Drawing drawing;
    // Without both ends the range is 0, and the fraction below is then a fixed 0.5; this avoids a
    // division by zero and reading an empty optional.
    const double range = result.lowest && result.highest ? *result.highest - *result.lowest : 0.0;
    // On flat ground whole metres would make neighbouring levels look the same: 101.2 and 101.4
    // would both read "101 m".
    const int decimals = range < 5.0 ? 1 : 0;
    QList<MapPolyline> borders;
    for (const services::ContourLine &line : result.lines) {
        // Between 100 and 300, level 150 gives 0.25; the clamp holds levels outside the range at
        // the end colours.
        const double fraction = range > 0 ? std::clamp((line.level - *result.lowest) / range, 0.0, 1.0) : 0.5;
        const QColor colour = services::contourColorForFraction(fraction);
        for (QList<LatLng> &points : services::joinContourSegments(line.segments)) {
            MapPolyline border;
            border.points = std::move(points);
            border.color = QColor(0, 0, 0, 115);
            border.width = lineWidth + 2 * borderWidth;
            borders.append(border);
            // Copied after the points were moved into the border, so both follow the same path.
            MapPolyline stroke = border;
            stroke.color = colour;
            stroke.width = lineWidth;
            drawing.lines.append(stroke);
        }
        // A level without segments gets no label, and the index below would have nothing to point
        // at.
        if (line.segments.isEmpty())
            continue;
        // The middle in list order, index 3 of 7; the label sits halfway between this segment's
        // two ends.
        const services::ContourSegment &middle = line.segments[line.segments.size() / 2];
        const QString text = QString::number(line.level, 'f', decimals) + u" m"_qs;
        drawing.labels.append(labelMarker({(middle[0] + middle[2]) / 2, (middle[1] + middle[3]) / 2}, colour, text));
        drawing.labelTexts.append(text);
    }
    // Every border below every line, so no border crosses a neighbouring line.
    drawing.lines = borders + drawing.lines;
    return drawing;
}

void MapContourOverlay::apply(const TerrainView &, std::any result)
{
    // The cast throws if the type differs, so job() must go on returning a Computed.
    auto &computed = std::any_cast<Computed &>(result);
    if (computed.lowest && computed.highest)
        emit levels(*computed.lowest, *computed.highest, computed.levels);
    Drawing drawing = std::move(computed.drawing);
    m_lines = std::move(drawing.lines);
    m_labels = std::move(drawing.labels);
    m_labelTexts = std::move(drawing.labelTexts);
    show();
}

// Runs for a new result and for a new layer. Before the first result the lists are empty, so a
// newly set layer is cleared of what it showed before.
void MapContourOverlay::show()
{
    if (m_lineLayer) {
        claim(m_lineLayer);
        m_lineLayer->setPolylines(m_lines);
    }
    if (m_labelLayer) {
        claim(m_labelLayer);
        m_labelLayer->setMarkers(m_labels);
    }
}

} // namespace hortana::presentation
