// Base of the tests that throw hard cases at the fixture's local cloud and
// then check that it still serves everyone else.
#pragma once

#include "cloud_server_fixture.h"

#include <gtest/gtest.h>

#include <QUrl>

namespace hortana::test {

class ServingServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto found = CloudEnv::fixture();
        ASSERT_TRUE(found) << "no fixture env file";
        env = *found;
        url = QUrl(env.url);
    }

    void expectServerStillAnswers() const
    {
        const HttpResult answer =
            CloudHttp(env).send("GET", "/rest/v1/plants?select=id&limit=1", {}, {}, env.serviceKey);
        EXPECT_EQ(answer.status, 200) << "the server stopped answering: " << answer.text();
    }

    // The realtime socket's address, signed in with `key`.
    QUrl realtimeUrl(const QString &key) const
    {
        QUrl socketUrl = url;
        socketUrl.setScheme(QStringLiteral("ws"));
        socketUrl.setPath(QStringLiteral("/realtime/v1/websocket"));
        socketUrl.setQuery(QStringLiteral("apikey=") + key + QStringLiteral("&vsn=1.0.0"));
        return socketUrl;
    }

    CloudEnv env;
    QUrl url;
};

} // namespace hortana::test
