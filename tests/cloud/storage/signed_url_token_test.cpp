// Signed object address tokens: granted until expiry, for their own object,
// and never accepted as (or confused with) access tokens.
#include "auth/jwt.h"
#include "storage/signed_url_token.h"

#include <gtest/gtest.h>

using hortana::cloud::Jwt;
using hortana::cloud::SignedUrlToken;

namespace {
const QByteArray secret = "0123456789abcdef0123456789abcdef";
const QDateTime now = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
} // namespace

TEST(StorageSignedUrlTokenTest, GrantsItsObjectUntilExpiry)
{
    const SignedUrlToken tokens(secret);
    const QByteArray token = tokens.sign(u"note-photo/u1/a.jpg"_qs, 60, now);
    EXPECT_EQ(tokens.verify(token, now), u"note-photo/u1/a.jpg"_qs);
    EXPECT_EQ(tokens.verify(token, now.addSecs(59)), u"note-photo/u1/a.jpg"_qs);
    EXPECT_FALSE(tokens.verify(token, now.addSecs(60)));
}

TEST(StorageSignedUrlTokenTest, RefusesForgeriesAndOtherKeys)
{
    const SignedUrlToken tokens(secret);
    const QByteArray token = tokens.sign(u"note-photo/u1/a.jpg"_qs, 60, now);
    EXPECT_FALSE(SignedUrlToken("another secret of the same length!").verify(token, now));

    // A token signed with the server secret itself (an access token) grants nothing.
    const QByteArray accessStyle = Jwt::sign({{"url", "note-photo/u1/a.jpg"}, {"exp", 1800000060}}, secret);
    EXPECT_FALSE(tokens.verify(accessStyle, now));
    // And a signed URL token is no access token.
    EXPECT_FALSE(Jwt::verify(token, secret, now));

    QByteArray tampered = token;
    tampered[tampered.indexOf('.') + 3] = tampered[tampered.indexOf('.') + 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(tokens.verify(tampered, now));
    EXPECT_FALSE(tokens.verify("not.a.token", now));
}
