// Rows more than one card design shows: the same content, style and tooltip, placed by
// the caller.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/plant/plant.h"
#include "presentation/plant_designs/card_element.h"

namespace hortana::presentation::designs::rows {

struct Place
{
    CardLength l, t, r, b, wd;
};

// Sets the placement of `e` and returns it.
[[nodiscard]] CardElement placed(CardElement e, const Place &place);
[[nodiscard]] CardElement image(QString name, QString asset, QString tooltip, const Place &place, double opacity = 1.0);

// The plant's name: "<" + name + ">" with spikes, green when evergreen, underlined as a hedge.
[[nodiscard]] CardElement name(const domain::Plant &plant, const domain::TextLookup &tr, CardLength minSize,
                               CardLength maxSize, CardLength boxHeight);
[[nodiscard]] CardElement zoneBackground(const domain::Plant &plant);
[[nodiscard]] CardElement sun(const domain::Plant &plant, const domain::TextLookup &tr, double widthOfW);
[[nodiscard]] CardElement moistMax(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement moistMin(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement shade(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement climateZone(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement frostRange(const domain::Plant &plant, QString tooltip, CardLength font, CardOutline outline);
[[nodiscard]] CardElement layerLetter(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement pollination(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement pollinator(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement wind(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement frostRisk(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement growRate(const domain::Plant &plant, const domain::TextLookup &tr);
// The height and width texts, bold black.
[[nodiscard]] CardElement sizeText(QString name, QString text, QString tooltip);
[[nodiscard]] CardElement rating(QString name, QString icon, QString value, const QString &key,
                                 const domain::TextLookup &tr, CardLength size);
// The four ratings of the plant, at the component size `size`.
[[nodiscard]] CardElement overallRating(const domain::Plant &plant, const domain::TextLookup &tr, CardLength size);
[[nodiscard]] CardElement edibleRating(const domain::Plant &plant, const domain::TextLookup &tr, CardLength size);
[[nodiscard]] CardElement medicinalRating(const domain::Plant &plant, const domain::TextLookup &tr, CardLength size);
[[nodiscard]] CardElement otheruseRating(const domain::Plant &plant, const domain::TextLookup &tr, CardLength size);
// The plant's zones as a dome `widthOfW` × `heightOfW` with its flat edge on the centre line.
[[nodiscard]] CardElement zoneDome(const domain::Plant &plant, double widthOfW, double heightOfW);
[[nodiscard]] CardElement calendarFloor();
// A text in the plain style: black, the given size, no outline.
[[nodiscard]] CardElement plainText(QString name, QString text, QString tooltip, CardLength font);

// The icons of soil, roots and fertility, unplaced.
[[nodiscard]] CardElement soilFertility(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement soilLight(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement soilMedium(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement soilHeavy(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement rootFlat(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement rootDeep(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement rootHeart(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement coppice(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement lime(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] CardElement stone(const domain::Plant &plant, const domain::TextLookup &tr);

// Where a season phase's icon is centred, as fractions of w and h.
struct PhasePlace
{
    double x, y;
};
// The blossom icons of `phases` and then their fruit icons (all blossoms first, so a fruit
// lies over the blossom of its phase), each `widthOfW` wide and centred on its place. The
// blossom tooltip of phase p is "tBLOSSOM" + blossomKey(p).
void addPhaseIcons(QList<CardElement> &out, const domain::Plant &plant, const domain::TextLookup &tr,
                   const QList<int> &phases, const PhasePlace *blossomPlaces, const PhasePlace *fruitPlaces,
                   double widthOfW, int (*blossomKey)(int phase));

[[nodiscard]] QString t(const domain::TextLookup &tr, const QString &key);
// The translated label, ": " and the value.
[[nodiscard]] QString labelled(const domain::TextLookup &tr, const QString &label, const QString &value);

} // namespace hortana::presentation::designs::rows
