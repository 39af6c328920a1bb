// The stored form of a design duel result.
#include "infrastructure/repositories/design_duel/design_duell_highscore_entry.h"

#include <stdexcept>

namespace hortana::infrastructure {

namespace {

int sizeOf(const nlohmann::ordered_json &json, const char *key)
{
    const auto it = json.find(key);
    // The fallback equals the struct's own default. It applies to a missing key, not to a null,
    // which throws below.
    if (it == json.end())
        return 3;
    // A number written as 3.0 is refused too, as the JSON library stores it as a float.
    if (!it->is_number_integer())
        throw std::invalid_argument(std::string("design duel highscore: ") + key + " is not an integer");
    return it->get<int>();
}

} // namespace

nlohmann::ordered_json DesignDuellHighscoreEntry::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["score"] = score;
    // The conversion to local time keeps the text free of a zone: Qt would end a UTC time with
    // "Z". Half past two in the afternoon is stored as 14:30:00.000 after the date and the letter
    // T.
    json["date"] = date.toLocalTime().toString(Qt::ISODateWithMs).toStdString();
    json["rows"] = rows;
    json["cols"] = cols;
    return json;
}

DesignDuellHighscoreEntry DesignDuellHighscoreEntry::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        throw std::invalid_argument("design duel highscore: not an object");
    const auto score = json.find("score");
    if (score == json.end() || !score->is_number_integer())
        throw std::invalid_argument("design duel highscore: score is not an integer");
    const auto date = json.find("date");
    if (date == json.end() || !date->is_string())
        throw std::invalid_argument("design duel highscore: date is not a text");
    // Text without a zone is read as local time, matching what toJson writes; the conversion below
    // also brings text with "Z" or an offset to local time.
    const QDateTime when = QDateTime::fromString(QString::fromStdString(date->get<std::string>()), Qt::ISODateWithMs);
    if (!when.isValid())
        throw std::invalid_argument("design duel highscore: date is not ISO-8601");
    DesignDuellHighscoreEntry entry;
    entry.score = score->get<qint64>();
    entry.date = when.toLocalTime();
    entry.rows = sizeOf(json, "rows");
    entry.cols = sizeOf(json, "cols");
    return entry;
}

} // namespace hortana::infrastructure
