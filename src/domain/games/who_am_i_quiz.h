// The who-am-I quiz's rules: the names offered for a hidden plant, the points of an answer,
// and the hints of the text mode with the time each stays the newest.
#pragma once

#include "domain/games/quiz_common.h"
#include "domain/plant/plant.h"

#include <QList>
#include <QString>

#include <optional>

namespace hortana::domain {

// The value name is the game type stored with the score.
enum class EnumGameWhoAmIGameMode { TCG, text };

[[nodiscard]] QString whoAmIGameType(EnumGameWhoAmIGameMode mode);
// The route's spelling: "tcg" or "text"; none for anything else.
[[nodiscard]] std::optional<EnumGameWhoAmIGameMode> whoAmIGameModeFrom(const QString &name);

inline constexpr int WhoAmIGameSeconds = 90;
inline constexpr int WhoAmIOptionCount = 3;
inline constexpr int WhoAmIWrongPoints = -200;
// One plant is enough for a question.
inline constexpr int WhoAmIMinimumPlants = 1;

// The candidates shuffled, the first three (fewer when fewer).
[[nodiscard]] QList<Plant> whoAmIOptions(const QList<Plant> &candidates, const QuizRandom &random);

// A right answer: 900 (card) or 500 (text) less the tenths of a second taken, at least 0; a
// wrong one: -200.
[[nodiscard]] int whoAmIPointsFor(EnumGameWhoAmIGameMode mode, qint64 elapsedMs, bool right);

enum class WhoAmIHintType { edible, medicinal, other, specialty, subtitle };

struct WhoAmIHint
{
    WhoAmIHintType type;
    QString text;
    [[nodiscard]] bool operator==(const WhoAmIHint &) const = default;
};

// Other, medicinal and edible uses, then the subtitle and the specialty when not empty.
[[nodiscard]] QList<WhoAmIHint> whoAmIHints(const Plant &plant);
// How long a hint is the newest before the next shows: by its rating for the three uses
// (none counts 0; below 2: 2 s, below 4: 4 s, else 11 s), 4 s for the subtitle, 11 s for the
// specialty.
[[nodiscard]] int whoAmIHintIntervalMs(WhoAmIHintType type, const Plant &plant);

} // namespace hortana::domain
