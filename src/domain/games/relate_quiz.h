// The relate quiz's rules: which plants it asks, the next pair of cards (never a plant of the
// pair before), the points of an answer, the text hint and the symbol hints of a target.
#pragma once

#include "domain/games/quiz_common.h"
#include "domain/plant/plant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace hortana::domain {

// The value name is the game type stored with the score.
enum class EnumGameRelateGameMode { image, mandala };

[[nodiscard]] QString relateGameType(EnumGameRelateGameMode mode);
// "image" or "mandala"; none for anything else.
[[nodiscard]] std::optional<EnumGameRelateGameMode> relateGameModeFrom(const QString &name);

// The pool shuffled without the plants of `previousPair`, its first two; fewer when fewer
// remain.
[[nodiscard]] QList<Plant> relateNextPair(const QList<Plant> &pool, const QList<Plant> &previousPair,
                                          const QuizRandom &random);

// A game needs two plants besides the two of the previous pair.
inline constexpr int RelateMinimumPlants = 4;
inline constexpr int RelateGameSeconds = 60;
inline constexpr int RelateHintDelayMs = 5000;
inline constexpr int RelateSymbolPeriodMs = 5000;
inline constexpr int RelateWrongPoints = -200;

// A right answer: 200 (mandala) or 100 (image) less the tenths of a second taken, at least
// 0; a wrong one: -200.
[[nodiscard]] int relatePointsFor(EnumGameRelateGameMode mode, qint64 elapsedMs, bool right);
// "+" before 1 and above, the plain number with its sign otherwise.
[[nodiscard]] QString relatePointsLabel(int points);

// One of four texts about a plant: the key's translation, then ": " and the value when
// `withValue`; the edible hint puts the translation of "tNOT" in front when not edible raw.
struct RelateTextHint
{
    QString key;
    QString value;
    bool withValue = true;
    bool negated = false;
    [[nodiscard]] bool operator==(const RelateTextHint &) const = default;
};

inline constexpr int RelateTextHintKinds = 4;
// Kind 0 blossom colour, 1 height, 2 edible raw, 3 maximum age.
[[nodiscard]] RelateTextHint relateTextHint(const Plant &plant, int kind);
// The hint's text through `translate`.
[[nodiscard]] QString relateTextHintText(const RelateTextHint &hint, const std::function<QString(const QString &)> &translate);

// Leaf, shadow tolerance, pollination and growth-rate pictures, in the order they appear.
[[nodiscard]] QStringList relateSymbolHints(const Plant &plant);

} // namespace hortana::domain
