// Answers "plant-photo" batches from local rules.
#include "functions/plant_photo_function.h"

#include "db/request_transaction.h"
#include "db/thread_connection.h"
#include "storage/object_files.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>

namespace hortana::cloud {

namespace {

using PhotoJson = nlohmann::ordered_json;

FunctionReply photoRefusal(int status, const char *error)
{
    PhotoJson body = PhotoJson::object();
    body["error"] = error;
    return {status, body};
}

QByteArray standInPicture(const ServerConfig &config)
{
    QFile file(config.plantPhotoFile.isEmpty() ? u":/fixtures/plant_photo.jpg"_qs : config.plantPhotoFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

StandInPicture standInPictureFor(const QString &nameLatin)
{
    // A stable hash (not qHash, which is seeded per process): the same name answers the
    // same on every run and every machine.
    const QByteArray digest = QCryptographicHash::hash(nameLatin.toUtf8(), QCryptographicHash::Sha1);
    switch (quint8(digest.at(0)) % 4) {
    case 0:
        return StandInPicture::none;
    case 1:
        return StandInPicture::publicDomain;
    case 2:
        return StandInPicture::attribution;
    default:
        return StandInPicture::alreadyCredited;
    }
}

FunctionReply plantPhoto(const FunctionCall &call)
{
    if (!call.userId && call.role != u"service_role"_qs)
        return photoRefusal(401, "missing_auth");
    const nlohmann::json &body = call.body;
    if (!body.is_object())
        return photoRefusal(400, "invalid_body");
    const qint64 limit = body.value("limit", nlohmann::json(12)).is_number_integer() ? body.value("limit", 12) : -1;
    const nlohmann::json afterValue = body.value("after_id", nlohmann::json(0));
    if (limit < 1 || limit > 100 || !afterValue.is_number_integer())
        return photoRefusal(400, "invalid_batch");
    const std::string licence = body.value("license_filter", std::string("public"));
    if (licence != "public" && licence != "all")
        return photoRefusal(400, "invalid_license_filter");
    const bool dryRun = body.value("dry_run", true);
    const qint64 afterId = afterValue.get<qint64>();

    PgConnection &connection = ThreadConnection::get(call.config.conninfo);
    const QString role = call.role == u"service_role"_qs ? call.role : u"authenticated"_qs;
    nlohmann::json claims{{"role", role.toStdString()}};
    if (call.userId)
        claims["sub"] = call.userId->toStdString();
    RequestTransaction transaction(connection, role, claims, false,
                                   {u"SELECT public.is_admin() OR current_user = 'service_role'"_qs, {}}, false);
    if (transaction.firstResult().value(0, 0) != u"t")
        return photoRefusal(403, "admin_only");
    const PgResult plants = connection.exec(
        u"SELECT id, name_latin FROM public.plants"
        " WHERE id > $1::bigint AND (image_card IS NULL OR image_card = '') AND name_latin IS NOT NULL"
        " ORDER BY id LIMIT $2::int"_qs,
        {QString::number(afterId), QString::number(limit)});

    PhotoJson summary = {{"ok", 0}, {"found", 0}, {"no_image", 0}, {"skipped_needs_attribution", 0},
                    {"already_has_credit", 0}, {"error", 0}};
    PhotoJson results = PhotoJson::array();
    std::vector<std::unique_ptr<QSaveFile>> staged;
    const ObjectFiles files(call.config.dataDir);
    const QByteArray picture = standInPicture(call.config);
    qint64 lastId = afterId;
    for (int row = 0; row < plants.rows(); ++row) {
        const qint64 id = plants.value(row, 0).toLongLong();
        const QString latin = plants.value(row, 1);
        lastId = id;
        PhotoJson result = {{"plant_id", id}, {"latin", latin.toStdString()}};
        const StandInPicture found = standInPictureFor(latin);
        const bool attribution = found == StandInPicture::attribution;
        if (found == StandInPicture::none) {
            result["status"] = "no_image";
            summary["no_image"] = summary["no_image"].get<int>() + 1;
        } else if (found == StandInPicture::alreadyCredited) {
            result["status"] = "skipped";
            summary["already_has_credit"] = summary["already_has_credit"].get<int>() + 1;
        } else if (attribution && licence == "public") {
            result["status"] = "skipped";
            result["license"] = "CC-BY";
            summary["skipped_needs_attribution"] = summary["skipped_needs_attribution"].get<int>() + 1;
        } else {
            result["license"] = attribution ? "CC-BY" : "CC0";
            result["provider"] = attribution ? "inaturalist" : "wikimedia";
            result["target"] = attribution ? "credits_only" : "image_card";
            if (dryRun) {
                result["status"] = "found";
                summary["found"] = summary["found"].get<int>() + 1;
            } else if (attribution) {
                // A credited picture needs its credit line, which the app shows only in a
                // later version: nothing is written to the plant yet.
                result["status"] = "ok";
                summary["ok"] = summary["ok"].get<int>() + 1;
            } else if (picture.isEmpty()) {
                result["status"] = "error";
                result["error"] = "picture source unavailable";
                summary["error"] = summary["error"].get<int>() + 1;
            } else {
                const QString file = QString::number(id) + u"_image_card_"_qs
                    + QString::number(QDateTime::currentMSecsSinceEpoch()) + u".jpg"_qs;
                const ObjectPath path{u"plant-images"_qs, QString::number(id) + u"/image_card/"_qs + file};
                const PhotoJson metadata{{"size", picture.size()}, {"mimetype", "image/jpeg"}, {"cacheControl", "3600"},
                                    {"contentLength", picture.size()}, {"httpStatusCode", 200}};
                connection.exec(u"INSERT INTO storage.objects (bucket_id, name, owner, metadata)"
                                " VALUES ($1, $2, auth.uid(), $3::jsonb)"
                                " ON CONFLICT (bucket_id, name) DO UPDATE SET metadata = EXCLUDED.metadata,"
                                " updated_at = now()"_qs,
                                {path.bucket, path.name, QString::fromStdString(metadata.dump())});
                connection.exec(u"UPDATE public.plants SET image_card = $2 WHERE id = $1::bigint"_qs,
                                {QString::number(id), file});
                staged.push_back(files.stage(path, picture));
                result["status"] = "ok";
                summary["ok"] = summary["ok"].get<int>() + 1;
            }
        }
        results.push_back(std::move(result));
    }
    transaction.commit();
    for (const auto &file : staged)
        file->commit();

    PhotoJson reply = PhotoJson::object();
    reply["processed"] = plants.rows();
    reply["summary"] = std::move(summary);
    reply["results"] = std::move(results);
    reply["next_after_id"] = plants.rows() == limit ? PhotoJson(lastId) : PhotoJson(nullptr);
    return {200, reply};
}

} // namespace hortana::cloud
