// The AI and voice edge functions of the local cloud.
#include "functions/ai_functions.h"

#include "db/request_transaction.h"
#include "db/thread_connection.h"
#include "functions/paid_answers.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace hortana::cloud {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

const QByteArray TextTrackMarker = QByteArrayLiteral("HORTANA-TEXT-TRACK");
constexpr int MaxRecommendations = 8;
constexpr int MaxCatalogueRows = 5000;

FunctionReply error(int status, const char *message)
{
    OrderedJson body = OrderedJson::object();
    body["error"] = message;
    return {status, body};
}

QString textMember(const Json &body, const char *key)
{
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

bool isGerman(const Json &body)
{
    return textMember(body, "lang").startsWith(u"de"_qs);
}

// The recording's bytes, or none when "audio_base64" is missing or not Base64.
std::optional<QByteArray> audioOf(const Json &body)
{
    const auto it = body.find("audio_base64");
    if (it == body.end() || !it->is_string())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(it->get<std::string>()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// The spoken text of the request's recording, or the error reply to give.
std::variant<QString, FunctionReply> transcriptOf(const FunctionCall &call)
{
    const std::optional<QByteArray> audio = audioOf(call.body);
    if (!audio)
        return error(400, "audio_base64 must be Base64 text");
    const std::optional<QString> text = textTrackOf(*audio);
    if (!text)
        return error(422, "transcription unavailable");
    return *text;
}

// ---- AI plant search ----

struct WordRule
{
    QStringList words;
    const char *key;
    const char *value;   // a flag word for list keys; empty for range keys
    double low = 0;
    double high = 0;
};

const QList<WordRule> &wordRules()
{
    static const QList<WordRule> rules{
        {{u"tree"_qs, u"trees"_qs, u"baum"_qs, u"bäume"_qs}, "appearance", "tree"},
        {{u"shrub"_qs, u"shrubs"_qs, u"bush"_qs, u"bushes"_qs, u"strauch"_qs, u"sträucher"_qs, u"busch"_qs},
         "appearance", "bush"},
        {{u"vine"_qs, u"vines"_qs, u"climber"_qs, u"climbers"_qs, u"kletterpflanze"_qs, u"kletterpflanzen"_qs},
         "appearance", "vine"},
        {{u"herb"_qs, u"herbs"_qs, u"kraut"_qs, u"kräuter"_qs, u"perennial"_qs, u"staude"_qs}, "appearance", "plant"},
        {{u"aquatic"_qs, u"waterplant"_qs, u"wasserpflanze"_qs}, "appearance", "waterplant"},
        {{u"evergreen"_qs, u"immergrün"_qs, u"immergrüne"_qs}, "specialty", "evergreen"},
        {{u"hedge"_qs, u"hedges"_qs, u"hecke"_qs, u"hecken"_qs}, "specialty", "hedge"},
        {{u"nitrogen"_qs, u"stickstoff"_qs}, "specialty", "nitrogenbinding"},
        {{u"scented"_qs, u"fragrant"_qs, u"duft"_qs, u"duftend"_qs}, "specialty", "scented"},
        {{u"groundcover"_qs, u"bodendecker"_qs}, "specialty", "groundcoverer"},
        {{u"red"_qs, u"rot"_qs, u"rote"_qs}, "blossomColor", "red"},
        {{u"yellow"_qs, u"gelb"_qs, u"gelbe"_qs}, "blossomColor", "yellow"},
        {{u"white"_qs, u"weiß"_qs, u"weiss"_qs, u"weiße"_qs}, "blossomColor", "white"},
        {{u"blue"_qs, u"blau"_qs, u"blaue"_qs}, "blossomColor", "blue"},
        {{u"pink"_qs, u"rosa"_qs}, "blossomColor", "pink"},
        {{u"wet"_qs, u"wetland"_qs, u"nass"_qs, u"feucht"_qs}, "biome", "wetland"},
        {{u"edible"_qs, u"essbar"_qs, u"essbare"_qs, u"fruit"_qs, u"fruits"_qs, u"obst"_qs, u"food"_qs},
         "edibleRating", "", 3, 9},
        {{u"medicinal"_qs, u"heilpflanze"_qs, u"heilpflanzen"_qs}, "medicinalRating", "", 3, 9},
        {{u"bee"_qs, u"bees"_qs, u"bienen"_qs, u"nectar"_qs, u"nektar"_qs}, "nectarRating", "", 3, 5},
        {{u"small"_qs, u"low"_qs, u"klein"_qs, u"kleine"_qs, u"niedrig"_qs}, "heightRange", "", 0, 2},
        {{u"tall"_qs, u"high"_qs, u"groß"_qs, u"große"_qs, u"gross"_qs, u"hoch"_qs}, "heightRange", "", 5, 21},
        {{u"dry"_qs, u"trocken"_qs, u"trockene"_qs}, "waterRange", "", 1, 3},
        {{u"shade"_qs, u"shady"_qs, u"schatten"_qs}, "shadowTolerance", ""},
    };
    return rules;
}

QStringList wordsOf(const QString &text)
{
    static const QRegularExpression separator(u"[^\\p{L}\\p{N}]+"_qs);
    return text.toLower().split(separator, Qt::SkipEmptyParts);
}

// The catalogue's growth-type code as the answer's growth form.
QString growthFormOf(const QString &growtype)
{
    const QString code = growtype.trimmed().toUpper();
    if (code == u"B")
        return u"tree"_qs;
    if (code == u"S")
        return u"bush"_qs;
    if (code == u"K")
        return u"vine"_qs;
    if (code == u"W")
        return u"waterplant"_qs;
    return code.startsWith(u'P') ? u"plant"_qs : QString();
}

QString jsonText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

double jsonNumber(const Json &row, const char *key, double missing)
{
    const auto it = row.find(key);
    if (it != row.end() && it->is_number())
        return it->get<double>();
    if (it != row.end() && it->is_string()) {
        bool ok = false;
        const double value = QString::fromStdString(it->get<std::string>()).toDouble(&ok);
        if (ok)
            return value;
    }
    return missing;
}

bool jsonTrue(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_boolean() && it->get<bool>();
}

struct SearchCriteria
{
    QSet<QString> appearance;
    QSet<QString> specialty;
    bool edible = false;
    std::optional<qint64> frostZone;
    QString climate;
    QStringList words;
};

// Catalogue plants that match every criterion of the question, best rated first;
// empty when the catalogue is not there or nothing narrows the search.
OrderedJson recommendations(const FunctionCall &call, const SearchCriteria &criteria, bool german)
{
    OrderedJson list = OrderedJson::array();
    PgConnection &connection = ThreadConnection::get(call.config.conninfo);
    Json claims = Json::object();
    claims["role"] = call.role.toStdString();
    if (call.userId)
        claims["sub"] = call.userId->toStdString();
    // Read under the caller's rights: the catalogue's policies decide what is seen.
    RequestTransaction transaction(connection, call.role, claims, true,
                                   {u"SELECT to_regclass('public.plants') IS NOT NULL"_qs, {}}, false);
    if (transaction.firstResult().value(0, 0) != u"t")
        return list;
    const PgResult rows = connection.exec(
        u"SELECT to_jsonb(p)::text FROM public.plants p ORDER BY p.id LIMIT %1"_qs.arg(MaxCatalogueRows));

    struct Scored
    {
        bool byName;
        double rating;
        QString latin;
        OrderedJson item;
    };
    QList<Scored> found;
    for (int i = 0; i < rows.rows(); ++i) {
        const Json plant = Json::parse(rows.value(i, 0).toStdString(), nullptr, false);
        if (!plant.is_object())
            continue;
        const QString latin = jsonText(plant, "name_latin").trimmed();
        if (latin.isEmpty())
            continue;
        const QString common = jsonText(plant, "name_common").trimmed();
        const QString form = growthFormOf(jsonText(plant, "growtype"));
        const QString climateCodes = jsonText(plant, "climatezone").toUpper();
        const bool edible = jsonNumber(plant, "edibility_rating_zd", 0) >= 3;

        bool byName = false;
        for (const QString &word : criteria.words)
            byName = byName || (word.size() >= 4 && (latin.toLower().contains(word) || common.toLower().contains(word)));
        QStringList reasons;
        bool matches = true;
        if (!criteria.appearance.isEmpty()) {
            matches = matches && criteria.appearance.contains(form);
            reasons.append(form);
        }
        if (criteria.specialty.contains(u"evergreen"_qs)) {
            matches = matches && jsonTrue(plant, "evergreen");
            reasons.append(u"evergreen"_qs);
        }
        if (criteria.specialty.contains(u"hedge"_qs)) {
            matches = matches && jsonTrue(plant, "hedge");
            reasons.append(u"hedge"_qs);
        }
        if (criteria.edible) {
            matches = matches && edible;
            reasons.append(u"edible"_qs);
        }
        if (criteria.frostZone) {
            matches = matches && jsonNumber(plant, "frostresistance_min", 1) <= static_cast<double>(*criteria.frostZone);
            reasons.append(u"zone %1"_qs.arg(*criteria.frostZone));
        }
        if (!criteria.climate.isEmpty()) {
            matches = matches && climateCodes.contains(criteria.climate);
            reasons.append(u"climate %1"_qs.arg(criteria.climate));
        }
        const bool narrowed = !reasons.isEmpty();
        if (!(byName || (narrowed && matches)))
            continue;

        OrderedJson item = OrderedJson::object();
        item["latin"] = latin.toStdString();
        item["common"] = common.toStdString();
        const QString joined = reasons.join(u", "_qs);
        item["reason"] = (byName ? (german ? u"Name passt zur Frage"_qs : u"Name matches the question"_qs)
                                 : (german ? u"Passt zu: %1"_qs : u"Matches: %1"_qs).arg(joined))
                             .toStdString();
        OrderedJson climates = OrderedJson::array();
        for (const QChar code : climateCodes)
            if (QStringLiteral("RMWST").contains(code))
                climates.push_back(QString(code).toStdString());
        item["climate"] = climates;
        item["growthForm"] = form.toStdString();
        item["edible"] = edible;
        item["poisonous"] = !jsonText(plant, "poison_parts").trimmed().isEmpty();
        found.append({byName, jsonNumber(plant, "overall_rating_zd", 0), latin, item});
    }
    std::stable_sort(found.begin(), found.end(), [](const Scored &a, const Scored &b) {
        if (a.byName != b.byName)
            return a.byName;
        if (a.rating != b.rating)
            return a.rating > b.rating;
        return a.latin < b.latin;
    });
    for (qsizetype i = 0; i < found.size() && i < MaxRecommendations; ++i)
        list.push_back(found[i].item);
    return list;
}

// A rare plant the demo catalogue lacks, as a model would name one from its own knowledge.
OrderedJson rarePlant(bool german)
{
    OrderedJson item = OrderedJson::object();
    item["latin"] = "Franklinia alatamaha";
    item["common"] = german ? "Franklinie" : "Franklin tree";
    item["reason"] = german ? "Seltener Blütenbaum, in der Natur ausgestorben" : "A rare flowering tree, extinct in the wild";
    item["climate"] = OrderedJson::array({"M", "W"});
    item["growthForm"] = "tree";
    item["edible"] = false;
    item["poisonous"] = false;
    return item;
}

QString climateOf(const Json &body)
{
    const QString code = textMember(body, "climate").trimmed().toUpper();
    return code.size() == 1 && QStringLiteral("RMWST").contains(code) ? code : QString();
}

} // namespace

std::optional<QString> textTrackOf(const QByteArray &audio)
{
    if (!audio.startsWith(TextTrackMarker))
        return std::nullopt;
    const qsizetype lineEnd = audio.indexOf('\n');
    if (lineEnd != TextTrackMarker.size() && !(lineEnd == TextTrackMarker.size() + 1 && audio[lineEnd - 1] == '\r'))
        return std::nullopt;
    return QString::fromUtf8(audio.mid(lineEnd + 1)).trimmed();
}

FunctionReply aiPlantSearch(const FunctionCall &call)
{
    if (!call.userId)
        return error(401, "A signed-in user is required");
    if (!call.body.is_object())
        return error(400, "The body must be a JSON object");
    const bool german = isGerman(call.body);

    if (textMember(call.body, "mode") == u"transcribe") {
        const auto transcript = transcriptOf(call);
        if (const auto *reply = std::get_if<FunctionReply>(&transcript))
            return *reply;
        OrderedJson body = OrderedJson::object();
        body["transcript"] = std::get<QString>(transcript).toStdString();
        return {200, body};
    }

    const QString query = textMember(call.body, "query").trimmed();
    if (query.isEmpty())
        return error(400, "query must be a non-empty text");
    // A wish holding "#500" stands for the model service failing, so that the app's
    // refund can be shown without an outside service.
    if (query.contains(u"#500"_qs))
        return error(500, "the plant search service failed");

    SearchCriteria criteria;
    criteria.words = wordsOf(query);
    const auto frost = call.body.find("frost_zone");
    if (frost != call.body.end() && frost->is_number_integer())
        criteria.frostZone = frost->get<qint64>();
    criteria.climate = climateOf(call.body);

    OrderedJson filters = OrderedJson::object();
    QStringList understood;
    for (const WordRule &rule : wordRules()) {
        const bool hit = std::any_of(criteria.words.cbegin(), criteria.words.cend(),
                                     [&rule](const QString &word) { return rule.words.contains(word); });
        if (!hit)
            continue;
        understood.append(rule.words.front());
        const QString value = QString::fromUtf8(rule.value);
        if (QByteArray(rule.key) == "shadowTolerance") {
            filters[rule.key] = OrderedJson::array({2, 3});
        } else if (!value.isEmpty()) {
            OrderedJson &listValue = filters[rule.key];
            if (!listValue.is_array())
                listValue = OrderedJson::array();
            if (std::find(listValue.begin(), listValue.end(), value.toStdString()) == listValue.end())
                listValue.push_back(value.toStdString());
            if (QByteArray(rule.key) == "appearance")
                criteria.appearance.insert(value);
            if (QByteArray(rule.key) == "specialty")
                criteria.specialty.insert(value);
        } else {
            filters[rule.key] = OrderedJson::array({rule.low, rule.high});
            if (QByteArray(rule.key) == "edibleRating")
                criteria.edible = true;
        }
    }
    if (!criteria.climate.isEmpty()) {
        const int zone = static_cast<int>(QStringLiteral("RMWST").indexOf(criteria.climate)) + 1;
        filters["climateZoneRange"] = OrderedJson::array({zone, zone});
    }
    // A model answers a zone with a band around it, not the zone itself.
    if (criteria.frostZone)
        filters["frostResistanceRange"] = OrderedJson::array({*criteria.frostZone - 1, *criteria.frostZone + 1});

    OrderedJson body = OrderedJson::object();
    const QString interpretation =
        understood.isEmpty() ? (german ? u"Keine Suchmerkmale erkannt in: %1"_qs : u"No search criteria found in: %1"_qs)
                                   .arg(query)
                             : (german ? u"Gesucht: %1"_qs : u"Looking for: %1"_qs).arg(understood.join(u", "_qs));
    body["interpretation"] = interpretation.toStdString();
    body["filters"] = filters;
    OrderedJson recommended = recommendations(call, criteria, german);
    if (criteria.words.contains(u"rare"_qs) || criteria.words.contains(u"selten"_qs))
        recommended.push_back(rarePlant(german));
    body["recommendations"] = recommended;
    return {200, body};
}

FunctionReply addPlantsVoice(const FunctionCall &call)
{
    if (!call.userId)
        return error(401, "A signed-in user is required");
    if (!call.body.is_object())
        return error(400, "The body must be a JSON object");
    const auto transcript = transcriptOf(call);
    if (const auto *reply = std::get_if<FunctionReply>(&transcript))
        return *reply;
    QString text = std::get<QString>(transcript);

    // Spoken markers stand for what a model service may do, so that the app's handling
    // can be shown without one: "#500" a failing service, "#blank" speech without plants.
    if (text.contains(u"#500"_qs))
        return error(500, "the speech service failed");
    // "#202": an answer accepted for later, which the app must not take for a result.
    if (text.contains(u"#202"_qs))
        return {202, OrderedJson::object()};
    const bool blank = text.contains(u"#blank"_qs);
    text = text.remove(u"#blank"_qs).simplified();

    const Json labels = call.body.contains("labels") && call.body["labels"].is_object() ? call.body["labels"]
                                                                                      : Json::object();
    const auto label = [&labels](const char *key, const QString &fallback) {
        const QString given = textMember(labels, key).trimmed();
        return given.isEmpty() ? fallback : given;
    };
    const QString ageLabel = label("age", u"Age"_qs);
    const QString varietyLabel = label("variety", u"Variety"_qs);

    // "3 apple trees, hazelnut and 2 currants" becomes "3x apple trees, hazelnut, 2x currants";
    // "3 Apfel Alter 5 Sorte Boskoop vielleicht" becomes "3x Apfel? (Alter: 5, Sorte: Boskoop)".
    static const QRegularExpression separators(u"\\s*(?:[,;\\n]|\\band\\b|\\bund\\b)\\s*"_qs,
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression counted(u"^(\\d+)\\s+(.+)$"_qs);
    static const QRegularExpression forbidden(u"[()+\\-*?:]"_qs);
    static const QRegularExpression maybe(u"\\b(?:vielleicht|maybe)\\b"_qs, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression age(u"\\b(?:alter|age)\\s+(\\d+)\\b"_qs, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression variety(u"\\b(?:sorte|variety)\\s+(.+)$"_qs,
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList entries;
    for (QString part : text.split(separators, Qt::SkipEmptyParts)) {
        part = part.remove(forbidden);
        const bool unsure = part.contains(maybe);
        part.remove(maybe);
        QStringList attributes;
        if (const QRegularExpressionMatch match = age.match(part); match.hasMatch()) {
            attributes.append(ageLabel + u": "_qs + match.captured(1));
            part.remove(match.capturedStart(), match.capturedLength());
        }
        if (const QRegularExpressionMatch match = variety.match(part); match.hasMatch()) {
            const QString name = match.captured(1).simplified();
            if (!name.isEmpty())
                attributes.append(varietyLabel + u": "_qs + name);
            part.truncate(match.capturedStart());
        }
        part = part.simplified();
        if (part.isEmpty())
            continue;
        const QRegularExpressionMatch match = counted.match(part);
        QString entry = match.hasMatch() ? match.captured(1) + u"x "_qs + match.captured(2).trimmed() : part;
        if (unsure)
            entry += u'?';
        if (!attributes.isEmpty())
            entry += u" ("_qs + attributes.join(u", "_qs) + u')';
        entries.append(entry);
    }
    OrderedJson body = OrderedJson::object();
    body["transcript"] = text.toStdString();
    body["structured"] = blank ? std::string() : entries.join(u", "_qs).toStdString();
    return {200, body};
}

FunctionReply noteVoice(const FunctionCall &call)
{
    if (!call.userId)
        return error(401, "A signed-in user is required");
    if (!call.body.is_object())
        return error(400, "The body must be a JSON object");
    const auto transcript = transcriptOf(call);
    if (const auto *reply = std::get_if<FunctionReply>(&transcript))
        return *reply;
    const QString text = std::get<QString>(transcript);
    // Spoken markers stand for what a model service may do: "#500" a failing service,
    // "#202" an answer accepted for later.
    if (text.contains(u"#500"_qs))
        return error(500, "the speech service failed");
    if (text.contains(u"#202"_qs))
        return {202, OrderedJson::object()};

    // One paragraph per sentence; a sentence that starts as a task becomes a task line.
    static const QRegularExpression sentenceEnd(u"(?<=[.!?])\\s+|\\n+"_qs);
    static const QRegularExpression task(u"^(?:to ?do|task|aufgabe)[:\\s]+(.+)$"_qs,
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList blocks;
    for (const QString &sentence : text.split(sentenceEnd, Qt::SkipEmptyParts)) {
        const QString trimmed = sentence.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QRegularExpressionMatch match = task.match(trimmed);
        blocks.append(match.hasMatch() ? u"- [ ] "_qs + match.captured(1).trimmed() : trimmed);
    }
    OrderedJson body = OrderedJson::object();
    body["transcript"] = text.toStdString();
    body["markdown"] = blocks.join(u"\n\n"_qs).toStdString();
    return {200, body};
}

// ---- pruning advisor ----

// A phone photo is a few MB; the bound keeps a request's body in reason.
constexpr qint64 MaxPruningPhotoBytes = 25ll * 1024 * 1024;
constexpr int MaxEchoedQuestion = 500;
constexpr int OldPlantYears = 10;

// The app sends its translated name of the garden's season phase; these are its
// English and German names of the phases 0 to 9.
const std::array<std::pair<const char16_t *, const char16_t *>, 10> seasonPhaseNames{{
    {u"Winter", u"Winter"},
    {u"Early spring", u"Vorfrühling"},
    {u"Mid spring", u"Erstfrühling"},
    {u"Late spring", u"Vollfrühling"},
    {u"Early summer", u"Frühsommer"},
    {u"Midsummer", u"Hochsommer"},
    {u"Late summer", u"Spätsommer"},
    {u"Early autumn", u"Frühherbst"},
    {u"Mid autumn", u"Vollherbst"},
    {u"Late autumn", u"Spätherbst"},
}};

std::optional<int> seasonPhaseOf(const QString &season)
{
    const QString wanted = season.trimmed();
    for (int phase = 0; phase < int(seasonPhaseNames.size()); ++phase) {
        if (wanted.compare(QString::fromUtf16(seasonPhaseNames[phase].first), Qt::CaseInsensitive) == 0
            || wanted.compare(QString::fromUtf16(seasonPhaseNames[phase].second), Qt::CaseInsensitive) == 0)
            return phase;
    }
    return std::nullopt;
}

// The photo's bytes when they are a picture: JPEG, PNG, GIF, WebP, BMP or HEIF/AVIF.
bool isPicture(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF") || bytes.startsWith("\x89PNG\r\n\x1A\n") || bytes.startsWith("GIF87a")
        || bytes.startsWith("GIF89a") || (bytes.startsWith("BM") && bytes.size() > 26))
        return true;
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return true;
    static const QSet<QByteArray> heifBrands{"heic", "heix", "hevc", "mif1", "msf1", "avif"};
    return bytes.size() >= 12 && bytes.mid(4, 4) == "ftyp" && heifBrands.contains(bytes.mid(8, 4));
}

// The price the app charged for this kind of answer, read as the app reads the price list.
qint64 pruningPrice(PgConnection &connection, bool wantImage)
{
    const char *key = wantImage ? "pruning_advice_image_cost" : "pruning_advice_text_cost";
    const qint64 fallback = wantImage ? 800 : 200;
    const PgResult rows = connection.exec(u"SELECT public.get_mossbit_prices()::text"_qs, {});
    const Json prices = rows.rows() > 0 ? Json::parse(rows.value(0, 0).toStdString(), nullptr, false) : Json();
    const auto it = prices.is_object() ? prices.find(key) : prices.end();
    if (it == prices.end())
        return fallback;
    std::optional<qint64> price;
    if (it->is_number()) {
        price = static_cast<qint64>(std::trunc(it->get<double>()));
    } else if (it->is_string()) {
        bool ok = false;
        const qint64 number = QString::fromStdString(it->get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            price = number;
    }
    return price && *price > 0 ? *price : fallback;
}

// Three cuts that depend only on the photo: the same photo always gets the same cuts.
OrderedJson cutsOf(const QByteArray &photo, bool german)
{
    const QByteArray digest = QCryptographicHash::hash(photo, QCryptographicHash::Sha256);
    const auto word = [&digest](int index) {
        return (static_cast<quint8>(digest[index]) << 8) | static_cast<quint8>(digest[index + 1]);
    };
    const std::array<std::pair<QString, QString>, 3> texts{{
        {german ? u"Mitteltrieb"_qs : u"Leader"_qs,
         german ? u"Über einer Außenknospe einkürzen"_qs : u"Shorten above an outward-facing bud"_qs},
        {german ? u"Konkurrenztrieb"_qs : u"Competing shoot"_qs,
         german ? u"An der Basis entfernen"_qs : u"Remove at its base"_qs},
        {german ? u"Kreuzender Ast"_qs : u"Crossing branch"_qs,
         german ? u"Reibt am Nachbarast"_qs : u"Rubs against its neighbour"_qs},
    }};
    OrderedJson cuts = OrderedJson::array();
    for (int i = 0; i < 3; ++i) {
        OrderedJson cut = OrderedJson::object();
        cut["x"] = 0.15 + 0.7 * word(i * 6) / 65535.0;
        cut["y"] = 0.15 + 0.7 * word(i * 6 + 2) / 65535.0;
        cut["angle"] = word(i * 6 + 4) % 180;
        cut["title"] = texts[i].first.toStdString();
        cut["reason"] = texts[i].second.toStdString();
        cuts.push_back(cut);
    }
    return cuts;
}

QString pruningAdvice(const QString &plant, std::optional<double> age, std::optional<int> phase,
                      const QString &question, bool german)
{
    const bool summer = phase && *phase >= 3 && *phase <= 7;
    QStringList advice;
    advice.append(u"## \U0001F333 "_qs + plant);
    if (!age) {
        advice.append(german ? u"Das Alter ist unbekannt: zuerst Totholz und kranke Triebe entfernen, dann "
                               u"schrittweise auslichten."_qs
                             : u"The age is unknown: first remove dead and diseased wood, then thin out "
                               u"step by step."_qs);
    } else if (*age < OldPlantYears) {
        advice.append(german ? u"**Erziehungsschnitt:** Einen Mitteltrieb stehen lassen, Konkurrenztriebe "
                               u"entfernen und drei bis vier Leitäste wählen."_qs
                             : u"**Formative pruning:** keep one central leader, remove competing shoots and "
                               u"choose three to four scaffold branches."_qs);
    } else {
        advice.append(german ? u"**Erhaltungsschnitt:** Totes, krankes und sich kreuzendes Holz entfernen und "
                               u"die Krone um höchstens ein Viertel auslichten."_qs
                             : u"**Maintenance pruning:** remove dead, diseased and crossing wood and thin the "
                               u"crown by at most a quarter."_qs);
    }
    if (!phase) {
        advice.append(german ? u"- Im Winter für die Struktur schneiden, im Sommer um das Wachstum zu bremsen."_qs
                             : u"- Cut in winter to build structure, in summer to slow growth."_qs);
    } else if (summer) {
        advice.append(german ? u"- Sommerschnitt: diesjährige Triebe auf vier bis fünf Blätter einkürzen."_qs
                             : u"- Summer cut: shorten this year's shoots to four or five leaves."_qs);
    } else {
        advice.append(german ? u"- Winterschnitt: an frostfreien Tagen knapp über einer Außenknospe schneiden."_qs
                             : u"- Winter cut: cut on frost-free days just above an outward-facing bud."_qs);
    }
    if (!question.isEmpty())
        advice.append(german ? u"> Zu Ihrer Frage „%1“: die Regeln oben gelten."_qs.arg(question)
                             : u"> On your question \"%1\": the rules above apply."_qs.arg(question));
    return advice.join(u"\n\n"_qs);
}

FunctionReply pruningAdvisor(const FunctionCall &call)
{
    if (!call.userId)
        return error(401, "missing_auth");
    if (!call.body.is_object())
        return error(400, "The body must be a JSON object");
    const auto photoValue = call.body.find("photo_base64");
    if (photoValue == call.body.end() || !photoValue->is_string())
        return error(422, "invalid_photo");
    const std::string &encoded = photoValue->get_ref<const std::string &>();
    if (qint64(encoded.size()) > (MaxPruningPhotoBytes + 2) / 3 * 4)
        return error(413, "photo_too_large");
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(encoded),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || !isPicture(decoded.decoded))
        return error(422, "invalid_photo");
    const QByteArray &photo = decoded.decoded;

    const bool german = isGerman(call.body);
    QString question = textMember(call.body, "question").trimmed();
    // A question holding "#500" stands for the model service failing.
    if (question.contains(u"#500"_qs))
        return error(500, "the pruning advisor failed");
    question.truncate(MaxEchoedQuestion);
    QString plant = textMember(call.body, "plant_common").trimmed();
    if (plant.isEmpty())
        plant = textMember(call.body, "plant_latin").trimmed();
    if (plant.isEmpty())
        plant = german ? u"Ihre Pflanze"_qs : u"Your plant"_qs;
    const auto ageValue = call.body.find("age_years");
    const std::optional<double> age = ageValue != call.body.end() && ageValue->is_number()
                                          ? std::optional<double>(ageValue->get<double>())
                                          : std::nullopt;
    const std::optional<int> phase = seasonPhaseOf(textMember(call.body, "season"));
    const auto wantValue = call.body.find("want_image");
    const bool wantImage = wantValue != call.body.end() && wantValue->is_boolean() && wantValue->get<bool>();

    OrderedJson body = OrderedJson::object();
    body["advice"] = pruningAdvice(plant, age, phase, question, german).toStdString();
    body["cuts"] = wantImage ? cutsOf(photo, german) : OrderedJson::array();
    body["best_cut_month"] = phase ? OrderedJson(*phase >= 3 && *phase <= 7 ? 7 : 2) : OrderedJson(nullptr);
    body["image_url"] = nullptr;

    // An answer uses one of the caller's open payments of its price; without one the caller has not paid.
    PgConnection &connection = ThreadConnection::get(call.config.conninfo);
    if (!usePayment(connection, *call.userId, pruningPrice(connection, wantImage)))
        return error(402, "payment_required");
    return {200, body};
}

void addAiFunctions(FunctionRegistry &registry)
{
    registry.add(u"ai-plant-search"_qs, &aiPlantSearch);
    registry.add(u"add-plants-voice"_qs, &addPlantsVoice);
    registry.add(u"note-voice"_qs, &noteVoice);
    registry.add(u"pruning-advisor"_qs, &pruningAdvisor);
}

} // namespace hortana::cloud
