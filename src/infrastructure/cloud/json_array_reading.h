// Reading a large JSON list on several threads: the catalogue's answer is one list of
// tens of thousands of rows, and reading it element by element on every core takes a
// fraction of reading it in one pass.
#pragma once

#include <nlohmann/json.hpp>

#include <QByteArrayView>

#include <optional>
#include <utility>
#include <vector>

namespace hortana::infrastructure {

class JsonArrayReading final
{
public:
    using Json = nlohmann::ordered_json;
    // Byte ranges [begin, end) of one element each, surrounding white space included.
    using Pieces = std::vector<std::pair<qsizetype, qsizetype>>;

    // The elements of a text that is a list and nothing else (white space around it
    // allowed): the top-level commas found by following strings and nesting. None when
    // the text is no list, its nesting does not close, anything follows it, or it holds
    // a zero byte (nlohmann ends a text there). An element may still be malformed: the
    // reading of the pieces judges those.
    [[nodiscard]] static std::optional<Pieces> topLevelElements(QByteArrayView text);

    // The same value (or a discarded one) as one nlohmann pass over `text` would give,
    // read on up to `threads` threads when `text` is a list; any other text is read in
    // one pass.
    [[nodiscard]] static Json parse(QByteArrayView text, int threads);
};

// topLevelElements over a text that arrives in pieces: each element is found as
// soon as the comma or bracket after it has arrived.
class JsonListSplitter final
{
public:
    using Pieces = JsonArrayReading::Pieces;

    // Reads the text's next bytes (it is `read()` bytes long before them); the
    // elements they close are appended to `done`, placed in the whole text.
    void read(QByteArrayView bytes, Pieces &done);
    // The text ended: whether it was a list and nothing else. Until then the
    // elements found are only those of a list if it turns out to be one.
    [[nodiscard]] bool finish() const;
    // Bytes read so far.
    [[nodiscard]] qsizetype read() const { return m_at; }
    // Already no list, whatever follows.
    [[nodiscard]] bool failed() const { return m_state == State::failed; }

private:
    enum class State { beforeList, inList, afterList, failed };
    State m_state = State::beforeList;
    qsizetype m_at = 0;
    qsizetype m_pieceStart = 0;
    qsizetype m_pieces = 0;
    int m_depth = 0;
    bool m_inString = false;
    bool m_escaped = false;
    bool m_pieceBlank = true;
};

} // namespace hortana::infrastructure
