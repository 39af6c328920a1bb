// The catalogue animal and kept-animal row readers: defaults of a bare row,
// the localized fallback, numbers given as text, embedded JSON texts, the
// joined animal and the dates.
#include "infrastructure/models/animal/animal_model.h"

#include <gtest/gtest.h>

using hortana::domain::Animal;
using hortana::domain::GardenAnimal;
using hortana::domain::Json;
using hortana::domain::Number;
using hortana::infrastructure::AnimalModel;
using hortana::infrastructure::GardenAnimalModel;

namespace {

// Feeds a row through the reader as the parsed JSON of a server answer, so each test can state its
// row as text.
Animal animal(const char *json)
{
    return AnimalModel::fromSupabase(Json::parse(json));
}

GardenAnimal kept(const char *json)
{
    return GardenAnimalModel::fromSupabase(Json::parse(json));
}

} // namespace

TEST(AnimalModelTest, ARowWithOnlyAnIdGetsEveryDefault)
{
    // Lists just the fields whose row default differs from a freshly built Animal. As whole
    // objects are compared, the remaining fields are checked as well. The id arrives as text here
    // and as a number below, with the same result.
    Animal expected;
    expected.id = 12;
    expected.animalType = u"U"_qs;
    expected.family = u"Unknown"_qs;
    expected.language = u"D"_qs;
    expected.readPermission = u"ALL"_qs;
    expected.climatezone = u"M"_qs;
    EXPECT_EQ(animal(R"({"id": "12"})"), expected);
    // Nulls read like missing keys.
    EXPECT_EQ(animal(R"({"id": 12, "family": null, "weight_kg": null, "products": null, "metadata": null})"), expected);
}

TEST(AnimalModelTest, ValuesOfTheWrongKindFallBack)
{
    // Whole-number fields cut the fraction, also when the number comes as text: 7.9 gives 7 and
    // "12.5" gives 12. An unreadable id becomes 0.
    EXPECT_EQ(animal(R"({"id": 7.9})").id, 7);
    EXPECT_EQ(animal(R"({"id": "seven"})").id, 0);
    EXPECT_EQ(animal(R"({"age_max": "12.5"})").ageMax, 12);
    // An optional number that cannot be read stays without a value, so it is not mistaken for a
    // real 0.
    EXPECT_EQ(animal(R"({"min_group_size": "a few"})").minGroupSize, std::nullopt);
    // Decimal texts need a point; with a comma the weight is not read at all.
    EXPECT_EQ(animal(R"({"weight_kg": "2,5"})").weightKg, std::nullopt);
    EXPECT_EQ(animal(R"({"weight_kg": "2.5"})").weightKg, Number(2.5));
    EXPECT_EQ(animal(R"({"weight_kg": 60})").weightKg, Number(60));
    EXPECT_EQ(animal(R"({"name_latin": 5})").nameLatin, u"5"_qs);
}

TEST(AnimalModelTest, TheLocalizedTextWinsUnlessNull)
{
    EXPECT_EQ(animal(R"({"localized_name_common": null, "name_common": "Goat"})").nameCommon, u"Goat"_qs);
    // An empty localized text still counts as a value and hides the fallback; null does not.
    EXPECT_EQ(animal(R"({"localized_name_common": "", "name_common": "Goat"})").nameCommon, u""_qs);
    EXPECT_EQ(animal(R"({"localized_name_common": "Ziege", "name_common": "Goat"})").nameCommon, u"Ziege"_qs);
    // Covers the combinations in one row: both texts given, just the plain one, a null localized
    // one, and neither for the medicine text, which then has no value.
    const Animal texts = animal(R"({"localized_housing_text": "Stall", "housing_text": "Stable",
        "edible_text": "Milk", "localized_specialty_text": null, "specialty_text": "Browses"})");
    EXPECT_EQ(texts.housingText, u"Stall"_qs);
    EXPECT_EQ(texts.edibleText, u"Milk"_qs);
    EXPECT_EQ(texts.specialtyText, u"Browses"_qs);
    EXPECT_EQ(texts.medicineText, std::nullopt);
}

TEST(AnimalModelTest, ListsAndObjectsMayComeAsJsonText)
{
    // The text is decoded first and then read like a real list. The element 3 is no object and is
    // left out, and the amount "700" is read as a number.
    const Animal products = animal(R"({"products": "[{\"type\": \"milk\", \"amount_per_year\": \"700\"}, 3]"})");
    ASSERT_EQ(products.products.size(), 1);
    EXPECT_EQ(products.products.front().type, u"milk"_qs);
    EXPECT_EQ(products.products.front().amountPerYear, 700.0);
    EXPECT_TRUE(animal(R"({"products": "   "})").products.isEmpty());
    // Broken JSON inside a text gives an empty list, so one bad column does not cost the whole
    // animal.
    EXPECT_TRUE(animal(R"({"products": "[{"})").products.isEmpty());
    // A single object is not treated as a list of one.
    EXPECT_TRUE(animal(R"({"products": {"type": "milk"}})").products.isEmpty());

    // Empty texts are dropped and null becomes the word "null".
    EXPECT_EQ(animal(R"({"feed_plants": "[\"Clover\", \"\", null]"})").feedPlants,
              QStringList({u"Clover"_qs, u"null"_qs}));
    // Feed names are not trimmed, so the blanks around Hay remain.
    EXPECT_EQ(animal(R"({"feed_plants": [" Hay ", 3]})").feedPlants, QStringList({u" Hay "_qs, u"3"_qs}));

    EXPECT_EQ(animal(R"({"metadata": "{\"image_license\": \"CC BY\"}"})").metadata, Json::parse(R"({"image_license": "CC BY"})"));
    // Metadata has to be an object; a text that decodes to a list gives no value.
    EXPECT_EQ(animal(R"({"metadata": "[1, 2]"})").metadata, std::nullopt);
}

TEST(GardenAnimalModelTest, MissingValuesFallBackAsTheTableSays)
{
    const GardenAnimal bare = kept("{}");
    EXPECT_EQ(bare.count, 1);
    EXPECT_EQ(bare.animalId, 0);
    EXPECT_EQ(bare.status, u"alive"_qs);
    // Without an id in the row the field stays unset, while the id of the animal it refers to
    // falls back to 0.
    EXPECT_EQ(bare.id, std::nullopt);
    EXPECT_TRUE(bare.productOverrides.isEmpty());
    EXPECT_EQ(kept(R"({"count": "3"})").count, 3);
    // An unreadable count falls back to 1, the same as a missing one.
    EXPECT_EQ(kept(R"({"count": "three"})").count, 1);
}

TEST(GardenAnimalModelTest, EmbeddedTextsDecodeAndTheJoinedAnimalIsRead)
{
    // The overrides follow the rules of the catalogue products: decoded from text, with elements
    // that are no objects left out.
    const GardenAnimal overrides = kept(R"({"product_overrides": "[{\"type\": \"eggs\", \"amount_per_year\": 200}, 5]"})");
    ASSERT_EQ(overrides.productOverrides.size(), 1);
    EXPECT_EQ(overrides.productOverrides.front().type, u"eggs"_qs);
    EXPECT_EQ(overrides.productOverrides.front().amountPerYear, 200.0);
    EXPECT_TRUE(kept(R"({"product_overrides": "  "})").productOverrides.isEmpty());
    EXPECT_TRUE(kept(R"({"product_overrides": "[oops"})").productOverrides.isEmpty());

    // An object is accepted directly or as JSON text with an equal result; a list in the text
    // gives no value.
    EXPECT_EQ(kept(R"({"more_info": {"shed": "north"}})").moreInfo, Json::parse(R"({"shed": "north"})"));
    EXPECT_EQ(kept(R"({"more_info": "{\"shed\": \"north\"}"})").moreInfo, Json::parse(R"({"shed": "north"})"));
    EXPECT_EQ(kept(R"({"more_info": "[1]"})").moreInfo, std::nullopt);

    // The joined row may stand under either key, and a null under "animals" passes on to "animal".
    const GardenAnimal joined = kept(R"({"animals": null, "animal": {"id": 4, "name_common": "Duck"}})");
    ASSERT_TRUE(joined.animal);
    EXPECT_EQ(joined.animal->nameCommon, u"Duck"_qs);
    // A list under "animals" is not read as the joined animal, even with one element.
    EXPECT_EQ(kept(R"({"animals": [{"id": 4}]})").animal, std::nullopt);
    // With both keys filled, "animals" wins.
    EXPECT_EQ(kept(R"({"animals": {"id": 5}, "animal": {"id": 4}})").animal->id, 5);
}

TEST(GardenAnimalModelTest, DatesKeepTheirInstant)
{
    const GardenAnimal dated = kept(R"({"created_at": "2026-03-01T10:00:00+02:00", "last_edit": "yesterday"})");
    ASSERT_TRUE(dated.createdAt);
    // Compared in UTC, so the result does not depend on the machine's time zone: 10:00 at +02:00
    // is 08:00 UTC.
    EXPECT_EQ(dated.createdAt->toUTC(), QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(dated.lastEdit, std::nullopt);
}
