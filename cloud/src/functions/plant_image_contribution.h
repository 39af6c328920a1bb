// The "contribute-plant-image" function: records an uploaded note photo as a
// submission to the shared plant image collection, for administrators to review.
#pragma once

#include "functions/function_registry.h"

namespace hortana::cloud {

[[nodiscard]] FunctionReply contributePlantImage(const FunctionCall &call);

} // namespace hortana::cloud
