// The plant duel's questions: which of two catalogue plants has more (or less) of one
// attribute. The twelve kinds are asked in turn, the turn shared by every game of the
// process; two plants are drawn until their values differ clearly enough.
#pragma once

#include "domain/plant/plant.h"

#include <QList>
#include <QString>

#include <functional>

namespace hortana::domain {

// The names double as the attribute's translation key and icon key.
enum class EnumGameDuelQuestion {
    tGROWRATE,
    tSHADOWTOLERANCE,
    tAGE,
    tHEIGHT,
    tnectar,
    tpollen,
    tFRUITCYCLE,
    other_use,
    edibility,
    medicinal,
    tMOISTMIN,
    tMOISTMAX,
};

[[nodiscard]] QString duelKindName(EnumGameDuelQuestion kind);

struct DuelQuestionConfig
{
    EnumGameDuelQuestion kind;
    QString labelKey;
    std::function<double(const Plant &)> valueOf;
    double minRelativeDiff;
    int minAbsoluteDiff;
    bool higherWins;
};

// The twelve question kinds in the order they are asked.
[[nodiscard]] const QList<DuelQuestionConfig> &duelQuestions();

struct DuelQuestion
{
    Plant left;
    Plant right;
    DuelQuestionConfig config;
    int correctIndex = 0; // 0 left, 1 right
    double leftValue = 0;
    double rightValue = 0;
    QString kindName;
};

class DuelQuestionGenerator final
{
public:
    // A whole number in [0, bound); none: a fresh unseeded source for each question.
    using RandomIndex = std::function<int(int bound)>;

    // The next kind's question from `plants` (at least one). Up to 100 draws of two plants:
    // different ids, both values not 0, a difference of at least the kind's absolute and
    // relative minimum and at most five times the smaller value; when none fits, the next
    // draw unchecked.
    [[nodiscard]] static DuelQuestion generate(const QList<Plant> &plants, const RandomIndex &random = {});

    // Which kind comes next, shared by every game of the process.
    [[nodiscard]] static int position();
    static void setPosition(int row);

    // The right answer for two values: equal values give the right plant.
    [[nodiscard]] static int correctIndexFor(const DuelQuestionConfig &config, double left, double right);
    // Whether two values make a fair question of the kind.
    [[nodiscard]] static bool acceptable(const DuelQuestionConfig &config, double left, double right);
};

// The plants a duel draws from: read permission "P" and a category beginning with A to D
// (its first character upper-cased).
[[nodiscard]] QList<Plant> duelEligiblePlants(const QList<Plant> &plants);

// Points for a right answer after `elapsedMs`: 200, one less per 100 ms, never below 50.
[[nodiscard]] int duelPointsFor(qint64 elapsedMs);

inline constexpr int DuelWrongPenalty = 200;
inline constexpr int DuelGameSeconds = 75;
inline constexpr int DuelMinimumPlants = 10;

} // namespace hortana::domain
