// The generated plant description over a lookup that gives back its keys, so each line
// shows which key went where.
#include "services/text/plant_description.h"

#include "domain/plant/plant.h"
#include "domain/plant/plant_frost_range.h"

#include <gtest/gtest.h>

using hortana::domain::Plant;
using hortana::domain::PlantArgs;
using hortana::services::generatePlantDescriptionText;

namespace {

// The key itself; a key with arguments lists them in brackets, in key order.
QString keysBack(const QString &key, const QVariantMap &args)
{
    if (args.isEmpty())
        return key;
    QStringList parts;
    for (auto it = args.cbegin(); it != args.cend(); ++it)
        parts.append(it.key() + u"="_qs + it.value().toString());
    return key + u"("_qs + parts.join(u","_qs) + u")"_qs;
}

// Every value outside the tables: no looked-up word, no sizes, ages, prices or months.
PlantArgs outsideTables()
{
    PlantArgs a;
    a.category = u""_qs;
    a.growtype = u"X"_qs;
    a.height = 0;
    a.width = 0;
    a.growrate = 7;
    a.age_max = 0;
    a.shadowtolerance = 0;
    a.moisttolerance_min = 0;
    a.moisttolerance_max = 10;
    a.blossom_color = u"blau, rot"_qs;
    a.blossom_months = std::nullopt;
    a.selffertilization = u"5XX"_qs;
    a.fruits_after_years = 0;
    a.price_per_kg = std::nullopt;
    a.kwh_per_rm = 0;
    return a;
}

QString describe(const PlantArgs &args)
{
    const Plant plant(7, u"Hazel"_qs, u"Corylus avellana"_qs, args);
    return generatePlantDescriptionText(plant, keysBack);
}

QStringList linesOf(const PlantArgs &args)
{
    return describe(args).split(u'\n');
}

QString frostLine(const PlantArgs &args)
{
    const Plant plant(7, u"Hazel"_qs, u"Corylus avellana"_qs, args);
    return u"- "_qs + keysBack(u"tFROSTRANGE_RANGE"_qs, hortana::domain::frostRangeArgs(plant)) + u"."_qs;
}

} // namespace

TEST(SvcPlantDescriptionTest, ValuesOutsideTheTablesGiveFiveLinesOfUnknowns)
{
    const PlantArgs args = outsideTables();
    const QString text = describe(args);
    EXPECT_FALSE(text.endsWith(u'\n'));
    const QStringList expected{
        u"Hazel tIS tA tDECIDUOUS tUNKNOWN."_qs,
        u"- tGROWS tUNKNOWN."_qs,
        u"- tTOLERATES tUNKNOWN tAND tMOISTURE tFROM tUNKNOWN tTO tUNKNOWN."_qs,
        u"- tTOFLOWERS tUNKNOWN. tUNKNOWN tAND tIS tUNKNOWN."_qs,
        frostLine(args),
    };
    EXPECT_EQ(text.split(u'\n'), expected);
}

TEST(SvcPlantDescriptionTest, EveryLineOfAFullyKnownPlant)
{
    PlantArgs a;
    a.category = u"B"_qs;
    a.growtype = u"S"_qs;
    a.evergreen = true;
    a.spikes = true;
    a.height = 2.0;
    a.width = 1.5;
    a.growrate = 4;
    a.age_max = 60;
    a.shadowtolerance = 2;
    a.moisttolerance_min = 3;
    a.moisttolerance_max = 6;
    a.blossom_color = u"weiß"_qs;
    a.blossom_months = u"2,3"_qs;
    a.selffertilization = u"2PSF"_qs;
    a.fruits_after_years = 4;
    a.price_per_kg = 3.5;
    a.kwh_per_rm = 1800;
    const QStringList expected{
        u"Hazel tIS tA tEVERGREEN tBUSH tWITH_SPIKES."_qs,
        u"- tBECOMES 2.0 m tHIGH tAND 1.5 m tWIDE."_qs,
        u"- tGROWS tFAST tAND tBECOMES 60 tYEARS tOLD."_qs,
        u"- tTOLERATES tLIGHTSHADOW tAND tMOISTURE tFROM tMOIST3 tTO tMOIST6."_qs,
        u"- tTOFLOWERS tWHITE. tBLOSSOM2, tBLOSSOM3 tAND tIS t2PSF."_qs,
        frostLine(a),
        u" - tAFTER 4 tYEARS tFRUITS_1ST_TIME"_qs,
        u" - 3.5€/kg & 1800 kwh/rm"_qs,
    };
    EXPECT_EQ(linesOf(a), expected);
}

TEST(SvcPlantDescriptionTest, GrowthLineIsShortForNoAgeAndTheUnknownMark)
{
    struct Case
    {
        qint64 ageMax;
        QString line;
    };
    const Case cases[] = {
        {111, u"- tGROWS tUNKNOWN."_qs},
        {0, u"- tGROWS tUNKNOWN."_qs},
        {-3, u"- tGROWS tUNKNOWN."_qs},
        {110, u"- tGROWS tUNKNOWN tAND tBECOMES 110 tYEARS tOLD."_qs},
        {1, u"- tGROWS tUNKNOWN tAND tBECOMES 1 tYEARS tOLD."_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ageMax);
        PlantArgs a = outsideTables();
        a.age_max = c.ageMax;
        EXPECT_EQ(linesOf(a).at(1), c.line);
    }
}

TEST(SvcPlantDescriptionTest, SizeLineNeedsBothHeightAndWidth)
{
    struct Case
    {
        hortana::domain::Number height;
        hortana::domain::Number width;
        QString second; // the second line
    };
    const Case cases[] = {
        {2, 0, u"- tGROWS tUNKNOWN."_qs},
        {0, 3, u"- tGROWS tUNKNOWN."_qs},
        {2, 3, u"- tBECOMES 2 m tHIGH tAND 3 m tWIDE."_qs},
        {2.0, 0.5, u"- tBECOMES 2.0 m tHIGH tAND 0.5 m tWIDE."_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.second.toStdString());
        PlantArgs a = outsideTables();
        a.height = c.height;
        a.width = c.width;
        EXPECT_EQ(linesOf(a).at(1), c.second);
    }
}

TEST(SvcPlantDescriptionTest, KindComesFromAnFCategoryOrTheExactGrowType)
{
    struct Case
    {
        QString category;
        QString growtype;
        QString kind;
    };
    const Case cases[] = {
        {u""_qs, u"P"_qs, u"tANNUAL"_qs},       {u""_qs, u"PP"_qs, u"tPERENNIAL"_qs},
        {u""_qs, u"pp"_qs, u"tUNKNOWN"_qs},     {u""_qs, u"PA"_qs, u"tUNKNOWN"_qs},
        {u""_qs, u"B"_qs, u"tTREE"_qs},         {u""_qs, u"K"_qs, u"tVINE"_qs},
        {u""_qs, u"W"_qs, u"tWATERPLANT"_qs},   {u"fruit"_qs, u"B"_qs, u"tPERENNIAL"_qs},
        {u"Frucht"_qs, u"P"_qs, u"tPERENNIAL"_qs}, {u"B"_qs, u"S"_qs, u"tBUSH"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.category + u"/"_qs + c.growtype).toStdString());
        PlantArgs a = outsideTables();
        a.category = c.category;
        a.growtype = c.growtype;
        EXPECT_EQ(linesOf(a).at(0), u"Hazel tIS tA tDECIDUOUS "_qs + c.kind + u"."_qs);
    }
}

TEST(SvcPlantDescriptionTest, BlossomColourAndMonths)
{
    struct Case
    {
        std::optional<QString> colour;
        std::optional<QString> months;
        QString line;
    };
    const Case cases[] = {
        {u"grün"_qs, u" 4, 5 ,6"_qs, u"- tTOFLOWERS tGREEN. tBLOSSOM4, tBLOSSOM5, tBLOSSOM6 tAND tIS tUNKNOWN."_qs},
        {u"Grün"_qs, u""_qs, u"- tTOFLOWERS tUNKNOWN. tUNKNOWN tAND tIS tUNKNOWN."_qs},
        {u"hellgelb"_qs, u"0"_qs, u"- tTOFLOWERS tLIGHT_YELLOW. tBLOSSOM0 tAND tIS tUNKNOWN."_qs},
        {std::nullopt, std::nullopt, u"- tTOFLOWERS tUNKNOWN. tUNKNOWN tAND tIS tUNKNOWN."_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        PlantArgs a = outsideTables();
        a.blossom_color = c.colour;
        a.blossom_months = c.months;
        EXPECT_EQ(linesOf(a).at(3), c.line);
    }
}

TEST(SvcPlantDescriptionTest, FruitingAndYieldLines)
{
    struct Case
    {
        const char *name;
        qint64 fruitsAfter;
        std::optional<hortana::domain::Number> price;
        qint64 kwh;
        QStringList tail; // the lines after the frost line
    };
    const Case cases[] = {
        {"price and firewood", 0, 3.5, 1800, {u" - 3.5€/kg & 1800 kwh/rm"_qs}},
        {"price alone", 0, 3.5, 0, {u" - 3.5€/kg"_qs}},
        {"firewood alone", 0, std::nullopt, 1800, {u" - 1800 kwh/rm"_qs}},
        {"a zero price is none", 0, 0.0, 0, {}},
        {"fruiting first", 2, 12, 0, {u" - tAFTER 2 tYEARS tFRUITS_1ST_TIME"_qs, u" - 12€/kg"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlantArgs a = outsideTables();
        a.fruits_after_years = c.fruitsAfter;
        a.price_per_kg = c.price;
        a.kwh_per_rm = c.kwh;
        EXPECT_EQ(linesOf(a).mid(5), c.tail);
    }
}
