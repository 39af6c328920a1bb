// Drawing types: stored names and their order, families, and the defaults of a new layer;
// the links a layer's coupling holds and its settings.
#include "domain/map_layers/draw_mode_type.h"
#include "domain/map_layers/layer_coupling.h"
#include "domain/map_layers/layer_settings.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(DrawModeTypeTest, NamesInDeclaredOrderReadBackExactly)
{
    const char *expected[] = {"pointOfInterest", "contour", "waterways", "pathes", "row", "swales",
                              "walls", "infrastructureWires", "undergroundTubes", "structures",
                              "waterareas", "zones", "spaces", "view", "sector", "sealed", "drone_image"};
    ASSERT_EQ(allDrawModeTypes().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const DrawModeType type = allDrawModeTypes()[i];
        EXPECT_EQ(static_cast<std::size_t>(type), i);
        EXPECT_EQ(drawModeTypeName(type), QLatin1String(expected[i]));
        EXPECT_EQ(drawModeTypeFromName(QLatin1String(expected[i])), type);
    }
    EXPECT_EQ(drawModeTypeText(DrawModeType::drone_image), u"DrawModeType.drone_image");
}

TEST(DrawModeTypeTest, OnlyExactNamesMapBack)
{
    for (const char *text : {"Pathes", "paths", "drone-image", "", " row"})
        EXPECT_FALSE(drawModeTypeFromName(QLatin1String(text))) << text;
}

TEST(DrawModeTypeTest, FamiliesSplitTheTypesAndLeaveDroneImageOut)
{
    int points = 0, lines = 0, areas = 0;
    for (const DrawModeType type : allDrawModeTypes()) {
        const int families = int(isPointType(type)) + int(isLineType(type)) + int(isPolygonType(type));
        EXPECT_EQ(families, type == DrawModeType::drone_image ? 0 : 1) << drawModeTypeName(type).toStdString();
        points += isPointType(type);
        lines += isLineType(type);
        areas += isPolygonType(type);
    }
    EXPECT_EQ(points, 1);
    EXPECT_EQ(lines, 8);
    EXPECT_EQ(areas, 7);
    EXPECT_TRUE(isPolygonType(DrawModeType::view));
    EXPECT_TRUE(isLineType(DrawModeType::contour));
    EXPECT_FALSE(isPolygonType(std::nullopt));
    EXPECT_FALSE(isLineType(std::nullopt));
    EXPECT_FALSE(isPointType(std::nullopt));
}

TEST(DrawModeTypeTest, DefaultsPerTypeAndForMissingType)
{
    struct Case
    {
        std::optional<DrawModeType> type;
        const char *title;
        std::uint32_t color;
        const char *icon;
        double width;
    };
    const Case cases[] = {
        {std::nullopt, "", 0xFF607D8B, "", 2.0},
        {DrawModeType::pointOfInterest, "tPOINT_OF_INTEREST", 0xFFFF5252, "location_on", 5.0},
        {DrawModeType::drone_image, "tDRONE_IMAGE", 0xFFFF9800, "location_on", 5.0},
        {DrawModeType::pathes, "tPATHS_AND_STREETS", 0xFF795548, "alt_route", 3.0},
        {DrawModeType::walls, "tWALLS_AND_FENCES", 0xFF000000, "fence", 3.0},
        {DrawModeType::view, "tVIEW_SECTOR", 0xFF3F51B5, "visibility", 1.5},
        {DrawModeType::sealed, "tSEALED_AREAS", 0xFF645D4F, "block", 2.5},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LayerSettingsDefaults::titleKey(c.type), QLatin1String(c.title));
        EXPECT_EQ(LayerSettingsDefaults::color(c.type), c.color) << c.title;
        EXPECT_EQ(LayerSettingsDefaults::icon(c.type), QLatin1String(c.icon)) << c.title;
        EXPECT_EQ(LayerSettingsDefaults::width(c.type), c.width) << c.title;
        EXPECT_EQ(LayerSettingsDefaults::opacity(c.type), 0.8) << c.title;
    }
    for (const DrawModeType type : allDrawModeTypes()) {
        EXPECT_EQ(LayerSettingsDefaults::color(type) >> 24, 0xFFu);
        EXPECT_FALSE(LayerSettingsDefaults::titleKey(type).isEmpty());
    }
}

TEST(DrawModeTypeTest, EveryTitleKeyIsTranslatedInEnglishAndGerman)
{
    for (const char *locale : {"en", "de"}) {
        QFile file(QStringLiteral(HORTANA_SOURCE_ASSETS "/i18n/%1.json").arg(QLatin1String(locale)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << locale;
        const auto texts = nlohmann::json::parse(file.readAll().toStdString());
        for (const DrawModeType type : allDrawModeTypes()) {
            const std::string key = LayerSettingsDefaults::titleKey(type).toStdString();
            EXPECT_TRUE(texts.contains(key)) << locale << " " << key;
        }
        for (const char *key : {"tFUTUREPLANT", "tYEARS"})
            EXPECT_TRUE(texts.contains(key)) << locale << " " << key;
    }
}

TEST(DrawModeTypeTest, TheTitleIsTheKeyTranslatedAndNoTypeAsksNothing)
{
    QStringList asked;
    const TextLookup lookup = [&](const QString &key, const QVariantMap &) {
        asked.append(key);
        return u"«"_qs + key + u"»"_qs;
    };
    EXPECT_EQ(LayerSettingsDefaults::title(DrawModeType::swales, lookup), u"«tSWALES»");
    EXPECT_EQ(LayerSettingsDefaults::title(std::nullopt, lookup), QString());
    EXPECT_EQ(asked, QStringList{u"tSWALES"_qs});
}

TEST(LayerCouplingTest, ACouplingIsEmptyWithoutALinkAndSameOnlyAsItsCopies)
{
    struct Case
    {
        const char *name;
        LayerCoupling::Fields fields;
        bool empty;
    };
    const Case cases[] = {
        {"nothing", {}, true},
        {"a label alone", {.label = u"Apfel"_qs}, true},
        {"a vision element", {.layerStatus = u"desired"_qs, .visionElement = u"Teich"_qs, .label = u"Teich"_qs}, false},
        {"a garden plant", {.label = u"Apfel"_qs, .linkedGardenplantId = 12}, false},
        {"a group", {.linkedGroupId = 3}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LayerCoupling(c.fields).isEmpty(), c.empty) << c.name;
    const LayerCoupling stored({.label = u"Apfel"_qs, .linkedGardenplantId = 12});
    const LayerCoupling copy = stored;
    EXPECT_TRUE(copy == stored);
    // The same link stored anew is another coupling.
    EXPECT_FALSE(LayerCoupling({.label = u"Apfel"_qs, .linkedGardenplantId = 12}) == stored);
}

TEST(LayerSettingsTest, CopyWithReplacesOnlyTheLinkedGardenPlant)
{
    const LayerSettings settings{u"Teich"_qs, u"geplant"_qs, 0x80448AFF, 0.5, 3.0, u"desired"_qs, u"Teich"_qs, 4, 9};
    const LayerSettings linked = settings.copyWith(77);
    EXPECT_EQ(linked.linkedGardenplantId, 77);
    LayerSettings expected = settings;
    expected.linkedGardenplantId = 77;
    EXPECT_EQ(linked, expected);
    EXPECT_FALSE(settings.copyWith(std::nullopt).linkedGardenplantId.has_value());
}
