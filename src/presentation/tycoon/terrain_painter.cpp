/*
 * Keeps a scene, a snapshot of what the session's state and textures show, and paints from it
 * rather than from the session. Each session signal builds a new snapshot, and the renderer
 * decides whether the difference is worth a repaint. Size and detail go another way: they set the
 * texture's resolution and always repaint.
 */
#include "presentation/tycoon/terrain_painter.h"

#include "presentation/tycoon/tycoon_session.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

TerrainPainter::TerrainPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // Leaves the texture see-through wherever nothing is painted.
    setOpaquePainting(false);
}

void TerrainPainter::setSession(TycoonSession *session)
{
    if (session == m_session)
        return;
    if (m_session)
        m_session->disconnect(this);
    m_session = session;
    if (m_session) {
        connect(m_session, &TycoonSession::stateChanged, this, &TerrainPainter::readScene);
        connect(m_session, &TycoonSession::texturesChanged, this, &TerrainPainter::readScene);
    }
    readScene();
    // Asked for regardless of the scene comparison, so a swapped session is always painted.
    update();
    emit sessionChanged();
}

void TerrainPainter::setDetail(double detail)
{
    detail = std::max(1.0, detail);
    if (qFuzzyCompare(detail, m_detail))
        return;
    m_detail = detail;
    fitTexture();
    emit detailChanged();
}

void TerrainPainter::readScene()
{
    services::TerrainScene next = m_session ? services::TerrainScene::of(m_session->state(), m_session->textures())
                                            : services::TerrainScene{};
    const bool repaint = services::TerrainRenderer::shouldRepaint(m_scene, next);
    // Stored even without a repaint, so that the next comparison is with the latest scene.
    m_scene = std::move(next);
    if (repaint)
        update();
}

void TerrainPainter::fitTexture()
{
    const double side = std::max(width(), height());
    if (side <= 0)
        return;
    // The longer side sets the cap: 1024 by 512 at detail 4 is held to 2048 / 1024 = 2, a texture
    // of 2048 by 1024. An item longer than the cap still gets detail 1.
    const double detail = std::max(1.0, std::min(m_detail, kMaxTexturePixels / side));
    setTextureSize(QSize(int(std::ceil(width() * detail)), int(std::ceil(height() * detail))));
    update();
}

void TerrainPainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the texture as it is.
    if (newGeometry.size() != oldGeometry.size())
        fitTexture();
}

void TerrainPainter::paint(QPainter *painter)
{
    m_renderer.paint(*painter, m_scene, std::min(width(), height()));
    ++m_paints;
    emit painted();
}

} // namespace hortana::presentation
