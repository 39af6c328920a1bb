// The rows the card designs share.
#include "presentation/plant_designs/card_rows.h"

#include "presentation/plant_designs/plant_design_tables.h"
#include "services/climate/climate_labels.h"

#include <algorithm>

#include <utility>

namespace hortana::presentation::designs::rows {

namespace {

// Builds the elements that several card designs have in common, reading the plant for text, icon
// and colours and the text lookup for tooltips. Most builders go through image, which ends in
// placed; the text, rating and zone builders fill a CardElement directly. Many leave the position
// open, and a design then sets it with placed, which also replaces a position given here. Nothing
// is left out when a plant lacks a property: the element is still returned, so a design's row
// numbers do not depend on the plant. Only addPhaseIcons appends to a list and numbers its rows
// itself.
const QColor amber = QColor::fromRgba(0xFFFFC107);
const QColor evergreenGreen = QColor::fromRgba(0xFF2E7D32);

// Keeps the order of the input, which frostRange relies on when it reverses the band. fromRgba
// takes over the alpha byte, which QColor's plain QRgb constructor would ignore.
QList<QColor> colours(const QList<domain::Argb> &argb)
{
    QList<QColor> out;
    for (const domain::Argb v : argb)
        out.append(QColor::fromRgba(v));
    return out;
}

} // namespace

QString t(const domain::TextLookup &tr, const QString &key)
{
    return tr(key, {});
}

QString labelled(const domain::TextLookup &tr, const QString &label, const QString &value)
{
    return t(tr, label) + u": "_qs + value;
}

// Overwrites all five lengths, including those `place` leaves out, which become not given. An
// element that came with a right distance therefore loses it when it is placed anew by its left.
// Shifts, box sizes, opacity and rotation stay as they were.
CardElement placed(CardElement e, const Place &place)
{
    e.l = place.l;
    e.t = place.t;
    e.r = place.r;
    e.b = place.b;
    e.wd = place.wd;
    return e;
}

CardElement image(QString name, QString asset, QString tooltip, const Place &place, double opacity)
{
    CardElement e;
    e.kind = CardElement::Kind::image;
    e.name = std::move(name);
    e.asset = std::move(asset);
    e.tooltip = std::move(tooltip);
    e.opacity = opacity;
    return placed(std::move(e), place);
}

// Sets no left or top, so the caller has to place it. The smaller font size comes first in the
// parameters, while the element's fontSize takes the larger one, from which the text shrinks.
CardElement name(const domain::Plant &plant, const domain::TextLookup &tr, CardLength minSize, CardLength maxSize,
                 CardLength boxHeight)
{
    CardElement e;
    e.kind = CardElement::Kind::text;
    e.name = u"name"_qs;
    e.text = plant.spikes() ? u"<"_qs + plant.name_common() + u">"_qs : plant.name_common();
    e.tooltip = t(tr, u"tPLANTNAME"_qs);
    e.bold = true;
    e.color = plant.evergreen() ? evergreenGreen : QColor(Qt::black);
    e.underline = plant.hedge();
    e.outline = {QColor(Qt::white), 1.5, 12, 0.8};
    e.align = u"left"_qs;
    e.maxLines = 2;
    e.overflow = u"elide"_qs;
    e.fontSize = maxSize;
    e.minFontSize = minSize;
    e.boxWidth = ofW(0.5);
    e.boxHeight = boxHeight;
    // Moves the text down by half its own height, so the caller's top marks where the middle of an
    // unshifted box would lie: a box 40 high starts 20 below it.
    e.shiftY = 0.5;
    return e;
}

CardElement zoneBackground(const domain::Plant &plant)
{
    CardElement e;
    e.kind = CardElement::Kind::zoneBackground;
    e.name = u"background"_qs;
    e.asset = u"assets/logos/bg2.jpg"_qs;
    e.colors = colours(plant.getClimatezoneColorRange());
    e.fit = u"cover"_qs;
    // The band's height is given outright as the full card height, since placed sets only the
    // width.
    e.boxHeight = ofH(1);
    return placed(std::move(e), {.l = ofW(0), .t = ofH(0), .wd = ofW(1)});
}

// The level for the tooltip is read back from the icon's path, so text and picture come from the
// same source. The default place lies partly outside the card: left and top are both -0.2 of the
// height, which is -40 on a card 200 high.
CardElement sun(const domain::Plant &plant, const domain::TextLookup &tr, double widthOfW)
{
    const QString path = plant.getSunImg();
    CardElement e = image(u"sun"_qs, path, services::textLabelSun(sunLevelOfPath(path), tr),
                          {.l = ofH(-0.2), .t = ofH(-0.2), .wd = ofW(widthOfW)});
    e.fit = u"contain"_qs;
    return e;
}

CardElement moistMax(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return image(u"moistMax"_qs, plant.getMoisttoleranceMaxImg(),
                 labelled(tr, u"tMOISTMAX"_qs, services::textLabelMoist(int(plant.moisttolerance_max()), tr)), {});
}

CardElement moistMin(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return image(u"moistMin"_qs, plant.getMoisttoleranceMinImg(),
                 labelled(tr, u"tMOISTMIN"_qs, services::textLabelMoist(int(plant.moisttolerance_min()), tr)), {});
}

// One key stem serves twice: bare it is the label, with the level appended it is the value. Level
// 2 looks up "tSHADOWTOLERANCE" and "tSHADOWTOLERANCE2". growRate and soilFertility build their
// tooltips the same way.
CardElement shade(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return image(u"shade"_qs, plant.getShadowToleranceImg(),
                 labelled(tr, u"tSHADOWTOLERANCE"_qs,
                          t(tr, u"tSHADOWTOLERANCE"_qs + QString::number(plant.shadowtolerance()))),
                 {});
}

CardElement climateZone(const domain::Plant &plant, const domain::TextLookup &tr)
{
    CardElement e;
    e.kind = CardElement::Kind::text;
    e.name = u"climateZone"_qs;
    e.text = plant.climatezone();
    e.tooltip = t(tr, u"tCLIMATEZONE"_qs);
    e.color = amber;
    e.fontSize = ofW(0.04);
    e.outline = {QColor(Qt::black), 0, 9, 0.6};
    e.l = ofW(0.045);
    e.t = ofH(0.06);
    // With both shifts at -0.5, left and top name the text's centre, so a longer zone text grows
    // evenly to both sides.
    e.shiftX = -0.5;
    e.shiftY = -0.5;
    return e;
}

// Left and top are for the caller to set. Only the vertical shift is used: top then marks the
// middle of the line, while left remains the text's left edge.
CardElement frostRange(const domain::Plant &plant, QString tooltip, CardLength font, CardOutline outline)
{
    CardElement e;
    e.kind = CardElement::Kind::gradientText;
    e.name = u"frostRange"_qs;
    e.text = plant.getFrostrangeTxt();
    e.tooltip = std::move(tooltip);
    QList<QColor> band = colours(plant.getClimatezoneColorRange());
    // The band lists the highest zone first; the text runs from the lowest at its left.
    std::reverse(band.begin(), band.end());
    e.colors = band;
    e.fontSize = font;
    e.outline = outline;
    e.shiftY = -0.5;
    return e;
}

CardElement layerLetter(const domain::Plant &plant, const domain::TextLookup &tr)
{
    CardElement e;
    e.kind = CardElement::Kind::text;
    e.name = u"layer"_qs;
    e.text = plant.getCategoryTxt();
    // No layer, no letter: never the bare key "tLAYER_".
    e.tooltip = e.text.isEmpty() ? QString() : t(tr, u"tLAYER_"_qs + e.text);
    e.color = amber;
    e.fontSize = ofW(0.09);
    e.outline = {QColor(Qt::black), 0, 9, 0.4};
    // The left distance is a fraction of the height, like the top one, so the letter keeps its
    // distance from the corner when only the card's width changes.
    e.l = ofH(0.035);
    e.t = ofH(0.025);
    e.shiftX = -0.5;
    e.shiftY = -0.5;
    return e;
}

CardElement pollination(const domain::Plant &plant, const domain::TextLookup &tr)
{
    // Only the first character selects the tooltip. An empty value gives an empty code and no
    // tooltip, as the key would otherwise lack its ending.
    const QString code = plant.selffertilization().left(1);
    return image(u"pollination"_qs, plant.getPollinationImg(),
                 code.isEmpty() ? QString() : labelled(tr, u"tPOLLINATION"_qs, t(tr, u"tPOLLINATION"_qs + code)),
                 {.t = ofH(0.015), .r = ofW(0.2), .wd = ofW(0.14)});
}

CardElement pollinator(const domain::Plant &plant, const domain::TextLookup &tr)
{
    const QString path = plant.getPollinatorAnimalImg();
    // The path decides the text, and the test is case-sensitive: "Bee" in it gives the bee text,
    // any other path the insect text.
    return image(u"pollinator"_qs, path,
                 t(tr, path.contains(u"Bee") ? u"tPOLLINATOR_BEE"_qs : u"tPOLLINATOR_INSECT"_qs),
                 {.t = ofH(0.014), .r = ofW(0.3), .wd = ofW(0.11)});
}

CardElement wind(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return image(u"wind"_qs, plant.getWindImg(), t(tr, u"tPOLLINATOR_WIND"_qs),
                 {.t = ofH(0), .r = ofW(0.24), .wd = ofW(0.12)}, 0.65);
}

CardElement frostRisk(const domain::Plant &plant, const domain::TextLookup &tr)
{
    // Without frost risk the asset is empty but the element, its tooltip and its place remain.
    // coppice does the same with lopping().
    return image(u"frostRisk"_qs, plant.frostrisk() ? u"assets/images/frost.png"_qs : QString(),
                 t(tr, u"tFROSTRISK"_qs), {.l = ofW(0.03), .t = ofH(0.28), .wd = ofW(0.08)});
}

CardElement growRate(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return image(u"growRate"_qs, plant.getGrowRateImg(),
                 labelled(tr, u"tGROWRATE"_qs, t(tr, u"tGROWRATE"_qs + QString::number(plant.growrate()))), {});
}

// Needs a place from the caller. The shift of 0.5 then moves the text right by half its own width,
// so a text 30 wide starts 15 to the right of the given left.
CardElement sizeText(QString name, QString text, QString tooltip)
{
    CardElement e;
    e.kind = CardElement::Kind::text;
    e.name = std::move(name);
    e.text = std::move(text);
    e.tooltip = std::move(tooltip);
    e.bold = true;
    e.fontSize = ofW(0.045);
    e.shiftX = 0.5;
    return e;
}

// The value travels in `text` and the icon in `asset`. `size` goes to ratingSize, not to the
// width, so placing the element later does not change the component's size.
CardElement rating(QString name, QString icon, QString value, const QString &key, const domain::TextLookup &tr,
                   CardLength size)
{
    CardElement e;
    e.kind = CardElement::Kind::rating;
    e.name = std::move(name);
    e.asset = std::move(icon);
    e.text = std::move(value);
    e.tooltip = t(tr, key);
    e.ratingSize = size;
    return e;
}

CardElement overallRating(const domain::Plant &plant, const domain::TextLookup &tr, CardLength size)
{
    return rating(u"overallRating"_qs, u"assets/images/star.png"_qs, plant.getOverallRating(), u"tOVERALLRATING"_qs, tr,
                  size);
}

CardElement edibleRating(const domain::Plant &plant, const domain::TextLookup &tr, CardLength size)
{
    return rating(u"edibleRating"_qs, u"assets/images/mouth.png"_qs, plant.getEdibleRating(), u"tEDIBLERATING"_qs, tr,
                  size);
}

CardElement medicinalRating(const domain::Plant &plant, const domain::TextLookup &tr, CardLength size)
{
    return rating(u"medicinalRating"_qs, u"assets/images/heart.png"_qs, plant.getMedicinalRating(),
                  u"tMEDICINALRATING"_qs, tr, size);
}

CardElement otheruseRating(const domain::Plant &plant, const domain::TextLookup &tr, CardLength size)
{
    return rating(u"otheruseRating"_qs, u"assets/images/hands.png"_qs, plant.getOtheruseRating(),
                  u"tOTHERUSERATING"_qs, tr, size);
}

// Both measures are fractions of the width, so the dome keeps its shape whatever the card's
// height. 0.9 and 0.45 on a card 400 wide give 360 by 180, a true half-circle. The bottom distance
// of half the height puts the flat edge on the centre line; no left or right is given.
CardElement zoneDome(const domain::Plant &plant, double widthOfW, double heightOfW)
{
    CardElement e;
    e.kind = CardElement::Kind::zoneDome;
    e.name = u"zoneDome"_qs;
    e.colors = colours(plant.getClimatezoneColorRange());
    e.boxHeight = ofW(heightOfW);
    return placed(std::move(e), {.b = ofH(0.5), .wd = ofW(widthOfW)});
}

CardElement calendarFloor()
{
    return image(u"calendarFloor"_qs, u"assets/images/kalenderboden.png"_qs, {}, {.b = ofW(0), .wd = ofW(1)});
}

CardElement plainText(QString name, QString text, QString tooltip, CardLength font)
{
    CardElement e;
    e.kind = CardElement::Kind::text;
    e.name = std::move(name);
    e.text = std::move(text);
    e.tooltip = std::move(tooltip);
    e.fontSize = font;
    return e;
}

// The tooltip joins three lookups and a label: the "needs" word, a space, then the fertility
// label, ": " and the text of the plant's level.
CardElement soilFertility(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return image(u"soilFertility"_qs, plant.getSoilfertilityImg(),
                 t(tr, u"tNEEDS"_qs) + u" "_qs
                     + labelled(tr, u"tSOILFERTILITY"_qs,
                                t(tr, u"tSOILFERTILITY"_qs + QString::number(plant.soilfertility()))),
                 {});
}

CardElement soilLight(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return image(u"soilLight"_qs, plant.getSoiltypeLightImg(), t(tr, u"tSOILTYPE_LIGHT"_qs), {});
}

CardElement soilMedium(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return image(u"soilMedium"_qs, plant.getSoiltypeMediumImg(), t(tr, u"tSOILTYPE_MEDIUM"_qs), {});
}

CardElement soilHeavy(const domain::Plant &plant, const domain::TextLookup &tr)
{
    // One slot serves two soils: the icon's path tells clay from other heavy soil, and the tooltip
    // follows it. rootHeart tells tuber from heart roots in the same way.
    const QString heavy = plant.getSoiltypeHeavyImg();
    return image(u"soilHeavy"_qs, heavy, t(tr, heavy.contains(u"Clay") ? u"tSOILTYPE_CLAY"_qs : u"tSOILTYPE_HEAVY"_qs),
                 {});
}

CardElement rootFlat(const domain::Plant &plant, const domain::TextLookup &tr)
{
    const QString flat = plant.getRootFlatImg();
    // Compares the whole path, not a part of it, so renaming the runners picture means changing it
    // here as well.
    return image(u"rootFlat"_qs, flat,
                 t(tr, flat == u"assets/images/root_flat_runners.png" ? u"tROOTTYPE_FLATRUNNERS"_qs
                                                                       : u"tROOTTYPE_FLAT"_qs),
                 {});
}

CardElement rootDeep(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return image(u"rootDeep"_qs, plant.getRootDeepImg(), t(tr, u"tROOTTYPE_DEEP"_qs), {});
}

CardElement rootHeart(const domain::Plant &plant, const domain::TextLookup &tr)
{
    const QString heart = plant.getRootHeartImg();
    return image(u"rootHeart"_qs, heart, t(tr, heart.contains(u"tuber") ? u"tROOTTYPE_TUBER"_qs : u"tROOTTYPE_HEART"_qs),
                 {});
}

CardElement coppice(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return image(u"coppice"_qs, plant.lopping() ? u"assets/images/root_coppice.png"_qs : QString(),
                 t(tr, u"tCOPPICE"_qs), {});
}

CardElement lime(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return image(u"lime"_qs, plant.getSoilchalkImg(), t(tr, u"tSOILCHALK"_qs), {});
}

CardElement stone(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return image(u"stone"_qs, plant.getSoilstoneImg(), t(tr, u"tSOILSTONE"_qs), {});
}

// Both place arrays are indexed by the position in `phases`, not by the phase number, and their
// length is not checked: each needs at least phases.size() entries in the same order. For phases
// {3, 4}, entry 0 belongs to phase 3.
void addPhaseIcons(QList<CardElement> &out, const domain::Plant &plant, const domain::TextLookup &tr,
                   const QList<int> &phases, const PhasePlace *blossomPlaces, const PhasePlace *fruitPlaces,
                   double widthOfW, int (*blossomKey)(int phase))
{
    const auto add = [&out](CardElement e) {
        // Rows continue from what the list already holds: with 31 elements in it, the first icon
        // gets row 32.
        e.row = int(out.size()) + 1;
        e.shiftX = -0.5;
        e.shiftY = -0.5;
        out.append(std::move(e));
    };
    for (qsizetype i = 0; i < phases.size(); ++i) {
        const int p = phases[i];
        add(image(u"blossomPhase"_qs + QString::number(p), plant.getBlossomTimeImg(p),
                  t(tr, u"tBLOSSOM"_qs + QString::number(blossomKey(p))),
                  {.l = ofW(blossomPlaces[i].x), .t = ofH(blossomPlaces[i].y), .wd = ofW(widthOfW)}));
    }
    for (qsizetype i = 0; i < phases.size(); ++i) {
        const int p = phases[i];
        // fruitSlotOpacity is also told whether the plant has a blossom icon in this phase, as the
        // fruit then lies over it.
        add(image(u"fruitPhase"_qs + QString::number(p), plant.getHarvestFruitTimeImg(p),
                  t(tr, u"tHARVESTFRUIT"_qs + QString::number(p)),
                  {.l = ofW(fruitPlaces[i].x), .t = ofH(fruitPlaces[i].y), .wd = ofW(widthOfW)},
                  fruitSlotOpacity(p, !plant.getBlossomTimeImg(p).isEmpty())));
    }
}

} // namespace hortana::presentation::designs::rows
