// Column value converters.
#include "infrastructure/db/converters.h"

#include "infrastructure/db/db_errors.h"

#include <nlohmann/json.hpp>

namespace hortana::infrastructure::db {

namespace {

[[noreturn]] void outOfRange(const char *type, qint64 position, int count)
{
    throw RowReadError(QStringLiteral("RangeError: %1 position %2 is outside 0..%3")
                           .arg(QLatin1String(type))
                           .arg(position)
                           .arg(count - 1));
}

} // namespace

GardenType GardenTypeConverter::fromSql(qint64 position)
{
    const std::optional<GardenType> value = domain::GardenTypeExtension::fromIndex(position);
    if (!value) {
        outOfRange("GardenType", position, gardenTypeCount);
    }
    return *value;
}

SoilType SoilTypeConverter::fromSql(qint64 position)
{
    const std::optional<SoilType> value = domain::SoilTypeExtension::fromIndex(position);
    if (!value) {
        outOfRange("SoilType", position, soilTypeCount);
    }
    return *value;
}

QString StringListConverter::toSql(const QStringList &value)
{
    nlohmann::json array = nlohmann::json::array();
    for (const QString &text : value) {
        array.push_back(text.toStdString());
    }
    return QString::fromStdString(array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

QStringList StringListConverter::fromSql(const QString &text)
{
    const nlohmann::json decoded = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (!decoded.is_array()) {
        return {};
    }
    QStringList result;
    result.reserve(static_cast<qsizetype>(decoded.size()));
    for (const nlohmann::json &element : decoded) {
        if (element.is_string()) {
            result.append(QString::fromStdString(element.get<std::string>()));
        } else {
            result.append(QString::fromStdString(element.dump()));
        }
    }
    return result;
}

QString ListInColumnConverter::toSql(const std::vector<qint64> &value)
{
    return QString::fromStdString(nlohmann::json(value).dump());
}

std::vector<qint64> ListInColumnConverter::fromSql(const QString &text)
{
    nlohmann::json decoded;
    try {
        decoded = nlohmann::json::parse(text.toStdString());
    } catch (const nlohmann::json::exception &error) {
        throw RowReadError(QStringLiteral("FormatException: %1").arg(QString::fromUtf8(error.what())));
    }
    if (!decoded.is_array()) {
        throw RowReadError(QStringLiteral("TypeError: %1 is not a list").arg(text));
    }
    std::vector<qint64> result;
    result.reserve(decoded.size());
    for (const nlohmann::json &element : decoded) {
        if (!element.is_number_integer()) {
            throw RowReadError(QStringLiteral("TypeError: %1 is not an integer")
                                   .arg(QString::fromStdString(element.dump())));
        }
        result.push_back(element.get<qint64>());
    }
    return result;
}

} // namespace hortana::infrastructure::db
