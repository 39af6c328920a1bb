// What the plant quizzes share: the random source of a page (one per page, unseeded in the
// app, seeded in tests) and the catalogue plants they ask about.
#pragma once

#include "domain/plant/plant.h"

#include <QList>

#include <functional>
#include <utility>

namespace hortana::domain {

// A whole number in [0, bound), bound > 0.
using QuizRandom = std::function<int(int bound)>;

// Shuffles `items` in place, each order equally likely.
template <class T>
void shuffleWith(QList<T> &items, const QuizRandom &random)
{
    for (qsizetype i = items.size() - 1; i > 0; --i)
        std::swap(items[i], items[random(int(i + 1))]);
}

// The plants of read permission "P", in their order.
[[nodiscard]] inline QList<Plant> publicQuizPlants(const QList<Plant> &plants)
{
    QList<Plant> eligible;
    for (const Plant &plant : plants) {
        if (plant.read_permission() == u"P")
            eligible << plant;
    }
    return eligible;
}

} // namespace hortana::domain
