// The range classes whose top of scale stands for "and more": height 21 m,
// nectar and pollen 6, use ratings 9, overall rating 33.
#pragma once

#include "domain/search/range_object.h"

namespace hortana::domain {

template<RangeObject::Kind K, double OpenFrom>
class OpenEndedRange final : public RangeObject
{
public:
    OpenEndedRange(double first, double second) : RangeObject(K, first, second) {}

    // The query's upper bound; nothing (no bound) once the second value reaches
    // the open end, else the rounded second value.
    [[nodiscard]] std::optional<qint64> upperMaximum() const { return upperBound(OpenFrom, std::nullopt); }
};

using HeightRange = OpenEndedRange<RangeObject::Kind::Height, 21.0>;
// Ratings 0..5 whose open end lies beyond the scale, so 5 still bounds.
using RatingRangeNectarPollen = OpenEndedRange<RangeObject::Kind::RatingNectarPollen, 6.0>;
using UsageRatingRange = OpenEndedRange<RangeObject::Kind::UsageRating, 9.0>;
using OverallRatingRange = OpenEndedRange<RangeObject::Kind::OverallRating, 33.0>;

} // namespace hortana::domain
