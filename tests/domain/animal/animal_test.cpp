// Catalogue animals and their products: tolerant product reading, texts, pictures.
#include "domain/animal/animal.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

// Translates only the keys it holds; any other key comes back as itself.
TextLookup lookupOf(QHash<QString, QString> texts)
{
    return [texts](const QString &key, const QVariantMap &args) {
        QString text = texts.value(key, key);
        for (auto it = args.cbegin(); it != args.cend(); ++it)
            text.replace(u'{' + it.key() + u'}', it.value().toString());
        return text;
    };
}

AnimalProduct product(const char *json)
{
    return AnimalProduct::fromMap(Json::parse(json));
}

} // namespace

TEST(AnimalProductTest, ReadsNumbersAndNumericTextsOnly)
{
    EXPECT_EQ(product(R"({"amount_per_year": "12.5"})").amountPerYear, 12.5);
    EXPECT_EQ(product(R"({"amount_per_year": 20})").amountPerYear, 20.0);
    EXPECT_FALSE(product(R"({"amount_per_year": "twelve"})").amountPerYear);
    EXPECT_FALSE(product(R"({"amount_per_year": null})").amountPerYear);
    EXPECT_FALSE(product(R"({"amount_per_year": true})").amountPerYear);
    EXPECT_EQ(product(R"({})").type, u"");
    EXPECT_EQ(product(R"({"type": "honey", "unit": "kg"})").unit, u"kg");
    EXPECT_FALSE(product(R"({"unit": null})").unit);
}

TEST(AnimalProductTest, OnlyTheBooleanFalseOrAnotherValueMakesItInedible)
{
    EXPECT_TRUE(product(R"({})").edible);
    EXPECT_TRUE(product(R"({"edible": null})").edible);
    EXPECT_TRUE(product(R"({"edible": true})").edible);
    EXPECT_FALSE(product(R"({"edible": false})").edible);
    EXPECT_FALSE(product(R"({"edible": "true"})").edible);
}

TEST(AnimalProductTest, TextsValueAndGramsPerUnit)
{
    EXPECT_EQ(product(R"({"amount_per_year": 20.0, "unit": "kg"})").amountTxt(), u"20 kg");
    EXPECT_EQ(product(R"({"amount_per_year": 2.5})").amountTxt(), u"2.5");
    EXPECT_EQ(product(R"({})").amountTxt(), u"");

    const TextLookup german = lookupOf({{QStringLiteral("tPRODUCT_HONEY"), QStringLiteral("Honig")}});
    EXPECT_EQ(product(R"({"type": "honey"})").label(german), u"Honig");
    EXPECT_EQ(product(R"({"type": "wool"})").label(german), u"wool");

    EXPECT_DOUBLE_EQ(product(R"({"amount_per_year": 10, "value_per_unit": "2.5"})").valuePerYear(), 25.0);
    EXPECT_DOUBLE_EQ(product(R"({"amount_per_year": 10})").valuePerYear(), 0.0);

    struct Case
    {
        const char *json;
        std::optional<double> grams;
    };
    const Case cases[] = {
        {R"({"unit": "kg"})", 1000.0},
        {R"({"unit": "liter"})", 1030.0},
        {R"({"unit": "pieces"})", std::nullopt},
        {R"({"unit": "Kg"})", std::nullopt},
        {R"({"unit": "liter", "gram_per_unit": 1000})", 1000.0},
        {R"({})", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(product(c.json).gramsPerUnit(), c.grams) << c.json;
}

TEST(AnimalTest, RatingWeightAgeAndFrostTexts)
{
    Animal cow{.zoneMin = 5, .zoneMax = 8, .ageMax = 20, .weightKg = Number(450.0), .overallRatingZd = Number(7.9)};
    EXPECT_EQ(cow.getOverallRating(), u"7");
    EXPECT_EQ(cow.getEdibleRating(), u"");
    EXPECT_EQ(cow.getWeightTxt(), u"450 kg");
    EXPECT_EQ(Animal{.weightKg = Number(2.3)}.getWeightTxt(), u"2.3 kg");
    EXPECT_EQ(Animal{}.getWeightTxt(), u"");
    EXPECT_EQ(cow.getAgeTxt(), u"*20†");
    EXPECT_EQ(Animal{}.getAgeTxt(), u"");
    EXPECT_EQ(cow.getFrostrangeTxt(), u"5-8");

    const TextLookup english = lookupOf({{QStringLiteral("tUSDAFROSTRANGE"),
                                          QStringLiteral("Zones {zoneMin}-{zoneMax} ({celsiusMin} / {celsiusMax})")}});
    EXPECT_EQ(cow.getFrostRangeLocalized(english), QStringLiteral("Zones 5-8 (-29 – -26 / -12 – -9)"));
    EXPECT_EQ(cow.getFrostRangeLocalized(lookupOf({})), u"5-8");
}

TEST(AnimalTest, ClimatezoneColoursHighestFirstWithFallbacks)
{
    EXPECT_EQ((Animal{.zoneMin = 0, .zoneMax = 0}.getClimatezoneColorRange()), (QList<quint32>{0xFF26A69A, 0xFF80CBC4}));
    const QList<quint32> five = Animal{.zoneMin = 5, .zoneMax = 5}.getClimatezoneColorRange();
    ASSERT_EQ(five.size(), 2);
    EXPECT_EQ(five[0], five[1]);
    const QList<quint32> band = Animal{.zoneMin = 4, .zoneMax = 6}.getClimatezoneColorRange();
    ASSERT_EQ(band.size(), 3);
    EXPECT_EQ(band[1], five[0]);
    EXPECT_EQ(band, (Animal{.zoneMin = 0, .zoneMax = 6}.getClimatezoneColorRange().mid(0, 3)));
    EXPECT_EQ((Animal{.zoneMin = 13, .zoneMax = 15}.getClimatezoneColorRange().size()), 2);
}

TEST(AnimalTest, TotalValueAndPictures)
{
    Animal hen{.products = {product(R"({"amount_per_year": 300, "value_per_unit": 0.3})"),
                            product(R"({"amount_per_year": 10, "value_per_unit": 1})"), product(R"({})")}};
    EXPECT_DOUBLE_EQ(hen.totalValuePerYear(), 100.0);
    EXPECT_DOUBLE_EQ(Animal{}.totalValuePerYear(), 0.0);

    hen.imageUser = QString();
    hen.imageCard = QStringLiteral("card.jpg");
    hen.imageHabitat = QStringLiteral("habitat.jpg");
    EXPECT_EQ(hen.primaryImageUrl(), u"card.jpg");
    EXPECT_TRUE(hen.hasImage());
    EXPECT_FALSE(Animal{.imageCard = QString()}.hasImage());
}

TEST(AnimalTest, ImageCreditLineOnlyForAttributionLicences)
{
    struct Case
    {
        const char *metadata;
        std::optional<QString> line;
    };
    const Case cases[] = {
        {R"({"image_credit": "Anna Moor", "image_license": "CC BY-SA 4.0", "image_source": "wikimedia"})",
         QStringLiteral("📷 Anna Moor · CC BY-SA 4.0 · Wikimedia Commons")},
        {R"({"image_credit": "", "image_license": "cc by 2.0", "image_source": "Wikimedia"})",
         QStringLiteral("📷 cc by 2.0")},
        {R"({"image_credit": "Anna", "image_license": "CC0"})", std::nullopt},
        {R"({"image_credit": "Anna"})", std::nullopt},
    };
    for (const Case &c : cases) {
        const Animal animal{.metadata = Json::parse(c.metadata)};
        EXPECT_EQ(animal.imageCreditLine(), c.line) << c.metadata;
    }
    EXPECT_FALSE(Animal{}.imageCreditLine());
}
