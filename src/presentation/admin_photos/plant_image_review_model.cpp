// Loading, approving and rejecting plant photo submissions.
#include "presentation/admin_photos/plant_image_review_model.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/core/db_time.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/admin_photos/admin_photo_backend.h"
#include "services/admin/photo_tools.h"
#include "services/images/plant_storage_service.h"
#include "services/device/temporary_folder.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

namespace hortana::presentation {

namespace {

using Json = nlohmann::ordered_json;

// Ten minutes: how long the signed addresses that load() puts into `source_url` stay valid.
constexpr int photoSeconds = 600;

// Missing keys and null columns both come out as empty text, so callers need to test only for
// that.
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// The recompressed photo, else the downloaded bytes.
QCoro::Task<QByteArray> recompressed(AdminPhotoBackend backend, QByteArray raw)
{
    // Whatever goes wrong in here is logged and the downloaded bytes are returned instead, so a
    // failed compression does not stop an approval.
    try {
        // A fresh UUID as the name keeps approvals that run at the same time from writing to the
        // same file.
        const QString file = QDir(services::temporaryFolder()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + u".jpg"_qs);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(raw) != raw.size())
            throw std::runtime_error("cannot write the temporary photo");
        // Closing writes out what is still buffered; the compression opens the file by its name
        // and must find it complete.
        out.close();
        const auto compress = backend.compress;
        // Compression runs on a pool thread so that the interface keeps responding. The function
        // and the path are copied into the task, and an unset function counts as no result.
        QFuture<std::optional<QString>> running = QtConcurrent::run([compress, file] {
            return compress ? compress(file) : std::nullopt;
        });
        const std::optional<QString> result = co_await running;
        // The input file goes before the result is checked, so it is also removed when compression
        // gave nothing.
        QFile::remove(file);
        if (!result)
            throw std::runtime_error("no compressed photo");
        QFile in(*result);
        if (!in.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the compressed photo");
        const QByteArray bytes = in.readAll();
        in.close();
        QFile::remove(*result);
        co_return bytes;
    } catch (const std::exception &error) {
        domain::logger.debug(u"Recompress for official plant image failed, using raw: "_qs + QString::fromUtf8(error.what()));
    }
    co_return raw;
}

} // namespace

PlantImageReviewModel::PlantImageReviewModel(QObject *parent) : QObject(parent) {}

// The label key is built from the part after "image_", in capitals: a key "image_leaf" would look
// up "tIMAGE_CAT_LEAF".
QVariantList PlantImageReviewModel::categories()
{
    QVariantList list;
    for (const QString &key : services::plantImageCategoryKeys()) {
        // "image_user" has a fixed label; the others are translated.
        const QString label = key == u"image_user"_qs
            ? u"Nutzerbild"_qs
            : app::translated(u"tIMAGE_CAT_"_qs + key.mid(int(qstrlen("image_"))).toUpper());
        list << QVariantMap{{u"key"_qs, key}, {u"label"_qs, label}};
    }
    return list;
}

// Works on copies of the rows. The choice and the busy mark live in `m_chosen` and `m_busy`, keyed
// by id, and are merged in on each read, so they do not depend on the row list being replaced by
// load().
QVariantList PlantImageReviewModel::candidates() const
{
    QVariantList list;
    for (QVariantMap row : m_rows) {
        const qint64 id = row.value(u"id"_qs).toLongLong();
        row.insert(u"chosen"_qs, m_chosen.value(id, u"image_user"_qs));
        row.insert(u"busy"_qs, m_busy.contains(id));
        list << row;
    }
    return list;
}

// Gives a copy, which approve() and reject() can keep using while load() replaces the rows.
std::optional<QVariantMap> PlantImageReviewModel::row(qint64 id) const
{
    for (const QVariantMap &row : m_rows)
        if (row.value(u"id"_qs).toLongLong() == id)
            return row;
    return std::nullopt;
}

// The busy set is more than display: approve() and reject() refuse an id that is in it, so one
// submission has at most one decision under way.
void PlantImageReviewModel::setBusy(qint64 id, bool busy)
{
    if (busy)
        m_busy.insert(id);
    else
        m_busy.remove(id);
    emit changed();
}

// Only the shown row goes; a choice made for the id stays in `m_chosen`.
void PlantImageReviewModel::drop(qint64 id)
{
    m_rows.removeIf([id](const QVariantMap &row) { return row.value(u"id"_qs).toLongLong() == id; });
    emit changed();
}

// Shows the loading state at once and leaves the old rows in place until an answer arrives. The
// coroutine then reads the pending submissions, fills in missing photo addresses and stores the
// result in one step.
void PlantImageReviewModel::load()
{
    m_loading = true;
    m_error.clear();
    emit changed();
    [](QPointer<PlantImageReviewModel> self) -> QCoro::Task<> {
        const auto cloud = AdminPhotoBackend::current().cloud;
        QList<QVariantMap> rows;
        QString error;
        try {
            if (!cloud)
                throw std::runtime_error("no cloud");
            // Sorted ascending by `official_images_now`, and by age within equal numbers, the
            // oldest submission first.
            auto query = infrastructure::CloudQuery::from(u"admin_plant_image_candidates"_qs)
                             .select(u"*"_qs)
                             .eq(u"status"_qs, u"pending"_qs)
                             .order(u"official_images_now"_qs, true)
                             .order(u"created_at"_qs, true);
            auto reading = cloud->execute(std::move(query));
            const Json answer = co_await std::move(reading);
            QStringList unsigned_;
            for (const auto &entry : answer) {
                // The row passes through JSON text to change from the cloud's JSON type to Qt's,
                // which converts into the map that QML can read.
                QVariantMap row = QJsonDocument::fromJson(QByteArray::fromStdString(entry.dump())).object().toVariantMap();
                // Only rows with a path but no address need signing; an address that is already
                // there is kept.
                if (textOf(row.value(u"source_url"_qs)).isEmpty() && !textOf(row.value(u"source_path"_qs)).isEmpty())
                    unsigned_ << textOf(row.value(u"source_path"_qs));
                rows << row;
            }
            // Note photos are private: their addresses are signed for a short while.
            if (!unsigned_.isEmpty()) {
                // One call signs all the collected paths together.
                auto signing = cloud->createSignedUrls(u"note-photo"_qs, unsigned_, photoSeconds);
                QHash<QString, QString> urls;
                // The answers are matched to rows by path, not by position. A path that could not
                // be signed is left out, and its row keeps an empty address.
                for (const auto &answer : co_await std::move(signing))
                    if (answer.signedUrl)
                        urls.insert(answer.path, *answer.signedUrl);
                for (QVariantMap &row : rows)
                    if (textOf(row.value(u"source_url"_qs)).isEmpty())
                        row.insert(u"source_url"_qs, urls.value(textOf(row.value(u"source_path"_qs))));
            }
        } catch (const std::exception &failure) {
            error = QString::fromUtf8(failure.what());
            domain::logger.error(u"Loading plant image candidates failed: "_qs + error, error);
        }
        if (!self)
            co_return;
        // A failed read keeps the earlier rows and only sets the error text.
        if (error.isEmpty()) {
            self->m_rows = rows;
            for (const QVariantMap &row : rows) {
                const qint64 id = row.value(u"id"_qs).toLongLong();
                // A category the admin has already picked survives a reload; only ids seen for the
                // first time get the preset from `suggested_category`.
                if (!self->m_chosen.contains(id))
                    self->m_chosen.insert(id, services::presetImageCategory(textOf(row.value(u"suggested_category"_qs))));
            }
        }
        self->m_error = error;
        self->m_loading = false;
        emit self->changed();
    }(this);
}

// An unknown key is ignored, and picking the current category again sends no signal.
void PlantImageReviewModel::choose(qint64 id, const QString &key)
{
    if (!services::isPlantImageCategory(key) || m_chosen.value(id) == key)
        return;
    m_chosen.insert(id, key);
    emit changed();
}

// Makes a submitted photo an official one: download, recompress, upload to "plant-images", write
// the plant's file list, then mark the submission. These steps are no transaction, so their order
// matters: the submission is marked last, and a failure before that leaves it pending to be
// approved again.
void PlantImageReviewModel::approve(qint64 id)
{
    const std::optional<QVariantMap> candidate = row(id);
    if (!candidate || m_busy.contains(id))
        return;
    // The category becomes a column name: it comes from the nine keys only.
    const QString category = m_chosen.value(id, u"image_user"_qs);
    if (!services::isPlantImageCategory(category))
        return;
    // Marked before the coroutine starts, so a second click finds the id busy; the end of the
    // coroutine clears it on success and on failure.
    setBusy(id, true);
    // The row and the category are passed as copies, so a choose() or load() during the run cannot
    // change where this photo goes.
    [](QPointer<PlantImageReviewModel> self, qint64 id, QVariantMap candidate, QString category) -> QCoro::Task<> {
        const AdminPhotoBackend backend = AdminPhotoBackend::current();
        const qint64 plantId = candidate.value(u"plant_id"_qs).toLongLong();
        const QString latin = textOf(candidate.value(u"name_latin"_qs));
        QString error;
        try {
            if (!backend.cloud)
                throw std::runtime_error("no cloud");
            // Read by its storage path, not through the signed address, which may have expired
            // while the admin was deciding.
            auto download = backend.cloud->download(u"note-photo"_qs, textOf(candidate.value(u"source_path"_qs)));
            const QByteArray raw = co_await std::move(download);
            const QByteArray bytes = co_await recompressed(backend, raw);
            const QString file = services::plantPhotoName(plantId, category, backend.nowMs());
            // Each plant has one folder per category: plant 12 with "image_user" uploads into
            // "12/image_user/".
            const QString folder = QString::number(plantId) + u'/' + category;
            infrastructure::StorageFileOptions options;
            options.contentType = u"image/jpeg"_qs;
            options.cacheControl = u"3600"_qs;
            options.upsert = true;
            auto upload = backend.cloud->uploadBinary(u"plant-images"_qs, folder + u'/' + file, bytes, options);
            co_await std::move(upload);
            // The plant's column holds the file names of the folder joined by commas, such as
            // "a.jpg,b.jpg". The listing comes after the upload so that it can include the new
            // file. If it fails or is empty, the new name alone is written and the approval goes
            // on.
            QString list = file;
            try {
                services::PlantStorageService storage(*backend.cloud);
                auto listing = storage.folderFiles(plantId, category);
                const QStringList files = co_await std::move(listing);
                if (!files.isEmpty())
                    list = files.join(u',');
            } catch (const std::exception &failure) {
                domain::logger.debug(u"Re-listing %1/%2 failed, using single file: %3"_qs.arg(plantId).arg(category,
                                                                                              QString::fromUtf8(failure.what())));
            }
            auto plant = backend.cloud->execute(infrastructure::CloudQuery::from(u"plants"_qs)
                                                    .update(Json{{category.toStdString(), list.toStdString()}})
                                                    .eq(u"id"_qs, plantId));
            co_await std::move(plant);
            const QString reviewer = backend.userId ? backend.userId() : QString();
            Json review{{"status", "approved"},
                        {"image_category", category.toStdString()},
                        {"target_filename", file.toStdString()},
                        {"reviewed_at", domain::DbTime::nowIso().toStdString()}};
            // Without a session the column gets null, not an empty text.
            review["reviewed_by"] = reviewer.isEmpty() ? Json(nullptr) : Json(reviewer.toStdString());
            auto marked = backend.cloud->execute(
                infrastructure::CloudQuery::from(u"plant_image_submissions"_qs).update(review).eq(u"id"_qs, id));
            co_await std::move(marked);
            domain::logger.debug(u"Approved plant image submission %1 -> plant %2 / %3"_qs.arg(id).arg(plantId).arg(category));
        } catch (const std::exception &failure) {
            error = QString::fromUtf8(failure.what());
            domain::logger.error(u"Approve of submission %1 failed: %2"_qs.arg(id).arg(error), error);
        }
        // Everything above works without the model, so an approval completes even if the page is
        // closed; only the feedback is left out.
        if (!self)
            co_return;
        // Success removes the row before the notice appears; after a failure it stays, so the
        // admin can try again.
        if (error.isEmpty()) {
            self->drop(id);
            emit self->notice(u"Freigegeben: "_qs + latin + u" · "_qs + category, u"primary"_qs);
        } else {
            emit self->notice(u"Fehler bei Freigabe: "_qs + error, u"error"_qs);
        }
        // Works by id, so it also clears the mark of a row that drop() has just removed.
        self->setBusy(id, false);
    }(this, id, *candidate, category);
}

// Only updates the submission's record; the photo file and the plant are not touched. It guards
// against double clicks and reports back in the same way as approve().
void PlantImageReviewModel::reject(qint64 id)
{
    const std::optional<QVariantMap> candidate = row(id);
    if (!candidate || m_busy.contains(id))
        return;
    setBusy(id, true);
    [](QPointer<PlantImageReviewModel> self, qint64 id, QString latin) -> QCoro::Task<> {
        const AdminPhotoBackend backend = AdminPhotoBackend::current();
        QString error;
        try {
            if (!backend.cloud)
                throw std::runtime_error("no cloud");
            const QString reviewer = backend.userId ? backend.userId() : QString();
            Json review{{"status", "rejected"}, {"reviewed_at", domain::DbTime::nowIso().toStdString()}};
            review["reviewed_by"] = reviewer.isEmpty() ? Json(nullptr) : Json(reviewer.toStdString());
            auto marked = backend.cloud->execute(
                infrastructure::CloudQuery::from(u"plant_image_submissions"_qs).update(review).eq(u"id"_qs, id));
            co_await std::move(marked);
            domain::logger.debug(u"Rejected plant image submission %1"_qs.arg(id));
        } catch (const std::exception &failure) {
            error = QString::fromUtf8(failure.what());
            domain::logger.error(u"Reject of submission %1 failed: %2"_qs.arg(id).arg(error), error);
        }
        if (!self)
            co_return;
        // The row leaves the list only once the database has accepted the rejection; otherwise it
        // stays and can be decided again.
        if (error.isEmpty()) {
            self->drop(id);
            emit self->notice(u"Abgelehnt: "_qs + latin, u"plain"_qs);
        } else {
            emit self->notice(u"Fehler: "_qs + error, u"error"_qs);
        }
        self->setBusy(id, false);
    }(this, id, textOf(candidate->value(u"name_latin"_qs)));
}

} // namespace hortana::presentation
