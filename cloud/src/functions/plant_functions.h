// The plant identification and plant resolver edge functions as local,
// deterministic stand-ins: identification answers from the catalogue by the
// photo's organ and a stable hash of the photos, within each user's daily
// allowance; the resolver finds a typed name among the catalogue's Latin and
// common names and a few plants the catalogue lacks, and answers a plant only
// against the caller's payment.
#pragma once

#include "functions/function_registry.h"

namespace hortana::cloud {

// Registers "plantnet-identifier-with-ai-enrich" and "plant-resolver".
void addPlantFunctions(FunctionRegistry &registry);

[[nodiscard]] FunctionReply identifyPlant(const FunctionCall &call);
[[nodiscard]] FunctionReply resolvePlant(const FunctionCall &call);

} // namespace hortana::cloud
