// The notes an export takes from the note bloc.
#include "presentation/garden_export/export_notes.h"

#include "app/navigation/scheduler.h"
#include "app/startup/app_startup.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QCoroSignal>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>

#include <stdexcept>

namespace hortana::presentation {

namespace {

// One wait for the bloc's answer, ended once: by an answer or by the time limit.
class NotesWait final : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] const QList<domain::Note> &notes() const { return m_notes; }
    // The first call wins, so a late answer cannot replace the result. Flag and notes are set
    // before the signal, because the resumed coroutine reads them.
    void finish(QList<domain::Note> notes)
    {
        if (m_done)
            return;
        m_done = true;
        m_notes = std::move(notes);
        emit finished();
    }

signals:
    void finished();

private:
    bool m_done = false;
    QList<domain::Note> m_notes;
};

} // namespace

QCoro::Task<QList<domain::Note>> awaitNoteBlocNotes(NoteBlocAccess bloc,
                                                    std::function<void(application::NoteEvent)> send,
                                                    std::shared_ptr<app::Scheduler> scheduler, int waitMs)
{
    if (!bloc.state)
        co_return {};
    // Notes already held are returned at once, without a load. Past the next check `held` is
    // therefore empty, and it serves as the result when time runs out.
    const QList<domain::Note> held = application::notesOf(bloc.state());
    if (!held.isEmpty() || !send || !bloc.onState)
        co_return held;

    NotesWait wait;
    // Listening before the event goes out, so that an answer given at once is seen.
    bloc.onState(&wait, [&wait, state = bloc.state] {
        // Reads the state afresh on each change and passes over all but success and failure, so an
        // intermediate state does not end the wait.
        const application::NoteState now = state();
        if (std::holds_alternative<application::NotesLoadSuccess>(now) ||
            std::holds_alternative<application::NoteFailure>(now))
            wait.finish(application::notesOf(now));
    });
    send(application::LoadNotes{});
    // `wait` lives in the coroutine and dies with it; the guard then turns null, so a timer
    // callback that still runs touches nothing.
    QPointer<NotesWait> guard(&wait);
    // No timer is started when `send` was answered at once or there is no scheduler; the ticket is
    // then 0.
    const int ticket = scheduler && !wait.isDone() ? scheduler->schedule(waitMs, [guard, held] {
        if (guard)
            guard->finish(held);
    })
                                                   : 0;
    // Suspends only while unanswered and with a timer running. Awaiting after `finished` was
    // emitted, or without a time limit, could wait forever.
    if (!wait.isDone() && ticket > 0)
        co_await qCoro(&wait, &NotesWait::finished);
    if (ticket > 0)
        scheduler->cancel(ticket);
    co_return wait.isDone() ? wait.notes() : held;
}

// A link to a plant decides alone. For garden 3 with plants 7 and 9, a note on plant "7" is kept,
// one on plant "12" is dropped even if its garden id is "3", and one without a plant is kept when
// its garden id is "3".
QList<domain::Note> notesOfGarden(const QList<domain::Note> &notes, const domain::Garden &garden)
{
    QSet<QString> plantIds;
    for (const domain::GardenPlant &plant : garden.gardenPlants())
        if (plant.id())
            plantIds.insert(QString::number(*plant.id()));
    // Stays empty for a garden without id; the emptiness test below then keeps notes that have no
    // garden id from matching it.
    const QString gardenId = garden.id() ? QString::number(*garden.id()) : QString();
    QList<domain::Note> kept;
    for (const domain::Note &note : notes) {
        const bool linkedToPlant = note.gardenPlantId && !note.gardenPlantId->isEmpty();
        if (linkedToPlant ? plantIds.contains(*note.gardenPlantId)
                          : !gardenId.isEmpty() && note.gardenId.value_or(QString()) == gardenId)
            kept.append(note);
    }
    return kept;
}

// Before the app has started only the temporary folder is given and `sign` stays unset; otherwise
// the data folder comes first.
services::NotePhotoSources appNotePhotoSources(QNetworkAccessManager *network)
{
    services::NotePhotoSources sources;
    sources.network = network;
    sources.localFolders = {QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
    if (app::AppStartup *startup = app::AppStartup::instance()) {
        sources.localFolders.prepend(startup->dataDir());
        const std::shared_ptr<infrastructure::CloudService> cloud =
            startup->services().isRegistered<infrastructure::CloudService>()
                ? startup->services().get<infrastructure::CloudService>()
                : nullptr;
        // The function shares ownership of the cloud service. A missing cloud shows up only when
        // an address is requested, as an exception from the task.
        sources.sign = [cloud](QString bucket, QString path, int seconds) -> QCoro::Task<QString> {
            if (!cloud)
                throw std::runtime_error("no cloud is configured");
            co_return co_await cloud->createSignedUrl(bucket, path, seconds);
        };
    }
    return sources;
}

} // namespace hortana::presentation

#include "export_notes.moc"
