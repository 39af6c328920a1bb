/*
 * Taps and drags meet in one path: a tap's point is used as it comes, a drag's point first goes
 * back through the view's matrix, and both end in a hover tile handed to the session's cubit. A
 * drop carries no position of its own and reads the hover tile standing in the game state.
 */
#include "presentation/tycoon/map_area_item.h"

#include "presentation/tycoon/tycoon_session.h"
#include "presentation/tycoon/tycoon_view_transform.h"
#include "services/tycoon/tycoon_map_geometry.h"

namespace hortana::presentation {

using domain::tycoon::TycoonPhase;
using services::TycoonMapGeometry;

MapAreaItem::MapAreaItem(QQuickItem *parent) : QQuickItem(parent) {}

void MapAreaItem::setSession(TycoonSession *session)
{
    if (session == m_session)
        return;
    m_session = session;
    emit sessionChanged();
}

void MapAreaItem::setView(TycoonViewTransform *view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
}

double MapAreaItem::side() const
{
    return std::min(width(), height());
}

void MapAreaItem::hoverAt(QPointF mapPoint)
{
    if (!m_session || !m_session->hasTerrain())
        return;
    const application::TycoonGameState &state = m_session->state();
    // No hover for this phase and point leaves the cubit uncalled, so the earlier hover tile
    // stays.
    const auto hover =
        TycoonMapGeometry::hoverFor(state.phase, mapPoint, side(), TycoonMapGeometry::currentFootprint(state));
    if (hover)
        m_session->cubit().hoverTile(*hover);
}

void MapAreaItem::tapAt(QPointF mapPoint)
{
    hoverAt(mapPoint);
}

void MapAreaItem::dragAt(QPointF squarePoint)
{
    if (!m_session || !m_view || m_session->state().phase != TycoonPhase::placingPlants)
        return;
    // A matrix that yields no map point leaves the hover unchanged.
    if (const auto mapPoint = TycoonMapGeometry::viewToMap(m_view->matrix(), squarePoint))
        hoverAt(*mapPoint);
}

void MapAreaItem::drop()
{
    if (!m_session)
        return;
    const application::TycoonGameState &state = m_session->state();
    if (state.phase == TycoonPhase::placingPlants && state.hoverTile)
        m_session->cubit().confirmPlantAt(*state.hoverTile);
}

} // namespace hortana::presentation
