// Local rows to domain records.
#include "infrastructure/db/dao_mappers.h"

#include "domain/garden/garden_value_failure.h"

namespace hortana::infrastructure::db {

namespace {

using domain::Number;

// The row's values by column position, NULL for an empty field.
std::vector<SqlValue> valuesByColumn(const PlantsRow &row)
{
    std::vector<SqlValue> values;
    values.reserve(PlantsRow::description().columns().size());
    row.visitFields([&]<class Kind, bool nullable>(const auto &field) {
        if constexpr (nullable) {
            values.push_back(field ? Kind::toSql(*field) : SqlValue{});
        } else {
            values.push_back(Kind::toSql(field));
        }
    });
    return values;
}

// Where each plant field's column sits in the row, by the field's SQL name.
int columnOf(const char *plantField)
{
    const QString name = QString::fromLatin1(plantField);
    return PlantsRow::description().indexOf(name == u"plantId" ? QStringLiteral("id") : name);
}

struct Reader {
    const std::vector<SqlValue> &values;

    [[nodiscard]] const SqlValue &at(int column) const
    {
        static const SqlValue null;
        return column < 0 ? null : values[static_cast<size_t>(column)];
    }
    // NULL reads 0: the plant keeps kwh_per_rm as a plain integer.
    [[nodiscard]] qint64 integer(int column) const
    {
        const SqlValue &value = at(column);
        return isNull(value) ? 0 : detail::readInteger(value);
    }
    [[nodiscard]] std::optional<qint64> optionalInteger(int column) const
    {
        return isNull(at(column)) ? std::nullopt : std::optional(detail::readInteger(at(column)));
    }
    [[nodiscard]] QString text(int column) const { return isNull(at(column)) ? QString() : detail::readText(at(column)); }
    [[nodiscard]] std::optional<QString> optionalText(int column) const
    {
        return isNull(at(column)) ? std::nullopt : std::optional(detail::readText(at(column)));
    }
    [[nodiscard]] bool boolean(int column) const { return integer(column) != 0; }
    [[nodiscard]] Number number(int column) const { return Number(RealColumn::fromSql(at(column))); }
    [[nodiscard]] std::optional<Number> optionalNumber(int column) const
    {
        return isNull(at(column)) ? std::nullopt : std::optional(number(column));
    }
    // Split at every ",", keeping empty parts; no text gives no entries.
    [[nodiscard]] QStringList list(int column) const
    {
        return isNull(at(column)) ? QStringList() : detail::readText(at(column)).split(QLatin1Char(','));
    }
};

#define HORTANA_DAO_READ_INT(r, c) r.integer(c)
#define HORTANA_DAO_READ_OINT(r, c) r.optionalInteger(c)
#define HORTANA_DAO_READ_TEXT(r, c) r.text(c)
#define HORTANA_DAO_READ_OTEXT(r, c) r.optionalText(c)
#define HORTANA_DAO_READ_BOOL(r, c) r.boolean(c)
#define HORTANA_DAO_READ_NUM(r, c) r.number(c)
#define HORTANA_DAO_READ_ONUM(r, c) r.optionalNumber(c)
#define HORTANA_DAO_READ_LIST(r, c) r.list(c)

// The photo credit has no column: it stays absent.
#define HORTANA_DAO_ASSIGN_CREDIT(name)
#define HORTANA_DAO_ASSIGN_VALUE(name, kind)                        \
    {                                                              \
        static const int column = columnOf(#name);                 \
        args.name = HORTANA_DAO_READ_##kind(reader, column);       \
    }
#define HORTANA_DAO_ASSIGN_INT(name) HORTANA_DAO_ASSIGN_VALUE(name, INT)
#define HORTANA_DAO_ASSIGN_OINT(name) HORTANA_DAO_ASSIGN_VALUE(name, OINT)
#define HORTANA_DAO_ASSIGN_TEXT(name) HORTANA_DAO_ASSIGN_VALUE(name, TEXT)
#define HORTANA_DAO_ASSIGN_OTEXT(name) HORTANA_DAO_ASSIGN_VALUE(name, OTEXT)
#define HORTANA_DAO_ASSIGN_BOOL(name) HORTANA_DAO_ASSIGN_VALUE(name, BOOL)
#define HORTANA_DAO_ASSIGN_NUM(name) HORTANA_DAO_ASSIGN_VALUE(name, NUM)
#define HORTANA_DAO_ASSIGN_ONUM(name) HORTANA_DAO_ASSIGN_VALUE(name, ONUM)
#define HORTANA_DAO_ASSIGN_LIST(name) HORTANA_DAO_ASSIGN_VALUE(name, LIST)
#define HORTANA_DAO_ASSIGN(name, kind, def, role, rule, copy, props) \
    HORTANA_PLANT_IF_##role(HORTANA_DAO_ASSIGN_##kind(name))

std::optional<Number> optionalNumber(const std::optional<double> &value)
{
    return value ? std::optional(Number(*value)) : std::nullopt;
}

} // namespace

domain::Plant plantFromDAO(const PlantsRow &row)
{
    const std::vector<SqlValue> values = valuesByColumn(row);
    const Reader reader{values};
    domain::PlantArgs args;
    HORTANA_PLANT_FIELDS(HORTANA_DAO_ASSIGN)
    return domain::Plant(row.id, row.nameCommon, row.nameLatin, args);
}

domain::Result<domain::GardenPlant> gardenPlantFromDAO(const GardenPlant &row, domain::Plant plant,
                                                       QList<qint64> groupIds)
{
    auto layer = domain::PlantLayerExtension::fromString(row.layer);
    if (!layer) {
        return domain::fail(layer.error());
    }
    auto status = domain::PlantStatusExtension::fromString(row.plantStatus);
    if (!status) {
        return domain::fail(status.error());
    }
    std::optional<domain::Json> geoData;
    if (row.geoData) {
        const domain::Json decoded = domain::Json::parse(row.geoData->toStdString(), nullptr, false);
        if (decoded.is_discarded()) {
            return domain::fail<domain::InvalidValueFailure>(QStringLiteral("FormatException: geo_data is not JSON"));
        }
        if (!decoded.is_object()) {
            return domain::fail<domain::InvalidValueFailure>(
                QStringLiteral("TypeError: geo_data is not a JSON object"));
        }
        geoData = decoded;
    }
    domain::GardenPlant::Fields fields;
    fields.id = row.id;
    fields.gardenId = row.gardenId;
    fields.plant = std::move(plant);
    fields.variant = row.variant;
    fields.germYear = row.germYear;
    fields.diameter = row.diameter;
    fields.addedOn = row.addedOn;
    fields.lastEditOn = row.lastEditOn;
    fields.sublayerPossible = row.sublayerPossible;
    fields.isHedge = row.isHedge;
    fields.isPlanted = row.isPlanted;
    fields.hedgeLength = row.hedgeLength;
    fields.copies = row.copies;
    fields.layer = *layer;
    fields.plantStatus = *status;
    fields.geoData = std::move(geoData);
    fields.trunkDiameter = optionalNumber(row.trunkDiameter);
    fields.height = optionalNumber(row.height);
    fields.harvestPricePerKg = optionalNumber(row.harvestPricePerKg);
    fields.realYieldKg = optionalNumber(row.realYieldKg);
    fields.maxWidth = optionalNumber(row.maxWidth);
    fields.maxHeight = optionalNumber(row.maxHeight);
    fields.futureEvent = row.future_event;
    fields.moreInfo = row.moreInfo ? domain::GardenPlant::parseMoreInfo(domain::Json(row.moreInfo->toStdString()))
                                   : std::nullopt;
    fields.quantityInCache = 1;
    fields.groupIds = std::move(groupIds);
    return domain::GardenPlant(std::move(fields));
}

} // namespace hortana::infrastructure::db
