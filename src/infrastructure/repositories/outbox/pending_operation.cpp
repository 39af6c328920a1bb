// Payloads and replays of the queued operations.
#include "infrastructure/repositories/outbox/pending_operation.h"

#include "domain/core/db_failure.h"
#include "domain/core/db_time.h"
#include "domain/core/iso_date_time.h"
#include "domain/core/map_reader.h"
#include "domain/core/note_failure.h"
#include "domain/time/date_texts.h"
#include "infrastructure/models/note/note_model.h"
#include "infrastructure/repositories/outbox/outbox_exceptions.h"

namespace hortana::infrastructure {

using domain::Json;

namespace {

// A failure value of a garden repository call as the replayer's exceptions.
[[noreturn]] void throwGardenFailure(const domain::FailurePtr &failure)
{
    // Only a missing target row drops the entry, since sending the same write again would meet the
    // same missing row.
    if (const auto *notFound = domain::failureAs<domain::NotFoundFailure>(failure))
        throw OutboxDropException(QStringLiteral("Target row not found remotely: ") + notFound->message());
    // Lost connectivity ends in a retry just as the last throw does; the separate case only gives
    // it a readable text.
    if (domain::isFailure<domain::NoInternetFailure>(failure))
        throw OutboxRetryException(QStringLiteral("Connectivity lost during replay"));
    // A failure type not tested above is retried by default, so a new kind never discards a queued
    // write unless it is given its own drop case here.
    throw OutboxRetryException(domain::failureName(failure));
}

// Turns a failed garden result into an exception, which is how execute() tells the replayer what
// happened. The value inside a good result is ignored.
template <class T>
void requireSuccess(const domain::Result<T> &result)
{
    if (!result)
        throwGardenFailure(result.error());
}

// Unlike requireSuccess, this has no drop case: whatever the note repository reports as a failure
// keeps the entry for another attempt.
template <class T>
void requireNoteSuccess(const domain::Result<T> &result)
{
    if (!result) {
        // The notes family carries a message; any other failure gives its name.
        const auto *withMessage = dynamic_cast<const domain::note::Failure *>(result.error().get());
        throw OutboxRetryException(QStringLiteral("Note server failure: ")
                                   + (withMessage ? withMessage->message() : domain::failureName(result.error())));
    }
}

// Builds the one-field payload of the operations that store just an id, for example {"gardenId":
// 7}. The cast fixes the integer type, because qint64 is long long while std::int64_t is long on
// some platforms.
Json idPayload(const char *key, qint64 id)
{
    Json map = Json::object();
    map[key] = static_cast<std::int64_t>(id);
    return map;
}

} // namespace

// Creating and updating a garden store the same payload form; only the stored type name tells the
// two apart when the codec reads them back.
Json PendingCreateGardenOperation::toMap() const
{
    return gardenPayload(m_garden);
}

// The targets come by value, so they live in the coroutine frame across the co_await. The
// operation itself is not copied: m_garden is read through this, so the caller must keep the
// operation alive until the task has finished.
QCoro::Task<> PendingCreateGardenOperation::execute(OutboxTargets targets) const
{
    // Throws std::runtime_error when there is no garden repository; the error stays in the task
    // and reaches the caller when it awaits. The local shared_ptr keeps the repository alive
    // during the call.
    const auto repository = targets.gardenRepository();
    const auto result = co_await repository->createGarden(m_garden);
    requireSuccess(result);
}

Json PendingUpdateGardenOperation::toMap() const
{
    return gardenPayload(m_garden);
}

QCoro::Task<> PendingUpdateGardenOperation::execute(OutboxTargets targets) const
{
    const auto repository = targets.gardenRepository();
    const auto result = co_await repository->updateGarden(m_garden);
    requireSuccess(result);
}

Json PendingAddGardenPlantOperation::toMap() const
{
    Json payload = gardenPlantPayload(m_gardenPlant);
    // An empty key is left out rather than stored as an empty text. The codec reads the absent
    // field back as an empty QString, so both forms survive the round trip.
    if (!m_clientKey.isEmpty())
        payload["clientKey"] = m_clientKey.toStdString();
    return payload;
}

QCoro::Task<> PendingAddGardenPlantOperation::execute(OutboxTargets targets) const
{
    // The plant still carries its temporary id, so the repository runs the add as a replay.
    const auto repository = targets.gardenRepository();
    const auto result = co_await repository->replayGardenPlantAdd(m_gardenPlant, m_clientKey);
    requireSuccess(result);
}

// Shared by the edit and the remove of a garden plant. The codec asks for exactly this key, so a
// rename here would make entries already stored unreadable.
Json PendingGardenPlantIdOperation::toMap() const
{
    return idPayload("gardenPlantId", m_gardenPlantId);
}

// Sends the row as it is at replay time, not as it was when the edit was queued. The payload holds
// only the id, so several edits made offline go out as one write with the latest local state.
QCoro::Task<> PendingEditGardenPlantOperation::execute(OutboxTargets targets) const
{
    const auto repository = targets.gardenRepository();
    const qint64 id = gardenPlantId();
    const std::optional<domain::GardenPlant> plant = co_await repository->readGardenPlantLocal(id);
    // Without the local row there is nothing left to send, and a retry would not bring it back, so
    // the entry is dropped.
    if (!plant)
        throw OutboxDropException(QStringLiteral("editGardenPlant: local row %1 no longer exists").arg(id));
    const auto result = co_await repository->editGardenPlant(*plant);
    requireSuccess(result);
}

QCoro::Task<> PendingRemoveGardenPlantOperation::execute(OutboxTargets targets) const
{
    const auto repository = targets.gardenRepository();
    const auto result = co_await repository->removeGardenPlant(gardenPlantId());
    requireSuccess(result);
}

Json PendingRemoveGardenOperation::toMap() const
{
    return idPayload("gardenId", m_gardenId);
}

QCoro::Task<> PendingRemoveGardenOperation::execute(OutboxTargets targets) const
{
    const auto repository = targets.gardenRepository();
    const auto result = co_await repository->removeGarden(m_gardenId);
    requireSuccess(result);
}

Json PendingUpdateHighscoreOperation::toMap() const
{
    Json map = Json::object();
    map["points"] = static_cast<std::int64_t>(m_points);
    map["gameType"] = domain::toJson(m_gameType);
    // Stored as ISO date-time text, because the codec reads this field with parseIsoDateTime and
    // rejects the payload if that fails.
    map["earnedAt"] = domain::toJson(domain::isoAsHeld(m_earnedAt));
    return map;
}

QCoro::Task<> PendingUpdateHighscoreOperation::execute(OutboxTargets targets) const
{
    const auto repository = targets.highscoreRepository();
    const bool written = co_await repository->updateRelateHighscore(m_points, m_gameType);
    // This repository call reports a plain bool without a cause, so a failed write cannot be
    // sorted into drop or retry and is always retried.
    if (!written)
        throw OutboxRetryException(QStringLiteral("updateHighscore returned false"));
}

Json PendingAddNoteOperation::toMap() const
{
    return notePayload(m_note);
}

QCoro::Task<> PendingAddNoteOperation::execute(OutboxTargets targets) const
{
    const auto repository = targets.noteRepository();
    const auto result = co_await repository->addNote(m_note);
    requireNoteSuccess(result);
}

Json PendingUpdateNoteOperation::toMap() const
{
    return notePayload(m_note);
}

QCoro::Task<> PendingUpdateNoteOperation::execute(OutboxTargets targets) const
{
    const auto repository = targets.noteRepository();
    const auto result = co_await repository->updateNote(m_note);
    requireNoteSuccess(result);
}

Json PendingDeleteNoteOperation::toMap() const
{
    Json map = Json::object();
    map["noteId"] = domain::toJson(m_noteId);
    return map;
}

QCoro::Task<> PendingDeleteNoteOperation::execute(OutboxTargets targets) const
{
    const auto repository = targets.noteRepository();
    const auto result = co_await repository->deleteNote(m_noteId);
    requireNoteSuccess(result);
}

// The six keys match the ones the codec reads. The first four must be present as texts there;
// subtitle and recommendedFilePath may be absent.
Json PendingAddNotePhotoOperation::toMap() const
{
    Json map = Json::object();
    map["photoId"] = domain::toJson(m_fields.photoId);
    map["noteId"] = domain::toJson(m_fields.noteId);
    map["userId"] = domain::toJson(m_fields.userId);
    map["localFilePath"] = domain::toJson(m_fields.localFilePath);
    map["subtitle"] = domain::toJson(m_fields.subtitle);
    map["recommendedFilePath"] = domain::toJson(m_fields.recommendedFilePath);
    return map;
}

QCoro::Task<> PendingAddNotePhotoOperation::execute(OutboxTargets targets) const
{
    const auto repository = targets.noteRepository();
    // The argument order differs from the order of the fields in the struct. Several of them share
    // one type, so a swapped pair would still compile.
    const auto result = co_await repository->addNotePhoto(m_fields.noteId, m_fields.localFilePath, m_fields.userId,
                                                          m_fields.recommendedFilePath, m_fields.subtitle,
                                                          m_fields.photoId);
    requireNoteSuccess(result);
}

} // namespace hortana::infrastructure
