// Reading a large JSON list on several threads.
#include "infrastructure/cloud/json_array_reading.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace hortana::infrastructure {

namespace {

using Json = JsonArrayReading::Json;

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

Json readWhole(QByteArrayView text)
{
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

} // namespace

std::optional<JsonArrayReading::Pieces> JsonArrayReading::topLevelElements(QByteArrayView text)
{
    const char *const data = text.data();
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size && isJsonSpace(data[at]))
        ++at;
    if (at == size || data[at] != '[')
        return std::nullopt;
    Pieces pieces;
    qsizetype pieceStart = ++at;
    int depth = 0;
    bool inString = false;
    for (; at < size; ++at) {
        const char c = data[at];
        if (c == '\0')
            return std::nullopt;
        if (inString) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth > 0) {
                --depth;
                continue;
            }
            if (c != ']')
                return std::nullopt;
            // The list closes: only white space may follow.
            for (qsizetype rest = at + 1; rest < size; ++rest)
                if (!isJsonSpace(data[rest]))
                    return std::nullopt;
            const bool blank = std::all_of(data + pieceStart, data + at, isJsonSpace);
            // "[ ]" is an empty list; a blank piece after a comma is a missing element,
            // kept so its reading fails as the whole text's would.
            if (!blank || !pieces.empty())
                pieces.emplace_back(pieceStart, at);
            return pieces;
        } else if (c == ',' && depth == 0) {
            pieces.emplace_back(pieceStart, at);
            pieceStart = at + 1;
        }
    }
    return std::nullopt;
}

JsonArrayReading::Json JsonArrayReading::parse(QByteArrayView text, int threads)
{
    const std::optional<Pieces> pieces = topLevelElements(text);
    if (!pieces)
        return readWhole(text);
    const qsizetype count = qsizetype(pieces->size());
    std::vector<Json> elements(static_cast<size_t>(count));
    std::atomic<bool> malformed = false;
    const auto readRange = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to && !malformed.load(std::memory_order_relaxed); ++i) {
            const auto [begin, end] = (*pieces)[size_t(i)];
            Json element = readWhole(text.sliced(begin, end - begin));
            if (element.is_discarded())
                malformed = true;
            else
                elements[size_t(i)] = std::move(element);
        }
    };
    const qsizetype workers = std::clamp<qsizetype>(threads, 1, std::max<qsizetype>(count, 1));
    if (workers == 1) {
        readRange(0, count);
    } else {
        std::vector<std::jthread> running;
        running.reserve(size_t(workers - 1));
        const qsizetype share = (count + workers - 1) / workers;
        for (qsizetype w = 1; w < workers; ++w)
            running.emplace_back(readRange, std::min(count, w * share), std::min(count, (w + 1) * share));
        readRange(0, std::min(count, share));
    }
    if (malformed)
        return Json(Json::value_t::discarded);
    Json list = Json::array();
    auto &items = list.get_ref<Json::array_t &>();
    items.reserve(size_t(count));
    for (Json &element : elements)
        items.push_back(std::move(element));
    return list;
}

} // namespace hortana::infrastructure
