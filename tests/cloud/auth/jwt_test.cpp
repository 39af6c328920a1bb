// Access tokens: signed, verified, expired and tampered.
#include "auth/jwt.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using hortana::cloud::Jwt;

namespace {
const QByteArray secret = "0123456789abcdef0123456789abcdef";
const QDateTime now = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
} // namespace

TEST(JwtTest, RoundTripsClaimsUntilExpiry)
{
    const QByteArray token = Jwt::sign({{"sub", "u1"}, {"role", "authenticated"}, {"exp", 1800000060}}, secret);
    const auto claims = Jwt::verify(token, secret, now);
    ASSERT_TRUE(claims);
    EXPECT_EQ((*claims)["sub"], "u1");
    EXPECT_FALSE(Jwt::isExpired(token, secret, now));

    const QDateTime later = now.addSecs(60);
    EXPECT_FALSE(Jwt::verify(token, secret, later));
    EXPECT_TRUE(Jwt::isExpired(token, secret, later));
}

TEST(JwtTest, RejectsWrongSecretTamperingAndOtherAlgorithms)
{
    const QByteArray token = Jwt::sign({{"sub", "u1"}, {"role", "authenticated"}}, secret);
    EXPECT_FALSE(Jwt::verify(token, "another-secret-another-secret-xx", now));

    // Raise the role in the payload, keep the signature.
    QList<QByteArray> parts = token.split('.');
    parts[1] = QByteArray(R"({"sub":"u1","role":"service_role"})")
                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    EXPECT_FALSE(Jwt::verify(parts.join('.'), secret, now));

    // "alg":"none" with an empty signature.
    const QByteArray none = QByteArray(R"({"alg":"none"})").toBase64(QByteArray::Base64UrlEncoding
                                                                     | QByteArray::OmitTrailingEquals);
    EXPECT_FALSE(Jwt::verify(none + '.' + token.split('.')[1] + '.', secret, now));
    EXPECT_FALSE(Jwt::verify("garbage", secret, now));
}
