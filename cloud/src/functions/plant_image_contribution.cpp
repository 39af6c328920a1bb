// Records plant image submissions.
#include "functions/plant_image_contribution.h"

#include "db/request_transaction.h"
#include "db/thread_connection.h"

namespace hortana::cloud {

namespace {

using Json = nlohmann::ordered_json;

FunctionReply refusal(int status, const char *error)
{
    Json body = Json::object();
    body["error"] = error;
    return {status, body};
}

} // namespace

FunctionReply contributePlantImage(const FunctionCall &call)
{
    if (!call.userId)
        return refusal(401, "missing_auth");
    const nlohmann::json &body = call.body;
    if (!body.is_object() || !body.contains("plant_id") || !body["plant_id"].is_number_integer())
        return refusal(400, "invalid_plant_id");
    if (body.contains("note_photo_id") && !body["note_photo_id"].is_null() && !body["note_photo_id"].is_number_integer())
        return refusal(400, "invalid_note_photo_id");
    if (!body.contains("source_path") || !body["source_path"].is_string() || body["source_path"].get<std::string>().empty())
        return refusal(400, "invalid_source_path");
    if (body.contains("organ") && !body["organ"].is_null() && !body["organ"].is_string())
        return refusal(400, "invalid_organ");
    const QString sourcePath = QString::fromStdString(body["source_path"].get<std::string>());
    // Only a photo of the caller's own folder may be offered.
    if (!sourcePath.startsWith(*call.userId + u'/') || sourcePath.contains(u".."_qs))
        return refusal(403, "not_own_photo");
    const QString plantId = QString::number(body["plant_id"].get<qint64>());
    const bool hasPhoto = body.contains("note_photo_id") && body["note_photo_id"].is_number_integer();
    const QString notePhotoId = hasPhoto ? QString::number(body["note_photo_id"].get<qint64>()) : QString();
    QString organ = body.contains("organ") && body["organ"].is_string()
        ? QString::fromStdString(body["organ"].get<std::string>()).trimmed()
        : QString();
    if (organ.isEmpty())
        organ = u"auto"_qs;

    PgConnection &connection = ThreadConnection::get(call.config.conninfo);
    // As the caller: the table's policies decide whose photo rows may be named.
    const nlohmann::json claims{{"sub", call.userId->toStdString()}, {"role", "authenticated"}};
    RequestTransaction transaction(connection, u"authenticated"_qs, claims, false,
                                   {u"SELECT EXISTS (SELECT 1 FROM public.plants WHERE id = $1::bigint)"_qs, {plantId}},
                                   false);
    if (transaction.firstResult().value(0, 0) != u"t")
        return refusal(404, "plant_not_found");
    if (hasPhoto) {
        const PgResult own = connection.exec(
            u"SELECT EXISTS (SELECT 1 FROM public.\"notesPhotos\" WHERE id = $1::bigint AND user_id = auth.uid())"_qs,
            {notePhotoId});
        if (own.value(0, 0) != u"t")
            return refusal(403, "not_own_note_photo");
    }
    const PgResult inserted = connection.exec(
        u"INSERT INTO public.plant_image_submissions (plant_id, note_photo_id, source_path, organ)"
        " VALUES ($1::bigint, nullif($2, '')::bigint, $3, $4)"
        " ON CONFLICT (source_path) DO NOTHING RETURNING id"_qs,
        {plantId, notePhotoId, sourcePath, organ});
    Json reply = Json::object();
    if (inserted.rows() == 0) {
        // Offered before: the first submission stands.
        const PgResult existing = connection.exec(
            u"SELECT id FROM public.plant_image_submissions WHERE source_path = $1 AND user_id = auth.uid()"_qs,
            {sourcePath});
        if (existing.rows() == 0)
            return refusal(409, "already_submitted");
        transaction.commit();
        reply["ok"] = true;
        reply["id"] = existing.value(0, 0).toLongLong();
        reply["duplicate"] = true;
        return {200, reply};
    }
    transaction.commit();
    reply["ok"] = true;
    reply["id"] = inserted.value(0, 0).toLongLong();
    reply["duplicate"] = false;
    return {200, reply};
}

} // namespace hortana::cloud
