// Reading a large JSON list while its answer still arrives.
#include "infrastructure/cloud/arriving_json_list.h"

#include "domain/core/taken_result.h"
#include "infrastructure/cloud/gzip_body.h"
#include "infrastructure/cloud/json_array_reading.h"

#include <QMutex>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hortana::infrastructure {

namespace {

using Json = ArrivingJsonList::Json;

// The elements of one stretch of the text and what they read as.
struct Stretch
{
    // The text from the end of the stretch before on; its first `share` bytes
    // are this stretch's, the rest (the start of the next element) goes on in
    // the next stretch's text.
    QByteArray text;
    qsizetype share = 0;
    JsonArrayReading::Pieces pieces; // in `text`
    std::vector<Json> rows;
    bool malformed = false;
};

struct Outcome
{
    ArrivingJsonList::Read read;
    std::string failure;
};

// Bytes go in on the UI thread; one drain job at a time inflates and splits them
// and hands each stretch of complete elements to a job of its own.
struct Arrival
{
    Arrival(bool gzip, qint64 limit)
    {
        if (gzip)
            inflater.emplace(limit);
        promise.start();
    }

    QMutex mutex;
    // Guarded by `mutex`.
    std::deque<QByteArray> arrived;
    bool draining = false; // a drain job runs or is about to
    bool ended = false;    // the body has no more bytes
    bool drained = false;  // and the drain has read its end
    bool completed = false;
    int stretchesReading = 0;
    QPromise<Outcome> promise;

    // Nothing more is wanted: the answer went, or what is left cannot change the outcome.
    std::atomic<bool> stop = false;
    std::atomic<bool> abandoned = false;

    // The drain's own: one drain job at a time, each after the one before it
    // handed over under `mutex`; the outcome reads them once every job is done.
    std::optional<GzipInflater> inflater;
    JsonListSplitter splitter;
    QByteArray text;          // the (inflated) text from `textStart` on
    qsizetype textStart = 0;
    JsonArrayReading::Pieces pieces; // complete elements not yet in a stretch
    bool notAList = false;
    std::string failure;
    std::vector<std::shared_ptr<Stretch>> stretches;
};

using StatePtr = std::shared_ptr<Arrival>;

void completeIfDone(const StatePtr &state);

void readStretch(const StatePtr &state, const std::shared_ptr<Stretch> &stretch)
{
    const char *const text = stretch->text.constData();
    stretch->rows.reserve(stretch->pieces.size());
    for (const auto &[begin, end] : stretch->pieces) {
        if (state->stop.load(std::memory_order_relaxed))
            break;
        Json row = Json::parse(text + begin, text + end, nullptr, false);
        if (row.is_discarded()) {
            // One malformed element makes the whole text one for a single reading.
            stretch->malformed = true;
            state->stop = true;
            break;
        }
        stretch->rows.push_back(std::move(row));
    }
    {
        const QMutexLocker lock(&state->mutex);
        --state->stretchesReading;
    }
    completeIfDone(state);
}

void handOverStretch(const StatePtr &state)
{
    Arrival &s = *state;
    auto stretch = std::make_shared<Stretch>();
    const qsizetype cut = s.pieces.back().second - s.textStart;
    stretch->pieces.reserve(s.pieces.size());
    for (const auto &[begin, end] : s.pieces)
        stretch->pieces.emplace_back(begin - s.textStart, end - s.textStart);
    s.pieces.clear();
    QByteArray rest = s.text.sliced(cut);
    stretch->share = cut;
    stretch->text = std::move(s.text);
    s.text = std::move(rest);
    s.text.reserve(2 * ArrivingJsonList::stretchBytes);
    s.textStart += cut;
    s.stretches.push_back(stretch);
    {
        const QMutexLocker lock(&s.mutex);
        ++s.stretchesReading;
    }
    QThreadPool::globalInstance()->start([state, stretch] { readStretch(state, stretch); });
}

void readBytes(const StatePtr &state, const QByteArray &bytes)
{
    Arrival &s = *state;
    if (!s.failure.empty())
        return;
    const qsizetype before = s.text.size();
    if (s.inflater) {
        try {
            s.inflater->inflate(bytes, s.text);
        } catch (const std::exception &error) {
            s.failure = error.what();
            s.stop = true;
            return;
        }
    } else {
        s.text.append(bytes);
    }
    if (s.notAList)
        return;
    s.splitter.read(QByteArrayView(s.text).sliced(before), s.pieces);
    if (s.splitter.failed()) {
        // Read in one pass at the end, as JsonArrayReading reads a text that is no list.
        s.notAList = true;
        s.stop = true;
        s.pieces.clear();
        return;
    }
    if (!s.pieces.empty() && s.pieces.back().second - s.textStart >= ArrivingJsonList::stretchBytes)
        handOverStretch(state);
}

void readEnd(const StatePtr &state)
{
    Arrival &s = *state;
    if (!s.failure.empty())
        return;
    if (s.inflater) {
        try {
            s.inflater->finish();
        } catch (const std::exception &error) {
            s.failure = error.what();
            s.stop = true;
            return;
        }
    }
    if (s.notAList)
        return;
    if (!s.splitter.finish()) {
        s.notAList = true;
        s.stop = true;
        s.pieces.clear();
        return;
    }
    if (!s.pieces.empty())
        handOverStretch(state);
}

Outcome outcomeOf(Arrival &s)
{
    Outcome outcome;
    if (!s.failure.empty()) {
        outcome.failure = s.failure;
    } else if (s.notAList || std::any_of(s.stretches.begin(), s.stretches.end(),
                                         [](const auto &stretch) { return stretch->malformed; })) {
        qsizetype size = s.text.size();
        for (const auto &stretch : s.stretches)
            size += stretch->share;
        QByteArray whole;
        whole.reserve(size);
        for (const auto &stretch : s.stretches)
            whole.append(QByteArrayView(stretch->text).first(stretch->share));
        whole.append(s.text);
        outcome.read.text = std::move(whole);
    } else {
        size_t count = 0;
        for (const auto &stretch : s.stretches)
            count += stretch->rows.size();
        Json list = Json::array();
        auto &items = list.get_ref<Json::array_t &>();
        items.reserve(count);
        for (const auto &stretch : s.stretches) {
            for (Json &row : stretch->rows)
                items.push_back(std::move(row));
        }
        outcome.read.list = std::move(list);
    }
    // The texts and the emptied rows go here, on a worker, not with the answer.
    s.stretches.clear();
    s.text = QByteArray();
    return outcome;
}

void completeIfDone(const StatePtr &state)
{
    {
        const QMutexLocker lock(&state->mutex);
        if (state->completed || !state->drained || state->draining || state->stretchesReading > 0)
            return;
        state->completed = true;
    }
    if (state->abandoned) {
        state->promise.finish();
        return;
    }
    state->promise.addResult(outcomeOf(*state));
    state->promise.finish();
}

void drain(const StatePtr &state)
{
    for (;;) {
        QByteArray bytes;
        bool atEnd = false;
        {
            const QMutexLocker lock(&state->mutex);
            if (!state->arrived.empty()) {
                bytes = std::move(state->arrived.front());
                state->arrived.pop_front();
            } else if (state->ended && !state->drained) {
                atEnd = true;
            } else {
                state->draining = false;
                break;
            }
        }
        if (atEnd) {
            readEnd(state);
            const QMutexLocker lock(&state->mutex);
            state->drained = true;
        } else if (!state->abandoned) {
            readBytes(state, bytes);
        }
    }
    completeIfDone(state);
}

// Ahead of the stretches' readings queued before it: the bytes are the pipeline's start.
constexpr int drainPriority = 1;

void startDrain(const StatePtr &state)
{
    QThreadPool::globalInstance()->start([state] { drain(state); }, drainPriority);
}

} // namespace

struct ArrivingJsonList::State : Arrival
{
    using Arrival::Arrival;
};

ArrivingJsonList::ArrivingJsonList(bool gzip, qint64 limit)
    : m_state(std::make_shared<State>(gzip, limit))
{
}

ArrivingJsonList::~ArrivingJsonList()
{
    m_state->abandoned = true;
    m_state->stop = true;
}

void ArrivingJsonList::add(QByteArray bytes)
{
    if (bytes.isEmpty())
        return;
    {
        const QMutexLocker lock(&m_state->mutex);
        m_state->arrived.push_back(std::move(bytes));
        if (m_state->draining)
            return;
        m_state->draining = true;
    }
    startDrain(m_state);
}

QCoro::Task<ArrivingJsonList::Read> ArrivingJsonList::finish()
{
    QFuture<Outcome> future;
    bool start = false;
    {
        const QMutexLocker lock(&m_state->mutex);
        future = m_state->promise.future();
        m_state->ended = true;
        start = !m_state->draining;
        m_state->draining = true;
    }
    if (start)
        startDrain(m_state);
    Outcome outcome = co_await domain::takenResult(std::move(future));
    if (!outcome.failure.empty())
        throw std::runtime_error(outcome.failure);
    co_return std::move(outcome.read);
}

} // namespace hortana::infrastructure
