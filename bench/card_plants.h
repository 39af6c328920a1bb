// Synthetic catalogue plants for the card benches: every value a card draws, varied by index.
#pragma once

#include "domain/plant/plant.h"

#include <QStringList>

namespace hortana::bench {

// Derives each value from the index by remainders of different lengths, so neighbouring cards
// differ while the same index gives the same plant data. The index must not be negative, as it
// also selects from the lists.
inline domain::PlantArgs cardPlantArgs(int i)
{
    static const QStringList types{u"B"_qs, u"S"_qs, u"K"_qs, u"PP"_qs, u"PA"_qs, u"W"_qs};
    static const QStringList colours{u"rot"_qs, u"weiß"_qs, u"gelb"_qs, u"blau"_qs, u"rosa"_qs};
    domain::PlantArgs a;
    a.growtype = types[i % types.size()];
    a.category = QString(QChar(u'A' + i % 6));
    a.growrate = 1 + i % 5;
    a.shadowtolerance = 1 + i % 4;
    // The minimum is 3 to 6 and the maximum 7 to 11, so the range is never reversed.
    a.frostresistance_min = 3 + i % 4;
    a.frostresistance_max = 7 + i % 5;
    a.moisttolerance_min = 1 + i % 4;
    a.moisttolerance_max = 5 + i % 5;
    a.phvalue_min = 5.0 + (i % 3) * 0.5;
    a.phvalue_max = 7.0 + (i % 3) * 0.5;
    a.roottype = i % 2 ? u"AT"_qs : u"FH"_qs;
    a.soilfertility = 1 + i % 6;
    a.selffertilization = u"1SF"_qs;
    a.blossom_color = colours[i % colours.size()];
    a.lopping = i % 3 == 0;
    a.frostrisk = i % 4 == 0;
    return a;
}

// Ids start at 1 while the names carry the index itself: index 0 becomes id 1, named Pflanze 0.
inline domain::Plant cardPlant(int i, const domain::PlantArgs &args)
{
    return domain::Plant(i + 1, u"Pflanze %1"_qs.arg(i), u"Planta specie %1"_qs.arg(i), args);
}

} // namespace hortana::bench
