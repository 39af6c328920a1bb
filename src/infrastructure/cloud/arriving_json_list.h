// A large JSON list read while its answer still arrives: the body is inflated and
// split into its elements as its bytes come, and the elements are read on the
// thread pool in stretches as soon as they are complete, so that once the last
// byte is there only the last stretch is left to read. The stretches read may also
// be handed on as they are ready, for a caller that works on them meanwhile.
#pragma once

#include <QByteArray>
#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {

class ArrivingJsonList final
{
public:
    using Json = nlohmann::ordered_json;

    // The elements of one stretch, in the list's order.
    using Stretch = Json::array_t;
    // Takes each stretch as soon as it and every one before it are read, on a worker,
    // one call at a time. Only elements of a list every element of which has read so
    // far reach it: once one does not read, or the text is no list, nothing more does.
    using StretchSink = std::function<void(Stretch)>;

    // `gzip`: the body is gzip members, inflated as inflatedGzip does with `limit`.
    // With `sink`, the elements go to it instead of into the list finish() gives.
    ArrivingJsonList(bool gzip, qint64 limit, StretchSink sink = {});
    // Work still under way for it goes on to its end without effect.
    ~ArrivingJsonList();
    ArrivingJsonList(const ArrivingJsonList &) = delete;
    ArrivingJsonList &operator=(const ArrivingJsonList &) = delete;

    // The body's next bytes; returns at once, the work is done on workers.
    void add(QByteArray bytes);

    struct Read
    {
        // The list as JsonArrayReading::parse gives it, when the text is one whose
        // every element reads (empty with a sink: every element went to it).
        std::optional<Json> list;
        // Otherwise the whole (inflated) text, for a reading in one pass.
        QByteArray text;
    };
    // After the last bytes, and after the sink's last call. Throws std::runtime_error,
    // as inflatedGzip, for a compressed body that is cut off, damaged or too large, and
    // for a text that turns out to be no list of readable elements after the sink took
    // some of them.
    [[nodiscard]] QCoro::Task<Read> finish();

    // The elements read together, once this many bytes of complete ones arrived.
    static constexpr qsizetype stretchBytes = 1024 * 1024;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace hortana::infrastructure
