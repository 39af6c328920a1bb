// Climate-zone range 1..5 and the zone letters it includes.
#pragma once

#include "domain/search/range_object.h"

namespace hortana::domain {

// Zones 1..5 are stored in a plant's climate zone as the letters R, M, W, S, T.
class ClimatezoneRange final : public RangeObject
{
public:
    ClimatezoneRange(double first, double second) : RangeObject(Kind::Climatezone, first, second) {}

    // Each letter when its zone lies within [lower, upper], else nothing.
    [[nodiscard]] std::optional<QString> R() const { return zoneLetter(1); }
    [[nodiscard]] std::optional<QString> M() const { return zoneLetter(2); }
    [[nodiscard]] std::optional<QString> W() const { return zoneLetter(3); }
    [[nodiscard]] std::optional<QString> S() const { return zoneLetter(4); }
    [[nodiscard]] std::optional<QString> T() const { return zoneLetter(5); }

    // toString gives the included letters in zone order: [2.0, 4.0] gives "MWS".
};

} // namespace hortana::domain
