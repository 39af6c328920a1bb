// Conversions of the plant row model and its tolerant readers.
#include "infrastructure/models/plant/plant_model.h"

#include "domain/core/iso_date_time.h"
#include "domain/core/logger.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <limits>

namespace hortana::infrastructure {

using domain::Json;
using domain::MapReadError;
using domain::Number;

namespace {

// A text read as a number: an optionally signed integer or decimal with an
// optional exponent, blanks around it ignored; "NaN" and "Infinity" read as
// the reals they name (they parse, but cannot be rounded).
std::optional<Number> parseNumber(const QString &raw)
{
    const QString text = raw.trimmed();
    // Both patterns are static, so they are compiled on the first call and reused for later rows.
    // They are anchored at both ends: "12 cm" and "1,5" are not numbers.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    // Integers are tried before decimals so that they stay exact. One too long for 64 bits, such
    // as "9223372036854775808", is kept as a double instead of being refused.
    if (integer.match(text).hasMatch()) {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (ok)
            return Number(value);
        return Number(text.toDouble());
    }
    if (decimal.match(text).hasMatch())
        return Number(text.toDouble());
    if (text == u"NaN"_qs)
        return Number(std::numeric_limits<double>::quiet_NaN());
    if (text == u"Infinity"_qs || text == u"+Infinity"_qs)
        return Number(std::numeric_limits<double>::infinity());
    if (text == u"-Infinity"_qs)
        return Number(-std::numeric_limits<double>::infinity());
    return std::nullopt;
}

std::optional<Number> jsonNumber(const Json &value)
{
    // A JSON true or false does not count as 1 or 0 here; safeBool deals with booleans before it
    // asks for a number.
    if (value.is_boolean() || !value.is_number())
        return std::nullopt;
    if (const auto whole = domain::jsonInt64(value))
        return Number(*whole);
    return Number(value.get<double>());
}

// Halves away from zero; a number that is not finite or beyond 64 bits fails the row.
qint64 rounded(const Number &number, const char *reader)
{
    // An integer is returned as it is. Going through double would change large values.
    if (number.isInteger())
        return *number.toInt64();
    // 2.5 becomes 3 and -2.5 becomes -3.
    const double value = std::round(number.toDouble());
    // The limit is 2^63 as a double. The upper end is excluded because the largest qint64 is one
    // less, while -2^63 itself still fits. The check must come before the cast, which is undefined
    // outside that range.
    if (!std::isfinite(value) || value >= 9.2233720368547758e18 || value < -9.2233720368547758e18)
        throw MapReadError(reader, "the number cannot be rounded to an integer");
    return static_cast<qint64>(value);
}

// The strict readers reject a value of the wrong kind with the column's key in the error, where
// the safe readers fall back to a default or none.
std::optional<QString> strictText(const Json *value, const char *key)
{
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw MapReadError(key, "expected a text or null");
    return domain::toQString(*value);
}

std::optional<Number> strictNumber(const Json *value, const char *key)
{
    if (!value)
        return std::nullopt;
    if (auto number = jsonNumber(*value))
        return number;
    // Reached only with a value that is there but is no number; a number in quotes is refused too,
    // unlike in safeNumNull.
    throw MapReadError(key, "expected a number or null");
}

// The reader call of one field of the table.
#define HORTANA_PM_READ_safeString(value, key) PlantModel::safeString(value)
// The field table names a reader for each field, and fromMap pastes that name onto this prefix, so
// a new reader needs its own macro here. The safe readers drop the key.
#define HORTANA_PM_READ_safeInt(value, key) PlantModel::safeInt(value)
#define HORTANA_PM_READ_safeIntNull(value, key) PlantModel::safeIntNull(value)
#define HORTANA_PM_READ_safeNum(value, key) PlantModel::safeNum(value)
#define HORTANA_PM_READ_safeNumNull(value, key) PlantModel::safeNumNull(value)
#define HORTANA_PM_READ_safeBool(value, key) PlantModel::safeBool(value)
#define HORTANA_PM_READ_safeDate(value, key) PlantModel::safeDate(value)
// The strict pair passes the key on, so that its errors can name the column.
#define HORTANA_PM_READ_strictText(value, key) strictText(value, key)
#define HORTANA_PM_READ_strictNumber(value, key) strictNumber(value, key)

// Local row values to model values and back.
template<class T>
void fromColumn(T &target, T &&value)
{
    target = std::move(value);
}
// The template above serves fields whose column has the same type as the model. This overload and
// the next ones serve columns that store a number as a double or a date that is always there.
void fromColumn(Number &target, double value) { target = Number(value); }
void fromColumn(std::optional<Number> &target, const std::optional<double> &value)
{
    target = value ? std::optional<Number>(Number(*value)) : std::nullopt;
}
void fromColumn(std::optional<QDateTime> &target, const QDateTime &value) { target = value; }

// Returns a reference to its argument, so the result must be used while the field still exists;
// toCompanion assigns it at once.
template<class T>
const T &toColumn(const T &value)
{
    return value;
}
// The column holds a double, so integers beyond 2^53 may lose their last digits when stored.
double toColumn(const Number &value) { return value.toDouble(); }
std::optional<double> toColumn(const std::optional<Number> &value)
{
    return value ? std::optional<double>(value->toDouble()) : std::nullopt;
}

// Model values to plant arguments and back: the image link texts are lists
// on the plant, the firewood figure is never absent there.
template<class T>
void toArg(T &target, T &&value)
{
    target = std::move(value);
}
// The text is cut at commas and empty pieces are dropped: "a.jpg,,b.jpg" gives two links, and an
// absent or empty text gives an empty list.
void toArg(QStringList &target, const std::optional<QString> &value)
{
    target = value ? value->split(u',', Qt::SkipEmptyParts) : QStringList();
}
// An absent figure becomes 0 on the plant, and fromArg cannot tell that 0 from a real one
// afterwards.
void toArg(qint64 &target, const std::optional<qint64> &value) { target = value.value_or(0); }

template<class T>
void fromArg(T &target, const T &value)
{
    target = value;
}
// An empty list comes back as a present, empty text. An absent field that went through the plant
// is therefore no longer absent.
void fromArg(std::optional<QString> &target, const QStringList &value) { target = value.join(u','); }
void fromArg(std::optional<qint64> &target, qint64 value) { target = value; }

Json jsonOf(qint64 value) { return Json(static_cast<std::int64_t>(value)); }
Json jsonOf(const QString &value) { return domain::toJson(value); }
Json jsonOf(bool value) { return Json(value); }
Json jsonOf(const Number &value) { return value.toJson(); }
// Dates need their own overload, which is preferred to the template for optionals below. The time
// is converted to UTC first, so the text does not depend on the device's zone.
Json jsonOf(const std::optional<QDateTime> &value)
{
    return value ? domain::toJson(value->toUTC().toString(Qt::ISODateWithMs)) : Json(nullptr);
}
// Unwraps the value and hands it to the overload for its type; an absent one becomes null.
template<class T>
Json jsonOf(const std::optional<T> &value)
{
    return value ? jsonOf(*value) : Json(nullptr);
}

template<class T>
size_t hashOf(const T &value)
{
    return qHash(value);
}
// An absent value adds a fixed number instead of nothing. If it were skipped, a value in one field
// could hash like the same value in the next field.
template<class T>
size_t hashOf(const std::optional<T> &value)
{
    return value ? qHash(*value) : 0x51edU;
}

// This list only steers the log line below. A key missing from it is still read, and a key in it
// is not enforced.
const char *const requiredIntegers[] = {"id", "growsize", "frostresistance_min", "frostresistance_max",
                                        "shadowtolerance", "moisttolerance_max", "moisttolerance_min",
                                        "soilfertility", "growrate", "nectar", "pollen", "age_max",
                                        "fruits_after_years"};

// One line for a catalogue row that lacks required integers, naming them all: a warning the
// first time the row's plant shows up in this run, a debug line when the row comes again (every
// catalogue download and search reads it anew). The row is still read, with the readers' defaults.
void logMissingRequiredIntegers(const Json &row)
{
    QStringList missing;
    for (const char *key : requiredIntegers) {
        if (!domain::presentValue(row, key))
            missing << u"'"_qs + QLatin1String(key) + u"'"_qs;
    }
    if (missing.isEmpty())
        return;
    // Rows without an id share the text "null", so only the first of them in a run is a warning.
    const Json *idValue = domain::presentValue(row, "id");
    const QString id = idValue ? domain::jsonValueText(*idValue) : u"null"_qs;
    const QString line = u"NULL detected in required INT fields %1 for plant ID %2"_qs.arg(missing.join(u", "_qs), id);
    // Rows are read on worker threads too.
    static QMutex mutex;
    // Holds one entry for each plant id warned about and is not emptied while the program runs.
    // Only the id counts: a later row of the same plant that lacks other fields is logged as a
    // debug line.
    static QSet<QString> warned;
    bool first = false;
    {
        // Looking up and inserting happen under one lock, so two threads with the same plant
        // cannot both be first. The logging itself is done after the lock is released.
        const QMutexLocker lock(&mutex);
        first = !warned.contains(id);
        if (first)
            warned.insert(id);
    }
    if (first)
        domain::logger.warning(line);
    else
        domain::logger.debug(line);
}

} // namespace

// Takes a value of whatever kind as text, and an absent one as empty text, so a text field never
// rejects a row by its type.
QString PlantModel::safeString(const Json *value)
{
    return value ? domain::jsonValueText(*value) : QString();
}

qint64 PlantModel::safeInt(const Json *value)
{
    // Zero stands for absent and for unreadable values alike. The error for a number that cannot
    // be rounded still gets through.
    return safeIntNull(value).value_or(0);
}

std::optional<qint64> PlantModel::safeIntNull(const Json *value)
{
    if (!value)
        return std::nullopt;
    std::optional<Number> number;
    // Numbers in quotes are accepted: "12.6" is rounded to 13.
    if (value->is_string())
        number = parseNumber(domain::toQString(*value));
    else
        number = jsonNumber(*value);
    // A text such as "abc" gives none, while "Infinity" does count as a number and then throws in
    // the rounding below.
    if (!number)
        return std::nullopt;
    // The name given is that of the reader, not of the column, so the error does not tell which
    // field failed.
    return rounded(*number, "safeInt");
}

Number PlantModel::safeNum(const Json *value)
{
    return safeNumNull(value).value_or(Number(0));
}

// Nothing is rounded here, so "2.5" stays 2.5 and the text "NaN" is passed on as a number.
std::optional<Number> PlantModel::safeNumNull(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return parseNumber(domain::toQString(*value));
    return jsonNumber(*value);
}

bool PlantModel::safeBool(const Json *value)
{
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    // Any number other than zero is true, negative ones and fractions included.
    if (const auto number = jsonNumber(*value))
        return number->toDouble() != 0.0;
    // Texts are matched against four words after trimming and lowering the case, not read as
    // numbers: "1" is true, but "2" is false although the number 2 is true.
    if (value->is_string()) {
        const QString text = domain::toQString(*value).trimmed().toLower();
        return text == u"true"_qs || text == u"t"_qs || text == u"1"_qs || text == u"yes"_qs;
    }
    return false;
}

std::optional<QDateTime> PlantModel::safeDate(const Json *value)
{
    // A value that is no text, or a text that does not parse, gives none. A bad date does not
    // reject the row.
    if (!value || !value->is_string())
        return std::nullopt;
    return domain::parseIsoDateTime(domain::toQString(*value));
}

PlantModel PlantModel::fromMap(const Json &row)
{
    if (!row.is_object())
        throw MapReadError("row", "a catalogue row must be a map");
    // This only logs; the row is read the same way whatever it finds.
    logMissingRequiredIntegers(row);
    PlantModel model;
// The macro turns each entry of the field table into one assignment. The key looked up comes from
// the table and need not be the member's name.
#define HORTANA_PLANT_MODEL_READ(name, kind, key, reader, rowField, role, props) \
    model.name = HORTANA_PM_READ_##reader(domain::presentValue(row, key), key);
    HORTANA_PLANT_MODEL_FIELDS(HORTANA_PLANT_MODEL_READ)
#undef HORTANA_PLANT_MODEL_READ
    // Older rows carry the misspelt key.
    if (!model.agroforestry_services)
        model.agroforestry_services = strictText(domain::presentValue(row, "agrofrestry_services"),
                                                 "agrofrestry_services");
    return model;
}

PlantModel PlantModel::fromRow(const db::PlantsRow &row)
{
    // The copy makes a temporary, which selects the overload below. Passing the row itself on
    // would call this same method without end.
    return fromRow(db::PlantsRow(row));
}

PlantModel PlantModel::fromRow(db::PlantsRow &&row)
{
    PlantModel model;
// Each column is moved into its field, so the row must not be used for its values afterwards.
#define HORTANA_PLANT_MODEL_FROM_ROW(name, kind, key, reader, rowField, role, props) \
    fromColumn(model.name, std::move(row.rowField));
    HORTANA_PLANT_MODEL_FIELDS(HORTANA_PLANT_MODEL_FROM_ROW)
#undef HORTANA_PLANT_MODEL_FROM_ROW
    return model;
}

// The role of a field selects one of these macros. ARG lets the statement through and the other
// three drop it, so those fields have to be handled by hand. A new role in the table needs a macro
// here.
#define HORTANA_PM_IF_ARG(...) __VA_ARGS__
#define HORTANA_PM_IF_ID(...)
#define HORTANA_PM_IF_POS(...)
#define HORTANA_PM_IF_DATE(...)
// The props column works the same way: Y lets a field take part in toCompanion, in equality and in
// the hash, and N keeps it out.
#define HORTANA_PM_IF_Y(...) __VA_ARGS__
#define HORTANA_PM_IF_N(...)

PlantModel PlantModel::fromDomain(const domain::Plant &plant)
{
    PlantModel model;
    // The table step below covers only fields with the role ARG, so these are set here.
    model.id = plant.plantId();
    model.name_latin = plant.name_latin();
    model.name_common = plant.name_common();
    // The plant's model is stamped with the time of conversion, so converting one plant twice
    // gives two dates.
    model.date = QDateTime::currentDateTime();
#define HORTANA_PLANT_MODEL_FROM_PLANT(name, kind, key, reader, rowField, role, props) \
    HORTANA_PM_IF_##role(fromArg(model.name, plant.name());)
    HORTANA_PLANT_MODEL_FIELDS(HORTANA_PLANT_MODEL_FROM_PLANT)
#undef HORTANA_PLANT_MODEL_FROM_PLANT
    return model;
}

domain::Plant PlantModel::toDomain() const &
{
    // Works on a copy, because the overload below empties the object it is called on.
    return PlantModel(*this).toDomain();
}

domain::Plant PlantModel::toDomain() &&
{
    domain::PlantArgs args;
// Each ARG field is moved into the member of the same name in the arguments, with toArg converting
// where the types differ. The model is used up after this call.
#define HORTANA_PLANT_MODEL_TO_ARG(name, kind, key, reader, rowField, role, props) \
    HORTANA_PM_IF_##role(toArg(args.name, std::move(name));)
    HORTANA_PLANT_MODEL_FIELDS(HORTANA_PLANT_MODEL_TO_ARG)
#undef HORTANA_PLANT_MODEL_TO_ARG
    return domain::Plant(id, std::move(name_common), std::move(name_latin), std::move(args));
}

Json PlantModel::toMap() const
{
    Json map = Json::object();
// Runs over the whole table, whatever a field's role or props. Keys are the member names, not the
// table's keys. Image fields are left out, and the id is written only when positive, so a plant
// with id 0 goes out without one. The agroforestry text is written under both spellings, as
// fromMap accepts either.
#define HORTANA_PLANT_MODEL_TO_MAP(name, kind, key, reader, rowField, role, props) \
    if (QLatin1String(#name).startsWith(QLatin1String("image_"))) {                \
    } else if (QLatin1String(#name) == QLatin1String("id")) {                      \
        if (id > 0)                                                                 \
            map["id"] = jsonOf(id);                                                 \
    } else {                                                                        \
        map[#name] = jsonOf(name);                                                  \
        if (QLatin1String(#name) == QLatin1String("agroforestry_services"))        \
            map["agrofrestry_services"] = jsonOf(name);                             \
    }
    HORTANA_PLANT_MODEL_FIELDS(HORTANA_PLANT_MODEL_TO_MAP)
#undef HORTANA_PLANT_MODEL_TO_MAP
    return map;
}

QString PlantModel::toJson() const
{
    // Gives one compact line. Bytes that are not valid UTF-8 are replaced, where the default
    // setting would throw.
    return QString::fromStdString(toMap().dump(-1, ' ', false, Json::error_handler_t::replace));
}

db::PlantsCompanion PlantModel::toCompanion() const
{
    db::PlantsCompanion companion;
// Covers the fields marked Y, with toColumn converting numbers to doubles. Fields marked N have to
// be assigned by hand below, or their columns stay unset.
#define HORTANA_PLANT_MODEL_TO_COLUMN(name, kind, key, reader, rowField, role, props) \
    HORTANA_PM_IF_##props(companion.rowField = toColumn(name);)
    HORTANA_PLANT_MODEL_FIELDS(HORTANA_PLANT_MODEL_TO_COLUMN)
#undef HORTANA_PLANT_MODEL_TO_COLUMN
    // Image fields take no part in equality but are stored all the same.
    companion.image_card = image_card;
    // Each image field needs its own line in this block, and a new one has to be added to it.
    companion.image_bark = image_bark;
    companion.image_habitat = image_habitat;
    companion.image_leaf = image_leaf;
    companion.image_blossom_feminine = image_blossom_feminine;
    companion.image_blossom_masculine = image_blossom_masculine;
    companion.image_fruit = image_fruit;
    companion.image_fruit_tree = image_fruit_tree;
    companion.image_card_url = image_card_url;
    companion.image_bark_url = image_bark_url;
    companion.image_habitat_url = image_habitat_url;
    companion.image_leaf_url = image_leaf_url;
    companion.image_blossom_feminine_url = image_blossom_feminine_url;
    companion.image_blossom_masculine_url = image_blossom_masculine_url;
    companion.image_fruit_url = image_fruit_url;
    companion.image_fruit_tree_url = image_fruit_tree_url;
    // The local date records when the row was last written here.
    companion.date = QDateTime::currentDateTime();
    // An absent firewood figure is stored as 0, so it reads back as 0 and not as absent.
    companion.kwhPerRm = kwh_per_rm.value_or(0);
    return companion;
}

bool operator==(const PlantModel &a, const PlantModel &b)
{
// Expands to one comparison for each field marked Y and returns at the first difference. Models
// that differ only in fields marked N are equal.
#define HORTANA_PLANT_MODEL_EQUAL(name, kind, key, reader, rowField, role, props) \
    HORTANA_PM_IF_##props(if (!(a.name == b.name)) return false;)
    HORTANA_PLANT_MODEL_FIELDS(HORTANA_PLANT_MODEL_EQUAL)
#undef HORTANA_PLANT_MODEL_EQUAL
    return true;
}

size_t PlantModel::hash() const
{
    size_t seed = 0;
    // The seed is shifted and folded into each step, so the order of the fields matters and equal
    // values in two fields do not cancel out.
    const auto mix = [&seed](size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
// Uses the same Y fields as operator==. A field hashed but not compared would give equal models
// different hashes and break lookups in hashed containers.
#define HORTANA_PLANT_MODEL_HASH(name, kind, key, reader, rowField, role, props) \
    HORTANA_PM_IF_##props(mix(hashOf(name));)
    HORTANA_PLANT_MODEL_FIELDS(HORTANA_PLANT_MODEL_HASH)
#undef HORTANA_PLANT_MODEL_HASH
    return seed;
}

} // namespace hortana::infrastructure
