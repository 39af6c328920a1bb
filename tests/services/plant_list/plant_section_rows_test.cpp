// The header figures and row texts of the plant sections.
#include "services/plant_list/plant_section_rows.h"

#include "services/statistics/statistics_fixtures.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace stats;
using domain::GardenPlant;

GardenPlant row(const std::function<void(GardenPlant::Fields &)> &set = {})
{
    return gardenPlant(catalogue(), std::nullopt, set);
}

TEST(PlantSectionRowsTest, HeaderFiguresRoundTheAreaAndShare)
{
    EXPECT_EQ(services::sectionFiguresText({areaPlant(catalogue(), 3.14), areaPlant(catalogue(), 1.0)}, 10.0),
              u"(2*, 4 m², 41%)"_qs);
    EXPECT_EQ(services::sectionFiguresText({areaPlant(catalogue(), 2.0)}, 0.0), u"(1*, 2 m², 0%)"_qs);
}

TEST(PlantSectionRowsTest, AreasKeepAtLeastOneDecimal)
{
    EXPECT_EQ(services::rowAreaText(areaPlant(catalogue(), 3.0)), u"3.0"_qs);
    EXPECT_EQ(services::rowAreaText(areaPlant(catalogue(), 12.57)), u"12.57"_qs);
    EXPECT_EQ(services::rowAreaText(row()), u"0.0"_qs);
}

TEST(PlantSectionRowsTest, SectionRowsCountAlikePlantsAndShowCopiesAndVariants)
{
    struct Case
    {
        const char *what;
        QList<GardenPlant> plants;
        bool commonNames;
        QStringList expected;
    };
    const auto variant = [](const QString &v) { return [v](GardenPlant::Fields &f) { f.variant = v; }; };
    const Case cases[] = {
        {"copies keep the blank after them", {row([](auto &f) { f.copies = 3; })}, true, {u"Apfel (3x)  "_qs}},
        {"one species and variant twice", {row(variant(u"Boskoop"_qs)), row(variant(u"Boskoop"_qs))}, true,
         {u"Apfel (Boskoop) (2)"_qs, u"Apfel (Boskoop) (2)"_qs}},
        {"two without variant are alike", {row(), row()}, true, {u"Apfel (2)"_qs, u"Apfel (2)"_qs}},
        {"the stored no-variant text is not shown and counts as none",
         {row(variant(u"Keine Variante"_qs)), row()}, true, {u"Apfel (2)"_qs, u"Apfel (2)"_qs}},
        {"different variants are not alike", {row(variant(u"Boskoop"_qs)), row(variant(u"Elstar"_qs))}, true,
         {u"Apfel (Boskoop) "_qs, u"Apfel (Elstar) "_qs}},
        {"a single row has no count", {row()}, true, {u"Apfel "_qs}},
        {"Latin names", {row()}, false, {u"Malus domestica "_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(services::sectionRowTexts(c.plants, c.commonNames), c.expected);
    }
}

TEST(PlantSectionRowsTest, ExtraRowsShowCopiesWithoutTrailingBlank)
{
    EXPECT_EQ(services::extraRowText(row([](auto &f) { f.copies = 3; })), u"Apfel (3x)"_qs);
    EXPECT_EQ(services::extraRowText(row([](auto &f) { f.variant = u"Elstar"_qs; })), u"Apfel (Elstar)"_qs);
    EXPECT_EQ(services::extraRowText(row([](auto &f) { f.variant = u"Keine Variante"_qs; })), u"Apfel"_qs);
}

} // namespace
} // namespace hortana::test
