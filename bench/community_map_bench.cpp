// One clustering of the community map's gardens: 5,000 gardens spread over Germany (most
// around 60 towns, the rest anywhere), once by the plain search that measures every cluster's
// centre and once with the cheap pre-check that skips far centres. Both must give the same
// clusters (checked before timing). Goal: under 50 ms, so a filter change never holds the
// window. Prints the median and the 95th percentile of the repetitions.
#include "domain/community/garden_cluster.h"
#include "domain/geometry/geometry_utils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace hortana::domain;

namespace {

QList<PublicGardenWithUser> gardensOverGermany(int count)
{
    std::mt19937 random(20261220);
    std::uniform_real_distribution<double> latitude(47.3, 55.0), longitude(5.9, 15.0);
    std::uniform_real_distribution<double> bearing(0.0, 360.0), within(0.0, 6000.0);
    std::vector<GeoPoint> towns;
    for (int i = 0; i < 60; ++i)
        towns.push_back({latitude(random), longitude(random)});
    QList<PublicGardenWithUser> gardens;
    for (int i = 0; i < count; ++i) {
        GeoPoint at{latitude(random), longitude(random)};
        if (i % 10 < 7)
            at = GeometryUtils::offset(towns[size_t(i) % towns.size()], within(random), bearing(random));
        PublicGardenWithUser garden;
        garden.id = i;
        garden.publicVisibility = i % 5 == 0 ? u"private"_qs : u"public1_view"_qs;
        garden.gardenType = GardenType(i % 13);
        garden.mapPosition = std::pair{at.latitude, at.longitude};
        gardens.append(garden);
    }
    return gardens;
}

const QList<PublicGardenWithUser> &gardens()
{
    static const QList<PublicGardenWithUser> all = gardensOverGermany(5000);
    return all;
}

bool sameClusters(const QList<GardenCluster> &a, const QList<GardenCluster> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].center != b[i].center || a[i].gardens.size() != b[i].gardens.size())
            return false;
        for (qsizetype j = 0; j < a[i].gardens.size(); ++j) {
            if (a[i].gardens[j].id != b[i].gardens[j].id)
                return false;
        }
    }
    return true;
}

void clustering(benchmark::State &state, GardenClustering::Search search)
{
    const CommunityMapFilters filters;
    const auto plain = GardenClustering::cluster(gardens(), filters, false, GardenClustering::Search::plain);
    const auto checked = GardenClustering::cluster(gardens(), filters, false, GardenClustering::Search::prechecked);
    if (!sameClusters(plain, checked)) {
        state.SkipWithError("the pre-check changed the clusters");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(GardenClustering::cluster(gardens(), filters, false, search));
    state.counters["gardens"] = double(gardens().size());
    state.counters["clusters"] = double(plain.size());
}

double percentile95(const std::vector<double> &values)
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.95))];
}

} // namespace

BENCHMARK_CAPTURE(clustering, plain, GardenClustering::Search::plain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("p95", percentile95)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(clustering, prechecked, GardenClustering::Search::prechecked)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(40)
    ->ComputeStatistics("p95", percentile95)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
