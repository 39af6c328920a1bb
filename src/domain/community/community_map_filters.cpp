// The community map's filter value and its visibility rules.
#include "domain/community/community_map_filters.h"

namespace hortana::domain {

namespace {

unsigned bit(GardenType type)
{
    return 1u << static_cast<unsigned>(type);
}

} // namespace

QList<GardenType> CommunityMapFilters::allGardenTypes()
{
    return {GardenType::open,   GardenType::private_, GardenType::snack,     GardenType::market,
            GardenType::agroforest, GardenType::front, GardenType::public_,  GardenType::winter,
            GardenType::indoor, GardenType::herbal,   GardenType::woods,     GardenType::forestgarden,
            GardenType::community};
}

CommunityMapFilters::CommunityMapFilters(bool showGardens, bool showMarkets, bool showOffers, bool showRequests,
                                         const QList<GardenType> &types)
    : m_showGardens(showGardens)
    , m_showMarkets(showMarkets)
    , m_showOffers(showOffers)
    , m_showRequests(showRequests)
{
    for (const GardenType type : types)
        m_types |= bit(type);
}

QList<GardenType> CommunityMapFilters::types() const
{
    QList<GardenType> selected;
    for (const GardenType type : allGardenTypes()) {
        if (selects(type))
            selected.append(type);
    }
    return selected;
}

bool CommunityMapFilters::selects(GardenType type) const
{
    return (m_types & bit(type)) != 0;
}

bool CommunityMapFilters::gardenTypeAllowed(std::optional<GardenType> type) const
{
    if (m_types == 0)
        return true;
    return type && selects(*type);
}

bool CommunityMapFilters::hasActiveFilters() const
{
    return !m_showGardens || !m_showMarkets || !m_showOffers || !m_showRequests || m_types != 0;
}

bool CommunityMapFilters::showsGarden(const PublicGardenWithUser &garden, bool publicOnly) const
{
    if (!m_showGardens)
        return false;
    if (publicOnly && garden.publicVisibility == u"private")
        return false;
    return gardenTypeAllowed(garden.gardenType);
}

bool CommunityMapFilters::showsEntry(const MarketEntry &entry) const
{
    if (!m_showMarkets)
        return false;
    return entry.isOffer ? m_showOffers : m_showRequests;
}

} // namespace hortana::domain
