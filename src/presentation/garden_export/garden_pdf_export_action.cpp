// The garden export page's PDF report.
#include "presentation/garden_export/garden_pdf_export_action.h"

#include "app/navigation/scheduler.h"
#include "app/startup/app_startup.h"
#include "domain/core/logger.h"
#include "domain/repositories/garden_plant_event_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "presentation/garden_export/export_config_manager_model.h"
#include "presentation/garden_export/export_messages.h"
#include "presentation/garden_export/export_notes.h"
#include "services/export/file_export_helper.h"
#include "services/export/garden_pdf_exporter.h"
#include "services/export/map_snapshot_service.h"
#include "services/export/note_photo_loader.h"
#include "services/pdf/pdf_asset_loader.h"

#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QPointer>

#include <vector>

namespace hortana::presentation {

namespace {

// Holds the override set by install(). It starts empty, and the constructor reads it once per
// object, so a change here doesn't reach actions that already exist.
std::optional<GardenPdfExportAction::Backend> &installedPdfBackend()
{
    static std::optional<GardenPdfExportAction::Backend> backend;
    return backend;
}

GardenPdfExportAction::Backend appPdfBackend()
{
    GardenPdfExportAction::Backend backend;
    backend.garden = appHeldGarden();
    backend.notes = appNoteBloc();
    backend.sendNote = appNoteSender();
    backend.scheduler = std::make_shared<app::QtScheduler>();
    // Held weakly, so a backend copied into an action doesn't keep the repository alive. Each call
    // locks it, and the locked pointer stays in the coroutine until the answer is in.
    const std::weak_ptr<domain::GardenPlantEventRepository> repository =
        appService<domain::GardenPlantEventRepository>();
    backend.events = [repository](qint64 id, int limit, int offset,
                                  bool fromCloud) -> QCoro::Task<domain::Result<QList<domain::GardenPlantEvent>>> {
        const auto events = repository.lock();
        if (!events)
            co_return std::unexpected(domain::FailurePtr());
        co_return co_await events->getEventsForPlant(id, limit, offset, fromCloud);
    };
    const std::weak_ptr<infrastructure::CloudService> cloud = appService<infrastructure::CloudService>();
    backend.exportPdf = [cloud](domain::Garden garden, services::ExportConfig config,
                                GardenPdfExportAction::Events events, QList<domain::Note> notes,
                                std::function<bool()> mounted, std::function<void(QString)> written,
                                std::function<void(double)> progress) -> QCoro::Task<std::optional<QString>> {
        // Static, so one manager serves all reports and outlives any export still running. The
        // plant image lambda below can use it without capturing it for the same reason.
        static QNetworkAccessManager network;
        services::GardenPdfExportEnvironment env;
        env.screen = std::make_shared<ExportMessageScreen>(ExportMessageScreen::appOutlets());
        env.mounted = std::move(mounted);
        env.progress = std::move(progress);
        // The first call gets the reader of the locale name, the second reads it, so the report
        // takes the language in force when the export starts.
        env.locale = QLocale(appLocaleName()());
        env.documentsDir = services::FileExportHelper::appDocumentsFolder();
        // The sections look their texts up on a worker.
        env.sections.texts = appTextsAsNow();
        env.sections.visionRows = services::cloudVisionRows(cloud);
        env.sections.notePhotos = appNotePhotoSources(&network);
        env.sections.notePhotos.timeoutMs = services::kReportPhotoTimeoutMs;
        if (app::AppStartup *startup = app::AppStartup::instance())
            env.sections.webBase = startup->config().webBaseUrl;
        env.plantImage = [](QString url) { return services::pdf::loadPlantImage(network, url); };
        env.snapshots = [](qint64 gardenId) { return services::MapSnapshotService::instance().list(gardenId); };
        env.showResult = [written = std::move(written)](QString path) -> QCoro::Task<void> {
            if (written)
                written(path);
            co_return;
        };
        co_return co_await services::exportGardenToPDF(garden, config, env, events, notes);
    };
    return backend;
}

} // namespace

void GardenPdfExportAction::install(std::optional<Backend> backend)
{
    installedPdfBackend() = std::move(backend);
}

// The backend is chosen at construction and copied, so install() has to run before the page
// creates its action.
GardenPdfExportAction::GardenPdfExportAction(QObject *parent)
    : QObject(parent)
    , m_backend(installedPdfBackend() ? *installedPdfBackend() : appPdfBackend())
{
}

void GardenPdfExportAction::run(ExportConfigManagerModel *options)
{
    // Without options or a configuration nothing starts, and finished() is not emitted either.
    const std::optional<services::ExportConfig> config = options ? options->config() : std::nullopt;
    if (!config)
        return;
    QPointer<GardenPdfExportAction> self(this);
    // The coroutine takes its state as parameters, not captures: parameters are moved into its
    // frame, while captures would die with the temporary lambda at the first suspension. The
    // dropped task is no problem, as a QCoro task starts at once and runs on by itself.
    [](QPointer<GardenPdfExportAction> self, services::ExportConfig config) -> QCoro::Task<> {
        const std::optional<QString> path = co_await self->exportNow(std::move(config));
        // The page may have gone during the export, so the pointer is tested again before the
        // signal.
        if (self)
            emit self->finished(path.value_or(QString()));
    }(self, *config);
}

// Plants and backend come by value because the coroutine outlives the call expression. Its copy
// also keeps the `events` function, and whatever that captured, alive while the answers are
// pending.
QCoro::Task<GardenPdfExportAction::Events> GardenPdfExportAction::eventsOf(QList<domain::GardenPlant> plants,
                                                                           Backend backend)
{
    Events events;
    if (!backend.events)
        co_return events;
    QList<qint64> ids;
    // Plants without an id are skipped and a repeated id is asked once: ids 5, none, 5, 9 give the
    // list 5, 9.
    for (const domain::GardenPlant &plant : plants)
        if (plant.id() && !ids.contains(*plant.id()))
            ids.append(*plant.id());
    // Asked all at once; each answer is taken as it comes.
    std::vector<QCoro::Task<domain::Result<QList<domain::GardenPlantEvent>>>> asked;
    // Keeps `asked` in step with `ids`, so answer i belongs to ids[i]. The id 2147483647 still
    // asks the cloud first, 2147483648 reads from the device.
    for (const qint64 id : std::as_const(ids))
        asked.push_back(backend.events(id, eventLimit, 0, id <= largestCloudId));
    // The requests are already running, so awaiting them in order costs about as long as the
    // slowest one, not the sum of all.
    for (size_t i = 0; i < asked.size(); ++i) {
        // The try sits inside the loop so that one failing plant doesn't lose the answers of the
        // others.
        try {
            const domain::Result<QList<domain::GardenPlantEvent>> answer = co_await std::move(asked[i]);
            // A failed or empty answer adds no key, so a plant missing from the hash may have no
            // events or may not have been readable.
            if (answer && !answer->isEmpty())
                events.insert(ids[i], *answer);
        } catch (const std::exception &error) {
            domain::logger.debug(u"Events of garden plant %1 not read: "_qs.arg(ids[i]) + QString::fromUtf8(error.what()));
        }
    }
    co_return events;
}

QCoro::Task<std::optional<QString>> GardenPdfExportAction::exportNow(services::ExportConfig config)
{
    // A copy in the coroutine frame: the export can outlast this object, and the functions called
    // below must not go away with m_backend.
    const Backend backend = m_backend;
    bool ok = false;
    // A missing or non-numeric id leaves `ok` false, so no garden is looked up and the fallback
    // garden gets no id.
    const qint64 gardenId = m_garden.value(u"id"_qs).toLongLong(&ok);
    std::optional<domain::Garden> held = ok && backend.garden ? backend.garden(gardenId) : std::nullopt;
    domain::Garden::Fields fields;
    if (ok)
        fields.id = gardenId;
    fields.name = m_garden.value(u"name"_qs).toString();
    // The fallback knows just the id and name from the route. It has no plants, so no events are
    // asked for it.
    const domain::Garden garden = held ? *held : domain::Garden(fields);
    // Leaves before busy is set, so no busy or progress signal is sent for a run that can't
    // happen.
    if (!backend.exportPdf)
        co_return std::nullopt;
    QPointer<GardenPdfExportAction> self(this);
    // Members can be used without a check up to here, as nothing has suspended yet. Progress goes
    // back to 0 so that a second run doesn't begin at the first one's end, and both values are set
    // before either signal.
    m_busy = true;
    m_progress = 0;
    emit busyChanged();
    emit progressChanged();

    QList<domain::Note> notes;
    // Notes are an extra: if reading them throws, the list stays empty and the report is still
    // written. The events below are treated the same way.
    try {
        // Named before the calls: a temporary handed to a coroutine does not survive GCC 12.
        NoteBlocAccess access = backend.notes;
        std::function<void(application::NoteEvent)> send = backend.sendNote;
        std::shared_ptr<app::Scheduler> scheduler = backend.scheduler;
        const QList<domain::Note> all =
            co_await awaitNoteBlocNotes(std::move(access), std::move(send), std::move(scheduler), exportNotesWaitMs);
        notes = notesOfGarden(all, garden);
    } catch (const std::exception &error) {
        domain::logger.debug(u"Notes for the report not read: "_qs + QString::fromUtf8(error.what()));
    }
    Events events;
    try {
        QList<domain::GardenPlant> plants = garden.gardenPlants();
        events = co_await eventsOf(std::move(plants), backend);
    } catch (const std::exception &error) {
        domain::logger.debug(u"Events for the report not read: "_qs + QString::fromUtf8(error.what()));
    }
    std::function<bool()> mounted = [self] { return !self.isNull(); };
    std::function<void(QString)> written = [self](QString path) {
        if (self)
            emit self->written(path);
    };
    std::function<void(double)> progress = [self](double done) {
        // Repeated values are dropped: reports of 0.5, 0.5, 0.6 emit two changes.
        if (self && done != self->m_progress) {
            self->m_progress = done;
            emit self->progressChanged();
        }
    };
    domain::Garden exported = garden;
    const std::optional<QString> path =
        co_await backend.exportPdf(std::move(exported), std::move(config), std::move(events), std::move(notes),
                                   std::move(mounted), std::move(written), std::move(progress));
    // `m_busy` belongs to an object that may be gone after the wait, so it is touched only behind
    // this test. The path is a local and can be returned either way.
    if (self) {
        m_busy = false;
        emit busyChanged();
    }
    co_return path;
}

} // namespace hortana::presentation
