// Any text read as a list on several threads gives what one nlohmann pass gives: the
// same value, or a refusal where it refuses; and split as it arrives in two pieces,
// anywhere, its elements are those found in the whole text.
#include "fuzz_checks.h"

#include "infrastructure/cloud/json_array_reading.h"

#include <QByteArray>

using hortana::infrastructure::JsonArrayReading;
using hortana::infrastructure::JsonListSplitter;
using Json = JsonArrayReading::Json;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const Json whole = Json::parse(text.begin(), text.end(), nullptr, false);
    for (const int threads : {1, 3}) {
        const Json pieces = JsonArrayReading::parse(text, threads);
        FUZZ_CHECK(pieces.is_discarded() == whole.is_discarded(), "one reading refused what the other took");
        if (!whole.is_discarded())
            FUZZ_CHECK(pieces.dump() == whole.dump(), "the readings differ");
    }
    if (size > 0) {
        const qsizetype cut = qsizetype(data[0]) * qsizetype(size) / 256;
        JsonListSplitter splitter;
        JsonArrayReading::Pieces pieces;
        splitter.read(QByteArrayView(text).first(cut), pieces);
        splitter.read(QByteArrayView(text).sliced(cut), pieces);
        const auto whole = JsonArrayReading::topLevelElements(text);
        FUZZ_CHECK(splitter.finish() == whole.has_value(), "the pieces split where the whole did not, or not where it did");
        if (whole)
            FUZZ_CHECK(pieces == *whole, "the pieces give other elements");
    }
    return 0;
}
