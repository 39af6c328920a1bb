// The wetness picture over the part of the garden map on screen: blue where
// water collects, yellow to orange where the ground runs dry, by one of three
// methods. Shown through an image layer of the host's map, stretched over the
// bounds it was computed for.
#pragma once

#include "presentation/map/image_overlay_layer.h"
#include "presentation/terrain/terrain_overlay.h"
#include "services/map/terrain/wetness_map.h"

#include <QImage>

namespace hortana::presentation {

class MapWetnessOverlay : public TerrainOverlay
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Method method READ method WRITE setMethod NOTIFY methodChanged)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(hortana::presentation::ImageOverlayLayer *imageLayer READ imageLayer WRITE setImageLayer NOTIFY imageLayerChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY pictureChanged)

public:
    enum Method { Curvature, Twi, Combined };
    Q_ENUM(Method)

    static constexpr int gridSize = 96;

    explicit MapWetnessOverlay(QObject *parent = nullptr);
    ~MapWetnessOverlay() override;

    [[nodiscard]] Method method() const { return m_method; }
    void setMethod(Method method);
    [[nodiscard]] double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    [[nodiscard]] ImageOverlayLayer *imageLayer() const { return m_layer; }
    void setImageLayer(ImageOverlayLayer *layer);

    [[nodiscard]] bool hasPicture() const { return !m_png.isEmpty(); }
    // The picture shown (PNG bytes and decoded), and the bounds it covers.
    [[nodiscard]] const QByteArray &pictureBytes() const { return m_png; }
    [[nodiscard]] const QImage &picture() const { return m_image; }
    [[nodiscard]] const std::optional<domain::LatLngBounds> &pictureBounds() const { return m_bounds; }

signals:
    void methodChanged();
    void opacityChanged();
    void imageLayerChanged();
    void pictureChanged();

protected:
    [[nodiscard]] QString logName() const override { return u"Wetness overlay"_qs; }
    [[nodiscard]] std::function<std::any()> job(const TerrainView &view) const override;
    void apply(const TerrainView &view, std::any result) override;

private:
    void show();

    Method m_method = Curvature;
    double m_opacity = 0.85;
    QPointer<ImageOverlayLayer> m_layer;
    QByteArray m_png;
    QImage m_image;
    std::optional<domain::LatLngBounds> m_bounds;
};

} // namespace hortana::presentation
