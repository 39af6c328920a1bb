// The use, poison and root pictograms of a catalogue plant, from its coded lists.
#pragma once

#include "domain/plant/plant.h"

#include <QList>
#include <QString>

#include <optional>

namespace hortana::presentation {

// One pictogram of an icon group: its asset and the translation key of its tooltip
// (or, for the poison marks, the plant's own hazards text in `tooltip`).
struct UseIcon
{
    QString asset;
    QString tooltipKey;
    QString tooltip;
    bool operator==(const UseIcon &) const = default;
};

// A placed root-group pictogram; an empty asset is a place the card's error builder fills.
struct RootIcon
{
    QString asset;
    QString tooltipKey;
    // Fractions of the group's height (top) and width (right, width).
    double top = 0;
    double right = 0;
    double width = 0;
    bool operator==(const RootIcon &) const = default;
};

// The keys of a stored list text; absent text, text that is not JSON, or JSON that
// is not a list of texts give an empty list.
[[nodiscard]] QStringList decodeUseList(const std::optional<QString> &stored);

// Edible parts and uses in table order, the raw mark, then the poison marks (at most 10).
[[nodiscard]] QList<UseIcon> edibleIcons(const domain::Plant &plant);
[[nodiscard]] QList<UseIcon> medicineIcons(const domain::Plant &plant);
[[nodiscard]] QList<UseIcon> otherIcons(const domain::Plant &plant);
// Flat, deep, heart/tuber, coppice and soil fertility, in drawing order.
[[nodiscard]] QList<RootIcon> rootIcons(const domain::Plant &plant);

// A user-made plant's poison count can be any number; a card never shows more marks than this.
inline constexpr int maxPoisonIcons = 10;

} // namespace hortana::presentation
