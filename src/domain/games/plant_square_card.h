// The who-am-I plant card's segments: sixteen kinds of catalogue information, each with the
// price of uncovering it; a few cheap ones are uncovered for free when a card opens.
#pragma once

#include "domain/games/quiz_common.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hortana::domain {

struct PlantCardSegment
{
    QString key;
    int cost = 0;
};

// The sixteen segments in drawing order.
[[nodiscard]] const QList<PlantCardSegment> &plantCardSegments();
// The segments a card may uncover for free, in the order they are shuffled from.
[[nodiscard]] const QStringList &plantCardFreeCandidates();
// A segment's price; 0 for a key that is no segment.
[[nodiscard]] int plantCardSegmentCost(const QString &key);

// The free segments cost at most this much together.
inline constexpr int PlantCardFreeBudget = 300;

// The candidates shuffled, then taken while their sum stays within the budget: the first
// that does not fit ends the walk, a cheaper one behind it is not tried.
[[nodiscard]] QStringList plantCardFreeUnlocks(const QuizRandom &random);

// The sun level a sun icon's path names: its last decimal digit; 0 without a digit or when
// that digit is the path's first character.
[[nodiscard]] int sunLevelOfPath(const QString &path);

} // namespace hortana::domain
