// The generated plant description.
#include "services/text/plant_description.h"

#include "domain/plant/plant.h"
#include "domain/plant/plant_frost_range.h"

#include <QHash>
#include <QStringList>

namespace hortana::services {

namespace {

QString keyOfCode(const QHash<QString, QString> &table, const QString &code)
{
    return table.value(code, QStringLiteral("tUNKNOWN"));
}

QString keyOfLevel(const QHash<qint64, QString> &table, qint64 level)
{
    return table.value(level, QStringLiteral("tUNKNOWN"));
}

QString growthSpeedKey(qint64 growrate)
{
    static const QHash<qint64, QString> table{{5, u"tVERYFAST"_qs},
                                              {4, u"tFAST"_qs},
                                              {3, u"tNORMAL"_qs},
                                              {2, u"tSLOW"_qs},
                                              {1, u"tVERYSLOW"_qs}};
    return keyOfLevel(table, growrate);
}

QString shadeKey(qint64 shadowtolerance)
{
    static const QHash<qint64, QString> table{
        {4, u"tFULLSHADOW"_qs}, {3, u"tSEMISHADOW"_qs}, {2, u"tLIGHTSHADOW"_qs}, {1, u"tNOSHADOW"_qs}};
    return keyOfLevel(table, shadowtolerance);
}

QString moistureKey(qint64 level)
{
    return level >= 1 && level <= 9 ? u"tMOIST"_qs + QString::number(level) : u"tUNKNOWN"_qs;
}

// A category starting with F (any case) makes a perennial whatever the grow type; the
// grow-type codes are matched exactly as stored, so "P" is an annual and "pp" unknown.
QString kindKey(const domain::Plant &plant)
{
    if (!plant.category().isEmpty() && plant.category().front().toUpper() == QLatin1Char('F'))
        return u"tPERENNIAL"_qs;
    static const QHash<QString, QString> table{{u"B"_qs, u"tTREE"_qs},      {u"S"_qs, u"tBUSH"_qs},
                                               {u"K"_qs, u"tVINE"_qs},      {u"P"_qs, u"tANNUAL"_qs},
                                               {u"PP"_qs, u"tPERENNIAL"_qs}, {u"W"_qs, u"tWATERPLANT"_qs}};
    return keyOfCode(table, plant.growtype());
}

QString blossomColourKey(const std::optional<QString> &colour)
{
    static const QHash<QString, QString> table{
        {u"blau"_qs, u"tBLUE"_qs},   {u"braun"_qs, u"tBROWN"_qs},         {u"gelb"_qs, u"tYELLOW"_qs},
        {u"grün"_qs, u"tGREEN"_qs},  {u"hellgelb"_qs, u"tLIGHT_YELLOW"_qs}, {u"lila"_qs, u"tPURPLE"_qs},
        {u"pink"_qs, u"tPINK"_qs},   {u"rosa"_qs, u"tROSE"_qs},           {u"rot"_qs, u"tRED"_qs},
        {u"weiß"_qs, u"tWHITE"_qs}};
    return colour ? keyOfCode(table, *colour) : u"tUNKNOWN"_qs;
}

QString pollinationKey(const QString &code)
{
    static const QHash<QString, QString> table{
        {u"1SF"_qs, u"t1SF"_qs}, {u"2PSF"_qs, u"t2PSF"_qs}, {u"3SS"_qs, u"t3SS"_qs}, {u"4MF"_qs, u"t4MF"_qs}};
    return keyOfCode(table, code);
}

} // namespace

QString generatePlantDescriptionText(const domain::Plant &plant, const domain::TextLookup &lookup)
{
    const auto t = [&lookup](const QString &key) { return lookup(key, {}); };
    const QString blank = u" "_qs;
    QStringList lines;

    QString first = plant.name_common() + blank + t(u"tIS"_qs) + blank + t(u"tA"_qs) + blank +
                    t(plant.evergreen() ? u"tEVERGREEN"_qs : u"tDECIDUOUS"_qs) + blank + t(kindKey(plant));
    if (plant.spikes())
        first += blank + t(u"tWITH_SPIKES"_qs);
    lines.append(first + u"."_qs);

    if (plant.height().toDouble() > 0 && plant.width().toDouble() > 0) {
        lines.append(u"- "_qs + t(u"tBECOMES"_qs) + blank + plant.height().toText() + u" m "_qs + t(u"tHIGH"_qs) +
                     blank + t(u"tAND"_qs) + blank + plant.width().toText() + u" m "_qs + t(u"tWIDE"_qs) + u"."_qs);
    }

    const QString grows = u"- "_qs + t(u"tGROWS"_qs) + blank + t(growthSpeedKey(plant.growrate()));
    // 111 is the catalogue's mark for an unknown age.
    if (plant.age_max() < 1 || plant.age_max() == 111) {
        lines.append(grows + u"."_qs);
    } else {
        lines.append(grows + blank + t(u"tAND"_qs) + blank + t(u"tBECOMES"_qs) + blank +
                     QString::number(plant.age_max()) + blank + t(u"tYEARS"_qs) + blank + t(u"tOLD"_qs) + u"."_qs);
    }

    lines.append(u"- "_qs + t(u"tTOLERATES"_qs) + blank + t(shadeKey(plant.shadowtolerance())) + blank +
                 t(u"tAND"_qs) + blank + t(u"tMOISTURE"_qs) + blank + t(u"tFROM"_qs) + blank +
                 t(moistureKey(plant.moisttolerance_min())) + blank + t(u"tTO"_qs) + blank +
                 t(moistureKey(plant.moisttolerance_max())) + u"."_qs);

    QString months;
    if (plant.blossom_months() && !plant.blossom_months()->isEmpty()) {
        QStringList parts;
        for (const QString &part : plant.blossom_months()->split(QLatin1Char(',')))
            parts.append(t(u"tBLOSSOM"_qs + part.trimmed()));
        months = parts.join(u", "_qs);
    } else {
        months = t(u"tUNKNOWN"_qs);
    }
    lines.append(u"- "_qs + t(u"tTOFLOWERS"_qs) + blank + t(blossomColourKey(plant.blossom_color())) + u". "_qs +
                 months + blank + t(u"tAND"_qs) + blank + t(u"tIS"_qs) + blank +
                 t(pollinationKey(plant.selffertilization())) + u"."_qs);

    lines.append(u"- "_qs + lookup(u"tFROSTRANGE_RANGE"_qs, domain::frostRangeArgs(plant)) + u"."_qs);

    if (plant.fruits_after_years() > 0) {
        lines.append(u" - "_qs + t(u"tAFTER"_qs) + blank + QString::number(plant.fruits_after_years()) + blank +
                     t(u"tYEARS"_qs) + blank + t(u"tFRUITS_1ST_TIME"_qs));
    }

    QStringList yields;
    if (plant.price_per_kg() && plant.price_per_kg()->toDouble() > 0)
        yields.append(plant.price_per_kg()->toText() + u"€/kg"_qs);
    if (plant.kwh_per_rm() > 0)
        yields.append(QString::number(plant.kwh_per_rm()) + u" kwh/rm"_qs);
    if (!yields.isEmpty())
        lines.append(u" - "_qs + yields.join(u" & "_qs));

    return lines.join(QLatin1Char('\n'));
}

} // namespace hortana::services
