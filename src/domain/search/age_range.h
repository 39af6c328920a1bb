// Age range 0..501 years; 501 stands for "501 years and more".
#pragma once

#include "domain/search/range_object.h"

namespace hortana::domain {

class AgeRange final : public RangeObject
{
public:
    // The age's open end is a concrete hundred million years rather than no bound.
    static constexpr qint64 OpenEndYears = 100000000;

    AgeRange(double first, double second) : RangeObject(Kind::Age, first, second) {}

    [[nodiscard]] std::optional<qint64> upperMaximum() const { return upperBound(501.0, OpenEndYears); }
};

} // namespace hortana::domain
