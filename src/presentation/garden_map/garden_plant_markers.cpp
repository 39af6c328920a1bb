// The plant marker sets of the garden map.
#include "presentation/garden_map/garden_plant_markers.h"

#include "presentation/map/marker_layer.h"

#include "domain/garden/display_code_helper.h"
#include "domain/geometry/geometry_utils.h"
#include "domain/map/web_mercator.h"
#include "services/planning/plant_type.h"
#include "presentation/garden_map/garden_map_layers.h"
#include "services/yield/garden_plant_rating_widgets.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

using domain::GardenPlant;
using domain::GeoPoint;
using domain::LatLng;
using domain::PlantStatus;
using services::GardenPlantRatingWidgets;

namespace {

// Works out what a plant puts on the garden map: a shadow, an icon, a tap target and perhaps a
// label for a point, and a row of tap targets along a hedge. It goes in two stages:
// appendPlantMarkers fills the marker sets from the plant data, then mapMarkers turns them into
// the form pushSets gives to the layers. A LayoutCache passed through both lets equal labels,
// pictures and fans be made once. The display codes live in one shared cache, which must be primed
// before labels of that mode are built.
struct DisplayCodeCache
{
    // The ids and Latin names the codes were worked out from, in list order; another key means the
    // codes are stale.
    QString key;
    // Looked up by plant id, so a plant without an id gets no code.
    QHash<qint64, QString> codes;
};

// One cache for the whole process, made on first use, so that priming in one call serves the label
// building of later ones.
DisplayCodeCache &displayCodes()
{
    static DisplayCodeCache cache;
    return cache;
}

// A blank path gives no badge even when there is a value text, so the plant gets no label. Modes
// that must show their box regardless build a PlantBadge directly.
std::optional<PlantBadge> pictureBadge(const QString &picture, const QString &value = {})
{
    if (picture.trimmed().isEmpty())
        return std::nullopt;
    return PlantBadge{picture, value};
}

std::optional<PlantBadge> ratingBadge(const std::optional<services::RatingPictogram> &pictogram)
{
    if (!pictogram)
        return std::nullopt;
    return pictureBadge(pictogram->picture, pictogram->valueText);
}

// The first path that is set wins, in the order deep, heart, flat: a plant with a heart and a flat
// picture shows the heart one.
QString rootPicture(const domain::Plant &plant)
{
    for (const QString &picture : {plant.getRootDeepImg(), plant.getRootHeartImg(), plant.getRootFlatImg()}) {
        if (!picture.isEmpty())
            return picture;
    }
    return {};
}

// Asset paths are compiled in under the resource root.
QString resourcePath(const QString &asset)
{
    return asset.startsWith(u':') ? asset : u":/"_qs + asset;
}

// Images are kept by asset path for the life of the process. A failed load is kept too, as a null
// image, so a missing picture is not tried again at each painting; paintBadge tests for it.
QImage assetImage(const QString &asset)
{
    static QHash<QString, QImage> loaded;
    auto it = loaded.find(asset);
    if (it == loaded.end())
        it = loaded.insert(asset, QImage(resourcePath(asset)));
    return *it;
}

void paintLabel(QPainter &p, QSizeF size, const QStringList &lines)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), 4, 4);
    const QFont font = GardenPlantMarkers::labelFont();
    const QFontMetricsF metrics(font);
    p.setFont(font);
    p.setPen(Qt::black);
    const double top = (size.height() - metrics.height() * lines.size()) / 2.0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        p.drawText(QRectF(0, top + i * metrics.height(), size.width(), metrics.height()), Qt::AlignCenter, lines[i]);
}

void paintBadge(QPainter &p, QSizeF size, const PlantBadge &badge)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(QRectF(QPointF(0, 0), size), 25, 25);
    const QRectF inner(2, 2, size.width() - 4, size.height() - 4);
    const QImage image = assetImage(badge.picture);
    if (!image.isNull()) {
        // Fits the picture without distorting it: 100 by 50 in an inner area of 46 by 46 is drawn
        // 46 by 23, centred.
        const QSizeF fitted = QSizeF(image.size()).scaled(inner.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(inner.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), image);
    }
    if (!badge.valueText.isEmpty()) {
        QFont font;
        font.setPixelSize(14);
        font.setBold(true);
        QPainterPath path;
        const QFontMetricsF metrics(font);
        // addText takes the left end of the baseline, not a corner. Half the advance moves the
        // text to the middle, and a part of the ascent lowers the baseline so the glyphs sit about
        // the centre: an ascent of 15 puts it 6 pixels below.
        path.addText(inner.center().x() - metrics.horizontalAdvance(badge.valueText) / 2.0,
                     inner.center().y() + metrics.ascent() / 2.5, font, badge.valueText);
        // The outline goes first, so the white fill covers its inner half and the glyphs keep
        // their full weight.
        p.strokePath(path, QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(path, Qt::white);
    }
}

} // namespace

// layoutLabel wraps with this font and paintLabel draws with it; with two different fonts the
// wrapped lines would no longer fit their box.
QFont GardenPlantMarkers::labelFont()
{
    QFont font;
    font.setPixelSize(int(labelFontPixels));
    return font;
}

// QTextLayout breaks the text line by line until the last line allowed. That one is not wrapped:
// it takes the whole rest of the text and is elided to labelMaxWidth. With a limit of two lines,
// the first would be as wrapped and the second all that follows, cut with an ellipsis if too wide.
QStringList GardenPlantMarkers::layoutLabel(const QString &text)
{
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int restStart = -1;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides how many characters the line takes, so it must be set before
        // textLength is read and before the next line is created.
        line.setLineWidth(labelMaxWidth);
        if (lines.size() == labelMaxLines - 1) {
            restStart = line.textStart();
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    if (restStart >= 0)
        lines.append(metrics.elidedText(text.mid(restStart).trimmed(), Qt::ElideRight, labelMaxWidth));
    return lines;
}

// One copy, or none, needs no number. Point 2 of 3 copies gives " 2/3", with a leading space so it
// can be put straight after a name.
QString GardenPlantMarkers::copySuffix(const GardenPlant &plant, int pointNumber)
{
    const qint64 copies = plant.fields().copies;
    return copies >= 2 ? u" %1/%2"_qs.arg(pointNumber).arg(copies) : QString();
}

QString GardenPlantMarkers::growTypePicture(const GardenPlant &plant)
{
    return services::PlantType::fromGrowType(plant.plant().growtype()).planningIconPath;
}

// Joins ids and Latin names into a key such as "7|Malus domestica;_|Pyrus communis", where "_"
// stands for a plant without an id, and works the codes out again when it differs. A reordered
// list therefore counts as changed. True tells GardenPlantLayerPieces::markers to build the
// markers of all plants again.
bool GardenPlantMarkers::primeDisplayCodeCache(const QList<GardenPlant> &plants)
{
    QStringList parts;
    parts.reserve(plants.size());
    for (const GardenPlant &plant : plants)
        parts.append((plant.id() ? QString::number(*plant.id()) : u"_"_qs) + u'|' + plant.plant().name_latin());
    const QString key = parts.join(u';');
    DisplayCodeCache &cache = displayCodes();
    // A table that came out empty is not taken as a hit: the next call computes it again and
    // reports a change.
    if (key == cache.key && !cache.codes.isEmpty())
        return false;
    cache.codes = domain::DisplayCodeHelper::computeAll(plants);
    cache.key = key;
    return true;
}

// Just a lookup: a plant that was not in the list last primed gets empty text, and
// appendPlantMarkers then makes no label for it.
QString GardenPlantMarkers::displayCodeFor(const GardenPlant &plant)
{
    return plant.id() ? displayCodes().codes.value(*plant.id()) : QString();
}

// Gives a text or a badge, or neither when the plant shows no label. The name modes carry the copy
// suffix, while the category and the display code stand alone.
PlantLabelData GardenPlantMarkers::buildLabelData(const GardenPlant &plant, MarkerLabelMode mode, int pointNumber)
{
    const domain::Plant &p = plant.plant();
    switch (mode) {
    case MarkerLabelMode::none: return {};
    case MarkerLabelMode::common: return {p.name_common() + copySuffix(plant, pointNumber), {}};
    case MarkerLabelMode::variant:
        return {plant.fields().variant.value_or(QString()) + copySuffix(plant, pointNumber), {}};
    case MarkerLabelMode::latin: return {p.name_latin() + copySuffix(plant, pointNumber), {}};
    case MarkerLabelMode::idlabel: return {p.category(), {}};
    case MarkerLabelMode::displayCode: return {displayCodeFor(plant), {}};
    case MarkerLabelMode::typeicon: return {{}, pictureBadge(p.getGrowTypeImg())};
    case MarkerLabelMode::pollinationicon: return {{}, pictureBadge(p.getPollinationImg())};
    case MarkerLabelMode::rooticon: return {{}, pictureBadge(rootPicture(p))};
    // A missing picture still shows its (empty) box.
    case MarkerLabelMode::shadowicon: return {{}, PlantBadge{p.getShadowToleranceImg(), {}}};
    case MarkerLabelMode::speedicon: return {{}, PlantBadge{p.getGrowRateImg(), {}}};
    case MarkerLabelMode::edibileicon: return {{}, PlantBadge{u"assets/images/mouth.png"_qs, p.getEdibleRating()}};
    case MarkerLabelMode::harvesticon: return {{}, ratingBadge(GardenPlantRatingWidgets::edibleYieldIcon(plant))};
    case MarkerLabelMode::ratingicon: return {{}, PlantBadge{u"assets/images/star.png"_qs, p.getOverallRating()}};
    case MarkerLabelMode::honeyicon: return {{}, ratingBadge(GardenPlantRatingWidgets::honeyIcon(plant))};
    case MarkerLabelMode::energyicon: return {{}, ratingBadge(GardenPlantRatingWidgets::firewoodIcon(plant))};
    case MarkerLabelMode::moneyicon: return {{}, ratingBadge(GardenPlantRatingWidgets::moneyIcon(plant))};
    }
    // The switch has no default, so a compiler can warn about a mode without a case; a value
    // outside the cases ends here with no label.
    return {};
}

// Appends one plant's markers behind those already in the sets. A point adds one shadow, one icon,
// one tap target and at most one label; a hedge's further tap targets follow after all its points.
// For the displayCode mode the caller must have primed the codes.
void GardenPlantMarkers::appendPlantMarkers(GardenPlantMarkerSets &sets, const GardenPlant &plant, int plantIndex,
                                            MarkerLabelMode mode, MapSeason season, double zoom, int currentYear,
                                            LayoutCache &cache)
{
    const auto project = [zoom](const LatLng &p) { return domain::WebMercator::project(p, zoom); };
    const QFontMetricsF &metrics = cache.metrics;
    const PlantStatus status = plant.fields().plantStatus;
    // Such a plant adds no markers but keeps its place in the list, so the indices of the plants
    // after it stay right.
    if (status == PlantStatus::dead || status == PlantStatus::transplanted)
        return;
    // A missing, zero or negative diameter counts as one metre, so the plant still gets a size on
    // the map.
    const double metres = plant.fields().diameter && *plant.fields().diameter > 0 ? *plant.fields().diameter : 1.0;
    const QString &growtype = plant.plant().growtype();
    // This iterator is read for each point below, so nothing in that loop may insert into
    // cache.pictures.
    auto picture = cache.pictures.constFind(growtype);
    if (picture == cache.pictures.cend())
        picture = cache.pictures.insert(growtype, growTypePicture(plant));
    const QList<GeoPoint> points = plant.geoLatLngPoints();
    for (qsizetype n = 0; n < points.size(); ++n) {
        const GeoPoint &point = points[n];
        const LatLng at{point.latitude, point.longitude};
        // Metres become pixels by going half the diameter east at this latitude, projecting both
        // places and doubling the distance. If the edge lands 15 pixels from the centre, d is 30.
        const double east = point.longitude + metres / 2.0 * domain::GeometryUtils::degreesPerMetre(point.latitude).longitude;
        const double d = 2.0 * std::abs(project({point.latitude, east}).x() - project(at).x());

        PlantMarker shadow;
        shadow.point = at;
        // The map layer form does not use this size: shadowMapMarkers takes the side from the
        // reach of the fan.
        shadow.size = QSizeF(2 * d, 2 * d);
        shadow.plantIndex = plantIndex;
        shadow.shadow = SeasonalShadow::buildShadow(plant, point, season, d, currentYear);
        sets.shadows.append(std::move(shadow));

        PlantMarker icon;
        icon.point = at;
        icon.size = QSizeF(d, d);
        icon.plantIndex = plantIndex;
        icon.picture = *picture;
        sets.icons.append(std::move(icon));

        PlantMarker tap;
        tap.point = at;
        // Keeps small plants within reach of a finger and large crowns from taking too much of the
        // map: a d of 10 gives 24, 100 gives 90 and 300 gives 200.
        const double side = std::clamp(0.9 * d, 24.0, 200.0);
        tap.size = QSizeF(side, side);
        tap.plantIndex = plantIndex;
        sets.taps.append(std::move(tap));

        // Points are numbered from 1 for the copy suffix, so the first of three reads 1/3.
        PlantLabelData label = buildLabelData(plant, mode, int(n + 1));
        if (label.text && !label.badge && !label.text->trimmed().isEmpty()) {
            PlantMarker marker;
            marker.point = at;
            marker.anchor = QPointF(0.5, 1.0);
            marker.plantIndex = plantIndex;
            // The key is the full text with its copy suffix, so a layout is shared by plants with
            // exactly the same label.
            auto lines = cache.layouts.constFind(*label.text);
            if (lines == cache.layouts.cend())
                lines = cache.layouts.insert(*label.text, layoutLabel(*label.text));
            marker.lines = *lines;
            double w = 0.0;
            for (const QString &line : std::as_const(marker.lines)) {
                auto width = cache.lineWidths.constFind(line);
                if (width == cache.lineWidths.cend())
                    width = cache.lineWidths.insert(line, metrics.horizontalAdvance(line));
                w = std::max(w, *width);
            }
            w = std::min(w, labelMaxWidth);
            const double h = metrics.height() * marker.lines.size();
            // Padding comes first, then the limits: text 40 wide and 14 high gives 52 by 18, while
            // very short text still gets a box 24 wide.
            marker.size = QSizeF(std::clamp(w + 12, 24.0, 84.0), std::clamp(h + 4, 14.0, 50.0));
            sets.labels.append(std::move(marker));
        } else if (label.badge) {
            PlantMarker marker;
            marker.point = at;
            marker.anchor = QPointF(0.5, 1.0);
            marker.plantIndex = plantIndex;
            marker.size = QSizeF(badgeSize, badgeSize);
            marker.badge = label.badge;
            sets.labels.append(std::move(marker));
        }
    }
    if (!plant.fields().isHedge)
        return;
    const auto &geo = plant.fields().geoData;
    // The paths are loosely typed JSON, so each level is checked before it is read; a path or
    // element of another form is passed over instead of throwing.
    if (!geo || !geo->is_object() || !geo->contains("paths") || !(*geo)["paths"].is_array())
        return;
    for (const auto &path : (*geo)["paths"]) {
        if (!path.is_array() || path.size() < 2)
            continue;
        QList<LatLng> vertices;
        for (const auto &element : path) {
            if (!element.is_object() || !element.contains("coordinates"))
                continue;
            const auto &c = element["coordinates"];
            if (!c.is_array() || c.size() < 2 || !c[0].is_number_float() || !c[1].is_number_float())
                continue;
            // The pair holds the longitude first and LatLng takes the latitude first: [8.5, 47.4]
            // becomes latitude 47.4, longitude 8.5.
            vertices.append({c[1].get<double>(), c[0].get<double>()});
        }
        for (qsizetype v = 0; v + 1 < vertices.size(); ++v) {
            const LatLng a = vertices[v], b = vertices[v + 1];
            const double s = QLineF(project(a), project(b)).length();
            // A segment under one pixel at this zoom gets no targets of its own; the targets of
            // the plant's points are already in the set.
            if (s < 1.0)
                continue;
            // One step for about 18 pixels. A segment of 90 pixels makes 5 steps and 6 targets, as
            // both ends get one. The lower limit of 1 keeps the division below from dividing by
            // zero, the upper one bounds the number of markers when zoomed in.
            const int count = int(std::clamp(s / 18.0, 1.0, 300.0));
            for (int k = 0; k <= count; ++k) {
                // Runs from 0 at a to 1 at b. A vertex between two segments can get a target from
                // each of them.
                const double f = double(k) / count;
                PlantMarker tap;
                tap.point = {a.latitude + (b.latitude - a.latitude) * f, a.longitude + (b.longitude - a.longitude) * f};
                tap.size = QSizeF(hedgeTapSize, hedgeTapSize);
                tap.plantIndex = plantIndex;
                sets.taps.append(std::move(tap));
            }
        }
    }
}

domain::MapResult<GardenPlantMarkerSets>
GardenPlantMarkers::buildSets(QList<GardenPlant> &plants, MarkerLabelMode mode, const domain::MapController *controller,
                              QSizeF viewSize, MapSeason season, double zoom, int currentYear)
{
    Q_UNUSED(viewSize);
    // Must come before the loop, where labels in displayCode mode look their codes up.
    primeDisplayCodeCache(plants);
    // Sizes are differences of projected points, so the camera's centre cancels out;
    // the camera is still needed: without a laid-out map there is no projection.
    if (!controller || !controller->camera())
        return std::unexpected(domain::MapError::NotRendered);
    // Sorts the caller's own list, and plantIndex counts in that order, so a tap has to be looked
    // up in the list as it is after this call.
    GardenMapLayers::sortByLayerRank(plants);

    GardenPlantMarkerSets sets;
    // Shared by all plants of this call and gone with it.
    LayoutCache cache;
    for (qsizetype index = 0; index < plants.size(); ++index)
        appendPlantMarkers(sets, plants[index], int(index), mode, season, zoom, currentYear, cache);
    return sets;
}

// --- the map layer form ------------------------------------------------------------

QList<MapMarker> GardenPlantMarkers::shadowMapMarkers(const QList<PlantMarker> &markers, LayoutCache &cache)
{
    QList<MapMarker> result;
    result.reserve(markers.size());
    for (const PlantMarker &m : markers) {
        const ShadowFan &fan = m.shadow;
        // A fan that would show nothing is left out, so the result can be shorter than the input.
        // GardenPlantLayerPieces counts drawn shadows separately for this reason.
        if (fan.season == MapSeason::none || fan.length <= 0 || fan.strength <= 0)
            continue;
        // Equal fans (same plant kind at the same zoom) share one picture.
        const ShadowFan rounded{std::round(fan.length), std::round(fan.crownDiameter),
                                std::round(fan.strength * 100) / 100, fan.season};
        // Lengths are rounded to whole pixels and the strength to hundredths: fans of 12.4 at
        // 0.333 and 11.8 at 0.329 both look up 12 at 0.33.
        auto picture = cache.shadowPictures.constFind(rounded);
        if (picture == cache.shadowPictures.cend()) {
            ShadowPicture made;
            // Twice the reach leaves room for the fan on any side of the centre, with a pixel of
            // margin at each edge: a reach of 20 gives 42.
            made.side = 2.0 * SeasonalShadow::reach(rounded) + 2.0;
            made.spriteKey = u"shadow|%1|%2|%3|%4"_qs.arg(rounded.length)
                                 .arg(rounded.crownDiameter)
                                 .arg(rounded.strength)
                                 .arg(int(rounded.season));
            // The fan is captured by value because painting happens later, when this loop's copy
            // is gone. Markers of equal fans share the one function.
            made.paint = std::make_shared<const MapMarker::Paint>(
                [rounded](QPainter &p, QSizeF size) { SeasonalShadow::paint(p, size, rounded); });
            picture = cache.shadowPictures.insert(rounded, std::move(made));
        }
        MapMarker marker;
        marker.position = m.point;
        marker.size = QSizeF(picture->side, picture->side);
        marker.shape = MapMarker::Shape::Custom;
        marker.spriteKey = picture->spriteKey;
        marker.paint = picture->paint;
        marker.maxTexturePixels = 256;
        result.append(std::move(marker));
    }
    return result;
}

QList<MapMarker> GardenPlantMarkers::iconMapMarkers(const QList<PlantMarker> &markers, LayoutCache &cache)
{
    QList<MapMarker> result;
    result.reserve(markers.size());
    for (const PlantMarker &m : markers) {
        MapMarker marker;
        marker.position = m.point;
        // Half pixels are enough and let plants of one size share a picture.
        const double side = std::round(m.size.width() * 2) / 2;
        // A width of 30.3 becomes 30.5 and 30.2 becomes 30.
        marker.size = QSizeF(side, side);
        marker.shape = MapMarker::Shape::Image;
        // Many plants share a growth type, so the URL is put together once for each picture and
        // then reused.
        auto source = cache.iconSources.constFind(m.picture);
        if (source == cache.iconSources.cend())
            source = cache.iconSources.insert(m.picture, u"qrc:/"_qs + m.picture);
        marker.iconSource = *source;
        result.append(std::move(marker));
    }
    return result;
}

// For a single conversion: its cache ends with the call, so callers that convert repeatedly should
// pass one they keep.
GardenPlantMapMarkers GardenPlantMarkers::mapMarkers(const GardenPlantMarkerSets &sets, bool withTaps)
{
    LayoutCache cache;
    return mapMarkers(sets, withTaps, cache);
}

GardenPlantMapMarkers GardenPlantMarkers::mapMarkers(const GardenPlantMarkerSets &sets, bool withTaps,
                                                     LayoutCache &cache)
{
    // Without taps the list stays empty, for a caller that numbers them over a longer list than
    // these sets.
    return {shadowMapMarkers(sets.shadows, cache), iconMapMarkers(sets.icons, cache),
            withTaps ? tapMapMarkers(sets.taps) : QList<MapMarker>{}, labelMapMarkers(sets.labels, cache)};
}

void GardenPlantMarkers::pushSets(const GardenPlantMarkerSets &sets, MarkerLayer *shadows, MarkerLayer *icons,
                                  MarkerLayer *taps, MarkerLayer *labels)
{
    pushSets(mapMarkers(sets), shadows, icons, taps, labels);
}

// A null layer is skipped, so a caller can fill some of the layers and leave out the others.
void GardenPlantMarkers::pushSets(const GardenPlantMapMarkers &markers, MarkerLayer *shadows, MarkerLayer *icons,
                                  MarkerLayer *taps, MarkerLayer *labels)
{
    if (shadows)
        shadows->setMarkers(markers.shadows);
    if (icons)
        icons->setMarkers(markers.icons);
    if (taps)
        taps->setMarkers(markers.taps);
    if (labels)
        labels->setMarkers(markers.labels);
}

// Converts the places from `from` up to but not including `to`; a negative `to` means the end of
// the list. Both must lie within the list, as the elements are read without a check of the index.
QList<MapMarker> GardenPlantMarkers::tapMapMarkers(const QList<PlantMarker> &markers, qsizetype from, qsizetype to)
{
    if (to < 0)
        to = markers.size();
    QList<MapMarker> result;
    // The lower limit of 0 covers a `from` beyond `to`, where the loop adds nothing.
    result.reserve(std::max<qsizetype>(0, to - from));
    for (qsizetype i = from; i < to; ++i) {
        MapMarker marker;
        marker.position = markers[i].point;
        marker.size = markers[i].size;
        marker.shape = MapMarker::Shape::None;
        // The place in the whole list, not in the stretch: starting at 4, the first key is "4".
        // This is what leads a tap back to its PlantMarker.
        marker.key = QString::number(i);
        result.append(std::move(marker));
    }
    return result;
}

// Labels with the same content share one sprite key and one paint function through the cache, so a
// name repeated across the garden is prepared once.
QList<MapMarker> GardenPlantMarkers::labelMapMarkers(const QList<PlantMarker> &markers, LayoutCache &cache)
{
    QList<MapMarker> result;
    result.reserve(markers.size());
    for (const PlantMarker &m : markers) {
        MapMarker marker;
        marker.position = m.point;
        marker.size = m.size;
        marker.anchor = m.anchor;
        marker.shape = MapMarker::Shape::Custom;
        // The prefix keeps a badge and a text apart, and the line breaks are part of the key, so
        // the same words wrapped differently get their own picture. The size can stay out of it:
        // appendPlantMarkers derives it from the lines, and for badges it is fixed.
        const QString key = m.badge ? u"badge|%1|%2"_qs.arg(m.badge->picture, m.badge->valueText)
                                    : u"label|"_qs + m.lines.join(u'\n');
        auto picture = cache.labelPictures.constFind(key);
        if (picture == cache.labelPictures.cend()) {
            LabelPicture made{key, {}};
            if (m.badge) {
                // Copied so the paint function owns its badge; it runs after the marker it came
                // from may be gone.
                const PlantBadge badge = *m.badge;
                made.paint = std::make_shared<const MapMarker::Paint>(
                    [badge](QPainter &p, QSizeF size) { paintBadge(p, size, badge); });
            } else {
                const QStringList lines = m.lines;
                made.paint = std::make_shared<const MapMarker::Paint>(
                    [lines](QPainter &p, QSizeF size) { paintLabel(p, size, lines); });
            }
            picture = cache.labelPictures.insert(key, std::move(made));
        }
        marker.spriteKey = picture->spriteKey;
        marker.paint = picture->paint;
        result.append(std::move(marker));
    }
    return result;
}

} // namespace hortana::presentation
