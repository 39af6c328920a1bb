// The four marker sets of the garden map's plants, built in one pass: a shadow,
// a growth-type picture the size of the crown, an invisible tap target and a
// label per plant point, plus tap targets along hedges.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/map/map_camera.h"
#include "presentation/garden_map/marker_label_mode.h"
#include "presentation/garden_map/seasonal_shadow.h"
#include "presentation/map/map_shapes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPointF>
#include <QSizeF>

namespace hortana::presentation {

class MarkerLayer;

// A picture with an optional value printed over it (the badge label modes).
struct PlantBadge
{
    QString picture;
    QString valueText;
    friend bool operator==(const PlantBadge &, const PlantBadge &) = default;
};

struct PlantLabelData
{
    std::optional<QString> text;
    std::optional<PlantBadge> badge;
};

struct PlantMarker
{
    domain::LatLng point;
    QSizeF size;
    // (0.5, 0.5): centred on the point; (0.5, 1): top-centre, standing above it.
    QPointF anchor = QPointF(0.5, 0.5);
    // Index into the (sorted) plant list the sets were built from.
    int plantIndex = -1;
    // Labels: the laid-out lines of a text label, or the badge.
    QStringList lines;
    std::optional<PlantBadge> badge;
    // Shadows.
    ShadowFan shadow;
    // Icons: the picture's asset path ("assets/planning/treeevergreen.png").
    QString picture;
};

struct GardenPlantMarkerSets
{
    QList<PlantMarker> shadows;
    QList<PlantMarker> icons;
    QList<PlantMarker> taps;
    QList<PlantMarker> labels;
};

// The sets in the form the map's marker layers draw.
struct GardenPlantMapMarkers
{
    QList<MapMarker> shadows;
    QList<MapMarker> icons;
    QList<MapMarker> taps;
    QList<MapMarker> labels;
};

class GardenPlantMarkers final
{
public:
    static constexpr double labelFontPixels = 10.0;
    static constexpr double labelMaxWidth = 80.0;
    static constexpr int labelMaxLines = 2;
    static constexpr double badgeSize = 44.0;
    static constexpr double hedgeTapSize = 40.0;

    // Sorts `plants` by layer rank in place. Needs the camera of `controller` (the map
    // has been laid out); `viewSize` and `zoom` give the projection.
    [[nodiscard]] static domain::MapResult<GardenPlantMarkerSets>
    buildSets(QList<domain::GardenPlant> &plants, MarkerLabelMode mode, const domain::MapController *controller,
              QSizeF viewSize, MapSeason season, double zoom, int currentYear);

    [[nodiscard]] static PlantLabelData buildLabelData(const domain::GardenPlant &plant, MarkerLabelMode mode,
                                                       int pointNumber);
    // " 2/3" when the plant has 2 or more copies, else empty.
    [[nodiscard]] static QString copySuffix(const domain::GardenPlant &plant, int pointNumber);
    // The growth-type picture of the icon marker.
    [[nodiscard]] static QString growTypePicture(const domain::GardenPlant &plant);

    // The label text broken into at most two lines of `labelMaxWidth`, the last elided.
    [[nodiscard]] static QStringList layoutLabel(const QString &text);
    [[nodiscard]] static QFont labelFont();

    // A shadow's picture in the map layer form, shared by every equal (rounded) fan.
    struct ShadowPicture
    {
        double side = 0.0;
        QString spriteKey;
        std::shared_ptr<const MapMarker::Paint> paint;
    };
    // A label's or badge's picture, shared by every marker of its sprite key.
    struct LabelPicture
    {
        QString spriteKey;
        std::shared_ptr<const MapMarker::Paint> paint;
    };
    // Laid-out label lines, their widths, growth-type pictures and the map layer form's
    // pictures: gardens repeat a few names and kinds many times over, so each is worked
    // out once.
    struct LayoutCache
    {
        QHash<QString, double> lineWidths;
        QHash<QString, QStringList> layouts;
        QHash<QString, QString> pictures;
        QHash<QString, QString> iconSources;
        QHash<ShadowFan, ShadowPicture> shadowPictures;
        QHash<QString, LabelPicture> labelPictures;
        QFontMetricsF metrics{labelFont()};
    };
    // What one plant adds to each set, its markers numbered `plantIndex`; `zoom` gives
    // the projection. Display codes come from the primed cache below.
    static void appendPlantMarkers(GardenPlantMarkerSets &sets, const domain::GardenPlant &plant, int plantIndex,
                                   MarkerLabelMode mode, MapSeason season, double zoom, int currentYear,
                                   LayoutCache &cache);

    // The process-wide display-code cache; true when the codes were worked out anew.
    static bool primeDisplayCodeCache(const QList<domain::GardenPlant> &plants);
    [[nodiscard]] static QString displayCodeFor(const domain::GardenPlant &plant);

    // The map layer form of a set: each marker drawn as the map engine draws it.
    // `cache` (kept by the caller across calls) shares equal pictures between markers.
    [[nodiscard]] static QList<MapMarker> shadowMapMarkers(const QList<PlantMarker> &markers, LayoutCache &cache);
    [[nodiscard]] static QList<MapMarker> iconMapMarkers(const QList<PlantMarker> &markers, LayoutCache &cache);
    // Tap targets `from` to `to` (-1: the end), each keyed by its place in `markers`.
    [[nodiscard]] static QList<MapMarker> tapMapMarkers(const QList<PlantMarker> &markers, qsizetype from = 0,
                                                        qsizetype to = -1);
    [[nodiscard]] static QList<MapMarker> labelMapMarkers(const QList<PlantMarker> &markers, LayoutCache &cache);
    // All four at once; tap targets are keyed by their place in `sets.taps`, so a part
    // of a larger list leaves them out.
    [[nodiscard]] static GardenPlantMapMarkers mapMarkers(const GardenPlantMarkerSets &sets, bool withTaps = true);
    [[nodiscard]] static GardenPlantMapMarkers mapMarkers(const GardenPlantMarkerSets &sets, bool withTaps,
                                                          LayoutCache &cache);
    // Hands each set to its layer; a missing layer is passed over.
    static void pushSets(const GardenPlantMarkerSets &sets, MarkerLayer *shadows, MarkerLayer *icons, MarkerLayer *taps,
                         MarkerLayer *labels);
    static void pushSets(const GardenPlantMapMarkers &markers, MarkerLayer *shadows, MarkerLayer *icons,
                         MarkerLayer *taps, MarkerLayer *labels);
};

} // namespace hortana::presentation
