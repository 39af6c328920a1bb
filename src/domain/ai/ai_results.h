// What the AI and voice edge functions answer, read by the rules the app
// relies on (whitelists, clamps, trimmed texts).
#pragma once

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::domain {

using AiJson = nlohmann::ordered_json;

struct AiPlantRecommendation
{
    QString latin;
    QString common;
    QString reason;
    QStringList climate;   // only "R", "M", "W", "S", "T"
    QString growthForm;    // "tree", "bush", "vine", "plant", "waterplant" or empty
    bool edible = false;
    bool poisonous = false;

    // None for an element that is no object or has an empty latin name.
    [[nodiscard]] static std::optional<AiPlantRecommendation> fromJson(const AiJson &element);
    bool operator==(const AiPlantRecommendation &) const = default;
};

struct AiSearchResult
{
    QString interpretation;
    AiJson filters = AiJson::object();
    QList<AiPlantRecommendation> recommendations;

    // Throws std::runtime_error when "filters" is no object or "recommendations" no list.
    [[nodiscard]] static AiSearchResult fromJson(const AiJson &object);
    bool operator==(const AiSearchResult &) const = default;
};

struct VoicePlantResult
{
    QString transcript;
    QString structured;   // the plant list in the add-plants text form
    [[nodiscard]] bool isEmpty() const { return structured.trimmed().isEmpty(); }
};

struct NoteVoiceResult
{
    QString markdown;
};

enum class PruningCutType { summer, winter };

struct PruningCut
{
    double x = 0;       // 0..1 across the photo
    double y = 0;       // 0..1 down the photo
    double angle = 0;   // degrees in 0..<180
    QString title;
    QString reason;

    [[nodiscard]] static PruningCut fromJson(const AiJson &element);
    bool operator==(const PruningCut &) const = default;
};

struct PruningAdviceResult
{
    QString advice;
    QList<PruningCut> cuts;
    std::optional<int> bestCutMonth;

    // Throws std::runtime_error for an empty advice.
    [[nodiscard]] static PruningAdviceResult fromJson(const AiJson &object);
    bool operator==(const PruningAdviceResult &) const = default;
};

// Reads an edge function's reply: only status 200 and 201 count; the data is
// JSON text or an object. Throws std::runtime_error "<label> failed (<status>)"
// after an error log for any other status.
[[nodiscard]] AiJson readFunctionReply(const QString &label, int status, const AiJson &data);

// The text member `key` trimmed: empty when missing; throws when it is not text.
[[nodiscard]] QString replyText(const AiJson &object, const char *key);

} // namespace hortana::domain
