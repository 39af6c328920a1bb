// The garden animal dialog's reading of its fields and the record it builds: catalogue
// values kept as the group's own, cleared products without override, "," and "." decimals,
// the count's default, the custom categories, and what an edit keeps.
#include "presentation/animals/garden_animal_form.h"

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::presentation::animalform;
using domain::Animal;
using domain::AnimalProduct;
using domain::GardenAnimal;
using domain::GardenAnimalProductOverride;
using domain::Json;

namespace {

// The amount comes before the price and both are optional doubles, so swapped arguments would
// compile unnoticed. A left-out unit means none.
AnimalProduct product(const QString &type, std::optional<double> amount, std::optional<double> price,
                      std::optional<QString> unit = std::nullopt)
{
    AnimalProduct p;
    p.type = type;
    p.amountPerYear = amount;
    p.valuePerUnit = price;
    p.unit = std::move(unit);
    return p;
}

// The three products cover the cases an override can meet: eggs with amount and price, meat with
// an amount only, manure with neither. The tests reach them by position, so their order matters.
Animal hen()
{
    Animal a;
    a.id = 7;
    a.nameCommon = u"Huhn"_qs;
    a.feedCostPerYear = domain::Number(25.5);
    a.laborMinutesPerYear = 300;
    a.products = {product(u"eggs"_qs, 250, 0.3, u"pcs"_qs), product(u"meat"_qs, 1.5, std::nullopt, u"kg"_qs),
                  product(u"manure"_qs, std::nullopt, std::nullopt)};
    return a;
}

} // namespace

TEST(GardenAnimalFormTest, FieldsReadAsTextWholeNumberAndDecimal)
{
    struct Case
    {
        QString text;
        std::optional<double> decimal;
        std::optional<qint64> whole;
    };
    // A comma reads as a decimal point, so a text with both signs is refused instead of being
    // taken as 1234.5. A fraction is no whole number and is not cut down to 1. Twenty nines exceed
    // the qint64 limit of about 9.2e18 and give no whole number, while the double rounds to 1e20.
    const Case cases[] = {
        {u"1,5"_qs, 1.5, std::nullopt},
        {u" 1.5 "_qs, 1.5, std::nullopt},
        {u"1.234,5"_qs, std::nullopt, std::nullopt},
        {u"12"_qs, 12.0, 12},
        {u" 0 "_qs, 0.0, 0},
        {u""_qs, std::nullopt, std::nullopt},
        {u"   "_qs, std::nullopt, std::nullopt},
        {u"."_qs, std::nullopt, std::nullopt},
        {u"99999999999999999999"_qs, 1e20, std::nullopt},
        {u",5"_qs, 0.5, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(readDecimal(c.text), c.decimal);
        EXPECT_EQ(readWhole(c.text), c.whole);
    }
    EXPECT_EQ(readText(u"  Berta "_qs), std::optional<QString>(u"Berta"_qs));
    EXPECT_EQ(readText(u"  "_qs), std::nullopt);
}

TEST(GardenAnimalFormTest, AnUnchangedNewGroupKeepsTheCatalogueValuesAsItsOwn)
{
    const Animal animal = hen();
    const FormTexts texts = initialTexts(animal, std::nullopt);
    EXPECT_EQ(texts.count, u"1"_qs);
    EXPECT_EQ(texts.ownCostPerYear, u"25.5"_qs);
    EXPECT_EQ(texts.ownLaborMinutes, u"300"_qs);
    // Manure gets a row as well, with blank fields, so that values can still be entered for it.
    ASSERT_EQ(texts.products.size(), 3);
    EXPECT_EQ(texts.products[0].amountText, u"250"_qs);
    EXPECT_EQ(texts.products[0].priceText, u"0.3"_qs);
    EXPECT_EQ(texts.products[2].amountText, QString());
    // The hint keeps the unit pcs, which the detail page's amount text leaves out; a dash stands
    // for a missing value.
    EXPECT_EQ(amountHint(animal.products[0]), u"250 pcs"_qs);
    EXPECT_EQ(amountHint(animal.products[2]), u"–"_qs);
    EXPECT_EQ(priceHint(animal.products[1]), u"–"_qs);

    const GardenAnimal built = buildGardenAnimal(animal, 12, std::nullopt, texts);
    EXPECT_EQ(built.id, std::nullopt);
    EXPECT_EQ(built.userId, std::nullopt);
    EXPECT_EQ(built.gardenId, std::optional<qint64>(12));
    EXPECT_EQ(built.animalId, 7);
    EXPECT_EQ(built.count, 1);
    EXPECT_EQ(built.status, u"alive"_qs);
    EXPECT_EQ(built.createdAt, std::nullopt);
    EXPECT_EQ(built.moreInfo, std::nullopt);
    // Every product with a catalogue amount or price, with exactly those values.
    EXPECT_EQ(built.productOverrides, (QList<GardenAnimalProductOverride>{{u"eggs"_qs, 250.0, 0.3},
                                                                          {u"meat"_qs, 1.5, std::nullopt}}));
    EXPECT_EQ(built.ownCostPerYear, std::optional<domain::Number>(25.5));
    EXPECT_EQ(built.ownLaborMinutesPerYear, std::optional<qint64>(300));
    const Json row = built.toInsertMap();
    // Two and not three: manure has neither amount nor price and gets no override.
    EXPECT_EQ(row["product_overrides"].size(), 2u);
    EXPECT_EQ(row["own_labor_minutes_per_year"], 300);
}

// Each case edits a fresh set of prefilled texts and checks the record built from it, so the parts
// a case leaves alone still hold the catalogue values. That is why meat turns up with 1.5 in cases
// that never touch it.
TEST(GardenAnimalFormTest, TheFieldsMakeTheRecord)
{
    const Animal animal = hen();
    struct Case
    {
        const char *name;
        std::function<void(FormTexts &)> edit;
        std::function<void(const GardenAnimal &)> check;
    };
    const Case cases[] = {
        {"clearing both fields of a product drops its override",
         [](FormTexts &t) { t.products[0].amountText = u""_qs; t.products[0].priceText = u" "_qs; },
         [](const GardenAnimal &g) {
             EXPECT_EQ(g.productOverrides, (QList<GardenAnimalProductOverride>{{u"meat"_qs, 1.5, std::nullopt}}));
         }},
        {"a decimal comma and point read alike, an unreadable price counts as none",
         [](FormTexts &t) {
             t.products[0].amountText = u"1,5"_qs;
             // This price is unreadable, so eggs keep only the amount of 1.5; the catalogue's 0.3
             // does not come back.
             t.products[0].priceText = u"1.234,5"_qs;
             // One value is enough for an override: manure, which had none from the catalogue, now
             // gets one with a price only.
             t.products[2].priceText = u"2.5"_qs;
             t.acquisitionCost = u"12,25"_qs;
         },
         [](const GardenAnimal &g) {
             EXPECT_EQ(g.productOverrides, (QList<GardenAnimalProductOverride>{
                                               {u"eggs"_qs, 1.5, std::nullopt},
                                               {u"meat"_qs, 1.5, std::nullopt},
                                               {u"manure"_qs, std::nullopt, 2.5}}));
             EXPECT_EQ(g.acquisitionCost, std::optional<domain::Number>(12.25));
         }},
        {"an empty count is 1",
         [](FormTexts &t) { t.count = u""_qs; },
         [](const GardenAnimal &g) { EXPECT_EQ(g.count, 1); }},
        {"a count of 0 stays 0",
         [](FormTexts &t) { t.count = u"0"_qs; },
         [](const GardenAnimal &g) { EXPECT_EQ(g.count, 0); }},
        {"texts are trimmed and blanks are none, whole numbers as written",
         [](FormTexts &t) {
             t.nickname = u"  Berta "_qs;
             t.breedName = u"   "_qs;
             t.femalesCount = u"4"_qs;
             t.birthyear = u"2021"_qs;
             // An emptied field means none, not a return to the catalogue's 25.5 or 300 minutes.
             t.ownCostPerYear = u""_qs;
             t.ownLaborMinutes = u""_qs;
         },
         [](const GardenAnimal &g) {
             EXPECT_EQ(g.nickname, std::optional<QString>(u"Berta"_qs));
             EXPECT_EQ(g.breedName, std::nullopt);
             EXPECT_EQ(g.femalesCount, std::optional<qint64>(4));
             EXPECT_EQ(g.birthyear, std::optional<qint64>(2021));
             EXPECT_EQ(g.ownCostPerYear, std::nullopt);
             EXPECT_EQ(g.ownLaborMinutesPerYear, std::nullopt);
         }},
        {"an empty-name category is dropped, an empty value stays, a repeated name keeps its place",
         [](FormTexts &t) {
             // Names are trimmed before they are compared, so the padded Stall meets the earlier
             // one: its value Nord becomes Süd and its place stays first. The blank name is
             // dropped together with its value, and Futter stays with an empty value.
             t.moreInfo = {{u"Stall"_qs, u"Nord"_qs}, {u"  "_qs, u"lost"_qs}, {u"Futter"_qs, u""_qs},
                           {u" Stall "_qs, u" Süd "_qs}};
         },
         [](const GardenAnimal &g) {
             ASSERT_TRUE(g.moreInfo.has_value());
             // Comparing the dumped text checks the order of the keys too; sorted by name, Futter
             // would come first.
             EXPECT_EQ(g.moreInfo->dump(), R"({"Stall":"Süd","Futter":""})");
         }},
        {"only blank categories give none, not an empty map",
         [](FormTexts &t) { t.moreInfo = {{u" "_qs, u"x"_qs}}; },
         [](const GardenAnimal &g) { EXPECT_EQ(g.moreInfo, std::nullopt); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FormTexts texts = initialTexts(animal, std::nullopt);
        c.edit(texts);
        c.check(buildGardenAnimal(animal, 12, std::nullopt, texts));
    }
}

// Goes the whole way round: the stored record fills the texts, and the untouched texts together
// with the same record give the new one. Id, user, status and creation time survive, while
// lastEdit is dropped.
TEST(GardenAnimalFormTest, AnEditStartsFromTheRecordAndKeepsItsIdentity)
{
    const Animal animal = hen();
    GardenAnimal existing;
    existing.id = 41;
    existing.gardenId = 12;
    existing.userId = u"user-1"_qs;
    existing.animalId = animal.id;
    existing.nickname = u"Berta"_qs;
    existing.count = 5;
    existing.acquisitionCost = domain::Number(qint64(40));
    existing.status = u"sold"_qs;
    // Eggs appear twice. The first entry gives the price of 0.5, and its missing amount comes from
    // the catalogue as 250, not from the second entry's 10.
    existing.productOverrides = {{u"eggs"_qs, std::nullopt, 0.5}, {u"eggs"_qs, 10.0, 9.0}, {u"meat"_qs, 2.0, std::nullopt}};
    existing.moreInfo = Json::parse(R"({"Stall":"Nord","Zahl":3})");
    existing.ownLaborMinutesPerYear = 90;
    existing.createdAt = QDateTime::fromString(u"2025-04-01T10:00:00Z"_qs, Qt::ISODate);
    // Set here so that the check for none below proves the build cleared it.
    existing.lastEdit = QDateTime::fromString(u"2025-05-01T10:00:00Z"_qs, Qt::ISODate);

    const FormTexts texts = initialTexts(animal, existing);
    EXPECT_EQ(texts.nickname, u"Berta"_qs);
    EXPECT_EQ(texts.count, u"5"_qs);
    EXPECT_EQ(texts.acquisitionCost, u"40"_qs);
    // The first override of a type counts; an unset amount falls back to the catalogue.
    EXPECT_EQ(texts.products[0].amountText, u"250"_qs);
    EXPECT_EQ(texts.products[0].priceText, u"0.5"_qs);
    EXPECT_EQ(texts.products[1].amountText, u"2"_qs);
    // The record has no own cost, so even an edit starts from the catalogue here, while its own 90
    // minutes win over the animal's 300.
    EXPECT_EQ(texts.ownCostPerYear, u"25.5"_qs);
    EXPECT_EQ(texts.ownLaborMinutes, u"90"_qs);
    EXPECT_EQ(texts.moreInfo, (QList<presentation::MoreInfoEntry>{{u"Stall"_qs, u"Nord"_qs}, {u"Zahl"_qs, u"3"_qs}}));

    const GardenAnimal built = buildGardenAnimal(animal, 12, existing, texts);
    EXPECT_EQ(built.id, std::optional<qint64>(41));
    EXPECT_EQ(built.userId, std::optional<QString>(u"user-1"_qs));
    // A new group would be alive; an edit keeps the stored status.
    EXPECT_EQ(built.status, u"sold"_qs);
    EXPECT_EQ(built.createdAt, existing.createdAt);
    EXPECT_EQ(built.lastEdit, std::nullopt);
    EXPECT_EQ(built.count, 5);
}

// Without products the form has no product rows, and building from the empty list gives an empty
// list of overrides.
TEST(GardenAnimalFormTest, AnAnimalWithoutProductsHasNoOverrides)
{
    Animal animal = hen();
    animal.products.clear();
    const FormTexts texts = initialTexts(animal, std::nullopt);
    EXPECT_TRUE(texts.products.isEmpty());
    EXPECT_TRUE(buildGardenAnimal(animal, 3, std::nullopt, texts).productOverrides.isEmpty());
}
