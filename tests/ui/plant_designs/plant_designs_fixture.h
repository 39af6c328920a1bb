// Plants for the card design tests: a plant from a few arguments, and three plants of the
// demo catalogue with its values.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/plant/plant.h"
#include "presentation/plant_designs/card_element.h"

#include <QList>

#include <functional>
#include <stdexcept>

namespace hortana::test::plantdesigns {

// Makes plants in memory and turns them into the element lists that the card designs produce,
// without loading a page. The caller's setter edits a PlantArgs before the plant is constructed
// from it. build() passes such a plant, with keys() standing in for the translation, to a design's
// table function, and row() takes one element out of the result through find(). seedPlants() is a
// separate source: three filled plants, made anew on each call, for tests that draw whole cards.
inline domain::Plant plant(const std::function<void(domain::PlantArgs &)> &set = {},
                           const QString &common = QStringLiteral("Apfel"))
{
    domain::PlantArgs args;
    // Calling an empty std::function throws std::bad_function_call, so the default {} and an
    // explicit nullptr both skip the setter and leave the args as constructed.
    if (set)
        set(args);
    // The first argument and the botanical name are fixed, so two calls with the same setter and
    // common name build their plants from the same values. The test that hands over an equal plant
    // relies on this.
    return domain::Plant(7, common, QStringLiteral("Malus domestica"), args);
}

// Keys come back as themselves, named arguments after them ("key{a=1}").
inline QString keys(const QString &key, const QVariantMap &args)
{
    // Without this return a key with no arguments would come back as "key{}".
    if (args.isEmpty())
        return key;
    QStringList parts;
    // QVariantMap iterates in ascending key order, so the text does not depend on the order of
    // insertion: b=2 and a=1 on "k" give "k{a=1,b=2}".
    for (auto it = args.cbegin(); it != args.cend(); ++it)
        parts << it.key() + u'=' + it.value().toString();
    return key + u'{' + parts.join(u',') + u'}';
}

// Returns a pointer into the caller's list, valid while that list lives unchanged, or null when no
// element has the name. The first of several equal names wins.
inline const presentation::CardElement *find(const QList<presentation::CardElement> &table, const QString &name)
{
    // The loop variable must stay a reference: with a copy, the returned address would point at a
    // dead local.
    for (const presentation::CardElement &e : table) {
        if (e.name == name)
            return &e;
    }
    return nullptr;
}

using Table = QList<presentation::CardElement> (*)(const domain::Plant &, const domain::TextLookup &);

// A design's table for a plant of a few arguments, its keys untranslated.
inline QList<presentation::CardElement> build(Table table, const std::function<void(domain::PlantArgs &)> &set,
                                              const QString &common = QStringLiteral("Apfel"))
{
    // The plant is a temporary that lives until the table function has returned its list by value.
    return table(plant(set, common), &keys);
}

// A copy of the element named `name`: the tables are often temporaries.
inline presentation::CardElement row(const QList<presentation::CardElement> &table, const QString &name)
{
    const presentation::CardElement *e = find(table, name);
    // Throws instead of returning an empty element, so a wrong name ends the test with that name
    // in the message.
    if (!e)
        throw std::runtime_error("no element " + name.toStdString());
    return *e;
}

// A plant with the short name that goes into its screenshot names. The pointer is not owned; the
// string literals used below last for the whole run.
struct SeedPlant
{
    const char *file;
    domain::Plant plant;
};

inline QList<SeedPlant> seedPlants()
{
    using domain::Number;
    domain::PlantArgs apple;
    apple.category = u"B"_qs;
    apple.growtype = u"B"_qs;
    apple.height = Number(6);
    apple.width = Number(5);
    apple.climatezone = u"MW"_qs;
    apple.frostresistance_min = 3;
    apple.frostresistance_max = 8;
    apple.sunlover = 3;
    apple.shadowtolerance = 2;
    apple.moisttolerance_min = 4;
    apple.moisttolerance_max = 6;
    apple.soiltype = u"MS"_qs;
    apple.soilfertility = 3;
    apple.phvalue_min = Number(5.5);
    apple.phvalue_max = Number(7.5);
    apple.lime_stone_tolerant = u"K"_qs;
    apple.roottype = u"H"_qs;
    apple.growrate = 3;
    apple.selffertilization = u"3SS"_qs;
    apple.pollination = u"BI"_qs;
    apple.nectar = 3;
    apple.pollen = 3;
    apple.blossom_color = u"weiß"_qs;
    // The month lists are comma-separated slot numbers held as text. The calendar test expects 0
    // and 9 to be drawn and 10 to be dropped.
    apple.blossom_months = u"2,3"_qs;
    apple.harvestmonth_fruit = u"6,7,8"_qs;
    apple.edibility_rating_zd = Number(8);
    apple.medicine_rating_zd = Number(3);
    apple.otheruse_rating_zd = Number(4);
    apple.overall_rating_zd = Number(7);
    apple.age_max = 100;
    apple.fruits_after_years = 4;
    apple.cal_per_g = u"0.52"_qs;
    apple.carbohydrates = u"14"_qs;
    apple.fat = u"0.2"_qs;
    apple.protein = u"0.3"_qs;
    // Of the three plants the apple alone fills the five harvest levels, which rise from 2 to 80.
    apple.harvest_level1 = Number(2);
    apple.harvest_level2 = Number(10);
    apple.harvest_level3 = Number(30);
    apple.harvest_level4 = Number(60);
    apple.harvest_level5 = Number(80);
    apple.edible_text = u"Fruit raw, cooked, dried or pressed for juice and cider."_qs;
    apple.medicine_text = u"The fruit aids digestion; the bark was used against fever."_qs;
    apple.otheruse = u"Hard wood for handles and turning; good firewood."_qs;
    apple.specialty_text = u"Needs a second variety nearby for pollination. Many old varieties keep well over winter."_qs;

    // Comfrey leaves out the lime tolerance, harvest months, overall rating, edible text and
    // specialty text, so the designs are also drawn with gaps.
    domain::PlantArgs comfrey;
    comfrey.category = u"D"_qs;
    comfrey.growtype = u"PP"_qs;
    comfrey.height = Number(1);
    comfrey.width = Number(0.8);
    comfrey.climatezone = u"RM"_qs;
    comfrey.frostresistance_min = 3;
    comfrey.frostresistance_max = 9;
    comfrey.sunlover = 3;
    comfrey.shadowtolerance = 3;
    comfrey.moisttolerance_min = 4;
    comfrey.moisttolerance_max = 8;
    comfrey.soiltype = u"MST"_qs;
    comfrey.soilfertility = 4;
    comfrey.phvalue_min = Number(6);
    comfrey.phvalue_max = Number(8);
    comfrey.roottype = u"T"_qs;
    comfrey.growrate = 5;
    comfrey.selffertilization = u"1SF"_qs;
    comfrey.pollination = u"B"_qs;
    comfrey.nectar = 4;
    comfrey.pollen = 3;
    comfrey.blossom_color = u"lila"_qs;
    comfrey.blossom_months = u"4,5,6"_qs;
    comfrey.edibility_rating_zd = Number(1);
    comfrey.medicine_rating_zd = Number(7);
    comfrey.otheruse_rating_zd = Number(6);
    comfrey.age_max = 20;
    comfrey.fruits_after_years = 1;
    comfrey.lopping = true;
    comfrey.medicine_text = u"Leaves and root as a poultice on bruises and sprains; not to be taken."_qs;
    comfrey.otheruse = u"Leaves for compost, mulch and liquid feed."_qs;

    // Ivy is the evergreen one and has neither an edibility nor an overall rating.
    domain::PlantArgs ivy;
    ivy.category = u"K"_qs;
    ivy.growtype = u"K"_qs;
    ivy.height = Number(20);
    ivy.width = Number(5);
    ivy.evergreen = true;
    ivy.climatezone = u"MW"_qs;
    ivy.frostresistance_min = 5;
    ivy.frostresistance_max = 11;
    ivy.sunlover = 1;
    ivy.shadowtolerance = 4;
    ivy.moisttolerance_min = 3;
    ivy.moisttolerance_max = 7;
    ivy.soiltype = u"LMST"_qs;
    ivy.soilfertility = 2;
    ivy.phvalue_min = Number(5.5);
    ivy.phvalue_max = Number(8);
    ivy.lime_stone_tolerant = u"K"_qs;
    ivy.roottype = u"F"_qs;
    ivy.growrate = 3;
    ivy.selffertilization = u"1SF"_qs;
    ivy.pollination = u"I"_qs;
    ivy.nectar = 4;
    ivy.pollen = 3;
    ivy.blossom_color = u"grün"_qs;
    ivy.blossom_months = u"7,8"_qs;
    ivy.harvestmonth_fruit = u"0,1"_qs;
    ivy.medicine_rating_zd = Number(3);
    ivy.otheruse_rating_zd = Number(4);
    ivy.age_max = 400;
    ivy.fruits_after_years = 8;
    ivy.specialty_text = u"Late nectar for insects in autumn; the berries feed birds in late winter."_qs;

    // The short names must differ, or two plants would ask for the same screenshot name.
    return {{"malus_domestica", domain::Plant(1, u"Apple"_qs, u"Malus domestica"_qs, apple)},
            {"symphytum_officinale", domain::Plant(2, u"Comfrey"_qs, u"Symphytum officinale"_qs, comfrey)},
            {"hedera_helix", domain::Plant(3, u"Common Ivy"_qs, u"Hedera helix"_qs, ivy)}};
}

} // namespace hortana::test::plantdesigns
