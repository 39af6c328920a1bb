// Notes in the cloud: reads with their embedded task, photos and owner's nickname,
// writes that keep the task row in step, photo uploads and the preference copy.
#include "infrastructure/datasources/note/note_remote_data_source.h"

#include "domain/core/db_time.h"
#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "infrastructure/cloud/rest_syntax.h"

#include <QDateTime>

namespace hortana::infrastructure {

namespace {

// Reads and writes notes, their task rows and their photos in the cloud tables and the photo
// bucket. A read filters by the session's user, turns the rows into models and saves the raw rows
// in the preferences; offline, or after a failed read, getNotes falls back on that copy if the
// same user is signed in. Writes are separate requests without a common transaction, so their
// order decides what remains when one fails. The cloud operations keep the text of an error and
// throw it on, after the handler, as a ServerException naming the operation.
const QString NotesTable = u"notes"_qs;
const QString TasksTable = u"noteTasks"_qs;
const QString PhotosTable = u"notesPhotos"_qs;
const QString PermissionsTable = u"notePermissions"_qs;
// Embeds the related rows in one reply; users!user_id picks the relation through that column.
// rowToModel looks the parts up under the keys users, noteTasks and notesPhotos, so the names must
// stay in step.
const QString ReadSelect = u"*, users!user_id(nickname), noteTasks (*), notesPhotos (*)"_qs;
const QString UpdateSelect = u"*, noteTasks (*), notesPhotos (*)"_qs;

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// Cloud ids are integers; anything else fails the operation.
qint64 strictId(const QString &id)
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    // "42" gives 42, while a UUID made on the device throws. Operations that convert the id first
    // therefore fail before anything in the cloud has changed.
    if (!ok)
        throw std::invalid_argument(("FormatException: Invalid radix-10 number: " + id).toStdString());
    return value;
}

const CloudService::Json &listOrEmpty(const CloudService::Json &row, const char *key)
{
    // Static because a reference to it is returned. The other result points into the given row, so
    // callers must keep that row alive while they use the list.
    static const CloudService::Json empty = CloudService::Json::array();
    const CloudService::Json *value = domain::presentValue(row, key);
    return value && value->is_array() ? *value : empty;
}

CloudService::Json photoMetaRow(const QString &noteId, const QString &storagePath,
                                const std::optional<QString> &subtitle, const QString &userId)
{
    CloudService::Json row = CloudService::Json::object();
    row["note_id"] = noteId.toStdString();
    row["photo_path"] = storagePath.toStdString();
    row["subtitle"] = domain::toJson(subtitle);
    row["user_id"] = userId.toStdString();
    return row;
}

} // namespace

// The two functions are called when an operation needs them, so a change of connection or user is
// noticed without building a new object.
NoteSupabaseDataSource::NoteSupabaseDataSource(CloudService &cloud, KeyValueStore &preferences,
                                               std::function<bool()> isOnline, std::function<QString()> userCubitId,
                                               QString bucket)
    : m_cloud(cloud)
    , m_preferences(preferences)
    , m_isOnline(std::move(isOnline))
    , m_userCubitId(std::move(userCubitId))
    , m_bucket(std::move(bucket))
{
}

// Empty text stands for no session; the callers test for it before using the id.
QString NoteSupabaseDataSource::sessionUserId() const
{
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    return session ? session->user.id : QString();
}

NoteModel NoteSupabaseDataSource::rowToModel(const Json &row)
{
    std::optional<NoteTaskModel> task;
    const Json &tasks = listOrEmpty(row, "noteTasks");
    // The model has room for one task, so only the first embedded row is used.
    if (!tasks.empty())
        task = NoteTaskModel::fromJson(tasks.front());
    QList<NotePhotoModel> photos;
    for (const Json &photo : listOrEmpty(row, "notesPhotos"))
        photos.append(NotePhotoModel::fromJson(photo));
    // Stays in place when the row has no users object, as in replies not read with ReadSelect, or
    // the user has no nickname.
    QString displayName = u"unknown"_qs;
    if (const Json *users = domain::presentValue(row, "users"); users && users->is_object()) {
        if (const std::optional<QString> nickname = domain::readOptText(*users, "nickname"))
            displayName = *nickname;
    }
    return NoteModel::fromJson(row, std::move(task), std::move(photos), displayName);
}

// The name is the time plus the file's extension: "/tmp/rose.jpg" at 1700000000000 gives
// "1700000000000.jpg". The original name does not survive.
QString NoteSupabaseDataSource::photoFileName(const QString &localFilePath, qint64 epochMillis)
{
    const qsizetype dot = localFilePath.lastIndexOf(u'.');
    const QString extension = dot < 0 ? localFilePath : localFilePath.mid(dot + 1);
    return QString::number(epochMillis) + u'.' + extension;
}

// Keeps the reply as it came, so saved rows pass through the same rowToModel as fresh ones. There
// is one copy, and each successful read overwrites it together with its owner.
void NoteSupabaseDataSource::saveNotesToCache(const Json &rows, const QString &userId)
{
    m_preferences.setString(QString::fromLatin1(cacheOwnerKey), userId);
    m_preferences.setString(QString::fromLatin1(cacheKey), QString::fromStdString(rows.dump()));
}

QList<NoteModel> NoteSupabaseDataSource::getNotesFromCache() const
{
    const std::optional<QString> text = m_preferences.getString(QString::fromLatin1(cacheKey));
    if (!text)
        return {};
    // The copy belongs to the user whose read wrote it.
    const QString owner = m_preferences.getString(QString::fromLatin1(cacheOwnerKey)).value_or(QString());
    // Also covers the signed-out case: the session id is then empty and can't equal a stored
    // owner.
    if (owner.isEmpty() || owner != sessionUserId())
        return {};
    // Damaged text throws here; it is not treated as a missing copy.
    const Json rows = Json::parse(text->toStdString());
    if (!rows.is_array())
        throw std::runtime_error("cached_notes is not a list");
    QList<NoteModel> models;
    for (const Json &row : rows)
        models.append(rowToModel(row));
    return models;
}

QCoro::Task<QList<NoteModel>> NoteSupabaseDataSource::readNotes(domain::NotesFilter filter)
{
    CloudQuery query = CloudQuery::from(NotesTable).select(ReadSelect);
    const QString userId = sessionUserId();
    // Checked before the filters, which would otherwise compare user_id with empty text.
    if (userId.isEmpty())
        throw ServerException(u"User not authenticated"_qs);
    // Comments on a plant are everyone's public notes plus the user's own private ones. The comma
    // inside the expression means "or", and the whole is combined with the plant id by "and". The
    // garden ids of the filter play no part in this branch.
    if (filter.plantComments) {
        if (!filter.plantId)
            throw ServerException(u"plantId must be provided for plant comments"_qs);
        query.eq(u"plant_id"_qs, strictId(*filter.plantId));
        // The id goes in quoted: no text of the session can change the expression.
        query.orFilter(u"is_public.eq.true,and(is_public.eq.false,user_id.eq.%1)"_qs.arg(RestSyntax::quoted(userId)));
    } else {
        if (filter.gardenId)
            query.eq(u"garden_id"_qs, strictId(*filter.gardenId));
        if (filter.plantId)
            query.eq(u"plant_id"_qs, strictId(*filter.plantId));
        if (filter.gardenPlantId)
            query.eq(u"\"gardenPlant_id\""_qs, strictId(*filter.gardenPlantId));
        if (filter.gardenanimalId)
            query.eq(u"gardenanimal_id"_qs, strictId(*filter.gardenanimalId));
        // Outside plant comments a user sees only their own notes, whatever ids narrow the list.
        query.eq(u"user_id"_qs, userId);
    }
    query.order(u"pinned"_qs, false).order(u"created_at"_qs, false);
    const Json rows = co_await m_cloud.list(std::move(query));
    QList<NoteModel> models;
    for (const Json &row : rows)
        models.append(rowToModel(row));
    // Saved only after all rows have become models, so a reply that can't be read never replaces a
    // usable copy.
    saveNotesToCache(rows, userId);
    co_return models;
}

QCoro::Task<QList<NoteModel>> NoteSupabaseDataSource::getNotes(domain::NotesFilter filter)
{
    // The saved copy is returned as it is; the filter is not applied to it.
    if (!m_isOnline()) {
        QList<NoteModel> cached = getNotesFromCache();
        // A missing copy, another user's copy and a saved empty list all end in this error.
        if (cached.isEmpty())
            throw ServerException(u"No internet connection and no cached notes available"_qs);
        co_return cached;
    }
    QString failure;
    try {
        QList<NoteModel> models = co_await readNotes(std::move(filter));
        co_return models;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    // A read that succeeds with no rows has already returned its empty list, so only failures get
    // here. Without a session the copy is refused as well, and the error is thrown.
    QList<NoteModel> cached = getNotesFromCache();
    if (cached.isEmpty())
        throw ServerException(u"Failed to load notes and no cache available: "_qs + failure);
    co_return cached;
}

QCoro::Task<NoteModel> NoteSupabaseDataSource::addNote(NoteModel model)
{
    QString failure;
    try {
        Json map = model.toJson();
        // The note is stored under the app's current user, whatever user id the model carries.
        map["user_id"] = m_userCubitId().toStdString();
        domain::logger.debug(u"This is note data from datasource "_qs + QString::fromStdString(map.dump()));
        // The inserted row is read back because the task needs the id the cloud gave the note.
        const Json inserted = co_await m_cloud.single(CloudQuery::from(NotesTable).insert(std::move(map)).select());
        domain::logger.debug(u"This is the result: "_qs + QString::fromStdString(inserted.dump()));
        std::optional<NoteTaskModel> task;
        if (model.task) {
            Json taskRow = model.task->toDb();
            taskRow["note_id"] = inserted.at("id");
            // co_await is not allowed inside a catch handler, so the handler only keeps the text
            // and the cleanup follows after it.
            QString taskFailure;
            try {
                task = NoteTaskModel::fromJson(
                    co_await m_cloud.single(CloudQuery::from(TasksTable).insert(std::move(taskRow)).select()));
            } catch (const std::exception &error) {
                taskFailure = errorText(error);
            }
            // Should the removal fail too, its error leaves this block and is reported in place of
            // the task's.
            if (!taskFailure.isEmpty()) {
                // Without this the queued retry would store the note a second time.
                co_await m_cloud.execute(CloudQuery::from(NotesTable).remove().eq(u"id"_qs, domain::jsonValueText(inserted.at("id"))));
                throw std::runtime_error(taskFailure.toStdString());
            }
        }
        NoteModel stored = NoteModel::fromJson(inserted, std::move(task));
        co_return stored;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    throw ServerException(u"Failed to add note: "_qs + failure);
}

QCoro::Task<NoteModel> NoteSupabaseDataSource::updateNote(NoteModel model)
{
    QString failure;
    try {
        const qint64 id = strictId(model.id);
        Json map = model.toJson();
        map["last_modified"] = domain::DbTime::nowIso().toStdString();
        // The reply shows the tasks as stored before the task step below, which tells whether to
        // insert, update or remove.
        const Json row = co_await m_cloud.single(
            CloudQuery::from(NotesTable).update(std::move(map)).eq(u"id"_qs, id).select(UpdateSelect));
        const Json &tasks = listOrEmpty(row, "noteTasks");
        std::optional<NoteTaskModel> task;
        // Four cases: no task wanted and none stored does nothing; none wanted but one stored
        // removes the note's tasks; one wanted and none stored inserts it; both present updates
        // the stored row. The note is already updated by then, so after a failure here a repeated
        // call runs the same steps against the current state.
        if (!model.task) {
            if (!tasks.empty())
                co_await m_cloud.execute(CloudQuery::from(TasksTable).remove().eq(u"note_id"_qs, id));
        } else if (tasks.empty()) {
            Json taskRow = model.task->toDb();
            taskRow["note_id"] = row.at("id");
            task = NoteTaskModel::fromJson(
                co_await m_cloud.single(CloudQuery::from(TasksTable).insert(std::move(taskRow)).select()));
        } else {
            // The id comes from the stored row, so the update hits the existing task even if the
            // model's task carries another id.
            const QString taskId = domain::jsonValueText(tasks.front().at("id"));
            task = NoteTaskModel::fromJson(co_await m_cloud.single(
                CloudQuery::from(TasksTable).update(model.task->toDb()).eq(u"id"_qs, taskId).select()));
        }
        QList<NotePhotoModel> photos;
        for (const Json &photo : listOrEmpty(row, "notesPhotos"))
            photos.append(NotePhotoModel::fromJson(photo));
        NoteModel stored = NoteModel::fromJson(row, std::move(task), std::move(photos));
        co_return stored;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    throw ServerException(u"Failed to update note: "_qs + failure);
}

QCoro::Task<void> NoteSupabaseDataSource::deleteNote(QString noteId)
{
    QString failure;
    try {
        const qint64 id = strictId(noteId);
        // The rows are read first because they alone tell which objects in the bucket belong to
        // the note.
        const Json photos =
            co_await m_cloud.list(CloudQuery::from(PhotosTable).select(u"id, photo_path"_qs).eq(u"note_id"_qs, id));
        for (const Json &photo : photos) {
            const std::optional<QString> path = domain::readOptText(photo, "photo_path");
            // The object goes before its row: if removing it fails, the row still names it and a
            // repeated call can finish the work.
            if (path && !path->isEmpty()) {
                const QStringList paths{*path};
                co_await m_cloud.removeObjects(m_bucket, paths);
            }
            co_await m_cloud.execute(
                CloudQuery::from(PhotosTable).remove().eq(u"id"_qs, domain::jsonValueText(photo.at("id"))));
        }
        // Rows that refer to the note go first and the note last, so a failure in between leaves a
        // note that can be deleted again.
        co_await m_cloud.execute(CloudQuery::from(TasksTable).remove().eq(u"note_id"_qs, id));
        co_await m_cloud.execute(CloudQuery::from(PermissionsTable).remove().eq(u"note_id"_qs, id));
        co_await m_cloud.execute(CloudQuery::from(NotesTable).remove().eq(u"id"_qs, id));
        // Needed on success, since the code after the handler always throws.
        co_return;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    throw ServerException(u"Failed to delete note: "_qs + failure);
}

QCoro::Task<NoteTaskModel> NoteSupabaseDataSource::addOrUpdateNoteTask(NoteTaskModel model)
{
    QString failure;
    try {
        // Conflicts are judged by id: a task whose id is stored is updated, another is inserted.
        NoteTaskModel stored = NoteTaskModel::fromJson(
            co_await m_cloud.single(CloudQuery::from(TasksTable).upsert(model.toJson(), u"id"_qs).select()));
        co_return stored;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    throw ServerException(u"Failed to save task details: "_qs + failure);
}

QCoro::Task<NotePhotoModel> NoteSupabaseDataSource::addNotePhoto(QString noteId, QString localFilePath,
                                                                 QString userId, std::optional<QString> subtitle,
                                                                 std::optional<QString> recommendedPath)
{
    QString failure;
    try {
        const QString fileName = photoFileName(localFilePath, QDateTime::currentMSecsSinceEpoch());
        // User "u1" and note "42" give "u1/42/1700000000000.jpg". A recommended path is used
        // unchanged, and the file name made above then goes unused.
        const QString storagePath = recommendedPath ? *recommendedPath : userId + u'/' + noteId + u'/' + fileName;
        // The upload comes before the row, so a failed upload leaves no row pointing at an object
        // that isn't there.
        co_await m_cloud.uploadFile(m_bucket, storagePath, localFilePath);
        Json row = Json::object();
        row["note_id"] = strictId(noteId);
        row["user_id"] = userId.toStdString();
        row["photo_path"] = storagePath.toStdString();
        row["subtitle"] = domain::toJson(subtitle);
        NotePhotoModel stored =
            NotePhotoModel::fromJson(co_await m_cloud.single(CloudQuery::from(PhotosTable).insert(std::move(row)).select()));
        co_return stored;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    throw ServerException(u"Failed to upload photo: "_qs + failure);
}

// Writes only the table row for an object at a known path; no file is sent. Unlike addNotePhoto it
// takes the user from the session.
QCoro::Task<NotePhotoModel> NoteSupabaseDataSource::addNotePhotoWithMeta(QString storagePath, QString noteId,
                                                                         std::optional<QString> subtitle)
{
    QString failure;
    try {
        const QString userId = sessionUserId();
        if (userId.isEmpty()) {
            domain::logger.error(u"RemoteDS: No authenticated user found while inserting photo meta"_qs);
            // Caught by the handler below, so the caller sees the general message at the end; the
            // cause goes only to the log.
            throw ServerException(u"User not authenticated"_qs);
        }
        domain::logger.debug(u"RemoteDS: Inserting note photo meta → noteId="_qs + noteId + u", userId="_qs + userId
                             + u", imageUrl="_qs + storagePath);
        NotePhotoModel stored = NotePhotoModel::fromJson(co_await m_cloud.single(
            CloudQuery::from(PhotosTable).insert(photoMetaRow(noteId, storagePath, subtitle, userId)).select()));
        co_return stored;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    domain::logger.error(u"RemoteDS: Failed inserting photo meta ,e: "_qs + failure + u" s: "_qs);
    throw ServerException(u"Failed to save photo metadata"_qs);
}

QCoro::Task<void> NoteSupabaseDataSource::deleteNotePhoto(QString photoId)
{
    QString failure;
    try {
        const qint64 id = strictId(photoId);
        const std::optional<Json> row =
            co_await m_cloud.maybeSingle(CloudQuery::from(PhotosTable).select(u"photo_path"_qs).eq(u"id"_qs, id));
        // A photo that is already gone counts as deleted, so repeating the call is no error.
        if (!row)
            co_return;
        const std::optional<QString> path = domain::readOptText(*row, "photo_path");
        // As in deleteNote, the object is removed while the row still holds its path; a row
        // without a path is just deleted.
        if (path && !path->isEmpty()) {
            const QStringList paths{*path};
            co_await m_cloud.removeObjects(m_bucket, paths);
        }
        co_await m_cloud.execute(CloudQuery::from(PhotosTable).remove().eq(u"id"_qs, id));
        co_return;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    throw ServerException(u"Failed to delete photo: "_qs + failure);
}

} // namespace hortana::infrastructure
