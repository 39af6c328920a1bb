// The mandala card: its three lower layers and the 58 elements of its inner face, in
// drawing order, placed before the face is scaled.
#include "domain/plant/plant_frost_range.h"
#include "presentation/plant_designs/card_rows.h"
#include "presentation/plant_designs/plant_design_tables.h"
#include "services/climate/climate_labels.h"

#include <QFont>

#include <numbers>

namespace hortana::presentation::designs {

using namespace rows;

namespace {

// Phases 1 to 9; winter has no place on this card.
constexpr PhasePlace mandalaBlossomPlaces[] = {{0.24975, 0.41022}, {0.208, 0.498},      {0.24975, 0.5833},
                                               {0.35624, 0.651695}, {0.5, 0.67518},    {0.65028, 0.651695},
                                               {0.76296, 0.5833},   {0.796, 0.498},    {0.76125, 0.41022}};
// Same order as the blossom places and equal to them except in phases 2 and 8, where the fruit
// sits slightly off the blossom. A change to one table usually needs the same change in the other.
constexpr PhasePlace mandalaFruitPlaces[] = {{0.24975, 0.41022}, {0.221, 0.497},      {0.24975, 0.5833},
                                             {0.35624, 0.651695}, {0.5, 0.67518},    {0.65028, 0.651695},
                                             {0.76296, 0.5833},   {0.796, 0.497},    {0.76125, 0.41022}};

int ownKey(int phase)
{
    // On this card a phase's key is its own number, so phase 3 stays 3. The function exists to be
    // handed to addPhaseIcons(), which takes the mapping as an argument.
    return phase;
}

constexpr int heaviest = QFont::Black;

CardElement centred(CardElement e)
{
    // Moves the element by half its own size, so its left and top values name its centre. This
    // fits elements placed from the left; one placed from the right needs +0.5 across, as the age
    // does.
    e.shiftX = -0.5;
    e.shiftY = -0.5;
    return e;
}

CardElement heavy(CardElement e, QColor color = QColor(Qt::black))
{
    // Overwrites both weight and colour, so a colour set earlier is lost; pass it as the argument
    // instead.
    e.fontWeight = heaviest;
    e.color = std::move(color);
    return e;
}

CardElement hint(CardElement e, QString name)
{
    // The copy gets its own name, apart from the visible element's, and becomes fully transparent
    // while keeping its place, size and tooltip. PlantDesignElements does not look at opacity, so
    // a hint whose picture exists still counts as drawn.
    e.name = std::move(name);
    e.opacity = 0.0;
    return e;
}

} // namespace

QList<CardElement> mandalaLayers(const domain::Plant &plant, const domain::TextLookup &)
{
    // The text lookup goes unused here, but the signature must match the other tables, because
    // PlantDesignElements calls them all through one function pointer type.
    QList<CardElement> out;
    out.append(zoneBackground(plant));
    // The last argument is the opacity: the growth-type picture lies faintly over the zone
    // background added before it.
    out.append(image(u"growthType"_qs, plant.getMandalaBgImg(), {}, {.wd = ofW(1)}, 0.3));
    {
        CardElement e;
        e.kind = CardElement::Kind::biomes;
        e.name = u"biomes"_qs;
        e.stackScale = 0.963;
        e.boxHeight = ofH(1);
        out.append(placed(e, {.t = ofH(-0.002), .wd = ofW(1)}));
    }
    // Rows are numbered once the list is complete. They start at 1 independently of mandalaCard(),
    // so a row number is unique only within its own table.
    for (qsizetype i = 0; i < out.size(); ++i)
        out[i].row = int(i) + 1;
    return out;
}

QList<CardElement> mandalaCard(const domain::Plant &plant, const domain::TextLookup &tr)
{
    // The first 40 elements go through add(), which numbers them; the phase icons at the end
    // complete the 58. List order is drawing order, so later elements cover earlier ones where
    // they overlap.
    QList<CardElement> out;
    const auto add = [&out](CardElement e) {
        e.row = int(out.size()) + 1;
        out.append(std::move(e));
    };
    // The path is read once and serves the visible sun and its hint. The label depends on the
    // level digit in that path, so renaming the sun pictures can change the label too; a path
    // without a usable digit asks for the label of level 0.
    const QString sunPath = plant.getSunImg();
    const QString sunLabel = services::textLabelSun(sunLevelOfPath(sunPath), tr);

    {
        CardElement e = image(u"calendarTopBox"_qs, u"assets/images/calendarTopBox.png"_qs, {}, {.t = ofH(0.24624)});
        e.boxHeight = ofH(0.112);
        add(e);
    }
    {
        CardElement e = image(u"calendarBottomBox"_qs, u"assets/images/calendarBottomBox.png"_qs, {},
                              {.t = ofH(0.658), .r = ofW(0.204)});
        e.boxHeight = ofH(0.1323);
        add(e);
    }
    add(image(u"sun"_qs, sunPath, sunLabel, {.t = ofH(0.1885), .wd = ofW(0.65)}));
    add(image(u"moistMax"_qs, plant.getMoisttoleranceMaxImg(), t(tr, u"tMOISTMAX"_qs),
              {.l = ofW(0.21), .t = ofH(0.2745), .wd = ofW(0.126)}));
    add(image(u"moistMin"_qs, plant.getMoisttoleranceMinImg(), t(tr, u"tMOISTMIN"_qs),
              {.l = ofW(0.28), .t = ofH(0.312), .wd = ofW(0.105)}));
    add(image(u"shade"_qs, plant.getShadowToleranceImg(), t(tr, u"tSHADOWTOLERANCE"_qs),
              {.t = ofH(0.28536), .r = ofW(0.209), .wd = ofW(0.16)}));
    add(image(u"ring"_qs, u"assets/images/calendarCircle.png"_qs, {}, {.wd = ofW(0.7)}));
    add(zoneDome(plant, 0.5, 0.25));
    {
        CardElement e = image(u"innerSoil"_qs, u"assets/images/calendarInnerSoil.png"_qs, {},
                              {.t = ofH(0.512), .wd = ofW(0.504)});
        e.shiftY = -0.5;
        add(e);
    }
    // The hints come after the ring and the dome, so they lie above them. The sun's hint repeats
    // the visible picture's path and label at another place and size.
    add(hint(image({}, sunPath, sunLabel, {.t = ofH(0.2175), .wd = ofW(0.52)}), u"sunHint"_qs));
    // The visible moisture and shade pictures carry the plain text of their keys, while these
    // copies keep the tooltip of the shared builder, the one the data sheet shows. placed() has to
    // run on the builder's result to replace the position it came with.
    add(hint(placed(moistMax(plant, tr), {.l = ofW(0.0735), .t = ofH(0.23625), .wd = ofW(0.126)}), u"moistMaxHint"_qs));
    add(hint(placed(moistMin(plant, tr), {.l = ofW(0.21), .t = ofH(0.273), .wd = ofW(0.105)}), u"moistMinHint"_qs));
    add(hint(placed(shade(plant, tr), {.t = ofH(0.2583), .r = ofW(0.1155), .wd = ofW(0.14)}), u"shadeHint"_qs));
    add(placed(soilFertility(plant, tr), {.t = ofH(0.608), .wd = ofW(0.056)}));
    add(placed(growRate(plant, tr), {.l = ofW(0.204), .t = ofH(0.399), .wd = ofW(0.161)}));
    add(placed(soilLight(plant, tr), {.t = ofH(0.5151), .r = ofW(0.451), .wd = ofW(0.0385)}));
    add(placed(soilMedium(plant, tr), {.t = ofH(0.5412), .r = ofW(0.3944), .wd = ofW(0.042)}));
    add(placed(soilHeavy(plant, tr), {.t = ofH(0.576), .r = ofW(0.33232), .wd = ofW(0.042)}));
    {
        CardElement e = placed(rootFlat(plant, tr), {.l = ofW(0.3795), .t = ofH(0.4717), .wd = ofW(0.273)});
        e.glowSigma = 2;
        e.glowDrop = 3;
        add(e);
    }
    add(placed(rootDeep(plant, tr), {.t = ofH(0.46515), .wd = ofW(0.266)}));
    add(placed(rootHeart(plant, tr), {.t = ofH(0.47775), .wd = ofW(0.189)}));
    add(placed(coppice(plant, tr), {.t = ofH(0.414645), .wd = ofW(0.189)}));
    add(hint(placed(soilLight(plant, tr), {.t = ofH(0.5763), .r = ofW(0.4633), .wd = ofW(0.0385)}), u"soilLightHint"_qs));
    add(hint(placed(soilMedium(plant, tr), {.t = ofH(0.55), .r = ofW(0.34), .wd = ofW(0.042)}), u"soilMediumHint"_qs));
    add(placed(frostRisk(plant, tr), {.l = ofW(0.1485), .t = ofH(0.68875), .wd = ofW(0.09)}));
    {
        CardElement e = placed(wind(plant, tr), {.t = ofH(0.41), .r = ofW(0.28), .wd = ofW(0.077)});
        // Overrides whatever opacity the shared builder chose, so the wind symbol is always fully
        // opaque on this card.
        e.opacity = 1.0;
        add(e);
    }
    add(placed(pollination(plant, tr), {.l = ofW(0.62589), .t = ofH(0.42), .wd = ofW(0.14)}));
    add(image(u"leaf"_qs, plant.getLeaveImg(), t(tr, u"tLEAVETYPE"_qs),
              {.t = ofH(0.62172), .r = ofW(0.14), .wd = ofW(0.10875)}));
    add(placed(pollinator(plant, tr), {.t = ofH(0.4992), .r = ofW(0.28), .wd = ofW(0.0792)}));
    add(image(u"fruitCycleIcon"_qs, u"assets/images/fruitCycle.png"_qs, t(tr, u"tFRUITCYCLE"_qs),
              {.t = ofH(0.46), .r = ofW(0.3751), .wd = ofW(0.063)}));
    {
        CardElement e = placed(plainText(u"fruitCycle"_qs, plant.getFruitCycleTxt(), t(tr, u"tFRUITCYCLE"_qs), ofW(0.0315)),
                               {.t = ofH(0.476), .r = ofW(0.3968)});
        e.shiftX = -0.25;
        e.shiftY = -0.5;
        add(e);
    }
    {
        CardElement e = placed(plainText(u"coppicePeriod"_qs, plant.getLoppingperiodTxt(), t(tr, u"tLOPPINGPERIOD"_qs),
                                         ofW(0.0525)),
                               {.t = ofH(0.43)});
        e.shiftY = -0.5;
        add(e);
    }
    {
        // The horizontal offset below is a share of the card's height, not its width. At the
        // card's 0.6 aspect, 0.234 of the height equals 0.39 of the width, so changing the aspect
        // would move the letter sideways.
        const QString letter = plant.getCategoryTxt();
        // No layer, no letter: never the bare key "tLAYER_".
        add(centred(placed(plainText(u"layer"_qs, letter, letter.isEmpty() ? QString() : t(tr, u"tLAYER_"_qs + letter),
                                     ofW(0.105)),
                           {.l = ofH(0.234), .t = ofH(0.255)})));
    }
    {
        CardElement e = heavy(plainText(u"age"_qs, plant.getAgeTxt(), t(tr, u"tAGE_MAX"_qs), ofW(0.0308)),
                              QColor(Qt::white));
        // The distance from the right is again a share of the height: 0.12495 is about 0.208 of
        // the width at the 0.6 aspect.
        e = placed(e, {.t = ofH(0.688176), .r = ofH(0.12495)});
        // Centred on the point: right-placed boxes shift to the right by half their width.
        e.shiftX = 0.5;
        e.shiftY = -0.5;
        // In radians: a turn of minus 60 degrees.
        e.rotation = -std::numbers::pi / 3;
        add(e);
    }
    {
        CardElement e = placed(heavy(plainText(u"height"_qs, plant.getHeightTxt(), t(tr, u"tHEIGHTMAX"_qs), ofW(0.0455))),
                               {.t = ofH(0.2691)});
        e.shiftY = -0.5;
        add(e);
    }
    add(centred(placed(heavy(plainText(u"width"_qs, plant.getWidthTxt(), t(tr, u"tWIDTH_APX"_qs), ofW(0.0455))),
                       {.l = ofW(0.73), .t = ofH(0.747)})));
    add(centred(placed(plainText(u"climateZone"_qs, plant.climatezone(), t(tr, u"tCLIMATEZONE"_qs), ofW(0.035)),
                       {.l = ofW(0.341), .t = ofH(0.47)})));
    // The appended letters keep the pollen and nectar texts from ever being empty, so both are
    // drawn even when the plant has no figure.
    add(centred(placed(plainText(u"pollen"_qs, plant.getPollenTxt() + u"P"_qs, t(tr, u"tPOLLEN"_qs), ofW(0.037)),
                       {.l = ofW(0.72), .t = ofH(0.53)})));
    add(centred(placed(plainText(u"nectar"_qs, plant.getNectarTxt() + u"N"_qs, t(tr, u"tNECTAR"_qs), ofW(0.037)),
                       {.l = ofW(0.67), .t = ofH(0.55)})));
    {
        CardElement e = frostRange(plant, domain::getFrostRangeLocalized(plant, tr), ofW(0.056), {});
        // The weight is set directly because heavy() would also replace the builder's colour with
        // black.
        e.fontWeight = heaviest;
        // Centred vertically on its line: the row raises it by half its height.
        add(placed(e, {.t = ofH(0.382335)}));
    }
    // Takes the list itself instead of going through add(). The nine phases must stay in step with
    // the nine entries of both place tables: phase 1 belongs to the first pair, (0.24975,
    // 0.41022).
    addPhaseIcons(out, plant, tr, {1, 2, 3, 4, 5, 6, 7, 8, 9}, mandalaBlossomPlaces, mandalaFruitPlaces, 0.084, &ownKey);
    return out;
}

} // namespace hortana::presentation::designs
