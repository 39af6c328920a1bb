// One product of a catalogue animal (milk, eggs, honey, wool, manure, ...).
#pragma once

#include "domain/core/map_reader.h"
#include "domain/core/text_lookup.h"

#include <optional>

namespace hortana::domain {

struct AnimalProduct
{
    QString type; // keys the product's label and a garden's overrides
    std::optional<double> amountPerYear; // per animal, in `unit`
    std::optional<QString> unit;         // "kg", "liter", "pieces" or another word
    std::optional<double> gramPerUnit;
    std::optional<double> calPerG; // kilocalories per gram
    std::optional<double> protein; // percent of weight
    std::optional<double> fat;
    std::optional<double> carbs;
    std::optional<double> valuePerUnit; // money
    std::optional<double> nitrogenPct;
    bool edible = true;

    // Numbers may be numbers or numeric texts; anything else reads as absent.
    // Only the boolean false (or another non-true value) makes it not edible.
    [[nodiscard]] static AnimalProduct fromMap(const Json &map);

    // The translation of "tPRODUCT_" + upper-case type, or the raw type.
    [[nodiscard]] QString label(const TextLookup &lookup) const;
    // "20 kg", "2.5"; "" without an amount.
    [[nodiscard]] QString amountTxt() const;
    // amount x value per unit; 0 when either is absent.
    [[nodiscard]] double valuePerYear() const;
    // gramPerUnit, else 1000 for "kg" and 1030 for "liter"; else unknown.
    [[nodiscard]] std::optional<double> gramsPerUnit() const;

    [[nodiscard]] bool operator==(const AnimalProduct &) const = default;
};

// A number or a numeric text as a real; absent for anything else.
[[nodiscard]] std::optional<double> readLooseReal(const Json &map, std::string_view key);

} // namespace hortana::domain
