// The money value of a tree from the size of its trunk (euro, two decimals).
#pragma once

#include <optional>

namespace hortana::domain {

class TreeValueHelper final
{
public:
    // From the crown diameter in metres (BHD estimated as 1.6 × d^1.15);
    // absent, 0 or less gives 0.
    [[nodiscard]] static double calcTreeValue(std::optional<double> diameter);
    // Half the trunk's cross-section in cm²; a BHD of 0 or less gives 0.
    [[nodiscard]] static double calcTreeValueFromBHD(double bhd);
};

} // namespace hortana::domain
