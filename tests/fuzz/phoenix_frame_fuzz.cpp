// Realtime messages from clients, in both protocol versions: a message is
// read or refused with a reason, and a frame read from one encodes again.
#include "fuzz_checks.h"

#include "realtime/phoenix_serializer.h"

#include <QByteArray>

using namespace hortana::cloud;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const auto version : {PhoenixSerializer::Version::V1, PhoenixSerializer::Version::V2}) {
        const PhoenixSerializer serializer(version);
        for (const auto &decoded : {serializer.decodeText(bytes), serializer.decodeBinary(bytes)}) {
            if (const auto *error = std::get_if<QString>(&decoded)) {
                FUZZ_CHECK(!error->isEmpty(), "a refusal without a reason");
                continue;
            }
            (void)serializer.encode(std::get<PhoenixFrame>(decoded));
        }
    }
    return 0;
}
