// The AI and voice edge functions as local, deterministic stand-ins: the AI
// plant search reads words of the question, the voice functions only read a
// text track carried inside the recording, the pruning advisor answers from
// fixed pruning rules by language, age and season, with cuts drawn from the
// photo's hash, and only against the caller's payment of its price.
#pragma once

#include "functions/function_registry.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace hortana::cloud {

// Registers "ai-plant-search", "add-plants-voice", "note-voice" and "pruning-advisor".
void addAiFunctions(FunctionRegistry &registry);

[[nodiscard]] FunctionReply aiPlantSearch(const FunctionCall &call);
[[nodiscard]] FunctionReply addPlantsVoice(const FunctionCall &call);
[[nodiscard]] FunctionReply noteVoice(const FunctionCall &call);
[[nodiscard]] FunctionReply pruningAdvisor(const FunctionCall &call);

// A recording may carry its words as a text track for tests: the audio bytes
// start with the line "HORTANA-TEXT-TRACK" and the rest is the text (UTF-8).
// None for every other recording: no speech model runs here.
[[nodiscard]] std::optional<QString> textTrackOf(const QByteArray &audio);

} // namespace hortana::cloud
