// Whether a typed text looks like a plant's botanical name: a genus and a species in lower
// case letters, optionally a subspecies or variety, and none of the blocked fragments.
#pragma once

#include <QString>

namespace hortana::presentation {

class PlantInputValidator final
{
public:
    [[nodiscard]] static bool isLikelyPlantName(const QString &text);
    // Lower case, trimmed, every run of white space one blank.
    [[nodiscard]] static QString normalize(const QString &text);
};

} // namespace hortana::presentation
