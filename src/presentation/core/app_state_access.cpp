// The app's garden and note blocs, texts and snack bars for view models.
#include "presentation/core/app_state_access.h"

#include "infrastructure/cloud/cloud_service.h"

#include "app/i18n/localization.h"
#include "presentation/core/snack_bars.h"

#include "application/garden/garden_bloc.h"
#include "application/note/note_bloc.h"
#include "domain/repositories/garden_plant_event_repository.h"

#include <QCoroSignal>

namespace hortana::presentation {

namespace {

// The outcome of one note's add, heard from the bloc from before the event goes out.
class NoteAddWait final : public QObject
{
    Q_OBJECT

public:
    // Connects in the constructor, so it must be built before the event is sent; the bloc must not
    // be null.
    NoteAddWait(application::NoteBloc *bloc, QString noteId) : m_noteId(std::move(noteId))
    {
        connect(bloc, &application::NoteBloc::addFinished, this,
                [this](const QString &id, bool stored, const QString &message) {
                    // The signal reports every note's add, so outcomes with another id are passed
                    // over.
                    if (id == m_noteId)
                        finish(stored ? std::nullopt : std::optional<QString>(message));
                });
        // Without this, a bloc destroyed before answering would leave the waiting coroutine
        // suspended for good.
        connect(bloc, &QObject::destroyed, this, [this] { finish(u"The notes are gone"_qs); });
    }
    // The first outcome wins: once a note is stored, the bloc's later destruction cannot turn that
    // into a failure. Both fields are set before the signal, since the waiter reads failure() when
    // it wakes.
    void finish(std::optional<QString> failure)
    {
        if (m_done)
            return;
        m_done = true;
        m_failure = std::move(failure);
        emit finished();
    }
    [[nodiscard]] bool done() const { return m_done; }
    [[nodiscard]] std::optional<QString> failure() const { return m_failure; }

signals:
    void finished();

private:
    QString m_noteId;
    bool m_done = false;
    std::optional<QString> m_failure;
};

} // namespace

NoteAdder appNoteAdder()
{
    // Looked up when the adder is made, not at each call, and held weakly so that the adder does
    // not keep the bloc alive.
    const std::weak_ptr<application::NoteBloc> bloc = appService<application::NoteBloc>();
    // The captured pointer lives in the lambda object, not in the coroutine, so it is read only
    // before the first suspension. The request is a parameter and is kept by the coroutine itself.
    return [bloc](application::AddNoteRequested request) -> QCoro::Task<std::optional<QString>> {
        std::unique_ptr<NoteAddWait> wait;
        {
            // Not held while waiting: a bloc that goes ends the wait.
            const auto b = bloc.lock();
            if (!b)
                co_return u"No notes can be stored"_qs;
            // Has to come before add() for two reasons: the outcome may be reported during that
            // call, and the request is moved away by it, id included.
            wait = std::make_unique<NoteAddWait>(b.get(), request.note.id);
            b->add(std::move(request));
        }
        // If the bloc answered within add(), the signal has already gone out and waiting for it
        // would never end.
        if (!wait->done())
            co_await qCoro(wait.get(), &NoteAddWait::finished);
        co_return wait->failure();
    };
}

GardenBlocAccess appGardenBloc()
{
    GardenBlocAccess access;
    const std::weak_ptr<application::GardenBloc> bloc = appService<application::GardenBloc>();
    access.state = [bloc]() -> application::GardenState {
        // Each call locks anew, so a bloc that goes later falls back to the initial state without
        // the caller noticing a dangling pointer.
        const auto b = bloc.lock();
        return b ? b->state() : application::GardenState{application::GardenInitial{}};
    };
    access.send = [bloc](application::GardenEvent event) {
        // The event is dropped silently when the bloc is gone; the sender gets no sign of it.
        if (const auto b = bloc.lock())
            b->add(std::move(event));
    };
    access.onState = stateListener(bloc);
    return access;
}

NoteBlocAccess appNoteBloc()
{
    NoteBlocAccess access;
    const std::weak_ptr<application::NoteBloc> bloc = appService<application::NoteBloc>();
    access.state = [bloc]() -> application::NoteState {
        const auto b = bloc.lock();
        return b ? b->state() : application::NoteState{application::NoteInitial{}};
    };
    access.onState = stateListener(bloc);
    return access;
}

// Sends without reporting back; appNoteAdder() is the one to use when the outcome of an add
// matters.
std::function<void(application::NoteEvent)> appNoteSender()
{
    const std::weak_ptr<application::NoteBloc> bloc = appService<application::NoteBloc>();
    return [bloc](application::NoteEvent event) {
        if (const auto b = bloc.lock())
            b->add(std::move(event));
    };
}

std::function<QString()> appSessionUserId()
{
    const std::weak_ptr<infrastructure::CloudService> cloud = appService<infrastructure::CloudService>();
    return [cloud]() -> QString {
        const auto c = cloud.lock();
        // The session is asked for at each call, so the id follows a sign-in or sign-out after the
        // function was made.
        const auto session = c ? c->auth().currentSession() : std::nullopt;
        return session ? session->user.id : QString();
    };
}

LocalPlantEvents appLocalPlantEvents()
{
    const std::weak_ptr<domain::GardenPlantEventRepository> events = appService<domain::GardenPlantEventRepository>();
    return [events](qint64 gardenPlantId) -> QCoro::Task<std::optional<QList<domain::GardenPlantEvent>>> {
        // This shared pointer is held across the read, so the repository stays alive until the
        // events have arrived.
        const auto repository = events.lock();
        if (!repository)
            co_return std::nullopt;
        domain::Result<QList<domain::GardenPlantEvent>> read =
            co_await repository->getEventsForPlant(gardenPlantId, 20, 0, false);
        // A failed read gives none, while a plant without events gives an empty list; callers can
        // tell the two apart.
        if (!read)
            co_return std::nullopt;
        co_return *read;
    };
}

domain::TextLookup appTexts()
{
    return [](const QString &key, const QVariantMap &args) {
        // Looked up at each call, so one stored function follows a change of language.
        app::Localization *localization = app::Localization::instance();
        return localization ? localization->translations().text(key, args) : key;
    };
}

domain::TextLookup appTextsAsNow()
{
    app::Localization *localization = app::Localization::instance();
    if (!localization)
        return [](const QString &key, const QVariantMap &) { return key; };
    // The copy is taken here, on the calling thread; the returned function no longer touches the
    // Localization object.
    return [translations = localization->translations()](const QString &key, const QVariantMap &args) {
        return translations.text(key, args);
    };
}

std::function<QString()> appLocaleName()
{
    return [] {
        app::Localization *localization = app::Localization::instance();
        return localization ? localization->locale() : u"en"_qs;
    };
}

std::function<void(app::SnackBar)> appSnackBar()
{
    return [](app::SnackBar bar) {
        // The queue is looked up for each bar, and a bar shown while there is none is lost.
        if (const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue())
            queue->show(std::move(bar));
    };
}

} // namespace hortana::presentation

#include "app_state_access.moc"
