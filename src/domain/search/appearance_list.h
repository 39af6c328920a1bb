// Growth-form choices of the plant search and their catalogue codes.
#pragma once

#include <QStringList>

#include <nlohmann/json.hpp>

namespace hortana::domain {

struct AppearanceList
{
    bool tree = false;
    bool bush = false;
    bool vine = false;
    bool perennial = false;
    bool herb = false;
    bool waterplant = false;
    bool stapleCrop = false;

    // Growth-form codes of the set flags, as the catalogue stores them. The
    // staple crop adds none: the query tests it apart, ORed with these.
    [[nodiscard]] QStringList asList() const;

    [[nodiscard]] nlohmann::ordered_json toMap() const;
    [[nodiscard]] std::string toJson() const { return toMap().dump(); }

    [[nodiscard]] bool operator==(const AppearanceList &) const = default;
};

} // namespace hortana::domain
