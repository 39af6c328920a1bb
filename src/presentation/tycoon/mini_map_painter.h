// The mini map's picture: every tile in its biome's plain colour, the house, and the
// frame of what the main view shows, read from the shared view matrix on every change.
#pragma once

#include "presentation/tycoon/tycoon_session.h"
#include "presentation/tycoon/tycoon_view_transform.h"
#include "domain/tycoon/tycoon_world.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

#include <optional>

namespace hortana::presentation {

class MiniMapPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::TycoonSession *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(hortana::presentation::TycoonViewTransform *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor NOTIFY frameColorChanged)

public:
    explicit MiniMapPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] TycoonSession *session() const { return m_session; }
    void setSession(TycoonSession *session);
    [[nodiscard]] TycoonViewTransform *view() const { return m_view; }
    void setView(TycoonViewTransform *view);
    [[nodiscard]] QColor frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor &color);

    void paint(QPainter *painter) override;

    struct Picture
    {
        const domain::tycoon::TerrainGrid *terrain = nullptr;
        std::optional<domain::tycoon::TileCoord> house;
        QMatrix4x4 view;
        double mainSide = 0;
        QColor frameColor;
    };
    // The mini map of side `side`; `tiles` is the terrain drawn at that side, kept by the caller.
    static void paintPicture(QPainter &painter, const Picture &picture, double side, QImage &tiles);

signals:
    void sessionChanged();
    void viewChanged();
    void frameColorChanged();

private:
    void readSession();

    QPointer<TycoonSession> m_session;
    QPointer<TycoonViewTransform> m_view;
    QColor m_frameColor{Qt::darkGreen};
    std::optional<domain::tycoon::TerrainGrid> m_terrain;
    std::optional<domain::tycoon::TileCoord> m_house;
    QImage m_tiles;
};

} // namespace hortana::presentation
