// The cloud's gzip answers, inflated by the client itself: Qt's own inflating
// hides the compressed length, so an answer that broke off after a whole
// number of blocks would read as a shorter, complete one.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

namespace hortana::infrastructure {

// A gzip body inflated piece by piece while it arrives: one or more whole gzip
// members and nothing after them. Throws std::runtime_error, naming the fault,
// for a body that is cut off, damaged, or inflates to more than `limit` bytes.
class GzipInflater final
{
public:
    explicit GzipInflater(qint64 limit);
    ~GzipInflater();
    GzipInflater(const GzipInflater &) = delete;
    GzipInflater &operator=(const GzipInflater &) = delete;

    // Appends to `out` what the body's next bytes inflate to.
    void inflate(QByteArrayView gzip, QByteArray &out);
    // The body ended: throws unless its last member ended with it.
    void finish() const;

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    qint64 m_limit;
    qint64 m_produced = 0;
    bool m_memberEnded = false;
};

// `gzip` inflated at once, with GzipInflater's checks.
[[nodiscard]] QByteArray inflatedGzip(QByteArrayView gzip, qint64 limit);

} // namespace hortana::infrastructure
