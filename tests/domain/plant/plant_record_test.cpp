// The plant record: constructor defaults, copyWith, equality and hash.
#include "domain/plant/plant.h"
#include "domain/plant/unknown_plant.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace hortana::domain;

namespace {

PlantCreditPtr credit(const char *author)
{
    return std::make_shared<const PlantPhotoCredit>(1, u"card"_qs, u"f.jpg"_qs, u"CC-BY-4.0"_qs,
                                                    QString::fromUtf8(author), QString(), u"wikimedia"_qs, true);
}

} // namespace

TEST(PlantRecordTest, BuiltFromIdAndNamesHoldsEveryConstructorDefault)
{
    const Plant p(1, u"c"_qs, u"l"_qs);
    EXPECT_EQ(p.plantId(), 1);
    EXPECT_EQ(p.name_common(), u"c");
    EXPECT_EQ(p.name_latin(), u"l");
    EXPECT_EQ(p.category(), u"U");
    EXPECT_EQ(p.language(), u"D");
    EXPECT_EQ(p.read_permission(), u"P");
    EXPECT_EQ(p.climatezone(), u"M");
    EXPECT_EQ(p.growtype(), u"B");
    EXPECT_EQ(p.family(), u"Unknown");
    const std::pair<qint64, qint64> integers[] = {
        {p.growsize(), 3},          {p.frostresistance_min(), 1}, {p.frostresistance_max(), 12},
        {p.shadowtolerance(), 1},   {p.moisttolerance_min(), 1},  {p.moisttolerance_max(), 9},
        {p.soilfertility(), 1},     {p.growrate(), 7},            {p.age_max(), 111},
        {p.fruits_after_years(), 11}, {p.kwh_per_rm(), 1111},
    };
    for (const auto &[value, expected] : integers)
        EXPECT_EQ(value, expected);
    EXPECT_EQ(p.height(), Number(11));
    EXPECT_EQ(p.width(), Number(11));
    EXPECT_EQ(p.phvalue_min(), Number(7));
    EXPECT_EQ(p.phvalue_max(), Number(7));
    EXPECT_EQ(p.price_per_kg(), Number(11));
    EXPECT_TRUE(p.leafs());
    EXPECT_FALSE(p.evergreen() || p.hedge() || p.spikes() || p.frostrisk() || p.groundcoverer()
                 || p.lopping() || p.scented() || p.forest() || p.urban() || p.coast());
    for (const QString *empty : {&p.nut_fruit(), &p.region(), &p.soiltype(), &p.roottype(), &p.nitrogenbinder(),
                                 &p.selffertilization(), &p.pollination()})
        EXPECT_EQ(*empty, u"");
    EXPECT_EQ(p.subtitle_common(), std::nullopt);
    EXPECT_EQ(p.sunlover(), std::nullopt);
    EXPECT_EQ(p.height_extreme(), std::nullopt);
    EXPECT_EQ(p.agroforestry_services(), std::nullopt);
    EXPECT_EQ(p.image_card(), std::nullopt);
    EXPECT_TRUE(p.image_card_url().isEmpty() && p.image_blossom_masculine_url().isEmpty());
    EXPECT_EQ(p.cardCredit(), nullptr);
    EXPECT_EQ(p.toMap(), Json::parse(Plant::fromMap(p.toMap()).toJson().toStdString()));
}

TEST(PlantRecordTest, AnAbsentArgumentStoresAbsentAlsoWhereTheDefaultIsAValue)
{
    PlantArgs args;
    args.price_per_kg = std::nullopt;
    EXPECT_EQ(Plant(1, u"c"_qs, u"l"_qs, args).price_per_kg(), std::nullopt);
}

TEST(PlantRecordTest, CopyWithAcceptsExactlyTheListedFields)
{
    const QStringList names = Plant::copyWithFieldNames();
    const QSet<QString> expected{
        u"name_latin"_qs, u"name_common"_qs, u"category"_qs, u"language"_qs, u"read_permission"_qs,
        u"climatezone"_qs, u"growtype"_qs, u"subtitle_common"_qs, u"family"_qs, u"frostresistance_min"_qs,
        u"frostresistance_max"_qs, u"height"_qs, u"width"_qs, u"sunlover"_qs, u"shadowtolerance"_qs,
        u"moisttolerance_max"_qs, u"moisttolerance_min"_qs, u"nut_fruit"_qs, u"region"_qs, u"distribution"_qs,
        u"habitat"_qs, u"soiltype"_qs, u"soilfertility"_qs, u"phvalue_min"_qs, u"phvalue_max"_qs,
        u"lime_stone_tolerant"_qs, u"roottype"_qs, u"growrate"_qs, u"nitrogenbinder"_qs,
        u"selffertilization"_qs, u"pollination"_qs, u"nectar"_qs, u"pollen"_qs, u"blossom_color"_qs,
        u"blossom_months"_qs, u"storable"_qs, u"harvestmonth_fruit"_qs, u"harvestmonth_leafs"_qs,
        u"harvestmonth_other"_qs, u"overall_rating_zd"_qs, u"edibility_rating_zd"_qs,
        u"edibility_rating_user"_qs, u"edible_parts"_qs, u"edible_raw"_qs, u"edible_use"_qs, u"edible_text"_qs,
        u"medicine_rating_zd"_qs, u"medicine_rating_user"_qs, u"medicine_use"_qs, u"poison_parts"_qs,
        u"medicine_text"_qs, u"otheruse_rating_zd"_qs, u"otheruse_rating_user"_qs, u"specificuse"_qs,
        u"other_text"_qs, u"specialty_text"_qs, u"lopping"_qs, u"age_max"_qs, u"fruits_after_years"_qs,
        u"productive_period_years"_qs, u"harvest_max_kg"_qs, u"cal_per_g"_qs, u"carbohydrates"_qs, u"fat"_qs,
        u"protein"_qs, u"kcal_per_m2"_qs, u"propagation_text"_qs, u"cuttings_month"_qs, u"sprig_month"_qs,
        u"seeds_month"_qs, u"stratification"_qs, u"cultivation_text"_qs, u"wildlife_text"_qs, u"hazards"_qs,
        u"forest"_qs, u"steppe"_qs, u"montan"_qs, u"openland"_qs, u"wetland"_qs, u"edge"_qs, u"urban"_qs,
        u"culture"_qs, u"coast"_qs, u"synonyme"_qs, u"author"_qs, u"image_card_url"_qs, u"cardCredit"_qs};
    EXPECT_EQ(names.size(), 87);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), expected);
    EXPECT_EQ(Plant::propsCount(), 136);
}

TEST(PlantRecordTest, CopyWithReplacesGivenFieldsAndKeepsTheRest)
{
    PlantArgs args;
    args.cardCredit = credit("A");
    args.image_bark_url = {u"bark"_qs};
    args.growsize = 5;
    args.agroforestry_services.emplace(u"shade"_qs);
    const Plant original(7, u"Apfel"_qs, u"Malus"_qs, args);

    const Plant same = original.copyWith();
    EXPECT_EQ(same, original);
    EXPECT_EQ(same.cardCredit(), original.cardCredit());

    PlantChanges changes;
    changes.category = u"A1"_qs;
    changes.height = Number(4.5);
    changes.image_card_url = QStringList{u"card"_qs};
    changes.cardCredit = PlantCreditPtr(); // a null credit keeps the current one
    const Plant changed = original.copyWith(changes);
    EXPECT_EQ(changed.category(), u"A1");
    EXPECT_EQ(changed.height(), Number(4.5));
    EXPECT_EQ(changed.image_card_url(), QStringList{u"card"_qs});
    EXPECT_EQ(changed.image_bark_url(), QStringList{u"bark"_qs});
    EXPECT_EQ(changed.cardCredit(), original.cardCredit());
    EXPECT_EQ(changed.plantId(), 7);
    EXPECT_EQ(changed.growsize(), 5);
    EXPECT_EQ(changed.agroforestry_services(), u"shade"_qs);
    EXPECT_EQ(changed.name_common(), u"Apfel");
}

TEST(PlantRecordTest, EqualityIgnoresImagePathsAndMemoAndComparesNumbersByValue)
{
    PlantArgs whole;
    whole.height = 4;
    PlantArgs real;
    real.height = 4.0;
    real.image_card.emplace(u"cards/x.png"_qs);
    real.image_fruit_tree.emplace(u"trees/x.png"_qs);
    const Plant a(1, u"c"_qs, u"l"_qs, whole);
    const Plant b(1, u"c"_qs, u"l"_qs, real);
    (void)b.getPhColorRange(5.0, 7.0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));

    PlantArgs other = whole;
    other.soiltype = u"L"_qs;
    EXPECT_NE(a, Plant(1, u"c"_qs, u"l"_qs, other));
    EXPECT_NE(a, Plant(2, u"c"_qs, u"l"_qs, whole));
}

TEST(PlantRecordTest, CreditsCompareByIdentity)
{
    PlantArgs first;
    first.cardCredit = credit("A");
    PlantArgs second;
    second.cardCredit = credit("A");
    const Plant a(1, u"c"_qs, u"l"_qs, first);
    EXPECT_NE(a, Plant(1, u"c"_qs, u"l"_qs, second));
    EXPECT_EQ(a, Plant(1, u"c"_qs, u"l"_qs, first));
    EXPECT_NE(a, Plant(1, u"c"_qs, u"l"_qs));
}

TEST(PlantRecordTest, UnknownPlantIsOnePlaceholder)
{
    const Plant &unknown = unknownPlant();
    EXPECT_EQ(&unknown, &unknownPlant());
    EXPECT_EQ(unknown.plantId(), 0);
    EXPECT_EQ(unknown.name_common(), u"Unknown");
    EXPECT_EQ(unknown.name_latin(), u"nix logos");
}
