// Garden enums: text readers with their fallbacks, list readers, stored positions.
#include "domain/garden/garden_enums.h"

#include <gtest/gtest.h>

using namespace hortana::domain;
using Json = nlohmann::ordered_json;

TEST(GardenEnumsTest, SingleValueReadersFallBack)
{
    EXPECT_EQ(GardenTypeExtension::fromString(QStringLiteral("herbal")), GardenType::herbal);
    EXPECT_EQ(GardenTypeExtension::fromString(QStringLiteral("Herbal")), GardenType::open);
    EXPECT_EQ(GardenTypeExtension::fromString(QStringLiteral("private")), GardenType::private_);
    EXPECT_EQ(GardenTypeExtension::fromString(std::nullopt), GardenType::open);
    EXPECT_EQ(SoilTypeExtension::fromString(std::nullopt), SoilType::M);
    EXPECT_EQ(SoilTypeExtension::fromString(QStringLiteral("T")), SoilType::T);
    EXPECT_EQ(SoilTypeExtension::fromString(QStringLiteral("t")), SoilType::M);
    EXPECT_EQ(gardenTypeName(GardenType::public_), u"public");
    EXPECT_EQ(gardenTypeText(GardenType::open), u"GardenType.open");
    EXPECT_EQ(gardenAccessScopeText(GardenAccessScope::adminAll), u"GardenAccessScope.adminAll");
}

TEST(GardenEnumsTest, StoredPositionsComeBackAsTheSameValue)
{
    EXPECT_EQ(GardenTypeExtension::fromIndex(0), GardenType::open);
    EXPECT_EQ(GardenTypeExtension::fromIndex(12), GardenType::community);
    EXPECT_FALSE(GardenTypeExtension::fromIndex(13));
    EXPECT_FALSE(GardenTypeExtension::fromIndex(-1));
    EXPECT_EQ(SoilTypeExtension::fromIndex(3), SoilType::T);
    EXPECT_FALSE(SoilTypeExtension::fromIndex(4));
}

TEST(GardenEnumsTest, SoilConditionsKeepExactNamesOnly)
{
    EXPECT_EQ(SoilConditionsExtension::listFromStringList(Json::parse(R"(["S", "x", "W", 3])")),
              (QList<SoilConditions>{SoilConditions::S, SoilConditions::W}));
    EXPECT_TRUE(SoilConditionsExtension::listFromStringList(Json::parse(R"([" S", "s"])")).isEmpty());
    EXPECT_TRUE(SoilConditionsExtension::listFromStringList(Json("S")).isEmpty());
    EXPECT_TRUE(SoilConditionsExtension::listFromStringList(Json()).isEmpty());
}

TEST(GardenEnumsTest, EcosystemsReadLettersAndLongNamesTrimmedInAnyCase)
{
    EXPECT_EQ(EcosystemExtension::listFromStringList(Json::parse(R"([" forest ", "k", "lake"])")),
              (QList<Ecosystem>{Ecosystem::F, Ecosystem::K}));
    EXPECT_EQ(EcosystemExtension::listFromStringList(Json::parse(R"(["OpenLand", "coast", 1, null, "e"])")),
              (QList<Ecosystem>{Ecosystem::O, Ecosystem::K, Ecosystem::E}));
    EXPECT_TRUE(EcosystemExtension::listFromStringList(Json("F")).isEmpty());
}
