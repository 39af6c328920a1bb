// The cloud's gzip answers, inflated by the client itself: Qt's own inflating
// hides the compressed length, so an answer that broke off after a whole
// number of blocks would read as a shorter, complete one.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace hortana::infrastructure {

// `gzip` inflated: one or more whole gzip members and nothing after them.
// Throws std::runtime_error, naming the fault, for a body that is cut off,
// damaged, or inflates to more than `limit` bytes.
[[nodiscard]] QByteArray inflatedGzip(QByteArrayView gzip, qint64 limit);

} // namespace hortana::infrastructure
