// Range objects: rounding, map and text forms, the open upper end.
#include "domain/search/range_object.h"

#include "domain/core/number_text.h"

#include <QHashFunctions>

#include <cmath>

namespace hortana::domain {

namespace {

qint64 roundHalfAwayFromZero(double value)
{
    return std::llround(value);
}

} // namespace

qint64 RangeObject::lower() const
{
    return roundHalfAwayFromZero(m_first);
}

qint64 RangeObject::upper() const
{
    return roundHalfAwayFromZero(m_second);
}

nlohmann::ordered_json RangeObject::toMap() const
{
    return nlohmann::ordered_json{{"values", nlohmann::ordered_json::array({m_first, m_second})}};
}

std::string RangeObject::toJson() const
{
    return toMap().dump();
}

QString RangeObject::toString() const
{
    if (m_kind == Kind::Climatezone) {
        QString letters;
        for (int zone = 1; zone <= 5; ++zone)
            letters += zoneLetter(zone).value_or(QString());
        return letters;
    }
    return QStringLiteral("RangeObject(values: [%1, %2])").arg(numberText(m_first), numberText(m_second));
}

std::optional<qint64> RangeObject::upperBound(double openFrom, std::optional<qint64> openValue) const
{
    if (m_second >= openFrom)
        return openValue;
    return upper();
}

size_t qHash(const RangeObject &range, size_t seed)
{
    using ::qHash;
    return qHashMulti(seed, range.first(), range.second());
}

std::optional<QString> RangeObject::zoneLetter(int zone) const
{
    static const QString letters[] = {QStringLiteral("R"), QStringLiteral("M"), QStringLiteral("W"),
                                      QStringLiteral("S"), QStringLiteral("T")};
    if (lower() <= zone && zone <= upper())
        return letters[zone - 1];
    return std::nullopt;
}

} // namespace hortana::domain
