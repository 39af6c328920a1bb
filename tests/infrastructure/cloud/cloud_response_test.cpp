// Errors and row shapes read from the cloud's answers.
#include "infrastructure/cloud/cloud_response.h"
#include "infrastructure/cloud/supabase_cloud_service.h"

#include <gtest/gtest.h>

using hortana::infrastructure::CloudHttpResponse;
using hortana::infrastructure::CloudQuery;
using hortana::infrastructure::CloudResponse;
using hortana::infrastructure::CloudServiceError;
using hortana::infrastructure::SupabaseCloudService;
using Json = nlohmann::ordered_json;

TEST(CloudResponseTest, ServiceErrorsKeepCodeMessageDetailsAndHint)
{
    const CloudServiceError unique = CloudResponse::serviceError(CloudHttpResponse{
        409,
        R"({"code":"23505","message":"duplicate key value violates unique constraint \"t_name_key\"","details":"Key (name)=(x) already exists.","hint":null})",
        {}});
    EXPECT_EQ(unique.code(), u"23505");
    EXPECT_TRUE(unique.message().contains(u"duplicate key"));
    EXPECT_EQ(unique.details(), u"Key (name)=(x) already exists.");
    EXPECT_EQ(unique.hint(), u"");
    EXPECT_EQ(unique.httpStatus(), 409);
    EXPECT_TRUE(unique.text().contains(u"23505"));

    // A proxy's HTML page or an empty 502 still gives a service error with the status.
    const CloudServiceError gateway = CloudResponse::serviceError(CloudHttpResponse{502, "<html>Bad</html>", {}});
    EXPECT_EQ(gateway.code(), u"502");
    EXPECT_EQ(gateway.message(), u"<html>Bad</html>");
    EXPECT_EQ(CloudResponse::serviceError(CloudHttpResponse{503, "", {}}).message(), u"HTTP status 503");
}

TEST(CloudResponseTest, AuthErrorsInBothOfTheServiceFormats)
{
    struct Case
    {
        QByteArray body;
        const char *message;
        const char *code;
    };
    const Case cases[] = {
        {R"({"code":400,"error_code":"email_not_confirmed","msg":"Email not confirmed"})", "Email not confirmed",
         "email_not_confirmed"},
        {R"({"error":"invalid_grant","error_description":"Invalid login credentials"})", "Invalid login credentials",
         "invalid_grant"},
        {R"({"message":"User already registered"})", "User already registered", ""},
        {"plain text", "plain text", ""},
    };
    for (const Case &c : cases) {
        const auto error = CloudResponse::authError(CloudHttpResponse{400, c.body, {}});
        EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.body.constData();
        EXPECT_EQ(error.errorCode(), QString::fromUtf8(c.code)) << c.body.constData();
        EXPECT_EQ(error.httpStatus(), 400);
        EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.message)));
    }
}

TEST(CloudResponseTest, BodiesThatAreNotJsonAreAnError)
{
    EXPECT_TRUE(CloudResponse::json(CloudHttpResponse{204, "", {}}).is_null());
    EXPECT_EQ(CloudResponse::json(CloudHttpResponse{200, "[1,2.0]", {}}).dump(), "[1,2.0]");
    EXPECT_THROW((void)CloudResponse::json(CloudHttpResponse{200, "[1,", {}}), CloudServiceError);
}

TEST(CloudResponseTest, RowShapes)
{
    using Shape = CloudQuery::Shape;
    const Json one = Json::array({{{"id", 1}}});
    const Json two = Json::array({{{"id", 1}}, {{"id", 2}}});
    EXPECT_EQ(SupabaseCloudService::shaped(Shape::List, two), two);
    EXPECT_EQ(SupabaseCloudService::shaped(Shape::Single, one), (Json{{"id", 1}}));
    EXPECT_EQ(SupabaseCloudService::shaped(Shape::Single, Json{{"id", 3}}), (Json{{"id", 3}}));
    EXPECT_EQ(SupabaseCloudService::shaped(Shape::MaybeSingle, one), (Json{{"id", 1}}));
    EXPECT_TRUE(SupabaseCloudService::shaped(Shape::MaybeSingle, Json::array()).is_null());
    for (const auto &[shape, rows] : {std::pair{Shape::Single, Json::array()}, std::pair{Shape::Single, two},
                                      std::pair{Shape::MaybeSingle, two}}) {
        try {
            (void)SupabaseCloudService::shaped(shape, rows);
            ADD_FAILURE() << "no error for " << rows.size() << " rows";
        } catch (const CloudServiceError &error) {
            EXPECT_EQ(error.code(), u"PGRST116");
        }
    }
}
