// The texts of a plant section: its header figures and its rows, in the collapsible
// sections of the plant list and in its two extra sections.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QString>

namespace hortana::services {

// The literal the plant lists take for a plant without variant; a stored variant of this
// text is not shown either.
inline constexpr QStringView NoVariantText = u"Keine Variante";

// "(2*, 4 m², 41%)": entries (not copies), summed area and share of `totalArea` (0 when
// that is not above 0), both without decimals.
[[nodiscard]] QString sectionFiguresText(const QList<domain::GardenPlant> &plants, double totalArea);

// The area of a row: the shortest round-trip text with at least one decimal ("3.0", "12.57").
[[nodiscard]] QString rowAreaText(const domain::GardenPlant &plant);
// The age of a row in years; 0 when unknown.
[[nodiscard]] qint64 rowAge(const domain::GardenPlant &plant, int currentYear);

// The name texts of a collapsible section's rows, one per plant in order: the shown name,
// " (3x) " for copies, " (variant)", a blank, and "(n)" when n ≥ 2 plants of the section
// share the shown name and variant.
[[nodiscard]] QStringList sectionRowTexts(const QList<domain::GardenPlant> &plants, bool commonNames);
// The name text of an extra section's row: the common name, " (3x)", " (variant)".
[[nodiscard]] QString extraRowText(const domain::GardenPlant &plant);

} // namespace hortana::services
