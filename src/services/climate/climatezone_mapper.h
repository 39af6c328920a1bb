// The catalogue's climate-zone letters (R, M, W, S, T) to a range of slider
// positions 1..5 and back.
#pragma once

#include <QString>

#include <utility>

namespace hortana::services {

class ClimatezoneMapper final
{
public:
    // The letters by position 1..5.
    static constexpr char16_t letters[5] = {u'R', u'M', u'W', u'S', u'T'};

    // (lowest, highest) position whose letter occurs; the empty text gives
    // (1, 5), a text without any of the letters (5, 1).
    [[nodiscard]] static std::pair<double, double> fromString(const QString &climatezone);

    // The letters of the positions from..to in position order, both rounded
    // (halves away from zero) and held to 1..5; empty when from > to.
    [[nodiscard]] static QString toClimateString(double from, double to);
};

} // namespace hortana::services
