// The market's vocabulary as tables: each category's colour (in any case) and photo, other
// values grey with a photo built from the value, the kinds' colours and symbols, and the
// postal-code prefix filter with blanks on either side.
#include "services/market/market_vocabulary.h"

#include <gtest/gtest.h>

using namespace hortana::services;

TEST(MarketVocabularyTest, CategoriesKeepTheirOrderColourAndPhoto)
{
    struct Case
    {
        const char *category;
        QRgb color;
        const char *photo;
    };
    const Case cases[] = {
        {"land", 0xFF7FA13B, "assets/photos/land.jpg"},
        {"garden", 0xFF376723, "assets/photos/garden.jpg"},
        {"harvest", 0xFF930D0D, "assets/photos/harvest.jpg"},
        {"plants", 0xFF795548, "assets/photos/plants.jpg"},
        {"help", 0xFF2196F3, "assets/photos/help.jpg"},
        {"seeds", 0xFF7C6908, "assets/photos/seeds.jpg"},
        {"tools", 0xFFFF9800, "assets/photos/tools.jpg"},
        {"material", 0xFF0C5D4F, "assets/photos/material.jpg"},
        {"event", 0xFF9C27B0, "assets/photos/event.jpg"},
        // The colour is looked up in lower case; the photo keeps the stored value.
        {"Land", 0xFF7FA13B, "assets/photos/Land.jpg"},
        {"EVENT", 0xFF9C27B0, "assets/photos/EVENT.jpg"},
        {"xyz", 0xFF9E9E9E, "assets/photos/xyz.jpg"},
        // A stored value is never a path.
        {"", 0xFF9E9E9E, "assets/photos/help.jpg"},
        {"../../etc/passwd", 0xFF9E9E9E, "assets/photos/help.jpg"},
        {"seeds/x", 0xFF9E9E9E, "assets/photos/help.jpg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(marketCategoryColor(QString::fromUtf8(c.category)).rgba(), c.color);
        EXPECT_EQ(marketCategoryPhoto(QString::fromUtf8(c.category)).toStdString(), c.photo);
    }
    EXPECT_EQ(marketCategories(), (QStringList{u"land"_qs, u"garden"_qs, u"harvest"_qs, u"plants"_qs, u"help"_qs,
                                                u"seeds"_qs, u"tools"_qs, u"material"_qs, u"event"_qs}));
}

TEST(MarketVocabularyTest, OffersAndRequestsHaveTheirColourAndSymbol)
{
    EXPECT_EQ(marketKindColor(true).rgba(), 0xFF43A047u);
    EXPECT_EQ(marketKindColor(false).rgba(), 0xFFFB8C00u);
    EXPECT_EQ(marketKindIcon(true), u"volunteer_activism"_qs);
    EXPECT_EQ(marketKindIcon(false), u"search"_qs);
}

TEST(MarketVocabularyTest, ThePostalCodeFilterIsAPrefixWithoutBlanks)
{
    struct Case
    {
        const char *filter;
        const char *postalCode;
        bool kept;
    };
    const Case cases[] = {
        {"80", "80331", true},   {"80", "8 0331", true},  {"80", "08031", false}, {"80 3", "80331", true},
        {"80 3", "80233", false}, {"803311", "80331", false}, {"", "80331", true},  {"", "", true},
        {"  ", "12345", true},   {"8", "", false},        {"80331", "80331", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " / " + c.postalCode);
        EXPECT_EQ(postalCodeMatches(QString::fromUtf8(c.postalCode), QString::fromUtf8(c.filter)), c.kept);
    }
}
