// Image overlay layer.
#include "presentation/map/image_overlay_layer.h"

#include "domain/map/web_mercator.h"
#include "presentation/map/map_shapes.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGTextureMaterial>
#include <QSGTransformNode>
#include <QUrl>

namespace hortana::presentation {

namespace {

class ImageRootNode final : public QSGTransformNode
{
public:
    ~ImageRootNode() override { delete texture; }
    QSGTexture *texture = nullptr;
};

} // namespace

void ImageOverlayLayer::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    QString path = source;
    if (path.startsWith(u"qrc:"))
        path = path.mid(3);
    else if (path.contains(u"://"))
        path = QUrl(path).toLocalFile();
    m_image = QImage(path);
    m_imageChanged = true;
    markDirty();
    emit sourceChanged();
}

void ImageOverlayLayer::setImage(const QImage &image)
{
    m_image = image;
    m_imageChanged = true;
    markDirty();
    emit sourceChanged();
}

QVariant ImageOverlayLayer::corner(int index) const
{
    return QVariantMap{{u"latitude"_qs, m_corners[index].latitude}, {u"longitude"_qs, m_corners[index].longitude}};
}

void ImageOverlayLayer::setCorner(int index, const QVariant &point)
{
    m_corners[index] = latLngFromVariant(point);
    markDirty();
    emit cornersChanged();
}

void ImageOverlayLayer::rebuild(const MapFrame &frame)
{
    QPointF p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = domain::WebMercator::project(m_corners[i], frame.zoom) - frame.origin;
    m_built[0] = p[0];
    m_built[1] = p[1];
    m_built[2] = p[2];
    m_built[3] = p[1] + p[2] - p[0];
}

QSGTransformNode *ImageOverlayLayer::createRoot()
{
    return new ImageRootNode;
}

void ImageOverlayLayer::upload(QSGTransformNode *base)
{
    auto *root = static_cast<ImageRootNode *>(base);
    if (m_image.isNull()) {
        while (QSGNode *child = root->firstChild()) {
            root->removeChildNode(child);
            delete child;
        }
        return;
    }
    if (m_imageChanged || !root->texture) {
        delete root->texture;
        root->texture = window()->createTextureFromImage(m_image, QQuickWindow::TextureHasAlphaChannel);
        root->texture->setFiltering(QSGTexture::Linear);
        m_imageChanged = false;
    }
    auto *node = static_cast<QSGGeometryNode *>(root->firstChild());
    if (!node) {
        node = new QSGGeometryNode;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGTextureMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        root->appendChildNode(node);
    }
    static_cast<QSGTextureMaterial *>(node->material())->setTexture(root->texture);
    auto *v = node->geometry()->vertexDataAsTexturedPoint2D();
    const QPointF uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        v[i].set(float(m_built[i].x()), float(m_built[i].y()), float(uv[i].x()), float(uv[i].y()));
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
}

} // namespace hortana::presentation
