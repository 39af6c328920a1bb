// One stored design duel result: its highscore, when the game ended and the
// field's size.
#pragma once

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace hortana::infrastructure {

struct DesignDuellHighscoreEntry
{
    qint64 score = 0;
    // Local time.
    QDateTime date;
    int rows = 3;
    int cols = 3;

    // Keys in the order score, date, rows, cols; the date as local ISO-8601 text without a zone.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // Throws std::invalid_argument unless score is an integer and date ISO-8601 text; a
    // missing rows or cols reads as 3, a present one must be an integer.
    [[nodiscard]] static DesignDuellHighscoreEntry fromJson(const nlohmann::ordered_json &json);

    friend bool operator==(const DesignDuellHighscoreEntry &, const DesignDuellHighscoreEntry &) = default;
};

} // namespace hortana::infrastructure
