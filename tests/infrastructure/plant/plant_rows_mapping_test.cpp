// A downloaded catalogue mapped to plants: a list longer than one stretch is
// mapped on several threads and comes back in the rows' order, each broken
// row skipped with its own error line.
#include "infrastructure/repositories/plant/plant_repository_supabase_impl.h"

#include "support/captured_logs.h"

#include <gtest/gtest.h>

#include <set>

using hortana::domain::Json;
using hortana::infrastructure::PlantRepositorySupabaseImpl;
using hortana::test::CapturedLogs;

TEST(PlantRowsMappingTest, ManyRowsMapInTheirOrderAndEachBrokenOneIsSkippedWithItsLine)
{
    // Ids no other test of this program reads, so each row's missing fields warn here alone.
    constexpr qint64 firstId = 7'100'000;
    const std::set<int> broken = {0, 1999, 2000, 4321, 6999};
    Json rows = Json::array();
    for (int i = 0; i < 7000; ++i) {
        Json row = {{"id", firstId + i}, {"name_latin", "Bench plant " + std::to_string(i)}, {"growrate", i % 5}};
        if (broken.contains(i))
            row["subtitle_common"] = 5; // a number where the row must have a text
        rows.push_back(std::move(row));
    }
    const CapturedLogs logs;
    const QList<hortana::domain::Plant> plants = PlantRepositorySupabaseImpl::plantsFromRows(rows);

    ASSERT_EQ(plants.size(), 7000 - qsizetype(broken.size()));
    qint64 expected = firstId;
    for (const hortana::domain::Plant &plant : plants) {
        while (broken.contains(int(expected - firstId)))
            ++expected;
        ASSERT_EQ(plant.plantId(), expected) << "out of order or lost";
        EXPECT_EQ(plant.name_latin(), u"Bench plant %1"_qs.arg(expected - firstId));
        ++expected;
    }
    QStringList skipped;
    for (const QString &line : logs.errors()) {
        if (line.contains(u"übersprungen"_qs))
            skipped.append(line);
    }
    ASSERT_EQ(skipped.size(), qsizetype(broken.size())) << skipped.join(u'\n').toStdString();
    auto at = broken.begin();
    for (const QString &line : skipped)
        EXPECT_TRUE(line.contains(u"id=%1,"_qs.arg(firstId + *at++))) << line.toStdString() << " in the rows' order";
}
