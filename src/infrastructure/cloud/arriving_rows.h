// The rows of a long list answer, taken stretch by stretch while the answer still
// arrives: its reading hands each stretch on as soon as it is read, and the taker
// works on it while later ones come.
#pragma once

#include <QCoroTask>
#include <QPromise>

#include <nlohmann/json.hpp>

#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace hortana::infrastructure {

class ArrivingRows final
{
public:
    using Json = nlohmann::ordered_json;
    using Rows = Json::array_t;

    // The arriving side, from any thread; it may outlive the taker (a request still
    // under way ends on its own, its rows then unread). Nothing is taken after the end.
    class Feed final
    {
    public:
        void add(Rows rows);
        void finish();
        // The stretches not yet taken are dropped: a taker learns of the failure first.
        void fail(std::exception_ptr failure);

    private:
        friend class ArrivingRows;
        void wake();

        std::mutex m_mutex;
        std::deque<Rows> m_waiting;
        bool m_ended = false;
        std::exception_ptr m_failure;
        // While the taker waits: finished to resume it on its own thread.
        std::optional<QPromise<void>> m_wake;
    };

    ArrivingRows();
    ArrivingRows(const ArrivingRows &) = delete;
    ArrivingRows &operator=(const ArrivingRows &) = delete;

    [[nodiscard]] std::shared_ptr<Feed> feed() const { return m_feed; }

    // The next stretch in the answer's order once it is there; nullopt after the last.
    // Throws the answer's failure, also after stretches were taken: those were then
    // not the whole list.
    [[nodiscard]] QCoro::Task<std::optional<Rows>> next();

private:
    std::shared_ptr<Feed> m_feed;
};

} // namespace hortana::infrastructure
