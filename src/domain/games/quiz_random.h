// The random source of a quiz page: one per page, unseeded in the app, seeded in tests.
#pragma once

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

} // namespace hortana::domain
