// What a garden plant's profile prints about the plant: its rating chips, the facts of
// the specimen (ages against the catalogue's age, sizes with two decimals, the status),
// the use blocks with icons in the icon table's order, and the events' labels and order.
#include "services/export/plant_profile_blocks.h"

#include "domain/garden/garden_plant_with_plant.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace hortana::domain;
using hortana::services::FeatureAssetCache;
using hortana::services::PlantProfileTexts;
using hortana::services::ProfileFact;

constexpr int thisYear = 2026;

// "tYEARS" reads "years"; the status "inpot" has no translation.
PlantProfileTexts texts()
{
    PlantProfileTexts t;
    t.lookup = [](const QString &key, const QVariantMap &) {
        return key == u"tSTATUS_INPOT"_qs ? key : key.mid(1).toLower();
    };
    t.localeName = u"en"_qs;
    t.currentYear = thisYear;
    return t;
}

// Every asset "loads" as its own path, so a test reads which icons were chosen.
FeatureAssetCache pathCache()
{
    return FeatureAssetCache([](const QString &path) -> std::optional<QByteArray> { return path.toUtf8(); });
}

Plant plantWith(const std::function<void(PlantArgs &)> &set)
{
    PlantArgs args;
    set(args);
    return Plant(42, u"Apple"_qs, u"Malus domestica"_qs, args);
}

GardenPlant gardenPlantWith(const std::function<void(GardenPlant::Fields &)> &set, const Plant &plant = plantWith([](PlantArgs &) {}))
{
    GardenPlant::Fields f;
    f.id = 12;
    f.gardenId = 1;
    f.plant = plant;
    set(f);
    return GardenPlant(f);
}

// The value of the fact labelled `label` (as the lookup gives it), "none" without one.
QString fact(const GardenPlant &gardenPlant, const QString &label)
{
    for (const ProfileFact &f : hortana::services::profileFacts(gardenPlant, texts())) {
        if (f.label == label)
            return f.value;
    }
    return u"none"_qs;
}

QString chips(const Plant &plant)
{
    FeatureAssetCache cache = pathCache();
    QStringList read;
    for (const auto &chip : hortana::services::profileRatingChips(plant, cache))
        read << chip.key + u':' + chip.text;
    return read.join(u' ');
}

// One use block: "title: badge=<text> small=<icon?> icons=<keys> text=<description>", or "none".
QString usage(const Plant &plant, const QString &title, bool skipEmpty = true)
{
    FeatureAssetCache cache = pathCache();
    for (const auto &block : hortana::services::profileUsageBlocks(plant, cache, texts(), skipEmpty)) {
        if (block.title != title)
            continue;
        QStringList keys;
        for (const auto &[key, bytes] : block.icons)
            keys << key;
        return u"badge=%1 small=%2 icons=%3 text=%4"_qs.arg(block.badgeText,
                                                             block.badgeIcon ? QString::fromUtf8(*block.badgeIcon) : u"-"_qs,
                                                             keys.join(u','), block.description);
    }
    return u"none"_qs;
}

QString eventOrder(const QList<GardenPlantEvent> &events)
{
    QStringList ids;
    for (const GardenPlantEvent &event : hortana::services::eventsNewestFirst(events))
        ids << QString::number(event.id());
    return ids.join(u',');
}

QDateTime day(int month, int dayOfMonth)
{
    return QDateTime(QDate(2026, month, dayOfMonth), QTime(9, 0), Qt::UTC);
}

TEST(PlantProfileBlocksTest, WhatEachBlockShows)
{
    struct Case
    {
        const char *shows;
        std::function<QString()> read;
        QString expected;
    };
    const Case cases[] = {
        {"ratings 3, 0, none and 4: two chips, edible then overall",
         [] {
             return chips(plantWith([](PlantArgs &a) {
                 a.edibility_rating_zd = 3;
                 a.medicine_rating_zd = 0;
                 a.otheruse_rating_zd = std::nullopt;
                 a.overall_rating_zd = 4.7;
             }));
         },
         u"edible:3 overall:4"_qs},
        {"age with the catalogue's unknown age 111",
         [] { return fact(gardenPlantWith([](auto &f) { f.germYear = thisYear - 5; }, plantWith([](PlantArgs &a) { a.age_max = 111; })), u"age"_qs); },
         u"5 years"_qs},
        {"age with a catalogue age of 0",
         [] { return fact(gardenPlantWith([](auto &f) { f.germYear = thisYear - 5; }, plantWith([](PlantArgs &a) { a.age_max = 0; })), u"age"_qs); },
         u"5 years"_qs},
        {"age against a catalogue age of 40",
         [] { return fact(gardenPlantWith([](auto &f) { f.germYear = thisYear - 7; }, plantWith([](PlantArgs &a) { a.age_max = 40; })), u"age"_qs); },
         u"7/40"_qs},
        {"a joined record's own age counts, not the germ year",
         [] {
             GardenPlant::Fields f = gardenPlantWith([](auto &g) { g.germYear = thisYear - 2; }, plantWith([](PlantArgs &a) { a.age_max = 40; })).fields();
             return fact(GardenPlantWithPlant(f, 9), u"age"_qs);
         },
         u"9/40"_qs},
        {"germ year next year: no age", [] { return fact(gardenPlantWith([](auto &f) { f.germYear = thisYear + 1; }), u"age"_qs); }, u"none"_qs},
        {"germ year this year: no age", [] { return fact(gardenPlantWith([](auto &f) { f.germYear = thisYear; }), u"age"_qs); }, u"none"_qs},
        {"one copy: no copies fact", [] { return fact(gardenPlantWith([](auto &f) { f.copies = 1; }), u"copies"_qs); }, u"none"_qs},
        {"two copies", [] { return fact(gardenPlantWith([](auto &f) { f.copies = 2; }), u"copies"_qs); }, u"2"_qs},
        {"diameter with two decimals", [] { return fact(gardenPlantWith([](auto &f) { f.diameter = 1.5; }), u"diameter"_qs); }, u"1.50 m"_qs},
        {"hedge of length 0: nothing",
         [] { return fact(gardenPlantWith([](auto &f) { f.isHedge = true; f.hedgeLength = 0.0; }), u"hedge_length"_qs); },
         u"none"_qs},
        {"hedge length of a plant that is no hedge: nothing",
         [] { return fact(gardenPlantWith([](auto &f) { f.hedgeLength = 4.0; }), u"hedge_length"_qs); },
         u"none"_qs},
        {"untranslated status: its plain name",
         [] { return fact(gardenPlantWith([](auto &f) { f.plantStatus = PlantStatus::inpot; }), u"status"_qs); },
         u"inpot"_qs},
        {"translated status", [] { return fact(gardenPlantWith([](auto &f) { f.plantStatus = PlantStatus::idea_of_removal; }), u"status"_qs); },
         u"status_idea_of_removal"_qs},
        {"every fact in order",
         [] {
             const GardenPlant gp = gardenPlantWith(
                 [](auto &f) {
                     f.germYear = thisYear - 3;
                     f.diameter = 2.0;
                     f.copies = 3;
                     f.height = 4;
                     f.realYieldKg = 12.346;
                     f.harvestPricePerKg = 2.5;
                     f.addedOn = day(5, 3);
                 },
                 plantWith([](PlantArgs &a) { a.age_max = 111; }));
             QStringList read;
             for (const ProfileFact &f : hortana::services::profileFacts(gp, texts()))
                 read << f.label + u'=' + f.value;
             return read.join(u"; "_qs);
         },
         u"age=3 years; occupied_space=9.42 m²; copies=3; diameter=2.00 m; height=4.00 m; current_yield=12.35 kg; "
         u"harvest_price_per_kg=2.50 €/kg; status=status_planted; germ_year=2023; added_on=May 3, 2026"_qs},
        {"edible icons in the table's order, each once",
         [] {
             return usage(plantWith([](PlantArgs &a) {
                              a.edible_parts = u"[Fruit, Nuts]"_qs;
                              a.edible_use = u"[Nuts, Oil]"_qs;
                          }),
                          u"edibletext"_qs);
         },
         u"badge= small=assets/images/mouth.png icons=Fruit,Oil,Nuts text="_qs},
        {"hazards without text but with poison parts",
         [] { return usage(plantWith([](PlantArgs &a) { a.poison_parts = u"2"_qs; }), u"hazards"_qs); },
         u"badge=2 small=assets/icons/g-poison4a.png icons= text="_qs},
        {"nothing to say about hazards: no block", [] { return usage(plantWith([](PlantArgs &a) { a.hazards = u"  "_qs; }), u"hazards"_qs); },
         u"none"_qs},
        {"kept empty (a portrait's choice): no medicinal data still shows the heart's title bar",
         [] { return usage(plantWith([](PlantArgs &) {}), u"medicinaluse"_qs, false); },
         u"badge= small=assets/images/heart.png icons= text="_qs},
        {"kept empty: every block stays, in order",
         [] {
             FeatureAssetCache cache = pathCache();
             QStringList titles;
             for (const auto &block : hortana::services::profileUsageBlocks(plantWith([](PlantArgs &) {}), cache, texts(), false))
                 titles << block.title;
             return titles.join(u',');
         },
         u"edibletext,medicinaluse,otheruse,hazards"_qs},
        {"a rating alone keeps its block, 0 printed like any value",
         [] { return usage(plantWith([](PlantArgs &a) { a.medicine_rating_zd = 0; }), u"medicinaluse"_qs); },
         u"badge=0 small=assets/images/heart.png icons= text="_qs},
        {"Harvest_Start reads as the fruit start",
         [] { return hortana::services::profileEventTypeLabel(u"Harvest_Start"_qs, texts()); }, u"fruitstart"_qs},
        {"an unknown event type stays as stored",
         [] { return hortana::services::profileEventTypeLabel(u"Watering"_qs, texts()); }, u"Watering"_qs},
        {"events newest first",
         [] {
             return eventOrder({GardenPlantEvent(1, 12, u"pruning"_qs, day(3, 1)), GardenPlantEvent(2, 12, u"Watering"_qs, day(6, 2)),
                                GardenPlantEvent(3, 12, u"grafting"_qs, day(4, 9))});
         },
         u"2,3,1"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.read(), c.expected) << c.shows;
}

TEST(PlantProfileBlocksTest, TheDescriptionIsTheFirstTextThatIsNotBlankAndBlankTextsAreLeftOut)
{
    const Plant plant = plantWith([](PlantArgs &a) {
        a.specialty_text = u"  \n "_qs;
        a.other_text = u" Self-fertile. "_qs;
        a.cultivation_text = u""_qs;
        a.propagation_text = u"Grafting in spring."_qs;
    });
    const auto blocks = hortana::services::profileCultivationTexts(plant, texts());
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].title, u"description"_qs);
    // Printed as stored, not trimmed.
    EXPECT_EQ(blocks[0].text, u" Self-fertile. "_qs);
    EXPECT_EQ(blocks[1].title, u"propagation"_qs);
    EXPECT_TRUE(hortana::services::profileCultivationTexts(plantWith([](PlantArgs &) {}), texts()).isEmpty());
}

} // namespace
