// The element tables of the fixed-layout card designs, built from one plant: the data
// sheet, the Hortaplay card, the trading card and the editable card (the trading card's face with tap keys),
// the circle card, the mandala card (its layers and its inner face) and the cap front.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/plant/plant.h"
#include "presentation/plant_designs/card_element.h"

#include <QList>

#include <optional>

namespace hortana::presentation::designs {

// width : height of the data sheet.
inline constexpr double hortanaCardAspect = 0.6;
// Logical pixels of the pH bar per whole pH step.
inline constexpr double phStepPixels = 15.0;

[[nodiscard]] QList<CardElement> hortanaCard(const domain::Plant &plant, const domain::TextLookup &tr);
// The Hortaplay card: the data sheet's layout without its nutrient figures, a narrower
// picture, every fruit under a blossom at 0.65 and each tooltip its key's text alone.
[[nodiscard]] QList<CardElement> hortaplayCard(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] QList<CardElement> tradingCard(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] QList<CardElement> editableCard(const domain::Plant &plant, const domain::TextLookup &tr);
// Square, 51 elements around the ring calendar.
[[nodiscard]] QList<CardElement> circleCard(const domain::Plant &plant, const domain::TextLookup &tr);
// width : height of the mandala card.
inline constexpr double mandalaCardAspect = 0.6;
// The factor the mandala's builders draw its inner face at.
inline constexpr double mandalaFaceScale = 0.9;
// The mandala's three lower layers: zone background, growth-type picture, habitats.
[[nodiscard]] QList<CardElement> mandalaLayers(const domain::Plant &plant, const domain::TextLookup &tr);
// The mandala's inner face: 58 elements, drawn at the face scale about the card's centre.
[[nodiscard]] QList<CardElement> mandalaCard(const domain::Plant &plant, const domain::TextLookup &tr);
// Square: the front artwork, nine habitat overlays and fifteen elements.
[[nodiscard]] QList<CardElement> capFront(const domain::Plant &plant, const domain::TextLookup &tr);

// The value of the last decimal digit of `text` when that digit lies after the first
// character; none otherwise (also for a text without digits).
[[nodiscard]] std::optional<int> getLastNumberInString(const QString &text);

// The sun level read back from its icon path: getLastNumberInString, 0 when it gives none.
[[nodiscard]] int sunLevelOfPath(const QString &path);
// A fruit icon's opacity in calendar slot or season phase `slot`.
[[nodiscard]] double fruitSlotOpacity(int slot, bool slotHasBlossom);
// The pH bar's height: 15 px per whole step between the rounded bounds, 0 when the upper
// bound rounds below the lower one.
[[nodiscard]] double phBarHeight(double phMin, double phMax);

} // namespace hortana::presentation::designs
