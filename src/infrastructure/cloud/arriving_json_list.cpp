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
#include <mutex>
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
    // Every element read (a reading asked to stop ends early).
    bool complete = false;
    // Its reading is done; guarded by the arrival's mutex.
    bool done = false;
};

// The input of one stage: what the stage before it handed over, in its order.
struct StageInput
{
    std::deque<QByteArray> items;
    bool running = false; // the stage's job runs or is about to
    bool ended = false;   // nothing more comes
    bool endRead = false; // and the stage has read that end
};

enum class Step { item, end, idle };

// What a stage's job does next; when idle, the job ends (a later hand-over starts another).
Step nextStep(QMutex &mutex, StageInput &input, QByteArray &item)
{
    const QMutexLocker lock(&mutex);
    if (!input.items.empty()) {
        item = std::move(input.items.front());
        input.items.pop_front();
        return Step::item;
    }
    if (input.ended && !input.endRead)
        return Step::end;
    input.running = false;
    return Step::idle;
}

struct Outcome
{
    ArrivingJsonList::Read read;
    std::string failure;
};

// Bytes go in on the UI thread. Two stages follow one another, each one job at a
// time: the first inflates them, the second splits the text into its elements and
// hands each stretch of complete elements to a job of its own.
struct Arrival
{
    Arrival(bool gzip, qint64 limit, ArrivingJsonList::StretchSink stretchSink)
        : sink(std::move(stretchSink))
    {
        if (gzip)
            inflater.emplace(limit);
        promise.start();
    }

    QMutex mutex;
    // Guarded by `mutex`.
    StageInput arrived;  // the body's bytes as they came
    StageInput inflated; // their text
    bool completed = false;
    int stretchesReading = 0;
    std::deque<std::shared_ptr<Stretch>> undelivered; // with a sink, in the text's order
    QPromise<Outcome> promise;

    // Nothing more is wanted: the answer went, or what is left cannot change the outcome.
    std::atomic<bool> stop = false;
    std::atomic<bool> abandoned = false;

    // Each stage's own: one job of a stage at a time, each after the one before it
    // handed over under `mutex`; the outcome reads them once every job is done.
    std::optional<GzipInflater> inflater;
    std::string failure;
    JsonListSplitter splitter;
    QByteArray text;          // the text from `textStart` on
    qsizetype textStart = 0;
    JsonArrayReading::Pieces pieces; // complete elements not yet in a stretch
    bool notAList = false;
    std::vector<std::shared_ptr<Stretch>> stretches;

    // Called by one reader at a time, holding `delivering`.
    const ArrivingJsonList::StretchSink sink;
    std::mutex delivering;
    bool deliveryEnded = false; // guarded by `delivering`
    std::atomic<bool> handedOn = false;
};

using StatePtr = std::shared_ptr<Arrival>;

void completeIfDone(const StatePtr &state);
void split(const StatePtr &state);

// Ahead of the stretches' readings queued before them: the stages feed those.
constexpr int stagePriority = 1;
// The first stage hands its text on in blocks of about this size, which it
// inflates from slices of compressed bytes small enough not to overshoot much.
constexpr qsizetype inflatedBlockBytes = 512 * 1024;
constexpr qsizetype compressedSliceBytes = 8 * 1024;

// Hands the stretches read on to the sink, in the text's order: each reader tries
// after its own is done, so the last of a run of them read out of order hands on all.
void deliverRead(Arrival &s)
{
    if (!s.sink)
        return;
    const std::lock_guard delivering(s.delivering);
    for (;;) {
        std::shared_ptr<Stretch> stretch;
        {
            const QMutexLocker lock(&s.mutex);
            if (s.undelivered.empty() || !s.undelivered.front()->done)
                return;
            stretch = std::move(s.undelivered.front());
            s.undelivered.pop_front();
        }
        if (s.deliveryEnded || !stretch->complete || s.abandoned) {
            s.deliveryEnded = true;
            continue;
        }
        s.sink(std::move(stretch->rows));
        s.handedOn = true;
        // Once one stretch went on, a text that is no list is a failure, not a text to read whole.
        stretch->rows = {};
        stretch->text = QByteArray();
    }
}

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
    stretch->complete = stretch->rows.size() == stretch->pieces.size();
    {
        const QMutexLocker lock(&state->mutex);
        stretch->done = true;
    }
    deliverRead(*state);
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
    s.text.reserve(ArrivingJsonList::stretchBytes + 2 * inflatedBlockBytes);
    s.textStart += cut;
    s.stretches.push_back(stretch);
    {
        const QMutexLocker lock(&s.mutex);
        ++s.stretchesReading;
        if (s.sink)
            s.undelivered.push_back(stretch);
    }
    QThreadPool::globalInstance()->start([state, stretch] { readStretch(state, stretch); });
}

// Hands text to the second stage, starting its job unless one runs.
void passOn(const StatePtr &state, QByteArray text)
{
    {
        const QMutexLocker lock(&state->mutex);
        if (!text.isEmpty())
            state->inflated.items.push_back(std::move(text));
        if (state->inflated.running)
            return;
        state->inflated.running = true;
    }
    QThreadPool::globalInstance()->start([state] { split(state); }, stagePriority);
}

void inflate(const StatePtr &state)
{
    Arrival &s = *state;
    for (;;) {
        QByteArray bytes;
        const Step step = nextStep(s.mutex, s.arrived, bytes);
        if (step == Step::idle)
            break;
        if (step == Step::end) {
            if (s.inflater && s.failure.empty()) {
                try {
                    s.inflater->finish();
                } catch (const std::exception &error) {
                    s.failure = error.what();
                    s.stop = true;
                }
            }
            {
                const QMutexLocker lock(&s.mutex);
                s.arrived.endRead = true;
                s.inflated.ended = true;
            }
            passOn(state, {});
            continue;
        }
        // A text that turns out to be no list is still wanted whole.
        if (!s.failure.empty() || s.abandoned)
            continue;
        if (!s.inflater) {
            passOn(state, std::move(bytes));
            continue;
        }
        QByteArray text;
        try {
            for (qsizetype at = 0; at < bytes.size(); at += compressedSliceBytes) {
                s.inflater->inflate(QByteArrayView(bytes).sliced(at, std::min(compressedSliceBytes, bytes.size() - at)),
                                    text);
                if (text.size() >= inflatedBlockBytes)
                    passOn(state, std::exchange(text, {}));
            }
        } catch (const std::exception &error) {
            s.failure = error.what();
            s.stop = true;
        }
        if (!text.isEmpty())
            passOn(state, std::move(text));
    }
    completeIfDone(state);
}

void splitText(const StatePtr &state, const QByteArray &block)
{
    Arrival &s = *state;
    if (s.notAList || s.stop) {
        // Kept whole for a reading in one pass, as JsonArrayReading reads a text that is no list.
        s.text.append(block);
        return;
    }
    const qsizetype before = s.text.size();
    s.text.append(block);
    s.splitter.read(QByteArrayView(s.text).sliced(before), s.pieces);
    if (s.splitter.failed()) {
        s.notAList = true;
        s.stop = true;
        s.pieces.clear();
        return;
    }
    if (!s.pieces.empty() && s.pieces.back().second - s.textStart >= ArrivingJsonList::stretchBytes)
        handOverStretch(state);
}

void splitEnd(const StatePtr &state)
{
    Arrival &s = *state;
    if (!s.failure.empty() || s.notAList)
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

void split(const StatePtr &state)
{
    Arrival &s = *state;
    for (;;) {
        QByteArray block;
        const Step step = nextStep(s.mutex, s.inflated, block);
        if (step == Step::idle)
            break;
        if (step == Step::end) {
            splitEnd(state);
            const QMutexLocker lock(&s.mutex);
            s.inflated.endRead = true;
        } else if (!s.abandoned) {
            splitText(state, block);
        }
    }
    completeIfDone(state);
}

Outcome outcomeOf(Arrival &s)
{
    Outcome outcome;
    const bool wholeText = s.notAList || std::any_of(s.stretches.begin(), s.stretches.end(),
                                                     [](const auto &stretch) { return stretch->malformed; });
    if (!s.failure.empty()) {
        outcome.failure = s.failure;
    } else if (wholeText && s.handedOn) {
        outcome.failure = "the answer is no JSON list of rows past its first ones";
    } else if (wholeText) {
        qsizetype size = s.text.size();
        for (const auto &stretch : s.stretches)
            size += stretch->share;
        QByteArray whole;
        whole.reserve(size);
        for (const auto &stretch : s.stretches)
            whole.append(QByteArrayView(stretch->text).first(stretch->share));
        whole.append(s.text);
        outcome.read.text = std::move(whole);
    } else if (s.sink) {
        outcome.read.list = Json::array();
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
        if (state->completed || !state->inflated.endRead || state->arrived.running || state->inflated.running
            || state->stretchesReading > 0)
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

void startInflating(const StatePtr &state)
{
    QThreadPool::globalInstance()->start([state] { inflate(state); }, stagePriority);
}

} // namespace

struct ArrivingJsonList::State : Arrival
{
    using Arrival::Arrival;
};

ArrivingJsonList::ArrivingJsonList(bool gzip, qint64 limit, StretchSink sink)
    : m_state(std::make_shared<State>(gzip, limit, std::move(sink)))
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
        m_state->arrived.items.push_back(std::move(bytes));
        if (m_state->arrived.running)
            return;
        m_state->arrived.running = true;
    }
    startInflating(m_state);
}

QCoro::Task<ArrivingJsonList::Read> ArrivingJsonList::finish()
{
    QFuture<Outcome> future;
    bool start = false;
    {
        const QMutexLocker lock(&m_state->mutex);
        future = m_state->promise.future();
        m_state->arrived.ended = true;
        start = !m_state->arrived.running;
        m_state->arrived.running = true;
    }
    if (start)
        startInflating(m_state);
    Outcome outcome = co_await domain::takenResult(std::move(future));
    if (!outcome.failure.empty())
        throw std::runtime_error(outcome.failure);
    co_return std::move(outcome.read);
}

} // namespace hortana::infrastructure
