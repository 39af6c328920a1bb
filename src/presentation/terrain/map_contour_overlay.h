// Contour lines over the part of the garden map on screen, coloured by height
// and labelled in metres, with a fixed count of levels or a step that follows
// the zoom. Draws into a polyline layer and a label layer of the host's map.
#pragma once

#include "presentation/map/map_shapes.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polyline_layer.h"
#include "presentation/terrain/terrain_overlay.h"
#include "services/map/terrain/contour_lines.h"

namespace hortana::presentation {

class MapContourOverlay : public TerrainOverlay
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(int nLevels READ nLevels WRITE setNLevels NOTIFY nLevelsChanged)
    Q_PROPERTY(hortana::presentation::PolylineLayer *lineLayer READ lineLayer WRITE setLineLayer NOTIFY layersChanged)
    Q_PROPERTY(hortana::presentation::MarkerLayer *labelLayer READ labelLayer WRITE setLabelLayer NOTIFY layersChanged)

public:
    enum Mode { FixedCount, FixedInterval };
    Q_ENUM(Mode)

    static constexpr int gridSize = 64;

    explicit MapContourOverlay(QObject *parent = nullptr);
    ~MapContourOverlay() override;

    [[nodiscard]] Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    [[nodiscard]] int nLevels() const { return m_nLevels; }
    void setNLevels(int count);
    [[nodiscard]] PolylineLayer *lineLayer() const { return m_lineLayer; }
    void setLineLayer(PolylineLayer *layer);
    [[nodiscard]] MarkerLayer *labelLayer() const { return m_labelLayer; }
    void setLabelLayer(MarkerLayer *layer);

    // What is drawn now: two polylines per segment (its border, then the line), and the labels.
    [[nodiscard]] const QList<MapPolyline> &lines() const { return m_lines; }
    [[nodiscard]] const QList<MapMarker> &labels() const { return m_labels; }
    // The labels' texts in level order ("110 m", "101.5 m").
    [[nodiscard]] QStringList labelTexts() const;

    // The drawing of one result: segments in their level's colour, one label per level with segments.
    struct Drawing
    {
        QList<MapPolyline> lines;
        QList<MapMarker> labels;
        QStringList labelTexts;
    };
    [[nodiscard]] static Drawing draw(const services::ContourResult &result);
    // What the worker hands back: the heights found and the drawing of them.
    struct Computed
    {
        std::optional<double> lowest;
        std::optional<double> highest;
        QList<double> levels;
        Drawing drawing;
    };

signals:
    void modeChanged();
    void nLevelsChanged();
    void layersChanged();
    // A computation started (true) or ended (false).
    void loading(bool loading);
    // A finished computation that found heights: lowest, highest and the level heights.
    void levels(double lowest, double highest, QList<double> heights);

protected:
    [[nodiscard]] QString logName() const override { return u"Contour overlay"_qs; }
    [[nodiscard]] std::function<std::any()> job(const TerrainView &view) const override;
    void apply(const TerrainView &view, std::any result) override;
    void computingSwitched(bool computing) override { emit loading(computing); }

private:
    void show();

    Mode m_mode = FixedCount;
    int m_nLevels = 7;
    QPointer<PolylineLayer> m_lineLayer;
    QPointer<MarkerLayer> m_labelLayer;
    QList<MapPolyline> m_lines;
    QList<MapMarker> m_labels;
    QStringList m_labelTexts;
};

} // namespace hortana::presentation
