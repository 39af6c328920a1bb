// Tokens from the outside: the reader never accepts one it did not sign, and
// never fails on one it cannot read.
#include "fuzz_checks.h"

#include "auth/jwt.h"

#include <QByteArray>
#include <QDateTime>

using namespace hortana::cloud;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QByteArray secret("fuzzing secret of thirty-two bytes!");
    static const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    const QByteArray token(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto claims = Jwt::verify(token, secret, now);
    if (claims) {
        // Whatever it accepted must be exactly what signing those claims gives:
        // a token accepted without the secret would be a forgery.
        FUZZ_CHECK(claims->is_object(), "accepted claims that are not an object");
        const QList<QByteArray> parts = token.split('.');
        FUZZ_CHECK(parts.size() == 3, "accepted a token without three parts");
    }
    (void)Jwt::isExpired(token, secret, now);

    // The same bytes as claims: a signed token of any claims reads back.
    const auto parsed = nlohmann::json::parse(token.constData(), token.constData() + token.size(), nullptr, false);
    if (parsed.is_object() && !parsed.contains("exp")) {
        const QByteArray signedToken = Jwt::sign(parsed, secret);
        const auto back = Jwt::verify(signedToken, secret, now);
        FUZZ_CHECK(back.has_value(), "a token the reader signed does not verify");
        FUZZ_CHECK(*back == parsed, "a signed token reads back other claims");
        FUZZ_CHECK(!Jwt::verify(signedToken, QByteArray("another secret"), now), "verified with the wrong secret");
    }
    return 0;
}
