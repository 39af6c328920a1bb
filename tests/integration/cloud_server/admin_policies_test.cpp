// What the administrators' tools read and write, over HTTP: an administrator gets the
// rows, any other account gets none of them and has every write refused. Each row of
// the tables below is one read or write of an admin tool.
#include "cloud_server_fixture.h"

#include <gtest/gtest.h>

using namespace hortana::test;

namespace {

class AdminPoliciesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto env = CloudEnv::fixture();
        ASSERT_TRUE(env) << "no fixture env file";
        http.emplace(*env);
        const auto a = signUpConfirmed(*http, uniqueEmail(u"matrix-admin"_qs), u"secret-1"_qs);
        const auto u = signUpConfirmed(*http, uniqueEmail(u"matrix-user"_qs), u"secret-1"_qs);
        const auto r = signUpConfirmed(*http, uniqueEmail(u"matrix-reporter"_qs), u"secret-1"_qs);
        ASSERT_TRUE(a && u && r);
        admin = *a;
        user = *u;
        reporter = *r;
        ASSERT_EQ(http->sendJson("PATCH", "/rest/v1/users?id=eq." + admin.userId.toUtf8(), {{"role", "admin"}}, {},
                                 http->env().serviceKey)
                      .status,
                  204);

        // The reporter's own activity, a private garden and a report about the user.
        const HttpResult events = http->sendJson(
            "POST", "/rest/v1/rpc/insert_user_events",
            {{"p_events", {{{"event", "screen_view"}, {"screen", "home"}, {"user_id", reporter.userId.toStdString()}}}}},
            {}, reporter.accessToken);
        ASSERT_EQ(events.status, 200) << events.text();
        const HttpResult garden = http->sendJson("POST", "/rest/v1/gardens", {{"name", "Private patch"}},
                                                 {{"Prefer", "return=representation"}}, reporter.accessToken);
        ASSERT_EQ(garden.status, 201) << garden.text();
        gardenId = garden.json()[0]["id"].get<qint64>();
        const HttpResult report = http->sendJson(
            "POST", "/rest/v1/usercontent_reports",
            {{"target_user_id", user.userId.toStdString()}, {"content_type", "user"},
             {"content_id", user.userId.toStdString()}, {"reason", "spam"}},
            {{"Prefer", "return=representation"}}, reporter.accessToken);
        ASSERT_EQ(report.status, 201) << report.text();
        reportId = report.json()[0]["id"].get<qint64>();
    }

    nlohmann::json read(const Session &as, const QByteArray &target) const
    {
        return http->send("GET", "/rest/v1/" + target, {}, {}, as.accessToken).json();
    }
    // The server's week key of now plus `days`.
    std::string sqlWeek(int days) const
    {
        const HttpResult key = http->sendJson("POST", "/rest/v1/rpc/iso_week_key",
                                              {{"at", QDateTime::currentDateTimeUtc().addDays(days)
                                                          .toString(Qt::ISODate).toStdString()}},
                                              {}, http->env().serviceKey);
        return key.json().get<std::string>();
    }
    nlohmann::json stored(const QByteArray &target) const
    {
        return http->send("GET", "/rest/v1/" + target, {}, {}, http->env().serviceKey).json();
    }

    std::optional<CloudHttp> http;
    Session admin;
    Session user;
    Session reporter;
    qint64 gardenId = 0;
    qint64 reportId = 0;
};

} // namespace

TEST_F(AdminPoliciesTest, AdminReadsAnswerOnlyAdministrators)
{
    const QByteArray reporterId = reporter.userId.toUtf8();
    const struct
    {
        const char *what;
        QByteArray target;
    } reads[] = {
        {"the user overview", "user_stats?select=user_id,email,gardens&user_id=eq." + reporterId},
        {"a user's event log", "user_events?select=event,screen&user_id=eq." + reporterId},
        {"another user's private garden", "gardens?select=id,name&id=eq." + QByteArray::number(gardenId)},
        {"another user's report", "usercontent_reports?select=id&id=eq." + QByteArray::number(reportId)},
    };
    for (const auto &read : reads) {
        const nlohmann::json asAdmin = this->read(admin, read.target);
        EXPECT_EQ(asAdmin.size(), 1u) << read.what << ": " << asAdmin.dump();
        const nlohmann::json asUser = this->read(user, read.target);
        EXPECT_EQ(asUser, nlohmann::json::array()) << read.what << " answered a non-admin: " << asUser.dump();
    }

    // The overview counts what each user made.
    const nlohmann::json row = read(admin, "user_stats?user_id=eq." + reporterId)[0];
    EXPECT_EQ(row["gardens"], 1);
    EXPECT_EQ(row["plantNET_API_usage"], 0);
    EXPECT_EQ(row["role"], "free");
    EXPECT_TRUE(row.contains("created") && row.contains("firstname") && row.contains("marketentries")) << row.dump();
    EXPECT_EQ(read(user, "user_stats?select=user_id"), nlohmann::json::array()) << "not even their own row";

    // A reporter still sees the reports they filed, and only those.
    const nlohmann::json own = read(reporter, "usercontent_reports?select=id,user_id");
    ASSERT_FALSE(own.empty());
    for (const auto &report : own)
        EXPECT_EQ(report["user_id"], reporter.userId.toStdString());
}

TEST_F(AdminPoliciesTest, AdminWritesAreRefusedToOthers)
{
    const QByteArray reportTarget = "usercontent_reports?id=eq." + QByteArray::number(reportId);
    const struct
    {
        const char *what;
        QByteArray method;
        QByteArray target;
        nlohmann::json body;
        QByteArray check;
        nlohmann::json unchanged;
    } writes[] = {
        {"a report's status", "PATCH", reportTarget, {{"report_status", "resolved"}},
         reportTarget + "&select=report_status", {{{"report_status", "pending"}}}},
    };
    for (const Session *as : {&user, &reporter}) {
        for (const auto &write : writes) {
            const HttpResult result = http->sendJson(write.method, "/rest/v1/" + write.target, write.body,
                                                     {{"Prefer", "return=representation"}}, as->accessToken);
            // Refused outright, or no row there to change.
            EXPECT_TRUE(result.status >= 400 || result.json() == nlohmann::json::array())
                << write.what << ": " << result.text();
            EXPECT_EQ(stored(write.check), write.unchanged) << write.what << " changed by a non-admin";
        }
    }

    const HttpResult changed = http->sendJson("PATCH", "/rest/v1/" + reportTarget, {{"report_status", "resolved"}},
                                              {{"Prefer", "return=representation"}}, admin.accessToken);
    ASSERT_EQ(changed.status, 200) << changed.text();
    EXPECT_EQ(stored(reportTarget + "&select=report_status"), nlohmann::json({{{"report_status", "resolved"}}}));
}

TEST_F(AdminPoliciesTest, AnalyticsAnswerOnlyAdministratorsAndGardensTakeOnlyTheirCoordinates)
{
    const std::string tag = "matrix" + reporter.userId.left(8).toStdString();
    const HttpResult events = http->sendJson(
        "POST", "/rest/v1/rpc/insert_user_events",
        {{"p_events",
          {{{"event", "log_error"}, {"metadata", {{"message", tag}, {"error", "E"}}}, {"user_id", reporter.userId.toStdString()}},
           {{"event", tag}, {"user_id", reporter.userId.toStdString()}},
           {{"event", "screen_view"}, {"screen", tag}, {"seconds", 90}, {"user_id", reporter.userId.toStdString()}}}}},
        {}, reporter.accessToken);
    ASSERT_EQ(events.status, 200) << events.text();
    const QByteArray value = QByteArray::fromStdString(tag);
    const struct
    {
        const char *what;
        QByteArray target;
    } reads[] = {
        {"the grouped errors", "analytics_logs?select=message,error,user_nick&message=eq." + value},
        {"the feature usage", "analytics_feature_usage?event=eq." + value},
        {"the screen usage", "analytics_screen_usage?screen=eq." + value},
    };
    for (const auto &read : reads) {
        const nlohmann::json asAdmin = this->read(admin, read.target);
        EXPECT_EQ(asAdmin.size(), 1u) << read.what << ": " << asAdmin.dump();
        EXPECT_EQ(this->read(user, read.target), nlohmann::json::array()) << read.what << " answered a non-admin";
    }
    EXPECT_EQ(read(admin, "analytics_screen_usage?screen=eq." + value)[0]["total_minutes"], 1.5);

    // Any garden's coordinates for an administrator, nothing else of it; nothing for others.
    const QByteArray garden = "gardens?id=eq." + QByteArray::number(gardenId);
    const auto patch = [&](const Session &as, const nlohmann::json &fields) {
        return http->sendJson("PATCH", "/rest/v1/" + garden, fields, {{"Prefer", "return=representation"}},
                              as.accessToken);
    };
    const HttpResult foreign = patch(user, {{"lat", 1.0}, {"lon", 2.0}});
    EXPECT_TRUE(foreign.status >= 400 || foreign.json() == nlohmann::json::array()) << foreign.text();
    const HttpResult coordinates = patch(admin, {{"lat", 52.5}, {"lon", 13.4}});
    ASSERT_EQ(coordinates.status, 200) << coordinates.text();
    EXPECT_EQ(patch(admin, {{"name", "Renamed by admin"}}).status, 403);
    const nlohmann::json row = stored(garden + "&select=name,lat,lon")[0];
    EXPECT_EQ(row["lat"], 52.5);
    EXPECT_EQ(row["name"], "Private patch");

    // Features are written by administrators only.
    EXPECT_EQ(http->sendJson("POST", "/rest/v1/features", {{"title", "Mine"}}, {}, user.accessToken).status, 403);
    const HttpResult feature = http->sendJson("POST", "/rest/v1/features", {{"title", "Admin feature " + tag}},
                                              {{"Prefer", "return=representation"}}, admin.accessToken);
    ASSERT_EQ(feature.status, 201) << feature.text();
    const qint64 featureId = feature.json()[0]["id"].get<qint64>();
    // Votes: the caller's own, this week's, 100 points at most.
    const std::string thisWeek = sqlWeek(0);
    const auto vote = [&](const Session &as, const nlohmann::json &fields) {
        nlohmann::json body = {{"feature_id", featureId}, {"points", 60}, {"week_key", thisWeek}};
        body.update(fields);
        return http->sendJson("POST", "/rest/v1/feature_votes?on_conflict=user_id,feature_id,week_key", body,
                              {{"Prefer", "resolution=merge-duplicates,return=representation"}}, as.accessToken);
    };
    EXPECT_EQ(vote(user, nlohmann::json::object()).status, 201);
    EXPECT_GE(vote(user, {{"points", 101}}).status, 400) << "a week above 100";
    EXPECT_GE(vote(user, {{"user_id", reporter.userId.toStdString()}}).status, 400) << "another user's vote";
    EXPECT_GE(vote(user, {{"week_key", sqlWeek(14)}}).status, 400) << "a week two ahead";
    EXPECT_EQ(vote(user, {{"week_key", sqlWeek(7)}}).status, 201) << "a clock a week off";
    EXPECT_EQ(read(reporter, "feature_votes?select=id"), nlohmann::json::array()) << "votes are private";
    const nlohmann::json ranked = read(reporter, "feature_ranking?feature_id=eq." + QByteArray::number(featureId));
    ASSERT_EQ(ranked.size(), 1u);
    EXPECT_EQ(ranked[0]["total_points"], 120);
    EXPECT_EQ(ranked[0]["week_points"], 60);
}

TEST_F(AdminPoliciesTest, PhotoToolsAnswerOnlyAdministrators)
{
    const std::string tag = "matrixphoto" + reporter.userId.left(8).toStdString();
    // A plant that misses every basic value, and the reporter's photo of it offered for review.
    const HttpResult plant = http->sendJson("POST", "/rest/v1/plants", {{"name_latin", "Malus " + tag}},
                                            {{"Prefer", "return=representation"}}, http->env().serviceKey);
    ASSERT_EQ(plant.status, 201) << plant.text();
    const qint64 plantId = plant.json()[0]["id"].get<qint64>();
    const QByteArray photoPath = reporter.userId.toUtf8() + "/" + QByteArray::fromStdString(tag) + ".jpg";
    const QByteArray photoBytes = "\xFF\xD8\xFF photo of " + QByteArray::fromStdString(tag);
    ASSERT_EQ(http->send("POST", "/storage/v1/object/note-photo/" + photoPath, photoBytes,
                         {{"Content-Type", "image/jpeg"}}, reporter.accessToken)
                  .status,
              200);
    const HttpResult offered = http->sendJson("POST", "/functions/v1/contribute-plant-image",
                                              {{"plant_id", plantId}, {"source_path", photoPath.toStdString()}}, {},
                                              reporter.accessToken);
    ASSERT_EQ(offered.status, 200) << offered.text();
    const qint64 submissionId = offered.json()["id"].get<qint64>();
    const QByteArray submission = "plant_image_submissions?id=eq." + QByteArray::number(submissionId);

    // The review's list.
    const QByteArray candidates = "admin_plant_image_candidates?id=eq." + QByteArray::number(submissionId);
    const nlohmann::json listed = read(admin, candidates);
    ASSERT_EQ(listed.size(), 1u) << listed.dump();
    EXPECT_EQ(listed[0]["plant_id"], plantId);
    EXPECT_EQ(listed[0]["status"], "pending");
    EXPECT_EQ(listed[0]["official_images_now"], 0);
    EXPECT_EQ(listed[0]["official_images_at_submit"], 0);
    EXPECT_EQ(listed[0]["name_latin"], "Malus " + tag);
    EXPECT_TRUE(listed[0].contains("source_url") && listed[0].contains("suggested_category")) << listed.dump();
    for (const Session *as : {&user, &reporter})
        EXPECT_EQ(read(*as, candidates), nlohmann::json::array()) << "candidates answered a non-admin";

    // The submitted photo: its owner and administrators read it, another user does not.
    const QByteArray photo = "/storage/v1/object/authenticated/note-photo/" + photoPath;
    EXPECT_EQ(http->send("GET", photo, {}, {}, admin.accessToken).status, 200);
    EXPECT_EQ(http->send("GET", photo, {}, {}, reporter.accessToken).status, 200);
    EXPECT_GE(http->send("GET", photo, {}, {}, user.accessToken).status, 400) << "another user's note photo";

    // Approving: refused to others; an administrator files it under one of the nine categories.
    for (const Session *as : {&user, &reporter}) {
        const HttpResult approve = http->sendJson("PATCH", "/rest/v1/" + submission, {{"status", "approved"}},
                                                  {{"Prefer", "return=representation"}}, as->accessToken);
        EXPECT_TRUE(approve.status >= 400 || approve.json() == nlohmann::json::array()) << approve.text();
    }
    EXPECT_EQ(stored(submission + "&select=status"), nlohmann::json({{{"status", "pending"}}}));
    EXPECT_EQ(http->sendJson("PATCH", "/rest/v1/" + submission,
                             {{"status", "approved"}, {"image_category", "name; drop"}}, {}, admin.accessToken)
                  .status,
              400)
        << "a category that is no image column";
    const HttpResult approved = http->sendJson(
        "PATCH", "/rest/v1/" + submission,
        {{"status", "approved"}, {"image_category", "image_user"}, {"target_filename", "x_image_user_1.jpg"}},
        {{"Prefer", "return=representation"}}, admin.accessToken);
    ASSERT_EQ(approved.status, 200) << approved.text();
    EXPECT_EQ(approved.json()[0]["reviewed_by"], admin.userId.toStdString());
    const HttpResult userColumn = http->sendJson("PATCH", "/rest/v1/plants?id=eq." + QByteArray::number(plantId),
                                                 {{"image_user", "x_image_user_1.jpg"}},
                                                 {{"Prefer", "return=representation"}}, admin.accessToken);
    ASSERT_EQ(userColumn.status, 200) << userColumn.text();
    EXPECT_EQ(read(admin, candidates)[0]["official_images_now"], 1) << "image_user counts as an official picture";

    // Animal pictures: written by administrators only, not even into a user's own folder.
    const QByteArray ownFolder = "/storage/v1/object/animal-images/" + user.userId.toUtf8() + "/card.png";
    EXPECT_GE(http->send("POST", ownFolder, "png", {{"Content-Type", "image/png"}}, user.accessToken).status, 400);
    const QByteArray animalCard = "/storage/v1/object/animal-images/" + QByteArray::fromStdString(tag) + "/card.png";
    EXPECT_GE(http->send("POST", animalCard, "png", {{"Content-Type", "image/png"}}, user.accessToken).status, 400);
    EXPECT_EQ(http->send("POST", animalCard, "png", {{"Content-Type", "image/png"}, {"x-upsert", "true"}},
                         admin.accessToken)
                  .status,
              200);

    // The plants needing attention and the photo search: administrators only.
    const HttpResult attentionUser = http->sendJson("POST", "/rest/v1/rpc/get_plants_needing_attention",
                                                    {{"lang_code", "de"}}, {}, user.accessToken);
    EXPECT_GE(attentionUser.status, 400) << attentionUser.text();
    const HttpResult attention = http->sendJson("POST", "/rest/v1/rpc/get_plants_needing_attention",
                                                {{"lang_code", "de"}}, {}, admin.accessToken);
    ASSERT_EQ(attention.status, 200) << attention.text();
    bool listedPlant = false;
    for (const auto &row : attention.json())
        listedPlant = listedPlant || row["id"] == plantId;
    EXPECT_TRUE(listedPlant) << "a plant without height, zone, rating, size and frost values";
    const nlohmann::json batch = {{"batch", true}, {"limit", 12}, {"after_id", 0}, {"license_filter", "all"},
                                  {"dry_run", true}};
    EXPECT_EQ(http->sendJson("POST", "/functions/v1/plant-photo", batch, {}, user.accessToken).status, 403);
    const HttpResult search = http->sendJson("POST", "/functions/v1/plant-photo", batch, {}, admin.accessToken);
    ASSERT_EQ(search.status, 200) << search.text();
    EXPECT_TRUE(search.json().contains("summary") && search.json().contains("results")) << search.text();
}
