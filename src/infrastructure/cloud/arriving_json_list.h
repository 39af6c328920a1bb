// A large JSON list read while its answer still arrives: the body is inflated and
// split into its elements as its bytes come, and the elements are read on the
// thread pool in stretches as soon as they are complete, so that once the last
// byte is there only the last stretch is left to read.
#pragma once

#include <QByteArray>
#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace hortana::infrastructure {

class ArrivingJsonList final
{
public:
    using Json = nlohmann::ordered_json;

    // `gzip`: the body is gzip members, inflated as inflatedGzip does with `limit`.
    ArrivingJsonList(bool gzip, qint64 limit);
    // Work still under way for it goes on to its end without effect.
    ~ArrivingJsonList();
    ArrivingJsonList(const ArrivingJsonList &) = delete;
    ArrivingJsonList &operator=(const ArrivingJsonList &) = delete;

    // The body's next bytes; returns at once, the work is done on workers.
    void add(QByteArray bytes);

    struct Read
    {
        // The list as JsonArrayReading::parse gives it, when the text is one whose
        // every element reads.
        std::optional<Json> list;
        // Otherwise the whole (inflated) text, for a reading in one pass.
        QByteArray text;
    };
    // After the last bytes. Throws std::runtime_error, as inflatedGzip, for a
    // compressed body that is cut off, damaged or too large.
    [[nodiscard]] QCoro::Task<Read> finish();

    // The elements read together, once this many bytes of complete ones arrived.
    static constexpr qsizetype stretchBytes = 1024 * 1024;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace hortana::infrastructure
