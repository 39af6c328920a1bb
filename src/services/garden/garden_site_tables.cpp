// Soil, condition and biome tiles.
#include "services/garden/garden_site_tables.h"

namespace hortana::services {

const QList<SiteTile> &soilTypeTiles()
{
    static const QList<SiteTile> tiles{
        {u"L"_qs, u"tSOILTYPE_LIGHT_SHORT"_qs, u"assets/images/sandy_soil.jpg"_qs},
        {u"M"_qs, u"tSOILTYPE_MEDIUM_SHORT"_qs, u"assets/images/silty_soil.jpg"_qs},
        {u"S"_qs, u"tSOILTYPE_HEAVY_SHORT"_qs, u"assets/images/loamy_soil.jpg"_qs},
        {u"T"_qs, u"tSOILTYPE_CLAY_SHORT"_qs, u"assets/images/clay_soil.jpg"_qs},
    };
    return tiles;
}

const QList<SiteTile> &soilConditionTiles()
{
    static const QList<SiteTile> tiles{
        {u"S"_qs, u"tSOILSALT"_qs, u"assets/images/salt.png"_qs},
        {u"K"_qs, u"tSOILCHALK"_qs, u"assets/images/soilchalk.png"_qs},
        {u"R"_qs, u"tSOILSTONE"_qs, u"assets/images/soilStone.png"_qs},
        {u"P"_qs, u"tSOILPOLLUTION"_qs, u"assets/images/pollution.png"_qs},
        {u"W"_qs, u"tSOILWATERLOGGING"_qs, u"assets/images/water.png"_qs},
        {u"D"_qs, u"tSOILDROUGHT"_qs, u"assets/images/pollinatorWind.png"_qs},
    };
    return tiles;
}

const QList<BiomeData> &getAllBiomes()
{
    using domain::Ecosystem;
    static const QList<BiomeData> biomes{
        {Ecosystem::F, u"tBIOMFOREST"_qs, u"assets/images/05wald.png"_qs, 0xFF006419},
        {Ecosystem::M, u"tBIOMMONTAN"_qs, u"assets/images/08montan.png"_qs, 0xFF795548}, // brown
        {Ecosystem::K, u"tBIOMCOAST"_qs, u"assets/images/01marin.png"_qs, 0xFF0A1E64},
        {Ecosystem::O, u"tBIOMOPENLAND"_qs, u"assets/images/03open.png"_qs, 0xFFFFEB3B}, // yellow
        {Ecosystem::E, u"tBIOMEDGE"_qs, u"assets/images/09edge.png"_qs, 0xFFFFFFFF},
        {Ecosystem::W, u"tBIOMWETLAND"_qs, u"assets/images/02wet.png"_qs, 0xFF00AAFF},
        {Ecosystem::S, u"tBIOMSTEPPE"_qs, u"assets/images/04steppe.png"_qs, 0xFF9BFF37},
        {Ecosystem::U, u"tBIOMURBAN"_qs, u"assets/images/07urban.png"_qs, 0xFF464646},
        {Ecosystem::C, u"tBIOMCULTURE"_qs, u"assets/images/06kultur.png"_qs, 0xFFFF3737},
    };
    return biomes;
}

QString biomeFlag(domain::Ecosystem code)
{
    switch (code) {
    case domain::Ecosystem::F: return u"forest"_qs;
    case domain::Ecosystem::S: return u"steppe"_qs;
    case domain::Ecosystem::M: return u"montan"_qs;
    case domain::Ecosystem::O: return u"openland"_qs;
    case domain::Ecosystem::W: return u"wetland"_qs;
    case domain::Ecosystem::E: return u"edge"_qs;
    case domain::Ecosystem::U: return u"urban"_qs;
    case domain::Ecosystem::C: return u"culture"_qs;
    case domain::Ecosystem::K: return u"coast"_qs;
    }
    return {};
}

} // namespace hortana::services
