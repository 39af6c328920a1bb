// Drawing the event maps' markers.
#include "presentation/plant_stats/event_map_markers.h"

#include "domain/map/position_map_tiles.h"
#include "presentation/statistics/recent_garden_events_model.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

namespace {

// Turns event coordinates into markers that carry their own painter, and picks the satellite tile
// layer. Raw values go through eventMapPoint first, and the resulting point goes to
// eventLocationPin or eventTypeMarker. A type marker's painter captures its texts by value, so it
// can draw later without the event, and its sprite key is built from those same values.
constexpr QSizeF TypeMarkerSize(140, 90);
constexpr double IconSide = 34;

domain::TileLayerConfig satelliteLayer(const domain::MapServiceHosts &hosts)
{
    // first() needs a non-empty list, so the satellite style must yield at least one layer.
    return domain::PositionMapTiles::layers(domain::MapStyle::satellite, false, {}, hosts).first();
}

QFont labelFont(double pixelSize, QFont::Weight weight)
{
    QFont font(u"Roboto"_qs);
    font.setPixelSize(int(pixelSize));
    font.setWeight(weight);
    return font;
}

void paintTypeMarker(QPainter &p, QSizeF size, const QString &iconName, const QString &dateText,
                     const QString &nickname)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage icon(u":/assets/images/"_qs + iconName + u".png"_qs);
    const QFont dateFont = labelFont(11, QFont::DemiBold);
    const QFont nickFont = labelFont(10, QFont::Normal);
    const QFontMetricsF dateMetrics(dateFont);
    const QFontMetricsF nickMetrics(nickFont);
    // The wider text sets the label's width, capped so that the box stays inside the marker: at
    // 140 pixels the text gets at most 112 and the box 132, which leaves 4 on each side for the
    // shadow's widest ring of 3.
    const double textWidth = std::min(size.width() - 20 - 8,
                                      std::max(dateMetrics.horizontalAdvance(dateText),
                                               nickMetrics.horizontalAdvance(nickname)));
    // The height holds both text lines, a gap of 2 between them and a padding of 6 above and
    // below, matching textRect's insets.
    const QSizeF box(textWidth + 20, dateMetrics.height() + 2 + nickMetrics.height() + 12);
    const double contentHeight = IconSide + 4 + box.height();
    // Icon and label are centred as one block. If they are taller than the marker, the icon stays
    // at the top edge and the label runs past the bottom.
    const double top = std::max(0.0, (size.height() - contentHeight) / 2);
    const QRectF iconRect((size.width() - IconSide) / 2, top, IconSide, IconSide);
    // Without an image the icon's space stays empty and the label keeps its place.
    if (!icon.isNull())
        p.drawImage(iconRect, icon);
    const QRectF boxRect((size.width() - box.width()) / 2, iconRect.bottom() + 4, box.width(), box.height());
    // A light shadow two pixels down, softened by a few fading rings.
    for (int ring = 3; ring >= 1; --ring) {
        QPainterPath shadow;
        shadow.addRoundedRect(boxRect.translated(0, 2).adjusted(-ring, -ring, ring, ring), 12 + ring, 12 + ring);
        // Integer division gives alpha 7, 10 and 15 from the outer ring inwards; the rings
        // overlap, so the shadow darkens towards the box.
        p.fillPath(shadow, QColor(0, 0, 0, 31 / (ring + 1)));
    }
    QPainterPath label;
    label.addRoundedRect(boxRect, 12, 12);
    p.fillPath(label, Qt::white);
    const QRectF textRect = boxRect.adjusted(10, 6, -10, -6);
    p.setPen(QColor(0x21, 0x21, 0x21));
    p.setFont(dateFont);
    // The width cap can make a text wider than its line, so both texts are elided to fit.
    p.drawText(QRectF(textRect.left(), textRect.top(), textRect.width(), dateMetrics.height()), Qt::AlignHCenter,
               dateMetrics.elidedText(dateText, Qt::ElideRight, textRect.width()));
    p.setFont(nickFont);
    p.drawText(QRectF(textRect.left(), textRect.top() + dateMetrics.height() + 2, textRect.width(),
                      nickMetrics.height()),
               Qt::AlignHCenter, nickMetrics.elidedText(nickname, Qt::ElideRight, textRect.width()));
}

} // namespace

std::optional<domain::LatLng> eventMapPoint(std::optional<double> latitude, std::optional<double> longitude)
{
    if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude))
        return std::nullopt;
    // A latitude of 90 becomes 85.0511, while the longitude passes unchanged, even beyond 180. The
    // finite check must come first, since clamping cannot bring NaN into range.
    return domain::LatLng{std::clamp(*latitude, -MercatorLatitudeLimit, MercatorLatitudeLimit), *longitude};
}

MapMarker eventLocationPin(const domain::LatLng &at)
{
    MapMarker marker;
    marker.position = at;
    marker.size = QSizeF(40, 40);
    marker.shape = MapMarker::Shape::Custom;
    // One key serves every pin, because the picture does not depend on the position.
    marker.spriteKey = u"eventLocationPin"_qs;
    marker.paint = std::make_shared<const MapMarker::Paint>([](QPainter &p, QSizeF size) {
        QFont font(u"Material Icons"_qs);
        font.setPixelSize(int(size.height()));
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(QColor(0xD3, 0x2F, 0x2F));
        // The Material Icons font draws this ligature name as a single glyph; without the font the
        // word itself would appear.
        p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, u"location_on"_qs);
    });
    return marker;
}

MapMarker eventTypeMarker(const domain::LatLng &at, const QString &iconName, const QString &dateText,
                          const QString &nickname)
{
    MapMarker marker;
    marker.position = at;
    marker.size = TypeMarkerSize;
    marker.shape = MapMarker::Shape::Custom;
    // The dash is put in before the key is built, so key and picture agree for an empty nickname.
    const QString shown = nickname.isEmpty() ? u"-"_qs : nickname;
    marker.spriteKey = u"eventType|"_qs + iconName + u'|' + dateText + u'|' + shown;
    marker.paint = std::make_shared<const MapMarker::Paint>([iconName, dateText, shown](QPainter &p, QSizeF size) {
        paintTypeMarker(p, size, iconName, dateText, shown);
    });
    return marker;
}

QString eventIconName(const QString &eventType)
{
    const QString icon = RecentGardenEventsModel::typeInfo(eventType).first;
    return icon.isEmpty() ? u"plantcare"_qs : icon;
}

QString satelliteTileTemplate(const domain::MapServiceHosts &hosts)
{
    return satelliteLayer(hosts).urlTemplate;
}

QString satelliteAttribution(const domain::MapServiceHosts &hosts)
{
    return satelliteLayer(hosts).attribution;
}

} // namespace hortana::presentation
