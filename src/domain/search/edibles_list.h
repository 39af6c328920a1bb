// Edible-part choices; the search filter always holds the all-false instance.
#pragma once

#include <nlohmann/json.hpp>

namespace hortana::domain {

struct EdiblesList
{
    bool fruit = false;
    bool seed = false;
    bool sap = false;
    bool bark = false;
    bool leaves = false;
    bool flower = false;
    bool root = false;
    bool raw = false;
    bool juice = false;
    bool flour = false;
    bool oil = false;
    bool nuts = false;
    bool storage = false;
    bool spices = false;
    bool sugar = false;
    bool stimulants = false;

    [[nodiscard]] nlohmann::ordered_json toMap() const;
    [[nodiscard]] std::string toJson() const { return toMap().dump(); }

    [[nodiscard]] bool operator==(const EdiblesList &) const = default;
};

} // namespace hortana::domain
