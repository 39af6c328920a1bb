// The message a refused invite acceptance shows, chosen from the back end's
// error text.
#pragma once

#include <QString>

namespace hortana::services {

// "tERROR_ACCEPTING_INVITE", unless the text names an "expired" invite
// ("tINVITE_EXPIRED"), an "already used" one ("tINVITE_ALREADY_USED") or the
// user's "own invite" ("tCANNOT_ACCEPT_OWN_INVITE"); tested case-sensitively in
// this order, a later match winning.
[[nodiscard]] QString inviteRefusalKey(const QString &errorText);

} // namespace hortana::services
