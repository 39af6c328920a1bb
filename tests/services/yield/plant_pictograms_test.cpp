// Which pictures the root and pollination pictograms place in their frame, and where.
#include "services/yield/plant_pictograms.h"

#include <gtest/gtest.h>

using hortana::domain::Plant;
using hortana::domain::PlantArgs;
using hortana::services::PlacedPicture;
using hortana::services::PlantPictograms;

namespace {

Plant plantWith(const QString &roottype, bool lopping, const QString &pollination = {},
                std::optional<QString> blossomColor = std::nullopt)
{
    PlantArgs args;
    args.roottype = roottype;
    args.lopping = lopping;
    args.pollination = pollination;
    args.blossom_color = blossomColor;
    return Plant(1, u"Testpflanze"_qs, u"Planta testi"_qs, args);
}

QStringList tooltips(const QList<PlacedPicture> &pictures)
{
    QStringList keys;
    for (const PlacedPicture &p : pictures)
        keys << p.tooltipKey;
    return keys;
}

} // namespace

TEST(PlantPictogramsTest, RootPicturesAndTheirPlaces)
{
    struct Case
    {
        const char *roottype;
        bool lopping;
        std::optional<QStringList> keys; // none: the empty box
    };
    const Case cases[] = {
        {"", false, std::nullopt},
        {"", true, QStringList{}},   // coppiced without root pictures: an empty frame
        {"F", false, QStringList{u"tROOTTYPE_FLAT"_qs}},
        {"A", false, QStringList{u"tROOTTYPE_FLATRUNNERS"_qs}},
        {"FTH", false, QStringList{u"tROOTTYPE_FLAT"_qs, u"tROOTTYPE_DEEP"_qs, u"tROOTTYPE_HEART"_qs}},
        {"TK", true, QStringList{u"tROOTTYPE_DEEP"_qs, u"tROOTTYPE_TUBER"_qs}},
    };
    for (const Case &c : cases) {
        const auto icon = PlantPictograms::rootTypeIcon(plantWith(QString::fromLatin1(c.roottype), c.lopping));
        ASSERT_EQ(icon.has_value(), c.keys.has_value()) << c.roottype;
        if (icon) {
            EXPECT_EQ(tooltips(*icon), *c.keys) << c.roottype;
        }
    }

    const auto all = *PlantPictograms::rootTypeIcon(plantWith(u"FTH"_qs, false));
    EXPECT_EQ(all[0], (PlacedPicture{u"assets/images/root_flat.png"_qs, {}, u"tROOTTYPE_FLAT"_qs, 42, -6, -2, {}}));
    EXPECT_EQ(all[1], (PlacedPicture{u"assets/images/root_deep.png"_qs, {}, u"tROOTTYPE_DEEP"_qs, 42, 4, -1, {}}));
    EXPECT_EQ(all[2], (PlacedPicture{u"assets/images/root_heart.png"_qs, {}, u"tROOTTYPE_HEART"_qs, 42, 4, -2, {}}));
}

TEST(PlantPictogramsTest, PollinationPictureWithAnimalAndWindCorners)
{
    EXPECT_FALSE(PlantPictograms::pollinationIcon(plantWith({}, false, u"BW"_qs)).has_value())
        << "no blossom colour, no pollination picture";

    const auto beeAndWind = PlantPictograms::pollinationIcon(plantWith({}, false, u"BW"_qs, u"W"_qs));
    ASSERT_TRUE(beeAndWind.has_value());
    ASSERT_EQ(beeAndWind->size(), 3);
    const PlacedPicture &blossom = (*beeAndWind)[0];
    EXPECT_EQ(blossom.size, 0) << "fills the frame";
    EXPECT_EQ(blossom.fallback, u"assets/images/pollination5Ugrau.png");
    EXPECT_TRUE(blossom.tooltipKey.isEmpty());
    EXPECT_EQ((*beeAndWind)[1], (PlacedPicture{u"assets/images/pollinatorBee.png"_qs, {}, u"tPOLLINATOR_BEE"_qs, 24, 2, 2, {}}));
    EXPECT_EQ((*beeAndWind)[2], (PlacedPicture{u"assets/images/pollinatorWind.png"_qs, {}, u"tPOLLINATOR_WIND"_qs, 24, {}, 2, 2,
                                               0.65}));

    const auto insect = PlantPictograms::pollinationIcon(plantWith({}, false, u"I"_qs, u"R"_qs));
    ASSERT_TRUE(insect.has_value());
    EXPECT_EQ(tooltips(*insect), (QStringList{QString(), u"tPOLLINATOR_INSECT"_qs}));
}
