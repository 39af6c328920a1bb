// The community map's filters (which gardens and entries they show, when they count as
// active) and its garden clusters (first near cluster in load order, fixed centres).
#include "domain/community/community_map_filters.h"
#include "domain/community/garden_cluster.h"
#include "domain/geometry/geometry_utils.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

const GeoPoint origin{49.87225, 8.65135};

PublicGardenWithUser garden(qint64 id, const GeoPoint &at, std::optional<GardenType> type = std::nullopt,
                            const QString &visibility = u"public4_geodata"_qs)
{
    PublicGardenWithUser made;
    made.id = id;
    made.name = u"Garden %1"_qs.arg(id);
    made.gardenType = type;
    made.publicVisibility = visibility;
    made.mapPosition = std::pair{at.latitude, at.longitude};
    return made;
}

// A point `metres` east of the origin.
GeoPoint east(double metres)
{
    return GeometryUtils::offset(origin, metres, 90.0);
}

QList<QList<qint64>> ids(const QList<GardenCluster> &clusters)
{
    QList<QList<qint64>> all;
    for (const GardenCluster &cluster : clusters) {
        QList<qint64> members;
        for (const PublicGardenWithUser &g : cluster.gardens)
            members.append(*g.id);
        all.append(members);
    }
    return all;
}

MarketEntry entry(bool isOffer)
{
    MarketEntry made;
    made.isOffer = isOffer;
    return made;
}

} // namespace

TEST(CommunityMapFiltersTest, DefaultsShowEverythingAndAnyNarrowingCountsAsActive)
{
    const CommunityMapFilters defaults;
    EXPECT_FALSE(defaults.hasActiveFilters());
    EXPECT_TRUE(defaults.gardenTypeAllowed(std::nullopt));
    EXPECT_TRUE(defaults.gardenTypeAllowed(GardenType::woods));
    struct Case
    {
        const char *name;
        CommunityMapFilters filters;
    };
    const Case cases[] = {
        {"gardens off", {false, true, true, true, {}}},
        {"markets off", {true, false, true, true, {}}},
        {"offers off", {true, true, false, true, {}}},
        {"requests off", {true, true, true, false, {}}},
        {"one type", {true, true, true, true, {GardenType::herbal}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.filters.hasActiveFilters());
        EXPECT_NE(c.filters, defaults);
    }
    EXPECT_EQ(CommunityMapFilters(true, true, true, true, {}), defaults);
}

TEST(CommunityMapFiltersTest, TheGardenRuleReadsTypesAndThePublicOnlySwitch)
{
    const CommunityMapFilters all;
    const CommunityMapFilters herbal(true, true, true, true, {GardenType::herbal});
    const CommunityMapFilters everyType(true, true, true, true, CommunityMapFilters::allGardenTypes());
    const CommunityMapFilters gardensOff(false, true, true, true, {GardenType::herbal});
    const PublicGardenWithUser untyped = garden(1, origin);
    const PublicGardenWithUser herbs = garden(2, origin, GardenType::herbal);
    const PublicGardenWithUser woods = garden(3, origin, GardenType::woods);
    const PublicGardenWithUser hidden = garden(4, origin, GardenType::herbal, u"private"_qs);
    const PublicGardenWithUser privateType = garden(5, origin, GardenType::private_, u"Private"_qs);
    struct Case
    {
        const char *name;
        const CommunityMapFilters &filters;
        const PublicGardenWithUser &garden;
        bool publicOnly;
        bool shown;
    };
    const Case cases[] = {
        {"defaults, no type", all, untyped, true, true},
        {"defaults, a type", all, woods, true, true},
        {"a type chosen, no type", herbal, untyped, true, false},
        {"a type chosen, that type", herbal, herbs, true, true},
        {"a type chosen, another type", herbal, woods, true, false},
        {"all 13 types, no type", everyType, untyped, true, false},
        {"all 13 types, a type", everyType, woods, true, true},
        {"private while public only", all, hidden, true, false},
        {"private without public only", herbal, hidden, false, true},
        // Only the exact text marks a garden as private.
        {"\"Private\" is not \"private\"", all, privateType, true, true},
        {"gardens off", gardensOff, herbs, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.filters.showsGarden(c.garden, c.publicOnly), c.shown);
    }
    EXPECT_EQ(everyType.types(), CommunityMapFilters::allGardenTypes());
    EXPECT_EQ(gardensOff.types(), QList<GardenType>{GardenType::herbal}) << "hidden sections keep their values";
}

TEST(CommunityMapFiltersTest, TheEntryRuleReadsMarketsOffersAndRequests)
{
    struct Case
    {
        const char *name;
        CommunityMapFilters filters;
        bool offerShown;
        bool requestShown;
    };
    const Case cases[] = {
        {"defaults", {}, true, true},
        {"markets off", {true, false, true, true, {}}, false, false},
        {"offers off", {true, true, false, true, {}}, false, true},
        {"requests off", {true, true, true, false, {}}, true, false},
        {"both kinds off", {true, true, false, false, {}}, false, false},
        {"types and gardens do not matter", {false, true, true, true, {GardenType::woods}}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.filters.showsEntry(entry(true)), c.offerShown);
        EXPECT_EQ(c.filters.showsEntry(entry(false)), c.requestShown);
    }
}

TEST(GardenClusteringTest, GardensJoinTheFirstClusterWhoseCentreIsUnder500WholeMetres)
{
    struct Case
    {
        const char *name;
        QList<PublicGardenWithUser> gardens;
        QList<QList<qint64>> clusters;
    };
    const Case cases[] = {
        {"499 m apart", {garden(1, origin), garden(2, east(499))}, {{1, 2}}},
        {"499.4 m rounds to 499", {garden(1, origin), garden(2, east(499.4))}, {{1, 2}}},
        {"499.6 m rounds to 500", {garden(1, origin), garden(2, east(499.6))}, {{1}, {2}}},
        {"500 m apart", {garden(1, origin), garden(2, east(500))}, {{1}, {2}}},
        {"A, B, C 400 m apart", {garden(1, origin), garden(2, east(400)), garden(3, east(800))}, {{1, 2}, {3}}},
        {"C, B, A", {garden(3, east(800)), garden(2, east(400)), garden(1, origin)}, {{3, 2}, {1}}},
        // B is near both centres: it joins the one made first.
        {"the first cluster made wins", {garden(1, origin), garden(3, east(600)), garden(2, east(300))},
         {{1, 2}, {3}}},
        {"no position", {garden(1, origin), [] { auto g = garden(2, origin); g.mapPosition.reset(); return g; }()},
         {{1}}},
        {"a position that is no number",
         {garden(1, origin), garden(2, GeoPoint{std::nan(""), origin.longitude})}, {{1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<GardenCluster> plain =
            GardenClustering::cluster(c.gardens, {}, true, GardenClustering::Search::plain);
        EXPECT_EQ(ids(plain), c.clusters);
        EXPECT_EQ(ids(GardenClustering::cluster(c.gardens, {}, true)), c.clusters) << "with the pre-check";
        ASSERT_FALSE(plain.isEmpty());
        const auto &first = *c.gardens.first().mapPosition;
        EXPECT_EQ(plain.first().center, (GeoPoint{first.first, first.second})) << "the opening garden's point";
    }
}

TEST(GardenClusteringTest, FiltersDecideWhichGardensClusterAndPrivateOnesRaiseTheCount)
{
    const QList<PublicGardenWithUser> gardens{
        garden(1, origin, GardenType::herbal), garden(2, east(100), std::nullopt, u"private"_qs),
        garden(3, east(200), GardenType::woods), garden(4, east(300), std::nullopt, u"private"_qs),
        garden(5, east(2000))};
    EXPECT_EQ(ids(GardenClustering::cluster(gardens, {}, true)), (QList<QList<qint64>>{{1, 3}, {5}}));
    EXPECT_EQ(ids(GardenClustering::cluster(gardens, {}, false)), (QList<QList<qint64>>{{1, 2, 3, 4}, {5}}));
    EXPECT_EQ(ids(GardenClustering::cluster(gardens, {true, true, true, true, {GardenType::woods}}, false)),
              (QList<QList<qint64>>{{3}}));
    EXPECT_TRUE(GardenClustering::cluster(gardens, {false, true, true, true, {}}, false).isEmpty());
}

TEST(GardenClusteringTest, ThePreCheckGivesThePlainClustersAnywhereOnEarth)
{
    // Pairs at many places and directions just inside and outside the join distance,
    // across the date line and near the poles.
    for (const double latitude : {-85.0, -60.0, -1.0, 0.0, 35.0, 49.8, 70.0, 84.0}) {
        for (const double longitude : {-179.999, -20.0, 0.0, 8.6, 179.999}) {
            for (const double bearing : {0.0, 45.0, 90.0, 135.0, 200.0, 270.0}) {
                const GeoPoint from{latitude, longitude};
                QList<PublicGardenWithUser> gardens{garden(1, from)};
                qint64 id = 2;
                for (const double metres : {499.0, 499.6, 520.0, 560.0, 700.0})
                    gardens.append(garden(id++, GeometryUtils::offset(from, metres, bearing)));
                SCOPED_TRACE(from.toString().toStdString() + " bearing " + std::to_string(bearing));
                EXPECT_EQ(ids(GardenClustering::cluster(gardens, {}, true)),
                          ids(GardenClustering::cluster(gardens, {}, true, GardenClustering::Search::plain)));
            }
        }
    }
}
