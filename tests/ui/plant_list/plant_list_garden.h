// The sample garden of the plant list scenes: plants of every status, two hedges, an
// evergreen, copies and variants, in four layers and three groups.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant_group.h"

#include <QDate>

namespace hortana::test::plantlist {

// Builds one fixed garden in memory from a table of plain rows. samplePlants passes each
// SamplePlant row through samplePlant, and sampleGarden wraps the resulting list in the garden
// with id 1. Groups are tied to plants only by number: the ids in a row's group list have to match
// those in sampleGroups, which is handed out separately and is not put into the garden. The plants
// and the groups use garden id 1 too, so the three agree.
struct SamplePlant
{
    qint64 id;
    const char16_t *common;
    const char16_t *latin;
    domain::PlantLayer layer;
    domain::PlantStatus status;
    double diameter;
    QList<qint64> groups;
    const char16_t *growtype = u"B";
    bool evergreen = false;
    bool hedge = false;
    qint64 copies = 1;
    const char16_t *variant = nullptr;
};

// The row's id serves both as the garden plant's id and as the id of its species, so two rows
// never share a species record even when their names are equal.
inline domain::GardenPlant samplePlant(const SamplePlant &s, qint64 gardenId = 1)
{
    domain::PlantArgs args;
    args.growtype = QString::fromUtf16(s.growtype);
    args.evergreen = s.evergreen;
    args.growrate = s.hedge ? 2 : 3;
    args.shadowtolerance = s.evergreen ? 2 : 1;
    domain::GardenPlant::Fields f;
    f.id = s.id;
    f.gardenId = gardenId;
    f.plant = domain::Plant(s.id, QString::fromUtf16(s.common), QString::fromUtf16(s.latin), args);
    f.layer = s.layer;
    f.plantStatus = s.status;
    f.isPlanted = s.status == domain::PlantStatus::planted;
    f.diameter = s.diameter;
    f.isHedge = s.hedge;
    if (s.hedge)
        f.hedgeLength = 6.0;
    f.copies = s.copies;
    if (s.variant)
        f.variant = QString::fromUtf16(s.variant);
    // Counted back from today, so a plant's age does not change with the year the tests run in: id
    // 7 germinated this year, id 8 last year, id 6 six years ago.
    f.germYear = QDate::currentDate().year() - qint64(s.id % 7);
    f.groupIds = s.groups;
    return domain::GardenPlant(f);
}

inline QList<domain::GardenPlant> samplePlants()
{
    using domain::PlantLayer;
    using domain::PlantStatus;
    // Fields are given by position and omitted ones at the end take their defaults, so a row that
    // sets a late field must spell out those before it. Rows 5 and 6 match in names and variant
    // but differ in copies (3 and 1) and group. Row 4 is in two groups.
    const SamplePlant plants[] = {
        {1, u"Walnuss", u"Juglans regia", PlantLayer::A, PlantStatus::planted, 8.0, {10}},
        {2, u"Esskastanie", u"Castanea sativa", PlantLayer::A, PlantStatus::idea, 6.0, {}},
        {3, u"Eibe", u"Taxus baccata", PlantLayer::C, PlantStatus::planted, 1.0, {11}, u"S", true, true},
        {4, u"Haselnuss", u"Corylus avellana", PlantLayer::C, PlantStatus::planted, 1.5, {11, 10}, u"S", false, true},
        {5, u"Apfel", u"Malus domestica", PlantLayer::B, PlantStatus::planted, 3.0, {10}, u"B", false, false, 3,
         u"Boskoop"},
        {6, u"Apfel", u"Malus domestica", PlantLayer::B, PlantStatus::planted, 3.0, {}, u"B", false, false, 1,
         u"Boskoop"},
        {7, u"Lavendel", u"Lavandula angustifolia", PlantLayer::D, PlantStatus::inpot, 0.5, {}, u"PA", true},
        {8, u"Pappel", u"Populus nigra", PlantLayer::A, PlantStatus::idea_of_removal, 5.0, {}},
        {9, u"Salbei", u"Salvia officinalis", PlantLayer::D, PlantStatus::dead, 0.4, {}, u"PA"},
        {10, u"Erdbeere", u"Fragaria vesca", PlantLayer::E, PlantStatus::planted, 0.3, {12}, u"A"},
    };
    QList<domain::GardenPlant> list;
    for (const SamplePlant &plant : plants)
        list.append(samplePlant(plant));
    return list;
}

inline QList<domain::GardenPlantGroup> sampleGroups()
{
    return {domain::GardenPlantGroup(10, u"Obstgilde"_qs, 1, u"guild"_qs),
            domain::GardenPlantGroup(11, u"Heckenreihe"_qs, 1, u"row"_qs),
            domain::GardenPlantGroup(12, u"Beerenzone"_qs, 1, u"zone"_qs)};
}

inline domain::Garden sampleGarden(QList<domain::GardenPlant> plants = samplePlants())
{
    domain::Garden::Fields f;
    f.id = 1;
    f.name = u"Waldgarten"_qs;
    f.gardenPlants = std::move(plants);
    return domain::Garden(f);
}

} // namespace hortana::test::plantlist
