// The weekly vote's points: 100 per user and week spread over the features, and what each
// feature's slider may take.
#pragma once

#include <QList>

#include <utility>

namespace hortana::services {

// Feature id → points, in the order the entries were made.
using VoteMap = QList<std::pair<qint64, int>>;

struct VoteSlider
{
    // The slider runs from 0 to `maximum` in `divisions` equal steps of `step`.
    double maximum = 1.0;
    double step = 0.05;
    // False when the feature has nothing to take and none to give back.
    bool enabled = true;
};

class VoteBudget final
{
public:
    static constexpr int weeklyPoints = 100;
    static constexpr int divisions = 20;
    static constexpr int largestMaximum = 999;

    // Entries with 0 points count too.
    [[nodiscard]] static int used(const VoteMap &votes);
    [[nodiscard]] static int remaining(const VoteMap &votes) { return weeklyPoints - used(votes); }
    [[nodiscard]] static int pointsOf(const VoteMap &votes, qint64 featureId);
    // Replaces the entry of `featureId` in place, or adds it at the end.
    static void setPoints(VoteMap &votes, qint64 featureId, int points);

    // The slider of a feature holding `current` points while `remaining` are left: up to
    // current + the remaining points (never below current, so the budget is never
    // overspent), and disabled when that is 0.
    [[nodiscard]] static VoteSlider slider(int current, int remaining);
    // A slider position as stored points: cut toward zero, never below 0.
    [[nodiscard]] static int pointsAt(double position);
};

} // namespace hortana::services
