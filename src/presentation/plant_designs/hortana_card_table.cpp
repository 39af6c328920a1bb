// The data sheet's 73 elements and the Hortaplay card's 70, in drawing order: one layout,
// which the Hortaplay card shows without the nutrient figures and with plain tooltips.
#include "presentation/plant_designs/card_rows.h"
#include "presentation/plant_designs/plant_design_tables.h"

#include <cmath>

namespace hortana::presentation::designs {

using namespace rows;

namespace {

const QColor white = QColor(Qt::white);
const QColor black = QColor(Qt::black);

// buildStableRotatedText: the text centred in its box, outlined (shadow, 1.5, blur, 0.3).
CardElement stableText(QString name, QString text, QString tooltip, QColor color, QColor shadow, double blur,
                       CardLength boxWidth, CardLength boxHeight, CardLength font, double rotation = 0.0)
{
    // The size arguments become the text's box, not its drawn extent. A caller sets the place
    // afterwards with placed(). The rotation is in radians: 1.6 is about 92 degrees, a text
    // standing upright along the side.
    CardElement e;
    e.kind = CardElement::Kind::text;
    e.name = std::move(name);
    e.text = std::move(text);
    e.tooltip = std::move(tooltip);
    e.color = std::move(color);
    e.outline = {std::move(shadow), 1.5, blur, 0.3};
    e.boxWidth = boxWidth;
    e.boxHeight = boxHeight;
    e.fontSize = font;
    e.rotation = rotation;
    e.align = u"center"_qs;
    e.centreVertically = true;
    return e;
}

CardElement nutrient(QString name, const std::optional<QString> &value, QString tooltip, const Place &place)
{
    // A figure the plant lacks becomes an empty text instead of being left out, so the rows behind
    // it keep their numbers. PlantDesignElements then keeps the element in its full list but not
    // in the drawn one.
    return placed(stableText(std::move(name), value.value_or(QString()), std::move(tooltip), white, black, 9, ofH(0.07),
                             ofW(0.1), ofW(0.04)),
                  place);
}

CardElement useText(QString name, const std::optional<QString> &value, QString tooltip, QColor outline, int lines,
                    CardLength boxHeight, const Place &place)
{
    // The text starts at 11 fixed pixels with a lower bound of 9, unlike the nutrient figures,
    // whose size follows the card's width. A missing text gives an empty element, as in
    // nutrient(). The colour is not set here, so CardElement's default stays.
    CardElement e;
    e.kind = CardElement::Kind::text;
    e.name = std::move(name);
    e.text = value.value_or(QString());
    e.tooltip = std::move(tooltip);
    e.outline = {std::move(outline), 1.5, 12, 0.8};
    e.fontSize = px(11);
    e.minFontSize = px(9);
    e.maxLines = lines;
    e.overflow = u"clip"_qs;
    e.align = u"center"_qs;
    e.boxWidth = ofW(0.6);
    e.boxHeight = boxHeight;
    return placed(std::move(e), place);
}

// Selects the variant inside sheet(). The two cards differ in the picture's width, the nutrient
// rows, several tooltips and the opacity of fruit under a blossom; positions are shared, so moving
// an element moves it on both.
enum class Sheet { data, hortaplay };

// The Hortaplay card's tooltip is the translation of its key alone.
CardElement withTooltip(CardElement e, const domain::TextLookup &tr, const QString &key)
{
    e.tooltip = t(tr, key);
    return e;
}

// Appends one element after another through add(). Append order is drawing order, so moving a
// block changes what lies on top as well as the row numbers. Elements with nothing to show are
// appended too; sorting them out is left to the caller, which keeps the row count the same for
// every plant.
QList<CardElement> sheet(const domain::Plant &plant, const domain::TextLookup &tr, Sheet kind)
{
    const bool hortaplay = kind == Sheet::hortaplay;
    // A tooltip of the data sheet, or the plain key's on the Hortaplay card.
    const auto tip = [&](CardElement e, const QString &key) { return hortaplay ? withTooltip(std::move(e), tr, key) : e; };
    QList<CardElement> out;
    const auto add = [&out](CardElement e) {
        // The row is taken before the append, so the first element gets 1. Without the three
        // nutrient rows the Hortaplay card's later numbers run three lower: the first harvest
        // level is row 20 on the data sheet and row 17 there.
        e.row = int(out.size()) + 1;
        out.append(std::move(e));
    };

    add(zoneBackground(plant));
    {
        CardElement e;
        e.kind = CardElement::Kind::plantImage;
        e.name = u"plantImage"_qs;
        e.fit = u"cover"_qs;
        // The height is a share of the card's width, so the picture keeps its proportions at every
        // card size. On a card 600 wide it is 384 high, and 600 or, for Hortaplay, 480 wide.
        e.boxHeight = ofW(0.64);
        add(placed(e, {.t = ofH(0.08), .wd = ofW(hortaplay ? 0.8 : 1)}));
    }
    {
        CardElement e = name(plant, tr, ofW(0.032), ofW(0.064), px(20));
        e.floorFontSizes = true;
        add(placed(e, {.l = ofW(0.18), .t = ofH(0.013)}));
    }
    // Elements added without placed(), such as this one, the climate zone and the wind, keep the
    // position their shared builder gives them. A change to that builder therefore moves them here
    // directly.
    add(sun(plant, tr, 0.65));
    add(placed(tip(moistMax(plant, tr), u"tMOISTMAX"_qs), {.l = ofW(-0.03), .t = ofH(0.145), .wd = ofW(0.16)}));
    add(placed(tip(moistMin(plant, tr), u"tMOISTMIN"_qs), {.l = ofW(0.0775), .t = ofH(0.18), .wd = ofW(0.14)}));
    add(placed(tip(shade(plant, tr), u"tSHADOWTOLERANCE"_qs), {.l = ofW(0.08), .t = ofH(0.067), .wd = ofW(0.18)}));
    add(climateZone(plant, tr));
    add(placed(frostRange(plant, t(tr, u"tFROSTRANGE"_qs), ofW(0.041), {black, 0.2, 6, 0.8}),
               {.t = ofH(0.02), .r = ofW(0.38)}));
    {
        // Without a category there is no letter, and the item shows nothing.
        CardElement e = layerLetter(plant, tr);
        // tip() would set the tooltip unconditionally and give an empty letter a hover text, so
        // the letter is tested first.
        if (hortaplay && !e.text.isEmpty())
            e = withTooltip(std::move(e), tr, u"tPLANTCATEGORY"_qs);
        add(e);
    }
    add(image(u"fruitCycleIcon"_qs, u"assets/images/fruitCycle.png"_qs, t(tr, u"tFRUITCYCLE"_qs),
              {.t = ofH(0.015), .r = ofW(0.1), .wd = ofW(0.11)}));
    add(placed(stableText(u"fruitCycle"_qs, plant.getFruitCycleTxt(), t(tr, hortaplay ? u"tAGE_MAX"_qs : u"tFRUITCYCLE"_qs),
                          QColor::fromRgba(0xFF870000), white, 0, ofW(0.2), ofH(0.05), ofW(0.06)),
               {.t = ofH(0.02), .r = ofW(0.063)}));
    add(image(u"yieldArtwork"_qs, u"assets/images/ertrag.png"_qs, {}, {.r = ofW(0), .b = ofH(0.05), .wd = ofW(1)}));
    add(image(u"nutrientArtwork"_qs, u"assets/images/Nutrient.png"_qs, {}, {.b = ofH(0.05), .wd = ofW(1)}));
    add(placed(stableText(u"age"_qs, plant.getAgeTxt(), t(tr, u"tAGE_MAX"_qs), white, black, 9, ofW(0.2), ofH(0.05),
                          ofW(0.04), 1.6),
               {.t = ofH(0.02), .r = ofW(-0.05)}));
    {
        // buildStableRotatedText2: two lines at line height 1.0.
        CardElement e = stableText(u"calories"_qs, plant.getcaloriesTxt(), t(tr, u"tCALORIESPERG"_qs), white, black,
                                   9, ofW(0.2), ofH(0.05), ofW(0.04), 1.6);
        e.maxLines = 2;
        add(placed(e, {.t = ofH(0.14), .r = ofW(0)}));
    }
    // Only the figures are left out for Hortaplay; the nutrient artwork above is added for both
    // cards.
    if (!hortaplay) {
        add(nutrient(u"carbohydrates"_qs, plant.carbohydrates(), t(tr, u"tCARBOHYDRATES"_qs),
                     {.t = ofH(0.22), .r = ofW(0.24)}));
        add(nutrient(u"fat"_qs, plant.fat(), t(tr, u"tFAT"_qs), {.t = ofH(0.284), .r = ofW(0.153)}));
        add(nutrient(u"protein"_qs, plant.protein(), t(tr, u"tPROTEIN"_qs), {.t = ofH(0.355), .r = ofW(0.07)}));
    }
    {
        // The texts and the heights below are parallel arrays, and the loop's bound of 5 must
        // match both. The index counts from 0 and the names and keys from 1: index 0 gives
        // harvestLevel1, the key tHARVESTLVL1 and the height 0.078.
        const QString levels[] = {plant.getHarvestlvl1Txt(), plant.getHarvestlvl2Txt(), plant.getHarvestlvl3Txt(),
                                  plant.getHarvestlvl4Txt(), plant.getHarvestlvl5Txt()};
        const double tops[] = {0.078, 0.19, 0.306, 0.423, 0.53};
        for (int i = 0; i < 5; ++i) {
            const QString n = QString::number(i + 1);
            add(placed(stableText(u"harvestLevel"_qs + n, levels[i], t(tr, u"tHARVESTLVL"_qs + n), white, black, 9,
                                  ofW(0.2), ofH(0.05), ofW(0.04)),
                       {.t = ofH(tops[i]), .r = ofW(-0.06)}));
        }
    }
    add(placed(rootFlat(plant, tr), {.t = ofH(0.622), .r = ofW(-0.008), .wd = ofW(0.19)}));
    add(placed(rootDeep(plant, tr), {.t = ofH(0.622), .r = ofW(0.006), .wd = ofW(0.18)}));
    add(placed(rootHeart(plant, tr), {.t = ofH(0.625), .r = ofW(0.006), .wd = ofW(0.17)}));
    add(placed(coppice(plant, tr), {.t = ofH(0.575), .r = ofW(0.01), .wd = ofW(0.17)}));
    {
        CardElement e;
        e.kind = CardElement::Kind::text;
        e.name = u"coppicePeriod"_qs;
        e.text = plant.getLoppingperiodTxt();
        e.tooltip = t(tr, u"tLOPPINGPERIOD"_qs);
        e.color = QColor::fromRgba(0xFFFFFBD5);
        e.fontSize = ofW(0.0425);
        e.outline = {black, 1.5, 0, 1.0};
        // Shifts count in the element's own size. Raising the text by half its height puts its
        // middle, not its top edge, at 0.631 of the card's height, whatever the font size comes
        // to.
        e.shiftY = -0.5;
        add(placed(e, {.t = ofH(0.631), .r = ofW(-0.04), .wd = ofW(0.2)}));
    }
    add(placed(tip(soilFertility(plant, tr), u"tSOILFERTILITY"_qs), {.t = ofH(0.733), .r = ofW(0.0655), .wd = ofW(0.06)}));
    add(tip(pollination(plant, tr), u"tPOLLINATION"_qs));
    add(pollinator(plant, tr));
    add(wind(plant, tr));
    // Pollen comes first, then nectar. The letter is appended even to an empty figure, so these
    // two texts are never empty and always count as drawn.
    for (const bool pollen : {true, false}) {
        CardElement e;
        e.kind = CardElement::Kind::text;
        e.name = pollen ? u"pollen"_qs : u"nectar"_qs;
        e.text = pollen ? plant.getPollenTxt() + u"P"_qs : plant.getNectarTxt() + u"N"_qs;
        e.tooltip = t(tr, pollen ? u"tPOLLEN"_qs : u"tNECTAR"_qs);
        e.color = QColor::fromRgba(0xFFEDF778);
        e.fontSize = ofW(0.05);
        e.outline = {QColor::fromRgba(0xFF030500), 0, 8, 1.0, true};
        // A box placed from the right moves right by half its width, which centres it on the given
        // point. An element placed from the left needs -0.5 for the same effect.
        e.shiftX = 0.5;
        e.shiftY = -0.5;
        add(placed(e, {.t = ofH(0.085), .r = ofW(pollen ? 0.23 : 0.31)}));
    }
    add(calendarFloor());
    {
        // One entry for each of the nine calendar slots, read at slot - 1. Blossom and fruit of a
        // slot share the same place.
        const double lefts[] = {0.12, 0.2, 0.287, 0.373, 0.419, 0.547, 0.63, 0.716, 0.8};
        // All nine blossoms are added before the first fruit, so a fruit lies over its slot's
        // blossom. The reduced fruit opacity lets that blossom show through; swapping the loops
        // would hide the fruit under an opaque blossom.
        for (const bool blossom : {true, false}) {
            for (int slot = 1; slot <= 9; ++slot) {
                const QString n = QString::number(slot);
                // An empty picture path means no blossom in this slot. It is worked out in both
                // passes but only affects the fruit's opacity: a fruit alone in its slot stays
                // opaque.
                const bool hasBlossom = !plant.getBlossomTimeImg(slot).isEmpty();
                CardElement e = image(blossom ? u"blossomSlot"_qs + n : u"fruitSlot"_qs + n,
                                      blossom ? plant.getBlossomTimeImg(slot) : plant.getHarvestFruitTimeImg(slot),
                                      t(tr, (blossom ? u"tBLOSSOM"_qs : u"tHARVESTFRUIT"_qs) + n),
                                      {.l = ofW(lefts[slot - 1]), .t = ofH(0.875), .wd = ofW(0.088)},
                                      blossom      ? 1.0
                                      : hortaplay ? (hasBlossom ? 0.65 : 1.0)
                                                  : fruitSlotOpacity(slot, hasBlossom));
                // Slot 5's entry is a left edge, the others are centres. With a width of 0.088 its
                // centre falls at 0.419 + 0.044 = 0.463, about midway between slot 4 at 0.373 and
                // slot 6 at 0.547. Shifting it like the others would pull it towards slot 4.
                e.shiftX = slot == 5 ? 0.0 : -0.5;
                e.shiftY = -0.5;
                add(e);
            }
        }
    }
    add(placed(soilLight(plant, tr), {.t = ofH(0.845), .r = ofW(0.04), .wd = ofW(0.034)}));
    add(placed(soilMedium(plant, tr), {.t = ofH(0.895), .r = ofW(0.04), .wd = ofW(0.034)}));
    add(placed(soilHeavy(plant, tr), {.t = ofH(0.945), .r = ofW(0.04), .wd = ofW(0.034)}));
    add(placed(lime(plant, tr), {.t = ofH(0.94), .r = ofW(0.076), .wd = ofW(0.095)}));
    add(placed(stone(plant, tr), {.t = ofH(0.83), .r = ofW(0.073), .wd = ofW(0.1)}));
    add(image(u"waterlogging"_qs, plant.getWaterloggImg(), t(tr, u"tWATERLOGG"_qs),
              {.t = ofH(0.81), .r = ofW(0.03), .wd = ofW(0.085)}));
    {
        CardElement e;
        e.kind = CardElement::Kind::phBar;
        e.name = u"phBar"_qs;
        const double lo = plant.phvalue_min().toDouble();
        const double hi = plant.phvalue_max().toDouble();
        for (const domain::Argb c : plant.getPhColorRange(lo, hi))
            e.colors.append(QColor::fromRgba(c));
        // The height is in fixed pixels while the width follows the card. The shift by half the
        // height keeps the bar's middle at 0.905, so a wider pH range grows it upwards and
        // downwards alike.
        e.pixelHeight = phBarHeight(lo, hi);
        e.shiftY = -0.5;
        add(placed(e, {.t = ofH(0.905), .r = ofW(0.1), .wd = ofW(0.034)}));
    }
    add(frostRisk(plant, tr));
    add(placed(tip(growRate(plant, tr), u"tGROWRATE"_qs), {.l = ofW(-0.01), .t = ofH(0.89), .wd = ofW(0.18)}));
    add(placed(sizeText(u"height"_qs, plant.getHeightTxt(), t(tr, u"tHEIGHTMAX"_qs)), {.l = ofW(0.02), .t = ofH(0.662)}));
    {
        CardElement e = sizeText(u"width"_qs, plant.getWidthTxt(), t(tr, u"tWIDTH_APX"_qs));
        e.shiftY = -0.5;
        add(placed(e, {.l = ofW(0.33), .t = ofH(0.97)}));
    }
    add(placed(overallRating(plant, tr, ofW(1)),
               {.t = ofH(0.75), .r = ofW(0.082), .wd = ofW(0.16)}));
    // The three use ratings pair with the texts to their right: a rating ends at 0.082 + 0.16 =
    // 0.242 of the width and its text starts at 0.25. Move both together.
    add(placed(edibleRating(plant, tr, ofW(0.7)),
               {.l = ofW(0.082), .t = ofH(0.49), .wd = ofW(0.16)}));
    add(useText(u"edibleText"_qs, plant.edible_text(), t(tr, u"tEDIBLETEXT"_qs), QColor::fromRgba(0xFFB6FFAA), 3,
                ofH(0.08), {.l = ofW(0.25), .t = ofH(0.47)}));
    add(placed(medicinalRating(plant, tr, ofW(0.7)),
               {.l = ofW(0.082), .t = ofH(0.57), .wd = ofW(0.16)}));
    add(useText(u"medicinalText"_qs, plant.medicine_text(), t(tr, u"tMEDICINALTEXT"_qs), QColor::fromRgba(0xFFFFBDBD),
                4, ofH(0.09), {.l = ofW(0.25), .t = ofH(0.545)}));
    add(placed(otheruseRating(plant, tr, ofW(0.7)),
               {.l = ofW(0.082), .t = ofH(0.65), .wd = ofW(0.16)}));
    add(useText(u"otherText"_qs, plant.otheruse(), t(tr, u"tOTHERTEXT"_qs), QColor::fromRgba(0xFFFFFBA8), 4, ofH(0.09),
                {.l = ofW(0.25), .t = ofH(0.63)}));
    {
        CardElement e = useText(u"specialtyText"_qs, plant.specialty_text(), t(tr, u"tSPECIALTYEXT"_qs), white, 5,
                                ofH(0.11), {.l = ofW(0.1), .t = ofH(0.72)});
        // useText() returns its element by value, so these changes to its common look affect the
        // specialty text alone.
        e.outline.opacity = 0.6;
        e.align = u"left"_qs;
        e.overflow = u"fade"_qs;
        add(e);
    }
    return out;
}

} // namespace

QList<CardElement> hortanaCard(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return sheet(plant, tr, Sheet::data);
}

QList<CardElement> hortaplayCard(const domain::Plant &plant, const domain::TextLookup &tr)
{
    return sheet(plant, tr, Sheet::hortaplay);
}

int sunLevelOfPath(const QString &path)
{
    // Only one digit is read, so a path ending in "12.png" gives 2, not 12. The 0 also stands for
    // a path without a usable digit, and callers cannot tell the two apart.
    return getLastNumberInString(path).value_or(0);
}

double fruitSlotOpacity(int slot, bool slotHasBlossom)
{
    // Used for the data sheet; the Hortaplay card applies a flat 0.65 instead. Under a blossom,
    // slot 3 comes to 0.65 * 0.65 = 0.4225.
    if (!slotHasBlossom)
        return 1.0;
    // The third slot's fruit is dimmed a second time.
    return slot == 3 ? 0.65 * 0.65 : 0.65;
}

double phBarHeight(double phMin, double phMax)
{
    // Each bound is rounded before the subtraction, halves away from zero, so the result counts
    // whole pH marks and not the exact span. From 5.5 to 7.4 gives 7 - 6 = 1 step, 15 pixels; from
    // 6.5 to 7.4 both round to 7 and the height is 0.
    const double steps = std::round(phMax) - std::round(phMin);
    // Bounds that are infinite or not a number also end at 0, so no such value reaches the layout
    // as a height.
    return std::isfinite(steps) && steps > 0 ? steps * phStepPixels : 0.0;
}

} // namespace hortana::presentation::designs
