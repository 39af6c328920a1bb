// Plant groups: colour and icon by kind, id copy, map form.
#include "domain/garden/garden_plant_group.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(GardenPlantGroupTest, ColourAtHalfOpacityAndIconByExactKind)
{
    struct Case
    {
        std::optional<QString> type;
        std::uint32_t color;
        const char *icon;
    };
    const Case cases[] = {
        {QStringLiteral("row"), 0x80A5D6A7, "view_column"},
        {QStringLiteral("guild"), 0x8090CAF9, "nature_people_outlined"},
        {QStringLiteral("needs"), 0x80EF9A9A, "volunteer_activism"},
        {QStringLiteral("other"), 0x80E0E0E0, "folder_open"},
        {QStringLiteral("Guild"), 0x80E0E0E0, "folder_open"},
        {QStringLiteral("orchard"), 0x80E0E0E0, "folder_open"},
        {std::nullopt, 0x80E0E0E0, "folder_open"},
    };
    for (const Case &c : cases) {
        const GardenPlantGroup group(1, QStringLiteral("g"), 2, c.type);
        EXPECT_EQ(group.color(), c.color) << c.type.value_or(QStringLiteral("none")).toStdString();
        EXPECT_EQ(group.icon(), QLatin1String(c.icon));
    }
}

TEST(GardenPlantGroupTest, CopyWithChangesOnlyTheId)
{
    const GardenPlantGroup group(0, QStringLiteral("Beet"), 7, QStringLiteral("row"), QStringLiteral("n"));
    const GardenPlantGroup copy = group.copyWith(-3);
    EXPECT_EQ(copy.id(), -3);
    EXPECT_EQ(copy.name(), u"Beet");
    EXPECT_EQ(copy.gardenid(), 7);
    EXPECT_EQ(copy.type(), QStringLiteral("row"));
    EXPECT_EQ(copy.note(), QStringLiteral("n"));
    EXPECT_NE(copy, group);
    EXPECT_EQ(copy.copyWith(0), group);
}

TEST(GardenPlantGroupTest, MapFormWritesNullForAbsentFields)
{
    const GardenPlantGroup group(5, QStringLiteral("Gilde"));
    EXPECT_EQ(group.toJson().dump(), R"({"id":5,"name":"Gilde","gardenid":null,"type":null,"note":null})");
}
