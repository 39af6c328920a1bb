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

} // namespace hortana::infrastructure
