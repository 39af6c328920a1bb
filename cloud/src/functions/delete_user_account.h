// The "delete_user_account" function: the signed-in caller's account, their
// rows and their stored objects go for good.
#pragma once

#include "functions/function_registry.h"

namespace hortana::cloud {

[[nodiscard]] FunctionReply deleteUserAccount(const FunctionCall &call);

} // namespace hortana::cloud
