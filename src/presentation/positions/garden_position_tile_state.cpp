// The boundary editor panel's state.
#include "presentation/positions/garden_position_tile_state.h"

#include "domain/geometry/geometry_utils.h"
#include "presentation/positions/position_store.h"
#include "services/statistics/garden_size_text.h"

namespace hortana::presentation {

// Drives the drawing of a garden's boundary. A logic object exists from construction on, so the
// getters use it without a null check; a different geo data value replaces it and drops the
// unfinished drawing. Taps and buttons go to the logic, whose callbacks come back as changed() and
// saved(). The owner may answer saved() with new geo data at once, which replaces the logic while
// one of its methods is still running.
GardenPositionTileState::GardenPositionTileState(QObject *parent)
    : QObject(parent)
{
    makeLogic();
}

GardenPositionTileState::~GardenPositionTileState() = default;

void GardenPositionTileState::makeLogic()
{
    const domain::Json json = geoDataFromVariant(m_geoData);
    // The logic takes a missing boundary as an empty optional, so JSON null is translated here.
    const std::optional<domain::Json> geo = json.is_null() ? std::nullopt : std::optional<domain::Json>(json);
    m_logic = std::make_shared<domain::GardenPositionLogic>(
        geo,
        [this](const std::optional<domain::Json> &result) {
            emit saved(result ? geoDataToVariant(*result) : QVariant());
        },
        [this] { emit changed(); });
    // Only counted here, while setGeoData() emits the signal: during construction nobody is
    // connected yet.
    ++m_generation;
}

void GardenPositionTileState::setGeoData(const QVariant &geoData)
{
    // Compared as JSON, not as QVariant, so a wrapped JavaScript object and a plain map with the
    // same content are equal and the drawing goes on.
    if (geoDataFromVariant(geoData) == geoDataFromVariant(m_geoData))
        return;
    m_geoData = geoData;
    makeLogic();
    emit geoDataChanged();
    emit generationChanged();
    emit changed();
}

QString GardenPositionTileState::hintKey() const
{
    const auto hint = m_logic->hintText();
    return hint ? hint->key : QString();
}

QVariantList GardenPositionTileState::mapPoints() const
{
    return latLngList(m_logic->getAllMapPoints());
}

QVariantList GardenPositionTileState::currentPath() const
{
    return latLngList(m_logic->currentPath());
}

bool GardenPositionTileState::ringButtonShown() const
{
    const domain::GardenPositionLogic &l = *m_logic;
    // While drawing, the button closes the ring and needs at least three corners: with 2 it is
    // hidden, with 3 it appears.
    const bool ringReady = !l.isDrawingPolygon() || (l.hasPolygonStart() && l.currentPath().size() >= 3);
    // One ring is the limit: once a path exists and no drawing runs, the button that would start
    // another is hidden.
    const bool room = l.paths().isEmpty() || l.isDrawingPolygon();
    return ringReady && room && !l.isFinalSave();
}

QString GardenPositionTileState::ringButtonKey() const
{
    return m_logic->hasPolygonStart() ? u"endPolygonPath"_qs : u"startPolygonPath"_qs;
}

double GardenPositionTileState::perimeter() const
{
    const QList<domain::GeoPoint> points = m_logic->getAllMapPoints();
    return points.size() < 3 ? 0.0 : domain::GeometryUtils::calculatePolygonPerimeter(points);
}

double GardenPositionTileState::area() const
{
    const QList<domain::GeoPoint> points = m_logic->getAllMapPoints();
    return points.size() < 3 ? 0.0 : domain::GeometryUtils::calculatePolygonArea(points);
}

QString GardenPositionTileState::sizeText() const
{
    return services::gardenSizeText(domain::GeometryUtils::boundarySize(m_logic->getAllMapPoints()));
}

void GardenPositionTileState::pressRingButton()
{
    // This local copy is what keeps the logic alive until the call returns if m_logic is replaced
    // meanwhile; the other actions do the same.
    const auto logic = m_logic;
    if (logic->hasPolygonStart())
        logic->endPolygonPath();
    else
        logic->startNewPolygonPath();
}

void GardenPositionTileState::setPoint(double latitude, double longitude)
{
    const auto logic = m_logic;
    logic->onMapTap({latitude, longitude});
}

bool GardenPositionTileState::tapAt(double latitude, double longitude)
{
    if (isFinalSave())
        return false;
    if (!drawing()) {
        // Both tests are needed, since the button can also stand for closing a ring. On an empty
        // map it is shown as "startPolygonPath", so the press starts a ring and the tapped point
        // becomes its first corner.
        if (!ringButtonShown() || ringButtonKey() != u"startPolygonPath"_qs)
            return false;
        pressRingButton();
    }
    setPoint(latitude, longitude);
    return true;
}

void GardenPositionTileState::undo()
{
    const auto logic = m_logic;
    logic->undoLast();
}

void GardenPositionTileState::reset()
{
    const auto logic = m_logic;
    logic->reset();
}

QString GardenPositionTileState::finalSave()
{
    const auto logic = m_logic;
    const auto message = logic->finalSave();
    // An empty text means the logic returned no message.
    return message ? message->key : QString();
}

} // namespace hortana::presentation
