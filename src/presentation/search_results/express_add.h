// The garden plants that the result cards' express adds put into the last used garden,
// and which garden that is.
#pragma once

#include "domain/core/result.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"

#include <QDateTime>

#include <optional>

namespace hortana::presentation {

// The preference that names the garden which last received a plant from a result card.
inline constexpr auto lastUsedGardenKey = "last_used_garden_id";

// What an express add refuses; the text key says why, for the user.
struct ExpressAddRefusal
{
    QString messageKey;
};

namespace express_add {

// The swipe action's plant: germinated half its life ago (at least one year), as wide
// as its growth model says at that age. Refused for a category without a layer letter
// and for an `age_max` below 1, which leaves no age to plant it at.
[[nodiscard]] std::expected<domain::GardenPlant, ExpressAddRefusal> fromSwipe(qint64 gardenId,
                                                                             const domain::Plant &plant,
                                                                             const QDateTime &now);
// The add-to-garden sheet's express button: germinated half its life plus one year ago,
// half its width across. Refused for a category without a layer letter.
[[nodiscard]] std::expected<domain::GardenPlant, ExpressAddRefusal> fromSheet(qint64 gardenId,
                                                                             const domain::Plant &plant,
                                                                             const QDateTime &now);

enum class WhenUnknown { none, firstGarden };
// The garden whose id, as decimal text, is `stored`. The swipe action falls back to the
// first garden when nothing is stored or nothing matches; the sheet offers none then.
[[nodiscard]] std::optional<domain::Garden> lastUsedGarden(const QList<domain::Garden> &gardens,
                                                           const std::optional<QString> &stored,
                                                           WhenUnknown whenUnknown);

} // namespace express_add
} // namespace hortana::presentation
