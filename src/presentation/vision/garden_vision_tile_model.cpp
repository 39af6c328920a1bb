// The garden page's vision tile.
#include "presentation/vision/garden_vision_tile_model.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace hortana::presentation {

// Loads a garden's vision row for the tile and builds the navigation map that leads into the
// questionnaire. load starts the coroutine loadGardenVisionTile, which writes the result into the
// model and emits loaded, whether the fetch worked or not. The garden id is taken at the time of
// that call, so it must be set first. startDreaming navigates only with both a user and a garden
// id.
QVariantMap dragonDreamingDestination(qint64 gardenId, const QString &userId)
{
    return {{u"verb"_qs, u"push"_qs},
            {u"route"_qs, u"DragonDreamingRoute"_qs},
            {u"args"_qs, QVariantMap{{u"gardenId"_qs, gardenId}, {u"userId"_qs, userId}}}};
}

GardenVisionTileModel::GardenVisionTileModel(QObject *parent)
    : QObject(parent), m_backend(VisionTileBackend::current())
{
}

void GardenVisionTileModel::setGardenId(qint64 gardenId)
{
    if (m_gardenId == gardenId)
        return;
    m_gardenId = gardenId;
    emit gardenIdChanged();
}

void GardenVisionTileModel::load()
{
    if (m_started)
        return;
    // Set before the coroutine starts, so a second call returns at once, even while the first is
    // waiting.
    m_started = true;
    (void)loadGardenVisionTile(this, m_backend, m_gardenId);
}

QCoro::Task<> loadGardenVisionTile(QPointer<GardenVisionTileModel> self, std::shared_ptr<const VisionTileBackend> backend,
                                   qint64 gardenId)
{
    std::optional<domain::Json> row;
    try {
        // Thrown inside the try so that an unsaved garden ends like a failed fetch: logged, no
        // row, loading over.
        if (gardenId <= 0)
            throw std::runtime_error("the garden has no id");
        row = co_await backend->fetch(gardenId);
    } catch (const std::exception &error) {
        backend->logError(u"Failed to load garden vision"_qs, QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    // hasRow follows the optional, not the map: a fetched empty object gives true with an empty
    // row. The fields are all set before loaded is emitted, as its listeners read them.
    self->m_hasRow = row.has_value();
    // Qt's JSON keeps whole numbers whole; the summary reads its numbers leniently anyway.
    self->m_row = row ? QJsonDocument::fromJson(QByteArray::fromStdString(row->dump())).object().toVariantMap()
                      : QVariantMap();
    self->m_loading = false;
    emit self->loaded();
}

void GardenVisionTileModel::startDreaming()
{
    const QString userId = m_backend->userId();
    if (!userId.isEmpty() && m_gardenId > 0) {
        m_backend->navigate(dragonDreamingDestination(m_gardenId, userId));
        return;
    }
    // For garden 7 and no user the text ends in "garden: 7,user: null"; an id of 0 leaves the
    // garden part blank.
    m_backend->snack(u"DragonDreaming navigation blocked: missing data: garden: "_qs
                         + (m_gardenId > 0 ? QString::number(m_gardenId) : QString()) + u",user: "_qs
                         + (userId.isEmpty() ? u"null"_qs : userId),
                     u"plain"_qs, 4000);
}

} // namespace hortana::presentation
