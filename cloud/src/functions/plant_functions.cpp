// The plant identification and plant resolver edge functions of the local cloud.
#include "functions/plant_functions.h"

#include "db/request_transaction.h"
#include "db/thread_connection.h"
#include "functions/paid_answers.h"
#include "functions/resolver_web_plants.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <variant>

namespace hortana::cloud {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Many angles of one plant are welcome; the bound keeps a request's body in reason.
constexpr int MaxPhotos = 20;
constexpr qint64 MaxPhotoBytes = 10ll * 1024 * 1024;
constexpr int MaxCandidates = 3;
// What an answer of the resolver costs; the app charges it before it asks.
constexpr int ResolverPrice = 20;

FunctionReply error(int status, const char *message)
{
    OrderedJson body = OrderedJson::object();
    body["error"] = message;
    return {status, body};
}

QString textMember(const Json &body, const char *key)
{
    const auto it = body.is_object() ? body.find(key) : body.end();
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// A two- or three-letter language code, "en" for anything else.
QString languageOf(const Json &body, const char *key)
{
    static const QRegularExpression code(u"^[a-z]{2,3}$"_qs);
    const QString lang = textMember(body, key).trimmed().toLower().section(u'_', 0, 0).section(u'-', 0, 0);
    return code.match(lang).hasMatch() ? lang : u"en"_qs;
}

Json claimsOf(const FunctionCall &call)
{
    Json claims = Json::object();
    claims["role"] = call.role.toStdString();
    if (call.userId)
        claims["sub"] = call.userId->toStdString();
    return claims;
}

// ---- identification ----

struct Photo
{
    QByteArray bytes;
    QString organ;
};

// The photos of the request, or the refusal to give.
std::variant<QList<Photo>, FunctionReply> photosOf(const Json &body)
{
    static const QSet<QString> organs{u"flower"_qs, u"leaf"_qs, u"fruit"_qs, u"bark"_qs, u"auto"_qs};
    const auto images = body.is_object() ? body.find("images") : body.end();
    if (images == body.end() || !images->is_array() || images->empty())
        return error(400, "images must be a non-empty list");
    if (images->size() > MaxPhotos)
        return error(400, "at most 20 images");
    QList<Photo> photos;
    for (const Json &image : *images) {
        if (!image.is_object())
            return error(400, "each image must be an object with file and organ");
        const auto decoded = QByteArray::fromBase64Encoding(textMember(image, "file").toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty())
            return error(400, "file must be Base64 text");
        if (decoded.decoded.size() > MaxPhotoBytes)
            return error(413, "an image is larger than 10 MB");
        const QString organ = textMember(image, "organ");
        if (!organs.contains(organ))
            return error(400, "organ must be flower, leaf, fruit, bark or auto");
        photos.append(Photo{decoded.decoded, organ});
    }
    return photos;
}

// The catalogue rows that show the organ, by id; every row when none does.
QString organCondition(const QString &organ)
{
    if (organ == u"flower")
        return u"btrim(coalesce(p.blossom_color, '')) <> ''"_qs;
    if (organ == u"fruit")
        return u"btrim(coalesce(p.harvestmonth_fruit, '')) <> ''"_qs;
    if (organ == u"leaf")
        return u"p.leafs"_qs;
    if (organ == u"bark")
        return u"p.growtype = 'B'"_qs;
    return u"true"_qs;
}

// A stable number from the photos: the same photos always give the same candidates.
quint64 photoHash(const QList<Photo> &photos)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Photo &photo : photos) {
        hash.addData(photo.organ.toUtf8());
        hash.addData(photo.bytes);
    }
    const QByteArray digest = hash.result();
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | static_cast<quint8>(digest[i]);
    return value;
}

// Counts one identification for the caller today (UTC); the remaining count
// after it, or none when the allowance is used up.
std::optional<qint64> countIdentification(PgConnection &connection, const QString &userId)
{
    const PgResult limit = connection.exec(
        u"SELECT coalesce((s.value ->> u.role)::integer, (s.value ->> 'default')::integer, 0)"
        " FROM public.users u LEFT JOIN public.app_settings s ON s.key = 'plantnet_daily_limits'"
        " WHERE u.id = $1::uuid"_qs,
        {userId});
    const qint64 dayLimit = limit.rows() == 1 ? limit.value(0, 0).toLongLong() : 0;
    if (dayLimit <= 0)
        return std::nullopt;
    // One statement: two requests at once cannot both take the last one.
    const PgResult used = connection.exec(
        u"INSERT INTO public.plantnet_usage AS u (user_id, day, used)"
        " VALUES ($1::uuid, (now() AT TIME ZONE 'UTC')::date, 1)"
        " ON CONFLICT (user_id, day) DO UPDATE SET used = u.used + 1 WHERE u.used < $2::integer"
        " RETURNING used"_qs,
        {userId, QString::number(dayLimit)});
    if (used.rows() != 1)
        return std::nullopt;
    return std::max<qint64>(dayLimit - used.value(0, 0).toLongLong(), 0);
}

// ---- fixtures ----

// A photo may name one of the fixed answers below ("hortana-fixture:<name>", kept in the
// JPEG as a comment), so that the app's ways through an answer can be walked on demand:
//   arriving  a species the catalogue lacks, which is added to it a few seconds later (as
//             the real function adds the catalogue entries it prepares);
//   never     a species that never reaches the catalogue;
//   empty     an empty "topResults";
//   none      no "topResults" at all.
constexpr const char *ArrivingSpecies = "Amelanchier ovalis";
constexpr const char *ArrivingCommonName = "Gewöhnliche Felsenbirne";
constexpr const char *NeverSpecies = "Sorbus nusquamensis";
constexpr int ArrivingDelayMs = 3000;

QString fixtureOf(const QList<Photo> &photos)
{
    static const QByteArray marker("hortana-fixture:");
    for (const Photo &photo : photos) {
        const qsizetype at = photo.bytes.indexOf(marker);
        if (at < 0)
            continue;
        QByteArray name;
        for (qsizetype i = at + marker.size(); i < photo.bytes.size() && name.size() < 32; ++i) {
            const char c = photo.bytes[i];
            if (!((c >= 'a' && c <= 'z') || c == '-'))
                break;
            name.append(c);
        }
        return QString::fromLatin1(name);
    }
    return {};
}

OrderedJson fixtureCandidate(const char *latin, const char *common, double score)
{
    OrderedJson item = OrderedJson::object();
    item["scientificName"] = latin;
    item["name_common"] = common;
    item["score"] = score;
    item["images"] = OrderedJson::array();
    return item;
}

// Adds the arriving species to the catalogue once its delay has passed, on a thread of its
// own: the request has long been answered by then.
void addArrivingSpeciesLater(const QString &conninfo)
{
    static QThreadPool *const pool = [] {
        auto *made = new QThreadPool();
        made->setMaxThreadCount(2);
        return made;
    }();
    pool->start([conninfo] {
        QThread::msleep(ArrivingDelayMs);
        try {
            PgConnection &connection = ThreadConnection::get(conninfo);
            // A snowy mespilus as the catalogue would describe it.
            (void)connection.exec(u"INSERT INTO public.plants (name_latin, name_common, category, growtype, climatezone,"
                                  " frostresistance_min, frostresistance_max, height, width, growrate, age_max,"
                                  " selffertilization, pollination, blossom_color)"
                                  " VALUES ($1, $2, 'B', 'S', 'M', 4, 8, 3, 2.5, 2, 50, 'S', 'I', 'W')"
                                  " ON CONFLICT (name_latin) DO NOTHING"_qs,
                                  {QString::fromUtf8(ArrivingSpecies), QString::fromUtf8(ArrivingCommonName)});
        } catch (const std::exception &error) {
            qWarning("The arriving species could not be added: %s", error.what());
        }
    });
}

OrderedJson candidates(PgConnection &connection, const QList<Photo> &photos, const QString &lang)
{
    const QString select =
        u"SELECT p.id, p.name_latin, coalesce(t.name_common, en.name_common, nullif(p.name_common, '')), p.synonyme"
        " FROM public.plants p"
        " LEFT JOIN public.plant_translations t ON t.plant_id = p.id AND t.lang_code = $1"
        " LEFT JOIN public.plant_translations en ON en.plant_id = p.id AND en.lang_code = 'en'"
        " WHERE %1 ORDER BY p.id"_qs;
    PgResult rows = connection.exec(select.arg(organCondition(photos.front().organ)), {lang});
    if (rows.rows() == 0)
        rows = connection.exec(select.arg(u"true"_qs), {lang});

    OrderedJson list = OrderedJson::array();
    const int count = rows.rows();
    if (count == 0)
        return list;
    const quint64 hash = photoHash(photos);
    double score = 0.55 + static_cast<double>(hash % 40) / 100.0;
    for (int k = 0; k < std::min(MaxCandidates, count); ++k) {
        const int row = static_cast<int>((hash + static_cast<quint64>(k)) % static_cast<quint64>(count));
        OrderedJson item = OrderedJson::object();
        item["scientificName"] = rows.value(row, 1).toStdString();
        if (!rows.isNull(row, 2))
            item["name_common"] = rows.value(row, 2).toStdString();
        if (!rows.isNull(row, 3) && !rows.value(row, 3).trimmed().isEmpty())
            item["synonyme"] = rows.value(row, 3).toStdString();
        item["score"] = std::round(score * 10000.0) / 10000.0;
        item["images"] = OrderedJson::array();
        item["plant_id"] = rows.value(row, 0).toLongLong();
        list.push_back(std::move(item));
        score *= 0.4;
    }
    return list;
}

// ---- resolver ----

struct ResolverKey
{
    const char *key;
    enum Kind { Text, Whole, Real, Truth } kind;
};

// The catalogue columns of a resolved plant, as the app's mapper reads them.
const QList<ResolverKey> &resolverKeys()
{
    using K = ResolverKey;
    static const QList<ResolverKey> keys{
        {"name_common", K::Text},        {"name_latin", K::Text},          {"family", K::Text},
        {"category", K::Text},           {"growtype", K::Text},            {"frostresistance_min", K::Whole},
        {"frostresistance_max", K::Whole}, {"moisttolerance_min", K::Whole}, {"moisttolerance_max", K::Whole},
        {"height", K::Real},             {"width", K::Real},               {"sunlover", K::Whole},
        {"shadowtolerance", K::Whole},   {"region", K::Text},              {"soiltype", K::Text},
        {"soilfertility", K::Whole},     {"phvalue_min", K::Real},         {"phvalue_max", K::Real},
        {"roottype", K::Text},           {"growrate", K::Whole},           {"nitrogenbinder", K::Text},
        {"selffertilization", K::Text},  {"pollination", K::Text},         {"nectar", K::Whole},
        {"pollen", K::Whole},            {"blossom_color", K::Text},       {"edible_raw", K::Text},
        {"poison_parts", K::Text},       {"lopping", K::Truth},            {"age_max", K::Whole},
        {"fruits_after_years", K::Whole}, {"scented", K::Truth},           {"leafs", K::Truth},
        {"evergreen", K::Truth},         {"hedge", K::Truth},              {"spikes", K::Truth},
        {"groundcoverer", K::Truth},     {"forest", K::Truth},             {"steppe", K::Truth},
        {"montan", K::Truth},            {"openland", K::Truth},           {"wetland", K::Truth},
        {"edge", K::Truth},              {"urban", K::Truth},              {"culture", K::Truth},
        {"coast", K::Truth},
    };
    return keys;
}

OrderedJson resolvedPlant(const Json &row, const QString &localName)
{
    OrderedJson plant = OrderedJson::object();
    for (const ResolverKey &entry : resolverKeys()) {
        const auto it = row.find(entry.key);
        if (it == row.end() || it->is_null())
            continue;
        plant[entry.key] = *it;
    }
    if (!localName.isEmpty())
        plant["name_common"] = localName.toStdString();
    // The catalogue keeps the raw edibility as a code; the answer gives a truth text.
    if (plant.contains("edible_raw")) {
        const QString raw = QString::fromStdString(plant["edible_raw"].is_string() ? plant["edible_raw"].get<std::string>()
                                                                                   : plant["edible_raw"].dump());
        plant["edible_raw"] = raw.trimmed() == u"1" || raw.trimmed().toLower() == u"true" ? "true" : "false";
    }
    return plant;
}

} // namespace

FunctionReply identifyPlant(const FunctionCall &call)
{
    if (!call.userId)
        return error(401, "missing_auth");
    if (!call.body.is_object())
        return error(400, "the body must be an object");
    const QString bodyUser = textMember(call.body, "user_id");
    if (!bodyUser.isEmpty() && bodyUser != *call.userId)
        return error(403, "user_id is not the signed-in user");
    auto photos = photosOf(call.body);
    if (auto *refusal = std::get_if<FunctionReply>(&photos))
        return *refusal;
    const QList<Photo> &list = std::get<QList<Photo>>(photos);
    const QString lang = languageOf(call.body, "language_code");

    PgConnection &connection = ThreadConnection::get(call.config.conninfo);
    // The server's own rights: the counts are beyond the caller's.
    RequestTransaction transaction(connection, {}, {}, false);
    const std::optional<qint64> remaining = countIdentification(connection, *call.userId);
    if (!remaining) {
        FunctionReply reply = error(429, "daily identification limit reached");
        reply.body["remaining"] = 0;
        return reply;
    }
    const QString fixture = fixtureOf(list);
    std::optional<OrderedJson> top;
    if (fixture == u"arriving") {
        top = OrderedJson::array({fixtureCandidate(ArrivingSpecies, ArrivingCommonName, 0.9134)});
        addArrivingSpeciesLater(call.config.conninfo);
    } else if (fixture == u"never") {
        top = OrderedJson::array({fixtureCandidate(NeverSpecies, "Nirgend-Eberesche", 0.4021)});
    } else if (fixture == u"empty") {
        top = OrderedJson::array();
    } else if (fixture != u"none") {
        top = candidates(connection, list, lang);
    }
    transaction.commit();

    OrderedJson organs = OrderedJson::array();
    for (const Photo &photo : list)
        organs.push_back(photo.organ.toStdString());
    OrderedJson body = OrderedJson::object();
    body["language"] = lang.toStdString();
    body["organs"] = organs;
    body["bestMatch"] = !top || top->empty() ? OrderedJson(nullptr) : top->front()["scientificName"];
    if (top)
        body["topResults"] = std::move(*top);
    body["remainingIdentificationRequests"] = *remaining;
    return {200, body};
}

FunctionReply resolvePlant(const FunctionCall &call)
{
    if (!call.userId)
        return error(401, "missing_auth");
    if (!call.body.is_object())
        return error(400, "the body must be an object");
    const QString input = textMember(call.body, "input").simplified();
    if (input.isEmpty())
        return error(400, "input must be a non-empty text");
    const QString lang = languageOf(call.body, "language");

    PgConnection &connection = ThreadConnection::get(call.config.conninfo);
    OrderedJson plant;
    {
        // Read under the caller's rights: the catalogue's policies decide what is seen.
        RequestTransaction transaction(connection, call.role, claimsOf(call), true);
        // A Latin name (or its slug) first, then a common name in any language.
        const PgResult rows = connection.exec(
            u"SELECT to_jsonb(p)::text, coalesce(t.name_common, en.name_common) FROM public.plants p"
            " LEFT JOIN public.plant_translations t ON t.plant_id = p.id AND t.lang_code = $2"
            " LEFT JOIN public.plant_translations en ON en.plant_id = p.id AND en.lang_code = 'en'"
            " WHERE lower(p.name_latin) = lower($1) OR p.slug = public.plant_slug($1)"
            "    OR lower(p.name_common) = lower($1)"
            "    OR EXISTS (SELECT 1 FROM public.plant_translations x WHERE x.plant_id = p.id"
            "                AND lower(x.name_common) = lower($1))"
            " ORDER BY (lower(p.name_latin) = lower($1) OR p.slug = public.plant_slug($1)) DESC, p.id LIMIT 1"_qs,
            {input, lang});
        if (rows.rows() > 0) {
            const Json row = Json::parse(rows.value(0, 0).toStdString(), nullptr, false);
            if (row.is_object())
                plant = resolvedPlant(row, rows.isNull(0, 1) ? QString() : rows.value(0, 1));
        }
    }
    // Beyond the catalogue: what the web look-up knows.
    if (plant.is_null()) {
        if (std::optional<OrderedJson> found = webPlant(input, lang))
            plant = std::move(*found);
    }
    // No plant costs nothing: the app gives the payment back.
    if (plant.is_null())
        return {200, OrderedJson(nullptr)};
    // An answer uses one of the caller's payments of the price; without one the caller has not paid.
    if (!usePayment(connection, *call.userId, ResolverPrice))
        return error(402, "the resolver is paid for before it answers");
    OrderedJson body = OrderedJson::object();
    body["input"] = input.toStdString();
    body["language"] = lang.toStdString();
    body["plant"] = std::move(plant);
    return {200, body};
}

void addPlantFunctions(FunctionRegistry &registry)
{
    registry.add(u"plantnet-identifier-with-ai-enrich"_qs, &identifyPlant);
    registry.add(u"plant-resolver"_qs, &resolvePlant);
}

} // namespace hortana::cloud
