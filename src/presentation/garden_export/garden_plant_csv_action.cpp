// The garden export page's CSV buttons.
#include "presentation/garden_export/garden_plant_csv_action.h"

#include "app/startup/app_startup.h"
#include "domain/core/logger.h"
#include "domain/repositories/plant_repository.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "presentation/garden_export/export_messages.h"
#include "services/csv/garden_plant_csv_helper.h"
#include "services/export/file_export_helper.h"
#include "services/photos/file_picker.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

// The override read by each new action, empty until install() fills it. Passing none to install()
// empties it again.
std::optional<GardenPlantCsvAction::Backend> &installedCsvBackend()
{
    static std::optional<GardenPlantCsvAction::Backend> backend;
    return backend;
}

GardenPlantCsvAction::Backend appCsvBackend()
{
    GardenPlantCsvAction::Backend backend;
    backend.gardens = appGardenBloc();
    // The lambda below owns the repository through this shared pointer and hands out a raw one.
    // That raw pointer is valid as long as some copy of the backend lives, which is why a run
    // keeps its own copy.
    const std::shared_ptr<domain::PlantRepository> plants = appService<domain::PlantRepository>();
    backend.plants = [plants] { return plants.get(); };
    // Picker and folder are looked up at each call, not stored, so a picker installed after this
    // action was created is still used.
    backend.picker = [] { return services::FilePicker::current(); };
    backend.documentsDir = [] { return services::FileExportHelper::appDocumentsFolder(); };
    const ExportMessageScreen::Outlets outlets = ExportMessageScreen::appOutlets();
    backend.show = outlets.show;
    backend.openFolder = outlets.openFolder;
    backend.texts = appTexts();
    return backend;
}

// The CSV helper's screen: the installed file picker, and the page's messages while the
// page is shown.
class PickerScreen final : public services::CsvScreen
{
public:
    // `m_screen` is built from `m_backend`, because the parameter has already been moved from by
    // then. This relies on `m_backend` being declared before `m_screen`.
    PickerScreen(GardenPlantCsvAction::Backend backend, QPointer<QObject> page)
        : m_backend(std::move(backend)), m_screen({m_backend.show, {}, m_backend.openFolder}), m_page(std::move(page))
    {
    }
    void showMessage(services::ScreenMessage message) override
    {
        // Messages are dropped once the page is gone, while the run itself goes on.
        if (m_page)
            m_screen.showMessage(std::move(message));
    }
    void openFolder(QString folder) override { m_screen.openFolder(folder); }
    std::function<void()> folderAction(QString folder) override { return m_screen.folderAction(folder); }
    QCoro::Task<std::optional<QString>> pickFile(QString extension) override
    {
        // The shared pointer keeps the picker alive while its dialog is open.
        const std::shared_ptr<services::FilePicker> picker = m_backend.picker ? m_backend.picker() : nullptr;
        if (!picker)
            co_return std::nullopt;
        // Named before the call: a temporary handed to a coroutine does not survive GCC 12.
        QString filter = u"CSV (*.%1)"_qs.arg(extension);
        const std::optional<services::PickedFile> picked = co_await picker->pickFile(std::move(filter));
        // No picked file becomes no path, the same answer as having no picker. The extension "csv"
        // gives the filter "CSV (*.csv)".
        co_return picked ? std::optional(picked->path) : std::nullopt;
    }

private:
    // Has to stay above `m_screen`, whose initialiser reads it.
    GardenPlantCsvAction::Backend m_backend;
    ExportMessageScreen m_screen;
    QPointer<QObject> m_page;
};

} // namespace

void GardenPlantCsvAction::install(std::optional<Backend> backend)
{
    installedCsvBackend() = std::move(backend);
}

GardenPlantCsvAction::GardenPlantCsvAction(QObject *parent)
    : QObject(parent)
    , m_backend(installedCsvBackend() ? *installedCsvBackend() : appCsvBackend())
{
}

// Emits only on a real change, so bindings on `busy` are not woken for nothing.
void GardenPlantCsvAction::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

std::optional<domain::Garden> GardenPlantCsvAction::heldGarden() const
{
    bool ok = false;
    const qint64 id = m_garden.value(u"id"_qs).toLongLong(&ok);
    if (!ok || !m_backend.gardens.state)
        return std::nullopt;
    // The state is kept in a local while the garden found through it is copied into the result, so
    // no pointer leaves this method.
    const application::GardenState state = m_backend.gardens.state();
    const domain::Garden *garden = gardenOfState(state, id);
    return garden ? std::optional(*garden) : std::nullopt;
}

void GardenPlantCsvAction::exportCsv()
{
    if (m_busy)
        return;
    // Busy is set before the coroutine starts, so a second press during the run returns at the
    // test above. The coroutine clears it at its end.
    setBusy(true);
    exportNow();
}

void GardenPlantCsvAction::importCsv()
{
    if (m_busy)
        return;
    setBusy(true);
    importNow();
}

QCoro::Task<> GardenPlantCsvAction::exportNow()
{
    QPointer<GardenPlantCsvAction> self(this);
    // Keeps the plant repository alive for the helper, which gets it by reference, even if this
    // object is destroyed during the export.
    const Backend backend = m_backend;
    domain::Garden::Fields fields;
    bool ok = false;
    if (const qint64 id = m_garden.value(u"id"_qs).toLongLong(&ok); ok)
        fields.id = id;
    fields.name = m_garden.value(u"name"_qs).toString();
    // Prefers the garden the app holds, with its plants. The fallback has just the route's id and
    // name, and thus no plant rows.
    const domain::Garden garden = heldGarden().value_or(domain::Garden(fields));
    try {
        domain::PlantRepository *plants = backend.plants ? backend.plants() : nullptr;
        // Thrown rather than returned so that the failure is logged and still reaches the end of
        // the method, where busy is cleared.
        if (!plants)
            throw std::runtime_error("no plant catalogue");
        services::GardenPlantCsvHelper helper(*plants, backend.texts, backend.documentsDir ? backend.documentsDir() : QString());
        PickerScreen screen(backend, QPointer<QObject>(self.data()));
        QList<domain::GardenPlant> rows = garden.gardenPlants();
        (void)co_await helper.exportGardenPlantsToCsv(std::move(rows), garden, screen, !self.isNull());
    } catch (const std::exception &error) {
        domain::logger.error(u"Error exporting CSV, "_qs + QString::fromUtf8(error.what()), QString::fromUtf8(error.what()));
    }
    // Reached after success and failure alike, so finished() says that the run is over, not that
    // it worked. Busy is cleared first, which lets a handler of finished() start the next run.
    if (self) {
        setBusy(false);
        emit finished();
    }
}

QCoro::Task<> GardenPlantCsvAction::importNow()
{
    QPointer<GardenPlantCsvAction> self(this);
    const Backend backend = m_backend;
    bool ok = false;
    const qint64 gardenId = m_garden.value(u"id"_qs).toLongLong(&ok);
    try {
        // Unlike the export, which can do with a name alone, the import stops without an id: the
        // helper needs one for the garden the plants go to.
        if (!ok)
            throw std::runtime_error("the garden has no id");
        domain::PlantRepository *plants = backend.plants ? backend.plants() : nullptr;
        if (!plants)
            throw std::runtime_error("no plant catalogue");
        services::GardenPlantCsvHelper helper(*plants, backend.texts, backend.documentsDir ? backend.documentsDir() : QString());
        PickerScreen screen(backend, QPointer<QObject>(self.data()));
        const QList<domain::GardenPlant> added = co_await helper.importGardenPlantsFromCsv(gardenId, screen, !self.isNull());
        // An empty result adds nothing and shows no message from here.
        if (!added.isEmpty()) {
            // Not tied to the page: plants that were read are sent to the bloc even when the page
            // was left meanwhile. Only the message below needs the page.
            if (backend.gardens.send)
                for (const domain::GardenPlant &plant : added)
                    backend.gardens.send(application::AddGardenPlantEvent{plant});
            if (self && backend.show) {
                // Without a text lookup the key itself is shown. Capturing by reference is fine
                // here, as the lambda is used at once and never stored.
                const auto tr = [&backend](const QString &key) { return backend.texts ? backend.texts(key, {}) : key; };
                // For three added plants the message is the imported text, ": 3 ", then the plants
                // and added texts.
                backend.show({tr(u"tCSV_IMPORTED"_qs) + u": "_qs + QString::number(added.size()) + u' ' +
                                  tr(u"tPLANTS"_qs) + u' ' + tr(u"tADDED"_qs),
                              services::MessageColor::green, 3000, {}, {}});
            }
        }
    } catch (const std::exception &error) {
        domain::logger.error(u"Error importing CSV, "_qs + QString::fromUtf8(error.what()), QString::fromUtf8(error.what()));
    }
    if (self) {
        setBusy(false);
        emit finished();
    }
}

} // namespace hortana::presentation
