// The circle card's 51 elements, in drawing order, and the level read back from an icon path.
#include "presentation/plant_designs/card_rows.h"
#include "presentation/plant_designs/plant_design_tables.h"

#include <numbers>

namespace hortana::presentation::designs {

using namespace rows;

namespace {

// Phase 0 at the top, then anticlockwise: spring down the left, summer along the bottom,
// autumn up the right.
constexpr PhasePlace circleBlossomPlaces[] = {{0.5, 0.1},   {0.12, 0.28}, {0.056, 0.5}, {0.12, 0.7},  {0.28, 0.87},
                                              {0.5, 0.9},   {0.72, 0.87}, {0.88, 0.7},  {0.948, 0.5}, {0.88, 0.28}};
// Same order as the blossom places, one entry per phase. Only phases 0, 5 and 8 differ: the fruit
// moves up at the top, down at the bottom and slightly left at the right. On a card 400 high,
// phase 0 puts the fruit 12 above the blossom.
constexpr PhasePlace circleFruitPlaces[] = {{0.5, 0.07},  {0.12, 0.28}, {0.056, 0.5}, {0.12, 0.7},  {0.28, 0.87},
                                            {0.5, 0.93},  {0.72, 0.87}, {0.88, 0.7},  {0.944, 0.5}, {0.88, 0.28}};

// Winter shares the first spring third's blossom text.
int circleBlossomKey(int phase)
{
    return phase == 0 ? 1 : phase;
}

// Centred on (x·w, y·h).
CardElement centredOn(CardElement e, double x, double y, double widthOfW)
{
    e = placed(std::move(e), {.l = ofW(x), .t = ofH(y), .wd = ofW(widthOfW)});
    e.shiftX = -0.5;
    e.shiftY = -0.5;
    return e;
}

// The glow lies `drop` logical pixels lower than the picture. A sigma of 3 makes the glow image 9
// pixels wider on each side, which whoever draws it has to allow for.
CardElement glowing(CardElement e, double sigma, double drop)
{
    e.glowSigma = sigma;
    e.glowDrop = drop;
    return e;
}

} // namespace

// The order of the add calls is the drawing order, and each row number is the position in the list
// plus one, so inserting an element renumbers all that follow. Elements without a left or right
// distance state only their top or width.
QList<CardElement> circleCard(const domain::Plant &plant, const domain::TextLookup &tr)
{
    QList<CardElement> out;
    const auto add = [&out](CardElement e) {
        e.row = int(out.size()) + 1;
        out.append(std::move(e));
    };
    // An element with opacity 0 that keeps its tooltip. The new name is needed because the visible
    // icon from the same builder is already in the list, and names identify the items.
    const auto hint = [](CardElement e, QString name) {
        e.name = std::move(name);
        e.opacity = 0.0;
        return e;
    };

    add(zoneDome(plant, 0.9, 0.45));
    add(image(u"ring"_qs, u"assets/images/calendercircle_cut.png"_qs, {}, {.wd = ofW(1)}));
    {
        CardElement e = sun(plant, tr, 0.3);
        // Replaces the place sun() chose, which lies partly outside the card; its left distance is
        // dropped.
        add(placed(e, {.t = ofH(0.2), .wd = ofW(0.3)}));
    }
    add(placed(moistMin(plant, tr), {.l = ofW(0.63), .t = ofH(0.16), .wd = ofW(0.16)}));
    add(placed(moistMax(plant, tr), {.l = ofW(0.54), .t = ofH(0.135), .wd = ofW(0.18)}));
    {
        CardElement e = centredOn(image(u"leaf"_qs, plant.getLeaveImg(), t(tr, u"tLEAVETYPE"_qs), {}), 0.75, 0.43, 0.17);
        e.rotation = 5 * std::numbers::pi / 16;
        add(e);
    }
    {
        // Lies over the leaf, as it is added later at almost the same centre. The angles are in
        // radians: the leaf turns by 56.25 degrees, this one by about 25.7.
        CardElement e = centredOn(shade(plant, tr), 0.74, 0.42, 0.21);
        e.rotation = std::numbers::pi / 7;
        add(e);
    }
    add(placed(soilFertility(plant, tr), {.t = ofH(0.81), .wd = ofW(0.1)}));
    add(placed(soilLight(plant, tr), {.t = ofH(0.55), .r = ofW(0.4), .wd = ofW(0.06)}));
    add(placed(soilMedium(plant, tr), {.t = ofH(0.63), .r = ofW(0.315), .wd = ofW(0.06)}));
    add(placed(soilHeavy(plant, tr), {.t = ofH(0.73), .r = ofW(0.21), .wd = ofW(0.06)}));
    add(glowing(placed(rootFlat(plant, tr), {.l = ofW(0.3265), .t = ofH(0.4), .wd = ofW(0.39)}), 3, 2));
    add(glowing(placed(rootDeep(plant, tr), {.t = ofH(0.402), .wd = ofW(0.39)}), 3, 2));
    add(placed(rootHeart(plant, tr), {.t = ofH(0.405), .wd = ofW(0.3)}));
    add(placed(coppice(plant, tr), {.t = ofH(0.27), .wd = ofW(0.3)}));
    add(hint(placed(soilLight(plant, tr), {.t = ofH(0.51), .r = ofW(0.41), .wd = ofW(0.055)}), u"soilLightHint"_qs));
    add(hint(placed(soilMedium(plant, tr), {.t = ofH(0.55), .r = ofW(0.34), .wd = ofW(0.06)}), u"soilMediumHint"_qs));
    add(placed(lime(plant, tr), {.t = ofH(0.505), .r = ofW(0.205), .wd = ofW(0.12)}));
    add(placed(stone(plant, tr), {.t = ofH(0.515), .r = ofW(0.095), .wd = ofW(0.13)}));
    add(placed(pollination(plant, tr), {.l = ofW(0.18), .t = ofH(0.22), .wd = ofW(0.2)}));
    {
        CardElement e = placed(wind(plant, tr), {.l = ofW(0.17), .t = ofH(0.21), .wd = ofW(0.15)});
        // Takes the place of the 0.65 that wind() sets; placed would have kept that.
        e.opacity = 0.5;
        add(e);
    }
    add(placed(pollinator(plant, tr), {.l = ofW(0.13), .t = ofH(0.25), .wd = ofW(0.13)}));
    add(placed(growRate(plant, tr), {.l = ofW(0.12), .t = ofH(0.395), .wd = ofW(0.23)}));
    // Shared by the scale and the seven pH pictures, so that they lie exactly over each other. The
    // scale is at half opacity, and the pictures over it are at full.
    const Place phBox{.l = ofW(0.12), .t = ofH(0.61), .wd = ofW(0.3)};
    add(image(u"phScale"_qs, u"assets/images/pHall.png"_qs, t(tr, u"tPH"_qs), phBox, 0.5));
    for (int n = 3; n <= 9; ++n)
        add(image(u"ph"_qs + QString::number(n), plant.getpHImg(n), t(tr, u"tPH"_qs), phBox));
    // Ten phases for ten entries in each place array. They fill rows 32 to 51, blossoms up to 41
    // and fruits after them.
    addPhaseIcons(out, plant, tr, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, circleBlossomPlaces, circleFruitPlaces, 0.11,
                  &circleBlossomKey);
    return out;
}

// Returns a single digit, the last one in the text, not a whole number: "level12.png" gives 2. A
// text without digits gives no value, and neither does one whose last digit is its first
// character, such as "3.png". Only the ASCII digits count.
std::optional<int> getLastNumberInString(const QString &text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            return i > 0 ? std::optional<int>(c.unicode() - u'0') : std::nullopt;
    }
    return std::nullopt;
}

} // namespace hortana::presentation::designs
