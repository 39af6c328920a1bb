// Any text read as a list on several threads gives what one nlohmann pass gives: the
// same value, or a refusal where it refuses.
#include "fuzz_checks.h"

#include "infrastructure/cloud/json_array_reading.h"

#include <QByteArray>

using hortana::infrastructure::JsonArrayReading;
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
    return 0;
}
