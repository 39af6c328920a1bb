// Paid edge functions answer only against a payment: the app charges the price
// (spend_mossbits) before it asks, and an answer marks one of the caller's open
// payments of that price used, so that it can no longer be refunded as well.
#pragma once

#include "db/pg_connection.h"

#include <QString>

namespace hortana::cloud {

// Marks the caller's newest open payment of `price` from the last hour used, in a
// transaction of its own that commits at once; false when there is none (the
// caller has not paid).
[[nodiscard]] bool usePayment(PgConnection &connection, const QString &userId, qint64 price);

} // namespace hortana::cloud
