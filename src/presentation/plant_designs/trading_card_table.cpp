// The trading card's 33 elements, and the editable card: the same face with tap keys.
#include "domain/plant/plant_frost_range.h"
#include "presentation/plant_designs/card_rows.h"
#include "presentation/plant_designs/plant_design_tables.h"

#include <QHash>

namespace hortana::presentation::designs {

using namespace rows;

// Builds a plant's card face as a flat list of positioned elements, and a second face that also
// carries tap keys. Each element is numbered by its place in the list, from 1 for the zone
// background to 33 for the other-use rating, and the tap keys are looked up by that number. The
// order of the add calls therefore matters beyond this function: inserting, removing or moving one
// shifts the numbers after it, and the key table in editableCard has to follow. Positions are
// fractions of the card's width (ofW) or height (ofH).
QList<CardElement> tradingCard(const domain::Plant &plant, const domain::TextLookup &tr)
{
    QList<CardElement> out;
    const auto add = [&out](CardElement e) {
        // The size is read before the append, so the first element gets row 1, not 0.
        e.row = int(out.size()) + 1;
        out.append(std::move(e));
    };
    const QColor black = QColor(Qt::black);

    add(zoneBackground(plant));
    {
        CardElement e;
        e.kind = CardElement::Kind::plantImage;
        e.name = u"plantImage"_qs;
        e.fit = u"cover"_qs;
        e.fade = true;
        e.boxHeight = ofW(0.6);
        add(placed(e, {.t = ofH(0.095), .wd = ofW(1)}));
    }
    add(placed(moistMax(plant, tr), {.l = ofW(-0.03), .t = ofH(0.145), .wd = ofW(0.16)}));
    add(placed(moistMin(plant, tr), {.l = ofW(0.0775), .t = ofH(0.18), .wd = ofW(0.14)}));
    add(placed(shade(plant, tr), {.l = ofW(0.08), .t = ofH(0.09), .wd = ofW(0.15)}));
    add(sun(plant, tr, 0.6));
    // The name ends where the age badge begins, at 0.39 W: a name of half the card's width ran
    // under the badge ("Garlic Chives"); it shrinks, wraps to two lines and elides instead.
    constexpr double nameLeft = 0.14;
    // Used for both the name's width and the badge's left edge, so moving the badge also resizes
    // the name.
    constexpr double ageBadgeLeft = 0.39;
    {
        CardElement e = name(plant, tr, px(12), px(20), px(40));
        // 0.39 - 0.14 leaves the name a box of 0.25 W.
        e.boxWidth = ofW(ageBadgeLeft - nameLeft);
        add(placed(e, {.l = ofW(nameLeft), .t = ofH(0.02)}));
    }
    add(calendarFloor());
    add(climateZone(plant, tr));
    add(placed(frostRange(plant, domain::getFrostRangeLocalized(plant, tr), ofW(0.05), {black, 1, 3, 1}),
               {.t = ofH(0.02), .r = ofW(0.45)}));
    add(layerLetter(plant, tr));
    {
        CardElement e = rating(u"age"_qs, u"assets/images/treeage.png"_qs, plant.getAgeTxt(), u"tAGE_MAX"_qs, tr,
                               ofW(0.8));
        e.iconFactor = 2;
        add(placed(e, {.l = ofW(ageBadgeLeft), .t = ofH(0.02), .wd = ofW(1)}));
    }
    {
        CardElement e;
        e.kind = CardElement::Kind::roots;
        e.name = u"roots"_qs;
        // The group places its icons at fractions of the card it is given.
        e.boxHeight = ofH(1);
        add(placed(e, {.r = ofW(0), .b = ofH(0.05), .wd = ofW(1)}));
    }
    add(pollination(plant, tr));
    add(pollinator(plant, tr));
    add(wind(plant, tr));
    {
        CardElement e;
        e.kind = CardElement::Kind::text;
        e.name = u"forage"_qs;
        // A missing value counts as 0: pollen 3 without nectar shows 3, and a plant with neither
        // shows 0.
        e.text = QString::number(plant.pollen().value_or(0) + plant.nectar().value_or(0));
        e.tooltip = u" "_qs + t(tr, u"tNECTAR"_qs) + u" + "_qs + t(tr, u"tPOLLEN"_qs);
        e.color = QColor::fromRgba(0xFFEDF778);
        e.fontSize = ofW(0.063);
        e.outline = {black, 1, 0, 1};
        e.shiftX = 0.5;
        e.shiftY = -0.5;
        add(placed(e, {.t = ofH(0.09), .r = ofW(0.33)}));
    }
    {
        // The four soils take rows 18 to 21, one below the other at the right edge in steps of
        // 0.05 H. The letter selects the plant's image for that soil, the key its translated text.
        const struct
        {
            const char16_t *letter;
            const char16_t *key;
            const char16_t *name;
            double top;
        } soils[] = {{u"L", u"tSOILTYPE_LIGHT", u"soilLight", 0.79},
                     {u"M", u"tSOILTYPE_MEDIUM", u"soilMedium", 0.84},
                     {u"S", u"tSOILTYPE_HEAVY", u"soilHeavy", 0.89},
                     {u"T", u"tSOILTYPE_CLAY", u"soilClay", 0.94}};
        for (const auto &soil : soils) {
            add(image(QString::fromUtf16(soil.name), plant.getSoiltypeImg(QString::fromUtf16(soil.letter)),
                      t(tr, QString::fromUtf16(soil.key)), {.t = ofH(soil.top), .r = ofW(0), .wd = ofW(0.1)}));
        }
    }
    {
        CardElement e;
        e.kind = CardElement::Kind::calendar;
        e.name = u"calendar"_qs;
        // The height follows from the width set below: 0.272 of 0.85 W, about 0.231 W. Both 0.85
        // must change together or the calendar loses its proportions.
        e.boxHeight = ofW(0.272 * 0.85);
        add(placed(e, {.l = ofW(0.055), .b = ofH(0.031), .wd = ofW(0.85)}));
    }
    add(placed(lime(plant, tr), {.t = ofH(0.94), .r = ofW(0.04), .wd = ofW(0.095)}));
    add(placed(stone(plant, tr), {.t = ofH(0.73), .r = ofW(-0.01), .wd = ofW(0.1)}));
    add(image(u"waterlogging"_qs, plant.getWaterloggImg(), t(tr, u"tWATERLOGG"_qs),
              {.t = ofH(0.78), .r = ofW(0), .wd = ofW(0.09)}));
    add(frostRisk(plant, tr));
    // Row 27, the last element that editableCard makes tappable.
    add(placed(growRate(plant, tr), {.l = ofW(-0.04), .t = ofH(0.89), .wd = ofW(0.18)}));
    add(placed(sizeText(u"height"_qs, plant.getHeightTxt(), t(tr, u"tHEIGHTMAX"_qs)), {.l = ofW(0.001), .t = ofH(0.6)}));
    {
        CardElement e = sizeText(u"width"_qs, plant.getWidthTxt(), t(tr, u"tWIDTH_APX"_qs));
        e.shiftY = -0.5;
        add(placed(e, {.l = ofW(0.33), .t = ofH(0.98)}));
    }
    // Row 30, the last one with a tap key; the three ratings after it, rows 31 to 33, have none.
    add(placed(overallRating(plant, tr, ofW(1)),
               {.t = ofH(0.73), .r = ofW(0.1), .wd = ofW(0.16)}));
    add(placed(edibleRating(plant, tr, ofW(1)),
               {.l = ofW(0.222), .t = ofH(0.53), .wd = ofW(0.16)}));
    add(placed(medicinalRating(plant, tr, ofW(1)),
               {.t = ofH(0.53), .wd = ofW(0.16)}));
    add(placed(otheruseRating(plant, tr, ofW(1)),
               {.t = ofH(0.53), .r = ofW(0.222), .wd = ofW(0.16)}));
    return out;
}

// Takes the finished face and fills in only tapKey and tappable, so a change to the layout in
// tradingCard reaches both cards.
QList<CardElement> editableCard(const domain::Plant &plant, const domain::TextLookup &tr)
{
    // The key and the flag are separate because an element can carry a key without being tappable,
    // as the roots at row 13 do.
    struct Key
    {
        QString key;
        bool tappable;
    };
    // By row of the face; the minimum moisture reports its own field.
    static const QHash<int, Key> keys{
        {3, {u"moistmax"_qs, true}},   {4, {u"moistmin"_qs, true}},     {5, {u"shadow"_qs, true}},
        {6, {u"sun"_qs, true}},        {7, {u"common"_qs, true}},       {9, {u"climate"_qs, true}},
        {10, {u"frostrange"_qs, true}}, {11, {u"category"_qs, true}},   {12, {u"age"_qs, true}},
        {13, {u"roottype"_qs, false}}, {14, {u"pollination"_qs, false}}, {15, {u"common"_qs, false}},
        {17, {u"common"_qs, false}},   {22, {u"calendar"_qs, true}},    {27, {u"growrate"_qs, true}},
        {28, {u"height"_qs, false}},   {29, {u"width"_qs, false}},      {30, {u"overallrating"_qs, false}},
    };
    // The key table is built once, on the first call, and holds nothing of the plant; the face is
    // made anew on each call, so it can be changed in place.
    QList<CardElement> face = tradingCard(plant, tr);
    for (CardElement &e : face) {
        // Rows without an entry stay as tradingCard left them, for example 8 (calendar floor), 16
        // (wind) and the soils. Rows 7, 15 and 17 share the key "common", but only the name at 7
        // is tappable.
        if (const auto it = keys.constFind(e.row); it != keys.cend()) {
            e.tapKey = it->key;
            e.tappable = it->tappable;
        }
    }
    return face;
}

} // namespace hortana::presentation::designs
