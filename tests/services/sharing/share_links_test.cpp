// Share links under the web address and the slug of a plant's Latin name.
#include "services/sharing/share_links.h"

#include <gtest/gtest.h>

using hortana::services::GardenPlantDeepLink;
using hortana::services::PlantDeepLink;
using hortana::services::PublicGardenDeepLink;

TEST(SvcShareLinksTest, SlugOfLatinNames)
{
    struct Case
    {
        QString name;
        QString slug;
    };
    const Case cases[] = {
        {u"Malus domestica"_qs, u"malus_domestica"_qs},
        {u"Prunus avium 'Kordia'"_qs, u"prunus_avium_kordia"_qs},
        {u"Sóphora japónica"_qs, u"sophora_japonica"_qs},
        {u"Ærva"_qs, u"rva"_qs},                       // Æ is not in the map
        {u"Citrus × limon"_qs, u"citrus_x_limon"_qs},  // × maps to x
        {u"Äpfel Öl Über"_qs, u"apfel_ol_uber"_qs},    // umlauts to the base letter, not "ae"
        {u"Weißdorn"_qs, u"wei_dorn"_qs},              // ß is a separator
        {u"Rosa 'Nr. 5'"_qs, u"rosa_nr_5"_qs},         // digits stay
        {u"Çapa Ñame Ÿ ÿ"_qs, u"capa_name_y"_qs},      // Ÿ is not in the map, ÿ is
        {u"Rosa \U0001F339 rubra"_qs, u"rosa_rubra"_qs}, // a surrogate pair is one separator
        {u"'?!'"_qs, u""_qs},
        {u""_qs, u""_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(PlantDeepLink::slugify(c.name), c.slug);
        // A slug is unchanged by the rule (the repository slugifies given slugs again).
        EXPECT_EQ(PlantDeepLink::slugify(c.slug), c.slug);
    }
}

TEST(SvcShareLinksTest, EveryAccentedLetterOfTheMapHasItsBaseLetter)
{
    const QString from = u"ÀÁÂÃÄÅàáâãäåÈÉÊËèéêëÌÍÎÏìíîïÒÓÔÕÖØòóôõöøÙÚÛÜùúûüÝýÿÑñÇç×"_qs;
    const QString to = u"aaaaaaaaaaaaeeeeeeeeiiiiiiiioooooooooooouuuuuuuuyyynnccx"_qs;
    ASSERT_EQ(from.size(), 56);
    ASSERT_EQ(to.size(), 56);
    for (qsizetype i = 0; i < from.size(); ++i)
        EXPECT_EQ(PlantDeepLink::slugify(u"a"_qs + from.at(i) + u"b"_qs), u"a"_qs + to.at(i) + u"b"_qs) << i;
}

TEST(SvcShareLinksTest, LinksUnderTheWebAddress)
{
    const QString base = u"https://hortana.example"_qs;
    EXPECT_EQ(PlantDeepLink::urlFor(base, u"Malus domestica"_qs), u"https://hortana.example/plants/malus_domestica"_qs);
    EXPECT_EQ(PlantDeepLink::urlFor(base, u"'?'"_qs), u"https://hortana.example/plants/"_qs);
    EXPECT_EQ(GardenPlantDeepLink::urlFor(base, 42), u"https://hortana.example/gp/42"_qs);
    EXPECT_EQ(PublicGardenDeepLink::urlFor(base + u"/"_qs, 7), u"https://hortana.example/publicgarden/7"_qs);
}
