// Trees and shrubs of a climate zone from the catalogue, the first hundred.
#include "infrastructure/repositories/tycoon/tycoon_plant_pool_repository_impl.h"

#include "domain/core/logger.h"

namespace hortana::infrastructure {

namespace {

// Turns a climate zone into a catalogue search and cuts the answer down to a pool. The zone picks
// two numeric ranges, filterFor puts them into a search filter beside the tree and bush flags, and
// getPool runs that search and keeps the first matches. A failed search and a search without
// matches both reach the caller as an empty list; only the debug log tells them apart.
struct ZoneRanges
{
    double climateLow, climateHigh; // climate-zone codes 1 R .. 5 T
    double frostLow, frostHigh;     // hardiness zones
};

ZoneRanges rangesOf(domain::EnumClimateZone zone)
{
    switch (zone) {
    case domain::EnumClimateZone::mediterranean:
        return {2.0, 3.0, 7.0, 11.0};
    case domain::EnumClimateZone::temperate:
        return {2.0, 3.0, 5.0, 9.0};
    case domain::EnumClimateZone::subtropical:
        return {3.0, 5.0, 9.0, 12.0};
    case domain::EnumClimateZone::coldContinental:
        return {1.0, 3.0, 2.0, 6.0};
    }
    // A value without a case above is searched with the same ranges as temperate.
    return {2.0, 3.0, 5.0, 9.0};
}

QString boundsText(double low, double high)
{
    const auto number = [](double value) {
        QString text = QString::number(value, 'g', 15);
        // The 'g' format drops a zero fraction, so 7.0 arrives as "7" and gets its ".0" back,
        // while 2.5 stays as it is; 7 and 11 read "[7.0, 11.0]".
        if (!text.contains(QLatin1Char('.')))
            text += u".0"_qs;
        return text;
    };
    return u"["_qs + number(low) + u", "_qs + number(high) + u"]"_qs;
}

} // namespace

domain::SearchFilterPlants TycoonPlantPoolRepositoryImpl::filterFor(domain::EnumClimateZone zone)
{
    const ZoneRanges ranges = rangesOf(zone);
    domain::SearchFilterPlants filter;
    filter.appearanceList = domain::AppearanceList{.tree = true, .bush = true};
    filter.climateZoneRange = domain::ClimatezoneRange(ranges.climateLow, ranges.climateHigh);
    filter.frostResistanceRange = domain::RangeObject(ranges.frostLow, ranges.frostHigh);
    return filter;
}

QCoro::Task<QList<domain::Plant>> TycoonPlantPoolRepositoryImpl::getPool(domain::EnumClimateZone zone)
{
    domain::Result<QList<domain::Plant>> found = co_await m_plants.getFiltered(filterFor(zone));
    if (!found) {
        qCDebug(domain::logTycoon).noquote() << "TycoonPlantPool: getFiltered failed →" << found.error()->toString();
        co_return QList<domain::Plant>{};
    }
    // QList::first(n) needs n within the list's size, hence the minimum: 40 matches give 40, 250
    // give 100.
    QList<domain::Plant> kept = found->first(std::min<qsizetype>(kPoolLimit, found->size()));
    const ZoneRanges ranges = rangesOf(zone);
    qCDebug(domain::logTycoon).noquote()
        << u"TycoonPlantPool[%1]: %2 plants matched (frost=%3, climate=%4); returning %5."_qs
               .arg(domain::EnumClimateZoneExtension::text(zone))
               .arg(found->size())
               .arg(boundsText(ranges.frostLow, ranges.frostHigh), boundsText(ranges.climateLow, ranges.climateHigh))
               .arg(kept.size());
    co_return kept;
}

} // namespace hortana::infrastructure
