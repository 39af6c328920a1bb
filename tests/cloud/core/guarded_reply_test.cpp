// A handler's fault never leaves the worker: it becomes a 500 that tells the
// client nothing of its cause.
#include "core/http_exchange.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <new>
#include <stdexcept>

using namespace hortana::cloud;

TEST(GuardedReplyTest, AnythingAHandlerThrowsIsAnInternalErrorWithoutItsDetails)
{
    HttpRequest request;
    request.method = u"GET"_qs;
    request.path = u"/rest/v1/items"_qs;
    const HttpHandler throwers[] = {
        [](const HttpRequest &) -> HttpReply { throw std::bad_alloc(); },
        [](const HttpRequest &) -> HttpReply { throw std::runtime_error("secret detail of the server"); },
        [](const HttpRequest &) -> HttpReply { throw 42; },
    };
    for (const HttpHandler &handler : throwers) {
        const HttpReply reply = guardedReply(handler, request);
        EXPECT_EQ(reply.status, 500);
        const auto body = nlohmann::json::parse(reply.body.toStdString());
        EXPECT_EQ(body["code"], "XX000");
        EXPECT_EQ(body["message"], "Internal server error");
        EXPECT_TRUE(body.contains("details") && body.contains("hint")) << "the form of the other REST errors";
        EXPECT_FALSE(reply.body.contains("secret"));
    }

    const HttpReply fine = guardedReply([](const HttpRequest &r) { return HttpReply::json(200, r.path.toUtf8()); }, request);
    EXPECT_EQ(fine.status, 200);
    EXPECT_EQ(fine.body, QByteArray("/rest/v1/items"));
}
