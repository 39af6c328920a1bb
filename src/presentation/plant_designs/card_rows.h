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
[[nodiscard]] CardElement calendarFloor();

[[nodiscard]] QString t(const domain::TextLookup &tr, const QString &key);
// The translated label, ": " and the value.
[[nodiscard]] QString labelled(const domain::TextLookup &tr, const QString &label, const QString &value);

} // namespace hortana::presentation::designs::rows
