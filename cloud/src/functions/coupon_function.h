// The "app-coupons-quill-mere" function: turns Mossbits into a shop coupon of
// one tier, at most one per cooldown. A local stand-in for the shop issues
// the coupon code itself.
#pragma once

#include "functions/function_registry.h"

namespace hortana::cloud {

[[nodiscard]] FunctionReply redeemCoupon(const FunctionCall &call);

} // namespace hortana::cloud
