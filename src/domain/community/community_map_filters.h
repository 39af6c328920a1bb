// What the community map shows: gardens and market entries, offers and requests, and a
// choice of garden types; an unchangeable value whose defaults show everything.
#pragma once

#include "domain/community/market_entry.h"
#include "domain/community/public_garden_with_user.h"
#include "domain/garden/garden_enums.h"

#include <QList>

#include <optional>

namespace hortana::domain {

class CommunityMapFilters final
{
public:
    // Every garden type in the order the filter sheet offers them.
    [[nodiscard]] static QList<GardenType> allGardenTypes();

    CommunityMapFilters() = default;
    CommunityMapFilters(bool showGardens, bool showMarkets, bool showOffers, bool showRequests,
                        const QList<GardenType> &types);

    [[nodiscard]] bool showGardens() const { return m_showGardens; }
    [[nodiscard]] bool showMarkets() const { return m_showMarkets; }
    [[nodiscard]] bool showOffers() const { return m_showOffers; }
    [[nodiscard]] bool showRequests() const { return m_showRequests; }
    // The selected types in the sheet's order; empty means every type.
    [[nodiscard]] QList<GardenType> types() const;
    [[nodiscard]] bool selects(GardenType type) const;

    // True for every type (and for none) while no type is selected; otherwise false for
    // none and whether the type is selected.
    [[nodiscard]] bool gardenTypeAllowed(std::optional<GardenType> type) const;
    // Anything narrowed: a flag cleared or a type selected.
    [[nodiscard]] bool hasActiveFilters() const;

    // The garden rule: gardens on, not "private" while `publicOnly`, its type allowed.
    // The position is the clustering's concern.
    [[nodiscard]] bool showsGarden(const PublicGardenWithUser &garden, bool publicOnly) const;
    // The entry rule: markets on, and offers or requests as the entry is one.
    [[nodiscard]] bool showsEntry(const MarketEntry &entry) const;

    friend bool operator==(const CommunityMapFilters &, const CommunityMapFilters &) = default;

private:
    bool m_showGardens = true;
    bool m_showMarkets = true;
    bool m_showOffers = true;
    bool m_showRequests = true;
    unsigned m_types = 0; // one bit per GardenType
};

} // namespace hortana::domain
