// Links and share messages that reach the app from outside: a product link
// from the command line or another instance, and the share hand-over line of
// the single-instance socket. Each is understood or ignored; a share payload
// the app writes reads back the same.
#include "fuzz_checks.h"

#include "app/deeplinks/app_links.h"
#include "app/deeplinks/deep_link_routes.h"
#include "app/deeplinks/share_intent_service.h"

#include <QUrl>

using namespace hortana::app;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QUrl link = QUrl::fromEncoded(bytes, QUrl::TolerantMode);
    (void)AppLinks::isAppLink(link);
    (void)AppLinks::isAuthCallback(link);
    (void)AppLinks::linkFromArguments({u"hortana"_qs, QString::fromUtf8(bytes)});
    (void)routeForLink(link);

    if (const auto payload = SharedIntentPayload::fromMessage(bytes)) {
        const auto back = SharedIntentPayload::fromMessage(payload->toMessage());
        FUZZ_CHECK(back.has_value() && *back == *payload, "a share message we wrote reads back otherwise");
    }
    return 0;
}
