// The painted tycoon map of a session: terrain, plants, house and previews, drawn again
// only when what it shows changed (plants by their number). The view matrix is applied
// outside it; `detail` asks for a finer texture while the map is zoomed in.
#pragma once

#include "presentation/tycoon/tycoon_session.h"
#include "services/tycoon/terrain_renderer.h"

#include <QPointer>
#include <QQuickPaintedItem>

namespace hortana::presentation {

class TerrainPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::TycoonSession *session READ session WRITE setSession NOTIFY sessionChanged)
    // Texture pixels a logical pixel (1 and up), capped so the texture stays a frame's work.
    Q_PROPERTY(double detail READ detail WRITE setDetail NOTIFY detailChanged)
    // How often the picture was painted.
    Q_PROPERTY(int paints READ paints NOTIFY painted)

public:
    explicit TerrainPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] TycoonSession *session() const { return m_session; }
    void setSession(TycoonSession *session);
    [[nodiscard]] double detail() const { return m_detail; }
    void setDetail(double detail);
    [[nodiscard]] int paints() const { return m_paints; }
    [[nodiscard]] const services::TerrainScene &scene() const { return m_scene; }

    void paint(QPainter *painter) override;

    static constexpr int kMaxTexturePixels = 2048;

signals:
    void sessionChanged();
    void detailChanged();
    void painted();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void readScene();
    void fitTexture();

    QPointer<TycoonSession> m_session;
    services::TerrainScene m_scene;
    services::TerrainRenderer m_renderer;
    double m_detail = 1;
    int m_paints = 0;
};

} // namespace hortana::presentation
