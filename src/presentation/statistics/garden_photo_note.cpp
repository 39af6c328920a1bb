// Filing a photo as a garden note from QML.
#include "presentation/statistics/garden_photo_note.h"

#include "app/navigation/snack_bar_queue.h"
#include "app/startup/app_startup.h"
#include "application/note/note_bloc.h"
#include "domain/core/next_signal.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/snack_bars.h"
#include "presentation/statistics/award_progress.h"

#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace hortana::presentation {

// Runs the photo flow as coroutines that wait for QML's answers. start() awaits add(), which hands
// a copy of m_page to the photo service; the service calls back into askSource() and askImage(),
// and these emit a request and sleep until sourceChosen() or imagePicked() has stored an answer
// and signalled it. m_busy admits one flow at a time, which matters because m_source and m_picked
// each hold a single answer. The page's callbacks are set here, with those that need the app's
// services added by connectApp().
GardenPhotoNote::GardenPhotoNote(QObject *parent) : QObject(parent)
{
    m_page.chooseSource = [this] { return askSource(); };
    m_page.pickImage = [this](services::PhotoSource source) { return askImage(source); };
    m_page.translate = [texts = appTexts()](QString key) { return texts(key, {}); };
    m_page.showMessage = [](QString text) {
        if (const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue()) {
            app::SnackBar bar;
            bar.text = std::move(text);
            bar.floating = true;
            queue->show(std::move(bar));
        }
    };
    connectApp();
}

QCoro::Task<std::optional<services::PhotoSource>> GardenPhotoNote::askSource()
{
    // Clears the answer of an earlier flow, so that only a choice made for this request can be
    // returned.
    m_source.reset();
    // Asked from the event loop, so an answer given at once still finds this flow waiting.
    QTimer::singleShot(0, this, [this] { emit sourceRequested(); });
    const bool came = co_await domain::nextSignal(this, &GardenPhotoNote::sourceAnswered);
    // The wait ended without an answer, so return without touching the members.
    if (!came)
        co_return std::nullopt;
    co_return m_source;
}

QCoro::Task<std::optional<QString>> GardenPhotoNote::askImage(services::PhotoSource source)
{
    m_picked.reset();
    const int asked = source == services::PhotoSource::camera ? Camera : Gallery;
    QTimer::singleShot(0, this, [this, asked] { emit pickRequested(asked); });
    const bool came = co_await domain::nextSignal(this, &GardenPhotoNote::imageAnswered);
    if (!came)
        co_return std::nullopt;
    // A copy: QCoro's task would move from the member itself.
    co_return std::optional<QString>(m_picked);
}

// Without a running startup, or without the service in question, the matching callback of m_page
// stays as it was. Both callbacks hold weak pointers, so a page that outlives the app's services
// does not keep them alive; a note requested after that is dropped and the user id is empty.
void GardenPhotoNote::connectApp()
{
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup)
        return;
    auto &services = startup->services();
    if (services.isRegistered<application::NoteBloc>()) {
        std::weak_ptr<application::NoteBloc> weak = services.get<application::NoteBloc>();
        m_page.addNote = [weak](services::GardenPhotoNoteRequest request) {
            if (const auto bloc = weak.lock())
                bloc->add(application::AddNoteRequested{std::move(request.note), std::move(request.photoPath),
                                                        std::move(request.storagePath), std::move(request.subtitle),
                                                        {}});
        };
    }
    if (services.isRegistered<infrastructure::CloudService>()) {
        std::weak_ptr<infrastructure::CloudService> weak = services.get<infrastructure::CloudService>();
        m_page.userId = [weak]() -> std::optional<QString> {
            const auto cloud = weak.lock();
            if (!cloud)
                return std::nullopt;
            const auto session = cloud->auth().currentSession();
            // A session with an empty id counts as signed out.
            if (!session || session->user.id.isEmpty())
                return std::nullopt;
            return session->user.id;
        };
    }
}

void GardenPhotoNote::addGardenPhotoDirectly(qint64 gardenId, const QString &gardenName, bool fromHome)
{
    start(gardenId, gardenName, fromHome, std::nullopt);
}

void GardenPhotoNote::addGardenPlantPhoto(GardenHandle *garden, qint64 gardenPlantId)
{
    if (!garden)
        return;
    // The plant is looked up by id and handed on by value, since the flow may outlast the garden's
    // list. If no plant matches, nothing starts and finished() is not emitted.
    for (const domain::GardenPlant &plant : garden->garden().gardenPlants()) {
        if (plant.id() == gardenPlantId) {
            start(garden->gardenId(), garden->name(), false, plant);
            return;
        }
    }
}

// The arguments are taken by value because the coroutine goes on after its caller has returned,
// when references could dangle. A request dropped as busy also ends here, with finished(false).
QCoro::Task<> GardenPhotoNote::start(qint64 gardenId, QString gardenName, bool fromHome,
                                     std::optional<domain::GardenPlant> plant)
{
    // The object may be destroyed while the flow waits, and the guarded pointer then turns null,
    // so the signal is skipped.
    const QPointer<GardenPhotoNote> self(this);
    auto task = add(gardenId, std::move(gardenName), fromHome, std::move(plant));
    const bool added = co_await std::move(task);
    if (self)
        emit finished(added);
}

QCoro::Task<bool> GardenPhotoNote::add(qint64 gardenId, QString gardenName, bool fromHome,
                                       std::optional<domain::GardenPlant> gardenPlant)
{
    // One photo at a time: a second request while the dialog or picker is open is dropped.
    if (m_busy)
        co_return false;
    // Set before the first suspension, so a second call made while this one waits already sees it.
    m_busy = true;
    emit busyChanged();
    // The service works on a copy of the page: once it is done, only this step
    // touches this object again, and only while it lives.
    const QPointer<GardenPhotoNote> self(this);
    services::GardenPhotoNoteService service(m_page);
    auto task = service.addGardenPhotoDirectly(gardenId, std::move(gardenName), fromHome, std::move(gardenPlant));
    const bool added = co_await std::move(task);
    if (!self)
        co_return added;
    m_busy = false;
    emit busyChanged();
    co_return added;
}

QUrl GardenPhotoNote::picturesFolder()
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

// The answer is stored before the signal, because the waiting askSource() reads m_source once it
// resumes. Any value other than Camera or Gallery, such as Cancelled (-1), clears it and so means
// no choice.
void GardenPhotoNote::sourceChosen(int source)
{
    if (source == Camera)
        m_source = services::PhotoSource::camera;
    else if (source == Gallery)
        m_source = services::PhotoSource::gallery;
    else
        m_source.reset();
    emit sourceAnswered();
}

void GardenPhotoNote::imagePicked(const QString &path)
{
    const QString local = path.startsWith(u"file:"_qs) ? QUrl(path).toLocalFile() : path;
    if (local.isEmpty())
        m_picked.reset();
    else
        m_picked = local;
    emit imageAnswered();
}

} // namespace hortana::presentation
