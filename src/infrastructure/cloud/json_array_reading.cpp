// Reading a large JSON list on several threads.
#include "infrastructure/cloud/json_array_reading.h"

#include <algorithm>
#include <atomic>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hortana::infrastructure {

namespace {

using Json = JsonArrayReading::Json;

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The first of `data`'s bytes from `at` on that ends or escapes a string, or `size`.
qsizetype stringSpecialFrom(const char *data, qsizetype at, qsizetype size)
{
#if defined(__SSE2__)
    // Sixteen bytes at a time: most of a catalogue is text inside strings.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i zero = _mm_setzero_si128();
    for (; at + 16 <= size; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                          _mm_cmpeq_epi8(bytes, zero));
        if (const int mask = _mm_movemask_epi8(hits))
            return at + __builtin_ctz(unsigned(mask));
    }
#endif
    while (at < size && data[at] != '"' && data[at] != '\\' && data[at] != '\0')
        ++at;
    return at;
}

bool isStructural(char c)
{
    return c == '"' || c == ',' || c == '[' || c == ']' || c == '{' || c == '}' || c == '\0';
}

// The first of `data`'s bytes from `at` on that opens a string, opens or closes a
// list or object, separates elements, or is a zero byte; or `size`.
qsizetype structuralFrom(const char *data, qsizetype at, qsizetype size)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i zero = _mm_setzero_si128();
    // '[' and '{', ']' and '}' differ in the bit 0x20 alone.
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i opening = _mm_set1_epi8('{');
    const __m128i closing = _mm_set1_epi8('}');
    for (; at + 16 <= size; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
        const __m128i folded = _mm_or_si128(bytes, caseBit);
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, comma)),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, zero),
                         _mm_or_si128(_mm_cmpeq_epi8(folded, opening), _mm_cmpeq_epi8(folded, closing))));
        if (const int mask = _mm_movemask_epi8(hits))
            return at + __builtin_ctz(unsigned(mask));
    }
#endif
    while (at < size && !isStructural(data[at]))
        ++at;
    return at;
}

Json readWhole(QByteArrayView text)
{
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

} // namespace

std::optional<JsonArrayReading::Pieces> JsonArrayReading::topLevelElements(QByteArrayView text)
{
    JsonListSplitter splitter;
    Pieces pieces;
    splitter.read(text, pieces);
    if (!splitter.finish())
        return std::nullopt;
    return pieces;
}

void JsonListSplitter::read(QByteArrayView bytes, Pieces &done)
{
    const char *const data = bytes.data();
    const qsizetype size = bytes.size();
    const qsizetype base = m_at;
    qsizetype i = 0;
    while (i < size && m_state != State::failed) {
        if (m_state == State::beforeList) {
            const char c = data[i++];
            if (isJsonSpace(c))
                continue;
            if (c != '[') {
                m_state = State::failed;
                break;
            }
            m_state = State::inList;
            m_pieceStart = base + i;
            continue;
        }
        if (m_state == State::afterList) {
            // The list closed: only white space may follow.
            if (!isJsonSpace(data[i++]))
                m_state = State::failed;
            continue;
        }
        if (m_escaped) {
            // The escaped character is taken as it is, a zero byte too.
            m_escaped = false;
            ++i;
            continue;
        }
        if (m_inString) {
            i = stringSpecialFrom(data, i, size);
            if (i == size)
                break;
            const char c = data[i++];
            if (c == '\0')
                m_state = State::failed;
            else if (c == '\\')
                m_escaped = true;
            else
                m_inString = false;
            continue;
        }
        // Numbers, literals, colons and white space only make a piece more than blank.
        const qsizetype next = structuralFrom(data, i, size);
        if (m_pieceBlank && !std::all_of(data + i, data + next, isJsonSpace))
            m_pieceBlank = false;
        i = next;
        if (i == size)
            break;
        const char c = data[i++];
        if (c == '\0') {
            // nlohmann ends a text there.
            m_state = State::failed;
        } else if (c == '"') {
            m_inString = true;
            m_pieceBlank = false;
        } else if (c == '[' || c == '{') {
            ++m_depth;
            m_pieceBlank = false;
        } else if (c == ']' || c == '}') {
            if (m_depth > 0) {
                --m_depth;
                continue;
            }
            if (c != ']') {
                m_state = State::failed;
                continue;
            }
            // "[ ]" is an empty list; a blank piece after a comma is a missing element,
            // kept so its reading fails as the whole text's would.
            if (!m_pieceBlank || m_pieces > 0) {
                done.emplace_back(m_pieceStart, base + i - 1);
                ++m_pieces;
            }
            m_state = State::afterList;
        } else if (m_depth == 0) {
            done.emplace_back(m_pieceStart, base + i - 1);
            ++m_pieces;
            m_pieceStart = base + i;
            m_pieceBlank = true;
        }
    }
    m_at = base + size;
}

bool JsonListSplitter::finish() const
{
    return m_state == State::afterList;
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
