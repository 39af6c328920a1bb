// The export page of one garden plant.
#include "presentation/garden_export/garden_plant_export_actions.h"

#include "app/navigation/scheduler.h"
#include "app/navigation/snack_bar_helper.h"
#include "app/platform/url_opener.h"
#include "app/startup/app_startup.h"
#include "domain/core/logger.h"
#include "domain/repositories/garden_plant_event_repository.h"
#include "domain/repositories/plant_repository.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "presentation/garden_export/export_notes.h"
#include "presentation/shared/plant_variant.h"
#include "services/csv/csv_screen.h"
#include "services/csv/garden_plant_csv_helper.h"
#include "services/export/file_export_helper.h"
#include "services/sharing/share_links.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>

#include <limits>

namespace hortana::presentation {

namespace {

using Section = services::GardenPlantPdfProfileSection;

// The override for new actions. It is read in the constructor, so actions made earlier keep the
// backend they started with.
std::optional<GardenPlantExportActions::Backend> &installedPlantExportBackend()
{
    static std::optional<GardenPlantExportActions::Backend> backend;
    return backend;
}

// Ties the names given to exportProfile() to the sections of the PDF. The names are plain strings
// on the caller's side, so renaming one here drops that section without an error.
const QList<std::pair<QString, Section>> &plantProfileSectionNames()
{
    static const QList<std::pair<QString, Section>> names{
        {u"usage"_qs, Section::usage},
        {u"cultivation"_qs, Section::cultivation},
        {u"gardenPlantFacts"_qs, Section::gardenPlantFacts},
        {u"events"_qs, Section::events},
        {u"userNotes"_qs, Section::userNotes},
    };
    return names;
}

// The CSV export only writes: it never asks for a file.
class ExportOnlyCsvScreen final : public services::CsvScreen
{
public:
    explicit ExportOnlyCsvScreen(ExportMessageScreen::Outlets outlets) : m_screen(std::move(outlets)) {}
    void showMessage(services::ScreenMessage message) override { m_screen.showMessage(std::move(message)); }
    void openFolder(QString folder) override { m_screen.openFolder(folder); }
    std::function<void()> folderAction(QString folder) override { return m_screen.folderAction(folder); }
    // Answers with no file at once, as the interface demands an answer even though this export has
    // no use for one.
    QCoro::Task<std::optional<QString>> pickFile(QString) override { co_return std::nullopt; }

private:
    ExportMessageScreen m_screen;
};

QCoro::Task<std::optional<QList<domain::GardenPlantEvent>>> repositoryEvents(qint64 gardenPlantId)
{
    // The shared pointer stays in the coroutine frame and keeps the repository alive until the
    // events have arrived.
    const std::shared_ptr<domain::GardenPlantEventRepository> events = appService<domain::GardenPlantEventRepository>();
    if (!events)
        co_return std::nullopt;
    // Ids above the cloud's integer range are this device's own: the cloud has none of them.
    const bool fromCloud = gardenPlantId <= std::numeric_limits<qint32>::max();
    const domain::Result<QList<domain::GardenPlantEvent>> result =
        co_await events->getEventsForPlant(gardenPlantId, 200, 0, fromCloud);
    // A failed read becomes none, which loadEventsForPlant() turns into an empty list, so the
    // error itself is lost at this point.
    if (!result)
        co_return std::nullopt;
    co_return *result;
}

// The screen comes by reference, so the caller has to keep it alive until the task ends.
// writeCsv() does so by holding it in its own frame.
QCoro::Task<std::optional<QString>> csvOfApp(QList<domain::GardenPlant> plants, domain::Garden garden,
                                             services::CsvScreen &screen)
{
    const std::shared_ptr<domain::PlantRepository> catalogue = appService<domain::PlantRepository>();
    // No catalogue means no file; writeCsv() then reports an empty path.
    if (!catalogue)
        co_return std::nullopt;
    // The lookup ignores the argument map, so texts arrive without any values filled in.
    services::GardenPlantCsvHelper helper(*catalogue, [](const QString &key, const QVariantMap &) { return app::translated(key); },
                                          services::FileExportHelper::appDocumentsFolder());
    co_return co_await helper.exportGardenPlantsToCsv(std::move(plants), std::move(garden), screen, true);
}

GardenPlantExportActions::Backend appPlantExportBackend()
{
    GardenPlantExportActions::Backend backend;
    backend.garden = appHeldGarden();
    backend.outlets = ExportMessageScreen::appOutlets();
    backend.notes = appNoteBloc();
    backend.sendNote = appNoteSender();
    backend.scheduler = std::make_shared<app::QtScheduler>();
    backend.events = repositoryEvents;
    backend.csv = csvOfApp;
    backend.copyToClipboard = [](const QString &text) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    backend.openUrl = [](const QString &address) { return app::openUrlSafe(address, false); };
    // Static because the lambda hands out its bare address: the manager must outlive every backend
    // copy and every export using it. Nobody who receives the pointer owns it.
    static QNetworkAccessManager network;
    backend.network = [] { return &network; };
    backend.texts = [](const QString &key, const QVariantMap &) { return app::translated(key); };
    // Locale name and documents folder are read once, when the action is created, and stay the
    // same for all its exports.
    backend.localeName = QLocale().name();
    backend.documentsDir = services::FileExportHelper::appDocumentsFolder();
    const services::NotePhotoSources photos = appNotePhotoSources(&network);
    // Only the folders and the signing function are taken over. The network is left out here,
    // since exportPdf() sets it from backend.network.
    backend.photoFolders = photos.localFolders;
    backend.sign = photos.sign;
    if (app::AppStartup *startup = app::AppStartup::instance())
        backend.webBase = startup->config().webBaseUrl;
    return backend;
}

// A free coroutine with everything by value except the guarded pointer: the export can run to its
// end after the page's object is gone.
QCoro::Task<> writeCsv(QPointer<GardenPlantExportActions> self, GardenPlantExportActions::Backend backend,
                       domain::GardenPlant gardenPlant, domain::Garden garden)
{
    // Lives in the coroutine frame, so the reference given to backend.csv stays valid across the
    // wait.
    ExportOnlyCsvScreen screen(backend.outlets);
    std::optional<QString> path;
    // Made before the call: GCC 12 cannot keep a braced list alive across a co_await.
    QList<domain::GardenPlant> plants;
    plants.append(gardenPlant);
    // An error is logged and leaves the path empty, so a page that is still there gets
    // exportFinished("") instead of waiting without an end.
    try {
        path = co_await backend.csv(plants, garden, screen);
    } catch (const std::exception &error) {
        domain::logger.error(u"Single-plant CSV export failed: "_qs, QString::fromUtf8(error.what()));
    }
    if (self)
        emit self->exportFinished(path.value_or(QString()));
}

} // namespace

void GardenPlantExportActions::install(std::optional<Backend> backend)
{
    installedPlantExportBackend() = std::move(backend);
}

// Takes a copy of the installed backend or builds the app's one. A later install() has no effect
// on this object.
GardenPlantExportActions::GardenPlantExportActions(QObject *parent)
    : QObject(parent)
    , m_backend(installedPlantExportBackend() ? *installedPlantExportBackend() : appPlantExportBackend())
{
}

// Converts the variant anew at each call, so the answer follows the property. A coroutine that
// must stay with one plant takes the result once, before its first wait.
std::optional<domain::GardenPlant> GardenPlantExportActions::plant() const
{
    if (!m_gardenPlant.isValid() || m_gardenPlant.isNull())
        return std::nullopt;
    return gardenPlantFromVariant(m_gardenPlant);
}

// Asks the app for the held garden first and otherwise builds one from the route's data. For a
// garden of twelve plants the held one has all twelve, the built one just the plant shown.
domain::Garden GardenPlantExportActions::gardenOf() const
{
    bool ok = false;
    const qint64 gardenId = m_garden.value(u"id"_qs).toLongLong(&ok);
    // The garden as the app holds it knows all its plants, which the display code counts.
    if (ok && m_backend.garden) {
        if (std::optional<domain::Garden> held = m_backend.garden(gardenId))
            return *held;
    }
    domain::Garden::Fields fields;
    if (ok)
        fields.id = gardenId;
    fields.name = m_garden.value(u"name"_qs).toString();
    // Puts the shown plant into the built garden, so that the garden at least contains the plant
    // being exported.
    if (const std::optional<domain::GardenPlant> shown = plant())
        fields.gardenPlants = {*shown};
    return domain::Garden(fields);
}

QString GardenPlantExportActions::tr(const QString &key) const
{
    return m_backend.texts ? m_backend.texts(key, {}) : key;
}

// Empty when there is no plant or the plant has no id yet; copyLink() and openLink() both rely on
// that to recognise a missing link.
QString GardenPlantExportActions::link() const
{
    const std::optional<domain::GardenPlant> shown = plant();
    if (!shown || !shown->id())
        return {};
    return services::GardenPlantDeepLink::urlFor(m_backend.webBase, *shown->id());
}

QString GardenPlantExportActions::plantName() const
{
    const std::optional<domain::GardenPlant> shown = plant();
    return shown ? shown->plant().name_common() : QString();
}

void GardenPlantExportActions::copyLink()
{
    const QString text = link();
    // Without a link nothing is copied and no message appears, so the clipboard keeps what it had.
    if (text.isEmpty())
        return;
    if (m_backend.copyToClipboard)
        m_backend.copyToClipboard(text);
    if (m_backend.outlets.show)
        m_backend.outlets.show({tr(u"tLINK_COPIED"_qs), services::MessageColor::blue, 2000, {}, {}});
}

void GardenPlantExportActions::openLink()
{
    const QString text = link();
    // Strict parsing refuses malformed addresses instead of repairing them, so the check below
    // judges the text as it is.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // None means that nothing went wrong; otherwise it holds the key of the failure.
    std::optional<QString> failure;
    // Only http and https reach the opener. A link without a scheme gives an empty one here and
    // ends as "invalid_url", as does an empty link.
    if (text.isEmpty() || !url.isValid() || (scheme != u"http"_qs && scheme != u"https"_qs))
        failure = u"invalid_url"_qs;
    else if (m_backend.openUrl)
        failure = m_backend.openUrl(text);
    if (!failure || !m_backend.outlets.show)
        return;
    // An opener that failed with an error says so; one that found no program does not.
    QString message = tr(u"tCANNOT_OPEN_LINK"_qs);
    // Only this key adds its own text after the general message. "invalid_url" shows the general
    // message alone.
    if (*failure == u"error_opening_link"_qs)
        message += u": "_qs + tr(*failure);
    m_backend.outlets.show({message, services::MessageColor::red, 4000, {}, {}});
}

QCoro::Task<QList<domain::Note>> GardenPlantExportActions::loadNotesForPlant()
{
    const std::optional<domain::GardenPlant> shown = plant();
    if (!shown || !shown->id())
        co_return {};
    // Notes carry the plant's id as text, so the number is turned into a string first: 42 matches
    // the note's "42".
    const QString id = QString::number(*shown->id());
    // After this wait only locals are read, never members, because the object may have been
    // destroyed meanwhile. Keep it that way when changing the loop below.
    const QList<domain::Note> all = co_await awaitNoteBlocNotes(m_backend.notes, m_backend.sendNote, m_backend.scheduler);
    QList<domain::Note> mine;
    for (const domain::Note &note : all) {
        if (note.gardenPlantId == id)
            mine.append(note);
    }
    co_return mine;
}

QCoro::Task<QList<domain::GardenPlantEvent>> GardenPlantExportActions::loadEventsForPlant()
{
    const std::optional<domain::GardenPlant> shown = plant();
    if (!shown || !shown->id() || !m_backend.events)
        co_return {};
    // Events are optional for the profile: a thrown error is logged and ends in an empty list,
    // just like a missing answer, and the PDF is still made.
    try {
        const std::optional<QList<domain::GardenPlantEvent>> events = co_await m_backend.events(*shown->id());
        co_return events.value_or(QList<domain::GardenPlantEvent>());
    } catch (const std::exception &error) {
        domain::logger.error(u"Loading the plant's events for its profile failed"_qs, QString::fromUtf8(error.what()));
    }
    co_return {};
}

QCoro::Task<std::optional<QString>> GardenPlantExportActions::exportPdf(services::GardenPlantPdfMode mode,
                                                                       services::GardenPlantPdfSections sections)
{
    // Taken once before any wait, so the export stays with this plant even if the property changes
    // while notes and events load.
    const std::optional<domain::GardenPlant> shown = plant();
    if (!shown)
        co_return std::nullopt;
    QPointer<GardenPlantExportActions> self(this);
    services::GardenPlantPdfOptions options;
    options.profileSections = sections;
    // Only the profile shows notes and events, so the QR sheet skips both waits and starts at
    // once.
    if (mode == services::GardenPlantPdfMode::profileWithSmallQr) {
        // Loaded only for a chosen section, which spares the wait for notes when nobody asked for
        // them.
        if (sections.contains(Section::userNotes))
            options.notesForPlant = co_await loadNotesForPlant();
        // The next step calls a member function, so a vanished object has to end the export here.
        // No exportFinished() follows, as there is nothing left to emit it. The second test below
        // protects the reads of `m_backend` and gardenOf().
        if (!self)
            co_return std::nullopt;
        if (sections.contains(Section::events))
            options.eventsForPlant = co_await loadEventsForPlant();
        if (!self)
            co_return std::nullopt;
    }
    // The exporter is given values from this copy, since the export may run on after the object
    // and its `m_backend` are gone.
    const Backend backend = m_backend;
    services::GardenPlantPdfEnvironment environment;
    environment.screen = std::make_shared<ExportMessageScreen>(backend.outlets);
    // Asked by the exporter while it works; it turns false once the page's object is destroyed.
    environment.mounted = [self] { return !self.isNull(); };
    // The written bytes are not used; the path is enough for the page.
    environment.showResult = [self](const QString &path, const QByteArray &) {
        if (self)
            emit self->pdfWritten(path);
    };
    // Null when the backend has no network source, and the note photos get the same pointer on the
    // next line.
    environment.network = backend.network ? backend.network() : nullptr;
    environment.notePhotos.network = environment.network;
    environment.notePhotos.localFolders = backend.photoFolders;
    environment.notePhotos.sign = backend.sign;
    environment.texts.lookup = backend.texts;
    environment.texts.localeName = backend.localeName;
    // Read at each export, not stored in the backend, so an action kept open over New Year still
    // gets the right year.
    environment.texts.currentYear = QDate::currentDate().year();
    environment.webBase = backend.webBase;
    environment.documentsDir = backend.documentsDir;
    // Named before the call: a temporary handed to a coroutine does not survive GCC 12.
    domain::Garden garden = gardenOf();
    const std::optional<QString> path =
        co_await services::exportGardenPlantToPdf(environment, std::move(garden), *shown, mode, std::move(options));
    // An export without a file is reported as an empty path. The local `path` is returned to an
    // awaiting caller even if the object has gone.
    if (self)
        emit self->exportFinished(path.value_or(QString()));
    co_return path;
}

void GardenPlantExportActions::exportQrSheet()
{
    // The guarded pointer is a parameter, not a capture, because the lambda object is destroyed
    // while its coroutine may still be suspended. Calling through it is fine here, as nothing has
    // suspended before exportPdf() starts.
    [](QPointer<GardenPlantExportActions> self) -> QCoro::Task<> {
        services::GardenPlantPdfSections none;
        (void)co_await self->exportPdf(services::GardenPlantPdfMode::qrFullPage, std::move(none));
    }(this);
}

void GardenPlantExportActions::exportProfile(const QStringList &sections)
{
    services::GardenPlantPdfSections chosen;
    // Walks the known names, not the given ones, so unknown names are ignored and order or repeats
    // don't matter: "events", "x", "events" choose just the events section. An empty list still
    // writes a profile, with no chosen section.
    for (const auto &[name, section] : plantProfileSectionNames()) {
        if (sections.contains(name))
            chosen.insert(section);
    }
    [](QPointer<GardenPlantExportActions> self, services::GardenPlantPdfSections chosen) -> QCoro::Task<> {
        (void)co_await self->exportPdf(services::GardenPlantPdfMode::profileWithSmallQr, chosen);
    }(this, chosen);
}

void GardenPlantExportActions::exportCsv()
{
    const std::optional<domain::GardenPlant> shown = plant();
    // Returns without exportFinished() when there is no plant or no CSV function, so a caller
    // can't count on the signal after every call. Otherwise plant and garden are read now and
    // handed over as copies.
    if (!shown || !m_backend.csv)
        return;
    (void)writeCsv(this, m_backend, *shown, gardenOf());
}

} // namespace hortana::presentation
