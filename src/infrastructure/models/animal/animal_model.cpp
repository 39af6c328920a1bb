// Catalogue animal and kept-animal row readers.
#include "infrastructure/models/animal/animal_model.h"

#include "domain/core/iso_date_time.h"
#include "domain/core/number_text.h"

#include <QRegularExpression>

namespace hortana::infrastructure {

using domain::Json;
using domain::Number;

namespace {

// Looks up a key on a row of any kind. A row that is no object gives null for every key, so the
// readers below end in their fallbacks instead of throwing.
const Json *at(const Json &row, const char *key)
{
    return row.is_object() ? domain::presentValue(row, key) : nullptr;
}

// A decimal number text (blanks around allowed, a point, no comma).
std::optional<double> parseDecimal(const QString &raw)
{
    static const QRegularExpression decimal(u"^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"_qs);
    const QString text = raw.trimmed();
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// The fallback replaces only an absent value; a present but empty text is kept.
QString textOr(const Json *value, const QString &fallback)
{
    return value ? domain::jsonValueText(*value) : fallback;
}

// For "region" this tries "localized_region" first, then "region". The choice depends on presence,
// not on content, so an empty localized text still wins over a filled plain one.
std::optional<QString> localized(const Json &row, const char *key)
{
    const std::string localizedKey = std::string("localized_") + key;
    if (const Json *value = row.is_object() ? domain::presentValue(row, localizedKey) : nullptr)
        return domain::jsonValueText(*value);
    return AnimalModel::toTextN(at(row, key));
}

} // namespace

// Tries three readings in turn: a JSON integer, a whole-number text, then a decimal cut toward
// zero. So "12" gives 12, "12.9" also gives 12, "-3.7" gives -3, and "abc" gives none.
std::optional<qint64> AnimalModel::toIntN(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number_integer())
        return domain::jsonInt64(*value);
    const QString text = domain::jsonValueText(*value);
    // Whole-number texts are parsed before decimals because a double is exact only up to 2^53:
    // "9007199254740993" would come back as 9007199254740992.
    if (const auto whole = domain::parseInt64(text))
        return whole;
    if (const auto real = parseDecimal(text))
        return domain::truncateToInt64(*real);
    return std::nullopt;
}

// For entity fields that have no empty state. Missing, unreadable and a real 0 all become 0, so
// use toIntN where the difference matters.
qint64 AnimalModel::toInt(const Json *value)
{
    return toIntN(value).value_or(0);
}

// Keeps the difference between whole and real for JSON numbers: 7 stays whole, 7.5 is real. A
// number given as text passes through parseDecimal and is therefore built from a double, even for
// "7".
std::optional<Number> AnimalModel::toNumN(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_number_integer()) {
        // An integer beyond the qint64 range, such as 9223372036854775808, is not lost but
        // continues as a double, with less precision.
        if (const auto whole = domain::jsonInt64(*value))
            return Number(*whole);
        return Number(value->get<double>());
    }
    if (value->is_number())
        return Number(value->get<double>());
    if (const auto real = parseDecimal(domain::jsonValueText(*value)))
        return Number(*real);
    return std::nullopt;
}

std::optional<QString> AnimalModel::toTextN(const Json *value)
{
    if (!value)
        return std::nullopt;
    return domain::jsonValueText(*value);
}

// Lets a column hold either a JSON value or a text containing JSON, and returns a copy the caller
// owns. Only one level of text is unpacked, and the result may be of any kind, even null, so
// callers check for an array or object themselves.
std::optional<Json> AnimalModel::decoded(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        return *value;
    const std::string &text = value->get_ref<const std::string &>();
    if (QString::fromStdString(text).trimmed().isEmpty())
        return std::nullopt;
    // With exceptions switched off, parse returns a discarded value on bad input, which has to be
    // tested before the result is used.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

// Accepts an array or a text holding one; any other value gives an empty list. Empty texts are
// left out, while a null item becomes the word "null": ["hay", "", null] gives "hay" and "null".
QStringList AnimalModel::toStringList(const Json *value)
{
    QStringList list;
    const std::optional<Json> items = decoded(value);
    if (!items || !items->is_array())
        return list;
    for (const Json &item : *items) {
        const QString text = item.is_null() ? u"null"_qs : domain::jsonValueText(item);
        if (!text.isEmpty())
            list << text;
    }
    return list;
}

// Items that are no objects are skipped, so one stray value in the array does not cost the other
// products.
QList<domain::AnimalProduct> AnimalModel::toProducts(const Json *value)
{
    QList<domain::AnimalProduct> products;
    const std::optional<Json> items = decoded(value);
    if (!items || !items->is_array())
        return products;
    for (const Json &item : *items) {
        if (item.is_object())
            products.append(domain::AnimalProduct::fromMap(item));
    }
    return products;
}

// Checks the kind after decoding, so a text such as "[1]" is valid JSON but still gives none.
std::optional<Json> AnimalModel::toMapN(const Json *value)
{
    std::optional<Json> object = decoded(value);
    if (!object || !object->is_object())
        return std::nullopt;
    return object;
}

// Each field is looked up on its own, so a missing or malformed column affects only that field.
// Fields without an empty state get a fallback here, the optional ones stay empty. A column with a
// translated variant must go through localized; reading it with toTextN would ignore the
// translation.
domain::Animal AnimalModel::fromSupabase(const Json &row)
{
    domain::Animal animal;
    animal.id = toInt(at(row, "id"));
    animal.animalType = textOr(at(row, "animal_type"), u"U"_qs);
    animal.nameLatin = textOr(at(row, "name_latin"), QString());
    animal.nameCommon = localized(row, "name_common").value_or(QString());
    animal.subtitleCommon = localized(row, "subtitle_common");
    animal.family = textOr(at(row, "family"), u"Unknown"_qs);
    animal.region = localized(row, "region");
    animal.distribution = localized(row, "distribution");
    animal.language = textOr(at(row, "language"), u"D"_qs);
    animal.author = toTextN(at(row, "author"));
    animal.slug = toTextN(at(row, "slug"));
    animal.readPermission = textOr(at(row, "read_permission"), u"ALL"_qs);
    animal.climatezone = textOr(at(row, "climatezone"), u"M"_qs);
    // Missing limits become 0 here and cannot be told from a stored 0.
    animal.zoneMin = toInt(at(row, "frostresistance_min"));
    animal.zoneMax = toInt(at(row, "frostresistance_max"));
    animal.ageMax = toInt(at(row, "age_max"));
    // From here on the numbers keep "unknown" as an empty value. toIntN also cuts fractions, so
    // "6.5" months becomes 6, while the toNumN fields keep them.
    animal.productiveFromMonths = toIntN(at(row, "productive_from_months"));
    animal.productiveYears = toNumN(at(row, "productive_years"));
    animal.slaughterAgeMonths = toIntN(at(row, "slaughter_age_months"));
    animal.weightKg = toNumN(at(row, "weight_kg"));
    animal.dressingPct = toNumN(at(row, "dressing_pct"));
    animal.offspringPerYear = toNumN(at(row, "offspring_per_year"));
    animal.sexRatio = toTextN(at(row, "sex_ratio"));
    animal.feedKgPerYear = toNumN(at(row, "feed_kg_per_year"));
    animal.waterLPerDay = toNumN(at(row, "water_l_per_day"));
    animal.feedCostPerYear = toNumN(at(row, "feed_cost_per_year"));
    animal.feedPlants = toStringList(at(row, "feed_plants"));
    animal.laborMinutesPerYear = toIntN(at(row, "labor_minutes_per_year"));
    animal.stableSizeM2 = toNumN(at(row, "stable_size_m2"));
    animal.rangeSizeM2 = toNumN(at(row, "range_size_m2"));
    animal.minGroupSize = toIntN(at(row, "min_group_size"));
    animal.housingText = localized(row, "housing_text");
    animal.products = toProducts(at(row, "products"));
    animal.overallRatingZd = toNumN(at(row, "overall_rating_zd"));
    animal.edibilityRatingZd = toNumN(at(row, "edibility_rating_zd"));
    animal.edibilityRatingUser = toNumN(at(row, "edibility_rating_user"));
    animal.edibleUse = toTextN(at(row, "edible_use"));
    animal.edibleText = localized(row, "edible_text");
    animal.edibleTextLong = localized(row, "edible_text_long");
    animal.medicineRatingZd = toNumN(at(row, "medicine_rating_zd"));
    animal.medicineRatingUser = toNumN(at(row, "medicine_rating_user"));
    animal.medicineUse = toTextN(at(row, "medicine_use"));
    animal.medicineText = localized(row, "medicine_text");
    animal.medicineTextLong = localized(row, "medicine_text_long");
    animal.otheruseRatingZd = toNumN(at(row, "otheruse_rating_zd"));
    animal.otheruseRatingUser = toNumN(at(row, "otheruse_rating_user"));
    animal.otheruse = localized(row, "otheruse");
    animal.otherText = localized(row, "other_text");
    animal.specificuse = toTextN(at(row, "specificuse"));
    animal.specialtyText = localized(row, "specialty_text");
    animal.harvestTonPerHa = toNumN(at(row, "harvest_ton_per_ha"));
    animal.kcalPerM2 = toNumN(at(row, "kcal_per_m2"));
    animal.kcalPerM2Max = toNumN(at(row, "kcal_per_m2_max"));
    animal.imageCard = toTextN(at(row, "image_card"));
    animal.imageHabitat = toTextN(at(row, "image_habitat"));
    animal.imageUser = toTextN(at(row, "image_user"));
    // Kept only when it is an object, given directly or as text; a list or plain value leaves it
    // empty.
    animal.metadata = toMapN(at(row, "metadata"));
    return animal;
}

// Uses the same decoding as the catalogue products: an array or its text form is read, items that
// are no objects are skipped, and anything else means no overrides.
QList<domain::GardenAnimalProductOverride> GardenAnimalModel::toOverrides(const Json *value)
{
    QList<domain::GardenAnimalProductOverride> overrides;
    const std::optional<Json> items = AnimalModel::decoded(value);
    if (!items || !items->is_array())
        return overrides;
    for (const Json &item : *items) {
        if (item.is_object())
            overrides.append(domain::GardenAnimalProductOverride::fromMap(item));
    }
    return overrides;
}

// Gives none for a missing moment, and passes on whatever the ISO parser makes of a present one.
std::optional<QDateTime> GardenAnimalModel::toDate(const Json *value)
{
    if (!value)
        return std::nullopt;
    return domain::parseIsoDateTime(domain::jsonValueText(*value));
}

// Reads the keeper's own data with the same tolerant readers as the catalogue row, and hands the
// embedded animal to AnimalModel::fromSupabase.
domain::GardenAnimal GardenAnimalModel::fromSupabase(const Json &row)
{
    domain::GardenAnimal kept;
    kept.id = AnimalModel::toIntN(at(row, "id"));
    kept.gardenId = AnimalModel::toIntN(at(row, "garden_id"));
    kept.userId = AnimalModel::toTextN(at(row, "user_id"));
    // A missing animal id becomes 0, whereas the row's own id and garden id stay empty.
    kept.animalId = AnimalModel::toIntN(at(row, "animal_id")).value_or(0);
    const Json *joined = at(row, "animals");
    // "animal" is consulted only when "animals" is absent. If "animals" is present but is no
    // object, such as a list, the other key is not tried.
    if (!joined)
        joined = at(row, "animal");
    // Without a usable embedded object the catalogue animal keeps its default values, although
    // animalId may still be set, so the id is the one to go by.
    if (joined && joined->is_object())
        kept.animal = AnimalModel::fromSupabase(*joined);
    kept.nickname = AnimalModel::toTextN(at(row, "nickname"));
    kept.breedName = AnimalModel::toTextN(at(row, "breed_name"));
    // A row without a readable count stands for one animal; a stored 0 stays 0.
    kept.count = AnimalModel::toIntN(at(row, "count")).value_or(1);
    kept.femalesCount = AnimalModel::toIntN(at(row, "females_count"));
    kept.birthyear = AnimalModel::toIntN(at(row, "birthyear"));
    kept.acquisitionCost = AnimalModel::toNumN(at(row, "acquisition_cost"));
    kept.status = AnimalModel::toTextN(at(row, "status")).value_or(u"alive"_qs);
    kept.moreInfo = AnimalModel::toMapN(at(row, "more_info"));
    kept.productOverrides = toOverrides(at(row, "product_overrides"));
    kept.ownCostPerYear = AnimalModel::toNumN(at(row, "own_cost_per_year"));
    kept.ownLaborMinutesPerYear = AnimalModel::toIntN(at(row, "own_labor_minutes_per_year"));
    // Both moments are optional, so a row without them still loads.
    kept.createdAt = toDate(at(row, "created_at"));
    kept.lastEdit = toDate(at(row, "last_edit"));
    return kept;
}

} // namespace hortana::infrastructure
