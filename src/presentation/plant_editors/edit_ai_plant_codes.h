// How the plant editor reads a catalogue plant's stored codes into editable values and
// writes them back: Latin names, code sets, season phase lists, traits, the free texts,
// decimal fields and the language of a save.
#pragma once

#include "domain/plant/plant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::presentation::aiplant {

// The 26 free texts the editor keeps, by their record keys, in their order.
[[nodiscard]] const QStringList &textKeys();

// "MALUS DOMESTICA" → "Malus domestica": the first word capitalised, the rest lower case.
[[nodiscard]] QString formatLatin(const QString &name);
// A stored code set: a JSON list, a JSON text as one code, else a comma list; duplicates
// dropped, order kept.
[[nodiscard]] QStringList parseCodes(const std::optional<QString> &text);
// A stored phase list "5,3, x,3" → 5, 3, 3: parts that are no whole number are dropped.
[[nodiscard]] QList<int> parseMonths(const std::optional<QString> &text);
// The codes sorted as a compact JSON list ("[]" when none).
[[nodiscard]] QString encodeCodes(const QStringList &codes);
// The phases sorted and joined with "," ("" when none).
[[nodiscard]] QString encodeMonths(const QList<int> &months);
// The trait keys a plant has (evergreen, leafs, spikes, hedge, groundcoverer, nutripump,
// pioneer, scented, coppicing, nitrogenbinding), in that order.
[[nodiscard]] QStringList traitListFromPlant(const domain::Plant &plant);
// The plant's free text under one of the text keys; "" when absent or no such key.
[[nodiscard]] QString initialText(const domain::Plant &plant, const QString &key);
// A whole number from a stored figure's text form ("50.0" is none); `fallback` otherwise.
[[nodiscard]] int wholeOr(const QString &text, int fallback);
// A height or width text to save: the number rounded to two decimals; none when the text
// is no number (the editor then saves 1).
[[nodiscard]] std::optional<double> savedSize(const QString &text);
// A language code with the deprecated subtags replaced by their preferred ones (iw → he).
[[nodiscard]] QString preferredLanguage(const QString &locale);
// The visibility a save writes: a new plant is public-marked "S" or "USER+AI"; a stored
// plant keeps its value unless the visibility box was changed.
[[nodiscard]] QString shownPermission(const QString &stored);
[[nodiscard]] QString savedPermission(const QString &stored, const QString &shown, bool boxChanged, bool isNew);
// The layer letter shown for a category text ("" for none), and the category after a
// choice of layer (`letter` "" for none).
[[nodiscard]] QString layerOfCategory(const QString &category);
[[nodiscard]] QString categoryWithLayer(const QString &category, const QString &letter);

} // namespace hortana::presentation::aiplant
