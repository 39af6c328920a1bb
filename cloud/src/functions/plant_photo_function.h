// The "plant-photo" function: finds free pictures for catalogue plants without a main
// picture, batch by batch. The outside picture sources are stood in for by local rules,
// so a plant's answer depends only on its Latin name.
#pragma once

#include "functions/function_registry.h"

namespace hortana::cloud {

// What the sources are taken to hold for a Latin name: nothing, a public-domain picture,
// an attribution-licensed one, or a credited picture the plant already has.
enum class StandInPicture { none, publicDomain, attribution, alreadyCredited };
[[nodiscard]] StandInPicture standInPictureFor(const QString &nameLatin);

[[nodiscard]] FunctionReply plantPhoto(const FunctionCall &call);

} // namespace hortana::cloud
