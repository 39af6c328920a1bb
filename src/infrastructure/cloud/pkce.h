// Proof keys of the PKCE flow: a random verifier kept on the device and the
// challenge sent with the request that starts the flow.
#pragma once

#include <QString>

namespace hortana::infrastructure {

class Pkce final
{
public:
    // 64 random bytes from the system generator, base64url without padding (86 characters).
    [[nodiscard]] static QString newVerifier();
    // base64url(SHA-256(verifier)) without padding: the "s256" method.
    [[nodiscard]] static QString challengeOf(const QString &verifier);
};

} // namespace hortana::infrastructure
