// The plant record: construction, copyWith, equality and hash.
#include "domain/plant/plant.h"

#include <QHashFunctions>

namespace hortana::domain {

Plant::Values Plant::valuesOf(qint64 plantId, QString name_common, QString name_latin, PlantArgs &&args)
{
    Plant::Values values;
    static_cast<PlantArgs &>(values) = std::move(args);
    values.plantId = plantId;
    values.name_common = std::move(name_common);
    values.name_latin = std::move(name_latin);
    return values;
}

Plant::Plant(qint64 plantId, QString name_common, QString name_latin, PlantArgs args)
    : Plant(valuesOf(plantId, std::move(name_common), std::move(name_latin), std::move(args)))
{
}

Plant::Plant(const Plant &other) : m_shared(other.m_shared) {}

Plant &Plant::operator=(const Plant &other)
{
    if (this != &other) {
        m_shared = other.m_shared;
        m_memo = PhMemo();
    }
    return *this;
}

std::optional<double> Plant::catalogueReal(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = QString(*text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

const PlantCatalogueFigures &Plant::catalogueFigures() const
{
    const Shared &shared = *m_shared;
    std::call_once(shared.figuresRead, [&shared] {
        const Values &v = shared.values;
        shared.figures = {catalogueReal(v.harvest_ton_per_ha), catalogueReal(v.cal_per_g), catalogueReal(v.fat),
                          catalogueReal(v.protein), catalogueReal(v.carbohydrates)};
    });
    return shared.figures;
}

Plant::PhMemo &Plant::PhMemo::operator=(const PhMemo &)
{
    std::lock_guard lock(mutex);
    colors.clear();
    min = 0.0;
    max = 0.0;
    return *this;
}

namespace {

template <class T>
void applyChange(T &field, const std::optional<T> &change)
{
    if (change)
        field = *change;
}

template <class T>
void applyChange(std::optional<T> &field, const std::optional<T> &change)
{
    if (change)
        field = *change;
}

// A null credit passed to copyWith keeps the current one.
void applyChange(PlantCreditPtr &field, const std::optional<PlantCreditPtr> &change)
{
    if (change && *change)
        field = *change;
}

size_t hashOf(qint64 value, size_t seed) { return ::qHash(value, seed); }
size_t hashOf(bool value, size_t seed) { return ::qHash(value, seed); }
size_t hashOf(const QString &value, size_t seed) { return ::qHash(value, seed); }
size_t hashOf(const QStringList &value, size_t seed) { return ::qHashRange(value.begin(), value.end(), seed); }
size_t hashOf(const Number &value, size_t seed) { return value.hash(seed); }
size_t hashOf(const PlantCreditPtr &value, size_t seed) { return ::qHash(value.get(), seed); }

template <class T>
size_t hashOf(const std::optional<T> &value, size_t seed)
{
    return value ? hashOf(*value, seed) : ::qHash(0x9e3779b9u, seed);
}

} // namespace

Plant Plant::copyWith(const PlantChanges &changes) const
{
    Values values = m_shared->values;
#define HORTANA_PLANT_APPLY(name, kind, def, role, rule, copy, props)                            \
    HORTANA_PLANT_IF_##copy(applyChange(values.name, changes.name);)
    HORTANA_PLANT_FIELDS(HORTANA_PLANT_APPLY)
#undef HORTANA_PLANT_APPLY
    return Plant(std::move(values));
}

bool operator==(const Plant &a, const Plant &b)
{
#define HORTANA_PLANT_EQUAL(name, kind, def, role, rule, copy, props)                            \
    HORTANA_PLANT_IF_##props(if (!(a.m_shared->values.name == b.m_shared->values.name)) return false;)
    HORTANA_PLANT_FIELDS(HORTANA_PLANT_EQUAL)
#undef HORTANA_PLANT_EQUAL
    return true;
}

size_t Plant::hash(size_t seed) const
{
    const auto combine = [&seed](size_t h) { seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
#define HORTANA_PLANT_HASH(name, kind, def, role, rule, copy, props)                             \
    HORTANA_PLANT_IF_##props(combine(hashOf(m_shared->values.name, 0));)
    HORTANA_PLANT_FIELDS(HORTANA_PLANT_HASH)
#undef HORTANA_PLANT_HASH
    return seed;
}

int Plant::propsCount()
{
    int count = 0;
#define HORTANA_PLANT_COUNT(name, kind, def, role, rule, copy, props) HORTANA_PLANT_IF_##props(++count;)
    HORTANA_PLANT_FIELDS(HORTANA_PLANT_COUNT)
#undef HORTANA_PLANT_COUNT
    return count;
}

QStringList Plant::copyWithFieldNames()
{
    QStringList names;
#define HORTANA_PLANT_COPY_NAME(name, kind, def, role, rule, copy, props)                        \
    HORTANA_PLANT_IF_##copy(names << QStringLiteral(#name);)
    HORTANA_PLANT_FIELDS(HORTANA_PLANT_COPY_NAME)
#undef HORTANA_PLANT_COPY_NAME
    return names;
}

} // namespace hortana::domain
