// A client's notes as the notes tab shows them.
#include "presentation/clients/client_notes_model.h"

#include "app/i18n/locale_format.h"
#include "infrastructure/repositories/client/client_subentities_repo.h"
#include "presentation/clients/client_records_backend.h"
#include "services/text/locale_format.h"

#include <QTimeZone>

namespace hortana::presentation {

using domain::ClientNote;

namespace {

// Holds one client's notes for QML and carries loads, saves and deletions to the cloud. The
// invokable methods start static coroutines and return at once; the results arrive through
// changed() and notice(). Each coroutine gets a guarded pointer to the model and its own copies of
// the backend and ids, so it can finish after the model is gone. Setting the client id only stores
// it, so load() must follow to fetch that client's notes.
std::optional<QString> presentText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The time as the cloud sent it, in UTC: the note shows when it was changed there.
QString changeTimeText(const QDateTime &time)
{
    const QString locale = app::LocaleFormat::formattingLocale();
    // A fixed zone keeps the day independent of the device: a change at 23:30 UTC on 14 March
    // stays on the 14th, even where the local clock already says the 15th.
    const QTimeZone utc = QTimeZone::utc();
    return services::LocaleFormat::format(time, u"yMd"_qs, locale, utc) + u' '
           + services::LocaleFormat::format(time, u"Hm"_qs, locale, utc);
}

} // namespace

// The backend is taken once here, so one installed later reaches only models built afterwards.
ClientNotesModel::ClientNotesModel(QObject *parent) : QObject(parent), m_backend(ClientRecordsBackend::current()) {}

void ClientNotesModel::setClientId(const QString &id)
{
    if (m_clientId == id)
        return;
    m_clientId = id;
    emit changed();
}

QVariantList ClientNotesModel::notes() const
{
    QVariantList rows;
    rows.reserve(m_notes.size());
    for (const ClientNote &note : m_notes)
        rows.append(QVariantMap{{u"id"_qs, note.id},
                                {u"title"_qs, note.title.value_or(QString())},
                                {u"content"_qs, note.content.value_or(QString())},
                                {u"updated"_qs, changeTimeText(note.updatedAt)}});
    return rows;
}

void ClientNotesModel::load()
{
    // Raised before the coroutine starts, because that runs straight away up to its first wait;
    // without a cloud it can lower the flag again before load() returns.
    m_loading = true;
    emit changed();
    (void)runLoad(this, m_backend, m_clientId);
}

QCoro::Task<> ClientNotesModel::runLoad(QPointer<ClientNotesModel> self,
                                        std::shared_ptr<const ClientRecordsBackend> backend, QString clientId)
{
    QList<ClientNote> notes;
    if (const std::shared_ptr<infrastructure::ClientSubentitiesRepo> repo = backend->records())
        notes = co_await repo->fetchNotes(clientId);
    // The model may have been destroyed during the wait; the guarded pointer is then null and the
    // result is dropped.
    if (!self)
        co_return;
    // Asked before the move below, which takes the contents out of the local list.
    const bool offline = clientRecordsLoadFailedOffline(notes.isEmpty());
    self->m_notes = std::move(notes);
    self->m_loading = false;
    emit self->changed();
    if (offline)
        emit self->notice(u"tOFFLINE_GENERIC"_qs);
}

void ClientNotesModel::save(const QString &noteId, const QString &title, const QString &content)
{
    const std::optional<QString> storedTitle = presentText(title);
    const std::optional<QString> storedContent = presentText(content);
    // A title of "  " with the content "Prune roses" goes on as no title plus the content; with
    // both blank nothing is sent, so an existing note can't be emptied this way.
    if (!storedTitle && !storedContent)
        return;
    (void)runSave(this, m_backend, m_clientId, noteId, storedTitle, storedContent);
}

QCoro::Task<> ClientNotesModel::runSave(QPointer<ClientNotesModel> self,
                                        std::shared_ptr<const ClientRecordsBackend> backend, QString clientId,
                                        QString noteId, std::optional<QString> title, std::optional<QString> content)
{
    const std::shared_ptr<infrastructure::ClientSubentitiesRepo> repo = backend->records();
    if (!repo) {
        if (self)
            emit self->notice(u"tERROR_SAVING_CHANGES"_qs);
        co_return;
    }
    // An empty id means a new note, which is inserted; otherwise the note with that id is updated.
    if (noteId.isEmpty()) {
        const std::optional<ClientNote> stored = co_await repo->insertNote(clientId, content, title);
        if (!self)
            co_return;
        if (!stored) {
            emit self->notice(u"tERROR_SAVING_CHANGES"_qs);
            co_return;
        }
        // The row the repository handed back is shown, not the typed text, so it carries the id
        // that a later edit or deletion needs.
        self->m_notes.prepend(*stored);
        emit self->changed();
        co_return;
    }
    const bool updated = co_await repo->updateNote(noteId, title, content);
    if (!self)
        co_return;
    if (!updated) {
        emit self->notice(u"tERROR_SAVING_CHANGES"_qs);
        co_return;
    }
    // An edit changes the note's change time and with it its place in the list, so the list is
    // fetched again.
    self->load();
}

void ClientNotesModel::remove(const QString &noteId)
{
    (void)runRemove(this, m_backend, noteId);
}

QCoro::Task<> ClientNotesModel::runRemove(QPointer<ClientNotesModel> self,
                                          std::shared_ptr<const ClientRecordsBackend> backend, QString noteId)
{
    bool removed = false;
    if (const std::shared_ptr<infrastructure::ClientSubentitiesRepo> repo = backend->records())
        removed = co_await repo->deleteNote(noteId);
    if (!self)
        co_return;
    if (!removed) {
        emit self->notice(u"tERROR_SAVING_CHANGES"_qs);
        co_return;
    }
    // Dropped from the list only after the repository confirmed the deletion; on failure the note
    // stays visible.
    self->m_notes.removeIf([&noteId](const ClientNote &note) { return note.id == noteId; });
    emit self->changed();
}

} // namespace hortana::presentation
