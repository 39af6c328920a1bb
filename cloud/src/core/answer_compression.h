// Answers in gzip for clients that take it, as the hosted service sends them:
// a whole catalogue is a few hundred megabytes of JSON and a few of gzip.
#pragma once

#include "core/http_exchange.h"

#include <QByteArray>
#include <QByteArrayView>

namespace hortana::cloud {

// Whether an Accept-Encoding value takes gzip: named (or "*") with a weight
// above 0. Names and parameters are read case-insensitively.
[[nodiscard]] bool acceptsGzip(QByteArrayView acceptEncoding);

// `data` as one gzip member. Large inputs are deflated in pieces on several
// threads, each piece ending on a byte boundary, so the pieces join into one
// stream any inflater reads.
[[nodiscard]] QByteArray gzipCompressed(QByteArrayView data);
// The size of those pieces.
constexpr qsizetype gzipPieceBytes = 4 * 1024 * 1024;

// Compresses `reply` in place when `request` takes gzip and the answer is
// worth it: a text or JSON body of at least a kilobyte, not a part of a
// file (206), not encoded already. (A REST read's Content-Range counts rows,
// not bytes: its answer is compressed like any other.)
void compressForClient(HttpReply &reply, const HttpRequest &request);

} // namespace hortana::cloud
