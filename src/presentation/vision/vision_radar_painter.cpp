// Painting the radar chart over its geometry.
#include "presentation/vision/vision_radar_painter.h"

#include "domain/vision/garden_vision.h"
#include "presentation/vision/radar_geometry.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace hortana::presentation {

namespace {

// Paints the radar chart from a list of labelled weights. The setters store their input, signal
// the change and ask for a repaint; paint then unpacks the weights, lets radarGeometry work out
// the positions and draws the layers from back to front. Later layers cover earlier ones, so the
// order of the drawing blocks matters. Axis k takes the same colour for its sector, point and
// icon.
const QColor ringGrey(0xFF9E9E9E);

// Works on a copy, so the shared ringGrey stays opaque. Alpha runs from 0 to 255: 64 is about a
// quarter, 153 is 60 percent.
QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

} // namespace

VisionRadarPainter::VisionRadarPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void VisionRadarPainter::setWeights(const QVariantList &weights)
{
    // Returning on equal input avoids a needless repaint and stops a binding from signalling
    // without a change.
    if (weights == m_weights)
        return;
    m_weights = weights;
    emit weightsChanged();
    update();
}

void VisionRadarPainter::setLabelIcons(const QVariantMap &icons)
{
    if (icons == m_labelIcons)
        return;
    m_labelIcons = icons;
    emit labelIconsChanged();
    update();
}

QList<QColor> VisionRadarPainter::axisColours()
{
    QList<QColor> colours;
    for (const std::uint32_t argb : domain::visionAxisColours)
        colours.append(QColor::fromRgba(argb));
    return colours;
}

QColor VisionRadarPainter::axisColour(qsizetype k)
{
    // The modulo wraps around when there are more axes than colours: the axis after the last
    // colour takes the first again. k must not be negative.
    return QColor::fromRgba(domain::visionAxisColours[static_cast<std::size_t>(k) % domain::visionAxisColours.size()]);
}

void VisionRadarPainter::paint(QPainter *painter)
{
    QList<double> values;
    QStringList labels;
    // Labels and values are filled together, so index k means the same axis in both. An entry
    // without a value counts as 0.
    for (const QVariant &entry : m_weights) {
        const QVariantMap weight = entry.toMap();
        labels.append(weight.value(u"label"_qs).toString());
        values.append(weight.value(u"value"_qs).toDouble());
    }
    const RadarGeometry geometry = radarGeometry(size(), values);
    // Fewer than three weights give no axes, and the item stays blank.
    if (geometry.axisAngles.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(withAlpha(ringGrey, 64), 2));
    painter->drawEllipse(geometry.centre, geometry.radius, geometry.radius);

    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawEllipse(geometry.centre, 4, 4);

    painter->setPen(QPen(withAlpha(ringGrey, 89), 1.2));
    for (const QPointF &end : geometry.borderEnds)
        painter->drawLine(geometry.centre, end);

    painter->setPen(Qt::NoPen);
    // fillPath uses the colour given to it and draws no outline, so neighbouring sectors meet
    // without a line of their own.
    for (qsizetype k = 0; k < geometry.sectors.size(); ++k)
        painter->fillPath(geometry.sectors[k], withAlpha(axisColour(k), 89));

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(withAlpha(Qt::white, 153), 2));
    // Outlined after the fills, so the translucent white line lies on top of them; the points then
    // cover its corners.
    painter->drawPolygon(geometry.polygon);

    painter->setPen(Qt::NoPen);
    for (qsizetype k = 0; k < geometry.points.size(); ++k) {
        painter->setBrush(axisColour(k));
        painter->drawEllipse(geometry.points[k], 6, 6);
    }

    // The icon is given as a name that this font draws as one glyph, so the text must be set in
    // this font.
    QFont iconFont(u"Material Icons"_qs);
    iconFont.setPixelSize(18);
    painter->setFont(iconFont);
    const QFontMetricsF metrics(iconFont);
    for (qsizetype k = 0; k < geometry.iconCentres.size(); ++k) {
        const QString icon = m_labelIcons.value(labels[k]).toString();
        if (icon.isEmpty())
            continue;
        // Measured with the same font as it is drawn in, then shifted by half its size to centre
        // it: an 18 by 18 glyph starts 9 left of and 9 above the icon centre.
        const QSizeF extent(metrics.horizontalAdvance(icon), metrics.height());
        // Text is drawn with the pen, which was switched off for the points.
        painter->setPen(axisColour(k));
        painter->drawText(QRectF(geometry.iconCentres[k] - QPointF(extent.width() / 2, extent.height() / 2), extent),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, icon);
    }
}

} // namespace hortana::presentation
