// Garden-type choices of the plant search and their catalogue codes.
#pragma once

#include <QStringList>

#include <nlohmann/json.hpp>

namespace hortana::domain {

struct GardenTypeList
{
    bool gardentype_snack = false;
    bool gardentype_house = false;
    bool gardentype_forestgarden = false;
    bool gardentype_agroforst = false;
    bool gardentype_forest = false;
    bool gardentype_wintergarden = false;
    bool gardentype_indoor = false;
    bool gardentype_roof = false;

    // Garden-type codes of the set flags. The query looks for them in this
    // order within the plant's garden type, so the order is part of the contract.
    [[nodiscard]] QStringList asList() const;

    [[nodiscard]] nlohmann::ordered_json toMap() const;
    [[nodiscard]] std::string toJson() const { return toMap().dump(); }

    [[nodiscard]] bool operator==(const GardenTypeList &) const = default;
};

} // namespace hortana::domain
