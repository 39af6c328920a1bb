// An image laid on the map by three of its corners (so it may be turned and
// stretched), such as a drone photo.
#pragma once

#include "presentation/map/map_layer.h"

#include <QImage>

namespace hortana::presentation {

class ImageOverlayLayer : public MapLayer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    // {latitude, longitude} of the image's top-left, top-right and bottom-left corners.
    Q_PROPERTY(QVariant topLeft READ topLeft WRITE setTopLeft NOTIFY cornersChanged)
    Q_PROPERTY(QVariant topRight READ topRight WRITE setTopRight NOTIFY cornersChanged)
    Q_PROPERTY(QVariant bottomLeft READ bottomLeft WRITE setBottomLeft NOTIFY cornersChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY sourceChanged)

public:
    using MapLayer::MapLayer;

    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    void setImage(const QImage &image);
    [[nodiscard]] bool isLoaded() const { return !m_image.isNull(); }
    [[nodiscard]] QVariant topLeft() const { return corner(0); }
    [[nodiscard]] QVariant topRight() const { return corner(1); }
    [[nodiscard]] QVariant bottomLeft() const { return corner(2); }
    void setTopLeft(const QVariant &point) { setCorner(0, point); }
    void setTopRight(const QVariant &point) { setCorner(1, point); }
    void setBottomLeft(const QVariant &point) { setCorner(2, point); }

signals:
    void sourceChanged();
    void cornersChanged();

protected:
    void rebuild(const MapFrame &frame) override;
    void upload(QSGTransformNode *root) override;
    QSGTransformNode *createRoot() override;

private:
    [[nodiscard]] QVariant corner(int index) const;
    void setCorner(int index, const QVariant &point);

    QString m_source;
    QImage m_image;
    bool m_imageChanged = false;
    domain::LatLng m_corners[3];
    QPointF m_built[4];
};

} // namespace hortana::presentation
