/*
 * Draws a small overview of the terrain in two layers: the tiles, kept in an image between paints,
 * and the house and view frame, drawn afresh over it. Session changes are compared with the copies
 * held here, so only a new terrain or house asks for a repaint, and only a new terrain throws the
 * tile image away. View changes ask for a repaint alone, which keeps panning and zooming cheap.
 */
#include "presentation/tycoon/mini_map_painter.h"

#include "presentation/tycoon/tycoon_session.h"
#include "presentation/tycoon/tycoon_view_transform.h"
#include "services/tycoon/terrain_renderer.h"
#include "services/tycoon/tycoon_map_geometry.h"

#include <QPainter>

#include <cmath>

namespace hortana::presentation {

using domain::tycoon::kHouseSize;
using domain::tycoon::kMapSize;

MiniMapPainter::MiniMapPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void MiniMapPainter::setSession(TycoonSession *session)
{
    if (session == m_session)
        return;
    // The old session must be let go first, or its changes would go on triggering reads here.
    if (m_session)
        m_session->disconnect(this);
    m_session = session;
    if (m_session)
        connect(m_session, &TycoonSession::stateChanged, this, &MiniMapPainter::readSession);
    // Read at once, as the new session may not signal for a while; a null session clears the
    // terrain and house.
    readSession();
    emit sessionChanged();
}

void MiniMapPainter::setView(TycoonViewTransform *view)
{
    if (view == m_view)
        return;
    if (m_view)
        m_view->disconnect(this);
    m_view = view;
    if (m_view) {
        connect(m_view, &TycoonViewTransform::matrixChanged, this, [this] { update(); });
        connect(m_view, &TycoonViewTransform::sideChanged, this, [this] { update(); });
    }
    update();
    emit viewChanged();
}

void MiniMapPainter::setFrameColor(const QColor &color)
{
    if (color == m_frameColor)
        return;
    m_frameColor = color;
    update();
    emit frameColorChanged();
}

void MiniMapPainter::readSession()
{
    std::optional<domain::tycoon::TerrainGrid> terrain = m_session ? m_session->state().terrain : std::nullopt;
    std::optional<domain::tycoon::TileCoord> house;
    if (m_session && m_session->hasHouse())
        house = domain::tycoon::TileCoord{m_session->house().x(), m_session->house().y()};
    // The session signals every state change, hover moves included; those that touch neither
    // terrain nor house end here.
    if (terrain == m_terrain && house == m_house)
        return;
    // paintPicture checks the kept image by its width alone, so a new terrain of the same size
    // would show the old tiles unless the image is dropped.
    if (terrain != m_terrain)
        m_tiles = QImage();
    m_terrain = std::move(terrain);
    m_house = house;
    update();
}

void MiniMapPainter::paintPicture(QPainter &painter, const Picture &picture, double side, QImage &tiles)
{
    if (!picture.terrain || side <= 0)
        return;
    const double a = side / kMapSize;
    // The image is made in device pixels to stay sharp: a side of 150 at a device scale of 2 gives
    // 300 pixels. Scales below 1 count as 1.
    const double deviceScale = std::max(painter.deviceTransform().m11(), 1.0);
    const int pixels = int(std::ceil(side * deviceScale));
    if (tiles.isNull() || tiles.width() != pixels) {
        tiles = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        tiles.fill(Qt::transparent);
        QPainter ground(&tiles);
        // Lets the tiles be placed in the same logical units as the house. The rounded-up pixel
        // count is divided by the side, so the tiles fill the image to its edge.
        ground.scale(pixels / side, pixels / side);
        for (int y = 0; y < int(picture.terrain->tiles.size()); ++y) {
            const auto &row = picture.terrain->tiles[y];
            // The extra half unit closes the hairline gaps that fractional tile edges would leave;
            // the next tile to the right or below paints over it.
            for (int x = 0; x < int(row.size()); ++x)
                ground.fillRect(QRectF(x * a, y * a, a + 0.5, a + 0.5),
                                services::TerrainRenderer::biomeColour(row[x].biome));
        }
    }
    painter.drawImage(QRectF(0, 0, side, side), tiles);
    if (picture.house) {
        painter.fillRect(QRectF(picture.house->x * a, picture.house->y * a, kHouseSize * a, kHouseSize * a),
                         QColor::fromRgba(0xFFFFD89B));
    }
    const auto frame = services::TycoonMapGeometry::viewFrame(picture.view, picture.mainSide, side);
    if (!frame)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(picture.frameColor, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(*frame);
    QColor fill = picture.frameColor;
    fill.setAlphaF(0.12f);
    // A faint fill in the frame's own colour, at 12 percent, keeps the tiles under it readable.
    painter.fillRect(*frame, fill);
}

void MiniMapPainter::paint(QPainter *painter)
{
    if (!m_terrain)
        return;
    Picture picture{.terrain = &*m_terrain,
                    .house = m_house,
                    .view = m_view ? m_view->matrix() : QMatrix4x4(),
                    .mainSide = m_view ? m_view->side() : 0,
                    .frameColor = m_frameColor};
    paintPicture(*painter, picture, std::min(width(), height()), m_tiles);
}

} // namespace hortana::presentation
