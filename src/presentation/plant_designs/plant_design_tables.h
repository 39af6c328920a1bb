// The element tables of the fixed-layout card designs, built from one plant: the data
// sheet, the trading card and the editable card (the trading card's face with tap keys).
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/plant/plant.h"
#include "presentation/plant_designs/card_element.h"

#include <QList>

namespace hortana::presentation::designs {

// width : height of the data sheet.
inline constexpr double hortanaCardAspect = 0.6;
// Logical pixels of the pH bar per whole pH step.
inline constexpr double phStepPixels = 15.0;

[[nodiscard]] QList<CardElement> hortanaCard(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] QList<CardElement> tradingCard(const domain::Plant &plant, const domain::TextLookup &tr);
[[nodiscard]] QList<CardElement> editableCard(const domain::Plant &plant, const domain::TextLookup &tr);

// The sun level read back from its icon path: the last decimal digit, when it lies after
// the first character; 0 otherwise.
[[nodiscard]] int sunLevelOfPath(const QString &path);
// The data sheet's fruit opacity in calendar slot 1..9.
[[nodiscard]] double fruitSlotOpacity(int slot, bool slotHasBlossom);
// The pH bar's height: 15 px per whole step between the rounded bounds, 0 when the upper
// bound rounds below the lower one.
[[nodiscard]] double phBarHeight(double phMin, double phMax);

} // namespace hortana::presentation::designs
