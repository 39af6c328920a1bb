// The export pages' GeoJSON action.
#include "presentation/garden_export/geojson_export_action.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/platform/url_opener.h"
#include "app/startup/app_startup.h"
#include "presentation/core/app_state_access.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "presentation/garden_export/export_messages.h"
#include "presentation/shared/plant_variant.h"
#include "services/export/file_export_helper.h"
#include "services/export/garden_geojson_export.h"
#include "services/sharing/share_service.h"

#include <QDir>
#include <QPointer>

namespace hortana::presentation {

namespace {

// Collects a garden's plants, or a single one, from the route's values and hands them to the
// GeoJSON writer together with a message screen and the share service. An action copies its
// backend once, at construction: the installed one if there is one, else one built from the app's
// services. run() starts exportNow() without waiting for it and announces the end through
// finished; exportNow() can also be awaited directly and raises busy only around the writing.
std::optional<GeoJsonExportAction::Backend> &installed()
{
    static std::optional<GeoJsonExportAction::Backend> backend;
    return backend;
}

GeoJsonExportAction::Backend appBackend()
{
    GeoJsonExportAction::Backend backend;
    backend.garden = appHeldGarden();
    // The lambda keeps the shared pointer, so the service lives as long as some copy of this
    // backend does.
    const std::shared_ptr<services::ShareService> shares = appService<services::ShareService>();
    backend.shares = [shares] { return shares.get(); };
    backend.documentsDir = [] { return services::FileExportHelper::appDocumentsFolder(); };
    backend.show = showExportMessage;
    backend.openFolder = [](const QString &folder) { app::openFolderSafe(folder); };
    backend.texts = [](const QString &key, const QVariantMap &) { return app::translated(key); };
    return backend;
}

} // namespace

void GeoJsonExportAction::install(std::optional<Backend> backend)
{
    // Reaches only actions constructed afterwards; existing ones keep the copy they took.
    installed() = std::move(backend);
}

GeoJsonExportAction::GeoJsonExportAction(QObject *parent)
    : QObject(parent)
    , m_backend(installed() ? *installed() : appBackend())
{
}

void GeoJsonExportAction::run()
{
    QPointer<GeoJsonExportAction> self(this);
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would die with the temporary lambda at the first suspension.
    [](QPointer<GeoJsonExportAction> self) -> QCoro::Task<> {
        const std::optional<QString> path = co_await self->exportNow();
        if (self)
            emit self->finished(path.value_or(QString()));
    }(self);
}

QCoro::Task<std::optional<QString>> GeoJsonExportAction::exportNow()
{
    // This copy lives in the coroutine's frame, so the functions and the share service outlast an
    // action deleted while the export is suspended.
    const Backend backend = m_backend;
    bool ok = false;
    const qint64 gardenId = m_garden.value(u"id"_qs).toLongLong(&ok);
    domain::Garden::Fields fields;
    if (ok)
        fields.id = gardenId;
    fields.name = m_garden.value(u"name"_qs).toString();
    domain::Garden garden(fields);
    QList<domain::GardenPlant> plants;
    // A given plant decides the export even when it cannot be read: the list then stays empty and
    // the whole garden is not taken instead.
    if (m_gardenPlant.isValid() && !m_gardenPlant.isNull()) {
        if (std::optional<domain::GardenPlant> plant = gardenPlantFromVariant(m_gardenPlant))
            plants.append(*plant);
    } else if (ok && backend.garden) {
        if (std::optional<domain::Garden> held = backend.garden(gardenId)) {
            plants = held->gardenPlants();
            // A name from the route is kept; only a nameless route takes over the held garden with
            // all its fields.
            if (garden.name().isEmpty())
                garden = *held;
        }
    }
    services::ShareService *shares = backend.shares ? backend.shares() : nullptr;
    ExportMessageScreen screen({backend.show, {}, backend.openFolder});
    // Ends before busy is raised, since the writer takes the service by reference.
    if (!shares) {
        screen.showMessage({backend.texts ? backend.texts(u"tERROR_WHILE_SAVING_FILE"_qs, {}) : u"tERROR_WHILE_SAVING_FILE"_qs,
                            services::MessageColor::red, 2000, {}, {}});
        co_return std::nullopt;
    }
    QPointer<GeoJsonExportAction> self(this);
    m_busy = true;
    emit busyChanged();
    // Named before the call: a temporary handed to a coroutine here does not survive GCC 12.
    const QString documentsDir = backend.documentsDir ? backend.documentsDir() : QString();
    const std::optional<QString> path =
        co_await services::exportGardenToGeoJSON(garden, plants, documentsDir, screen, *shares, backend.texts);
    // The action may be gone after the await; the path is returned either way.
    if (self) {
        m_busy = false;
        emit busyChanged();
    }
    co_return path;
}

} // namespace hortana::presentation
