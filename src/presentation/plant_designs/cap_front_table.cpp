// The cap front's artwork, its nine habitat overlays and its fifteen elements, in drawing order.
#include "presentation/plant_designs/card_rows.h"
#include "presentation/plant_designs/plant_design_tables.h"

namespace hortana::presentation::designs {

using namespace rows;

namespace {

// Builds the ordered element list of one card face from a plant's flags, texts and ratings. Each
// block makes an element with a helper, adjusts it, gives it a place and passes it to a local
// lambda that numbers and appends it. The list always has 25 entries: artwork in row 1, habitats
// in rows 2 to 10, the rest in rows 11 to 25. Since the list is in drawing order, moving a block
// changes both its number and what it covers.
const QColor capShadow = QColor(Qt::black);
const QColor forage = QColor::fromRgba(0xFFE0F778);
const QColor forageGlow = QColor::fromRgba(0xFF030500);

// Starts from plainText and replaces the colour and the glows. Each number in glows is one blur
// radius, so {8, 12} asks for two glows, both in glowColor, which is black unless the caller
// passes another.
CardElement glowingText(QString name, QString text, QString tooltip, QColor color, CardLength font,
                        QList<double> glows, QColor glowColor = capShadow)
{
    CardElement e = plainText(std::move(name), std::move(text), std::move(tooltip), font);
    e.color = std::move(color);
    e.glows = std::move(glows);
    e.glowColor = std::move(glowColor);
    return e;
}

} // namespace

QList<CardElement> capFront(const domain::Plant &plant, const domain::TextLookup &tr)
{
    QList<CardElement> out;
    // The row is taken from the size before appending, so the first element gets 1. It overwrites
    // any row the helper functions may have set, which keeps the numbers gapless.
    const auto add = [&out](CardElement e) {
        e.row = int(out.size()) + 1;
        out.append(std::move(e));
    };

    add(image(u"artwork"_qs, u"assets/images/cap_front.png"_qs, {}, {.wd = ofW(1)}));
    const struct
    {
        bool flag;
        const char16_t *name;
        const char16_t *picture;
        const char16_t *key;
    } habitats[] = {
        {plant.edge(), u"edge", u"biom_whiteedge", u"tBIOMEDGE"},
        {plant.forest(), u"forest", u"biom_greenforest", u"tBIOMFOREST"},
        {plant.steppe(), u"steppe", u"biom_greendesert", u"tBIOMSTEPPE"},
        {plant.montan(), u"montan", u"biom_brownmontan", u"tBIOMMONTAN"},
        {plant.openland(), u"openland", u"biom_yellowopenland", u"tBIOMOPENLAND"},
        {plant.wetland(), u"wetland", u"biom_bluewetland", u"tBIOMWETLAND"},
        {plant.urban(), u"urban", u"biom_greyurban", u"tBIOMURBAN"},
        {plant.culture(), u"culture", u"biom_redculture", u"tBIOMCULTURE"},
        {plant.coast(), u"coast", u"biom_bluesea", u"tBIOMCOAST"},
    };
    // A habitat the plant lacks is still added, with an empty asset and its tooltip, so later
    // elements keep the same row number for every plant.
    for (const auto &h : habitats) {
        // At 1.02 the overlays are set slightly wider than the artwork, which uses 1.
        add(image(u"habitat_"_qs + QString::fromUtf16(h.name),
                  h.flag ? u"assets/images/"_qs + QString::fromUtf16(h.picture) + u".png"_qs : QString(),
                  t(tr, QString::fromUtf16(h.key)), {.wd = ofW(1.02)}));
    }

    {
        const QString letter = plant.getCategoryTxt();
        // An empty layer draws no letter and names nothing.
        CardElement e = glowingText(u"layer"_qs, letter, letter.isEmpty() ? QString() : t(tr, u"tPLANTCATEGORY"_qs),
                                    QColor::fromRgba(0xFFFFC107), ofW(0.11), {15, 15});
        e = placed(e, {.l = ofH(0.2), .t = ofH(0.427)});
        e.shiftX = -0.5;
        e.shiftY = -0.5;
        add(e);
    }
    {
        // The shared name element is restyled for this face: its tooltip is removed, and evergreen
        // plants get a green name with a darker green underline, others a sand-coloured name with
        // a black one.
        CardElement e = name(plant, tr, px(9), px(14), ofW(0.17));
        e.tooltip.clear();
        e.color = QColor::fromRgba(plant.evergreen() ? 0xFF4CB551 : 0xFFE2CB82);
        e.underlineColor = plant.evergreen() ? QColor::fromRgba(0xFF2E7D32) : capShadow;
        e.outline = {capShadow, 1.5, 0, 1.0};
        e.align = u"center"_qs;
        e.boxWidth = ofW(0.6);
        e.shiftY = 0.0;
        add(placed(e, {.t = ofH(0.17)}));
    }
    // The icon goes in before the age text, so the number is drawn over it; both carry the same
    // tooltip.
    add(image(u"ageIcon"_qs, u"assets/images/treeage.png"_qs, t(tr, u"tAGE_MAX"_qs), {.t = ofH(0.32), .wd = ofW(0.32)}));
    {
        CardElement e = glowingText(u"age"_qs, plant.getAgeTxt(), t(tr, u"tAGE_MAX"_qs), QColor(Qt::white), ofW(0.08), {8});
        e.shiftY = 0.5;
        add(placed(e, {.t = ofH(0.316)}));
    }
    add(image(u"sizeIcon"_qs, u"assets/images/tree_width_height.png"_qs, t(tr, u"tHEIGHTMAX"_qs),
              {.t = ofH(0.3), .r = ofW(0.105), .wd = ofW(0.225)}));
    {
        // The arrow marks this figure as the height, as "<>" marks the width below. It is appended
        // unconditionally, so an empty height text would leave the arrow standing alone.
        CardElement e = glowingText(u"height"_qs, plant.getHeightTxt() + u"↑"_qs, t(tr, u"tHEIGHTMAX"_qs),
                                    QColor(Qt::white), ofW(0.08), {8, 12});
        e.shiftX = 0.5;
        add(placed(e, {.t = ofH(0.33), .r = ofW(0.205)}));
    }
    {
        CardElement e = glowingText(u"width"_qs, plant.getWidthTxt() + u"<>"_qs, t(tr, u"tWIDTH_APX"_qs),
                                    QColor(Qt::white), ofW(0.077), {8, 12});
        e.shiftX = 0.5;
        add(placed(e, {.t = ofH(0.44), .r = ofW(0.2)}));
    }
    // Pollinator and wind share this one place, and wind is added second, so its picture lies on
    // top if both have one.
    const Place pollinatorPlace{.t = ofH(0.56), .r = ofW(0.12), .wd = ofW(0.18)};
    add(placed(pollinator(plant, tr), pollinatorPlace));
    add(placed(wind(plant, tr), pollinatorPlace));
    {
        // Pollen and nectar share the light forage colour and replace the default black glow with
        // forageGlow.
        CardElement e = glowingText(u"pollen"_qs, plant.getPollenTxt() + u"P"_qs, t(tr, u"tPOLLEN"_qs), forage,
                                    ofW(0.074), {8, 10}, forageGlow);
        e.shiftX = 0.5;
        e.shiftY = -0.5;
        add(placed(e, {.t = ofH(0.62), .r = ofW(0.24)}));
    }
    {
        CardElement e = glowingText(u"nectar"_qs, plant.getNectarTxt() + u"N"_qs, t(tr, u"tNECTAR"_qs), forage,
                                    ofW(0.074), {8}, forageGlow);
        e.shiftX = 0.5;
        e.shiftY = -0.5;
        add(placed(e, {.t = ofH(0.7), .r = ofW(0.2)}));
    }
    // The three use ratings form a shallow arc: edible and other uses sit at 0.74 of the height,
    // 0.222 in from the left and right edges, with medicinal lower at 0.78 and no side given.
    // Changing one side's inset alone breaks the symmetry.
    add(placed(edibleRating(plant, tr, ofW(1.2)),
               {.l = ofW(0.222), .t = ofH(0.74), .wd = ofW(0.16)}));
    add(placed(medicinalRating(plant, tr, ofW(1.2)),
               {.t = ofH(0.78), .wd = ofW(0.16)}));
    add(placed(otheruseRating(plant, tr, ofW(1.2)),
               {.t = ofH(0.74), .r = ofW(0.222), .wd = ofW(0.16)}));
    add(placed(overallRating(plant, tr, ofW(1.2)),
               {.l = ofW(0.12), .t = ofH(0.58), .wd = ofW(0.16)}));
    return out;
}

} // namespace hortana::presentation::designs
