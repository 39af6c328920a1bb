// The vision summary's Send against a local cloud of its own, with its one support account:
// each press stores the vision as a message from the user to support that points at the
// garden and its owner, and brings the support account's reply, whose bubble in the user's
// conversation offers the booking link the server holds, whatever link the app named.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "app/platform/url_opener.h"
#include "presentation/vision/vision_tile_backend.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>

using hortana::presentation::VisionTileBackend;
using hortana::test::UiHarness;
using Json = nlohmann::ordered_json;

// Presses Send in the vision summary tile and follows the result through the messages table to a
// chat bubble. The test signs in a support account and a garden owner, seeds the server's
// settings, and installs a backend over the owner's client with some callbacks replaced by
// recording stubs. After two presses it reads the messages of both directions by SQL, then gives a
// stored reply link to a MessageBubble in a second harness and clicks it. The backend and the URL
// launcher are static hooks that refer to the test's local variables, so TearDown clears both.
class GardenVisionSendCloudTest : public hortana::test::OwnCloudTest
{
protected:
    void TearDown() override
    {
        VisionTileBackend::install(std::nullopt);
        hortana::app::UrlOpener::setLauncher({});
    }
};

TEST_F(GardenVisionSendCloudTest, EachPressStoresTheVisionForSupportAndBringsTheServersBookingLink)
{
    const auto supportClient = client();
    // Signed in first, because the settings below need this account's id.
    const hortana::test::TestUser support = signedInUser(*supportClient, u"vision-support"_qs);
    // Works whether or not the keys are already there: on a conflict, EXCLUDED is the row that was
    // to be inserted, so its value replaces the old one.
    sql(u"INSERT INTO installation_settings (key, value) VALUES ('support_user_id', '%1'), "
        u"('vision_booking_url', 'https://booking.example/first-talk') "
        u"ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value"_qs.arg(support.id));
    const std::shared_ptr<hortana::infrastructure::SupabaseCloudService> cloud = client();
    const hortana::test::TestUser owner = signedInUser(*cloud, u"vision-sender"_qs);
    // The nickname and the garden's name below come back in the link of each stored message.
    sql(u"UPDATE public.users SET nickname = 'Greta' WHERE id = '%1'"_qs.arg(owner.id));
    const qint64 garden =
        sqlValue(u"INSERT INTO gardens (user_id, name) VALUES ('%1', 'Hangwiese') RETURNING id"_qs.arg(owner.id)).toLongLong();

    // Starts from the cloud backend and replaces single callbacks; those not set below stay as
    // overCloud made them. All of them are set before install().
    VisionTileBackend backend = VisionTileBackend::overCloud(cloud);
    QStringList snacks;
    QStringList errors;
    backend.supportUserId = [&support] { return support.id; };
    // Differs from the link in the server's settings, so the URL in the reply shows which of the
    // two was used.
    backend.bookingUrl = [] { return u"https://evil.example/phish"_qs; };
    backend.consultantUrl = [] { return QString(); };
    backend.openUrl = [](const QString &) {};
    backend.navigate = [](const QVariantMap &) {};
    backend.snack = [&snacks](const QString &text, const QString &, int) { snacks.append(text); };
    // Returns the key itself, so the expectations compare keys such as tDD_SEND_SUCCESS and do not
    // depend on a language.
    backend.text = [](const QString &key) { return key; };
    backend.logError = [&errors](const QString &message, const QString &) { errors.append(message); };
    VisionTileBackend::install(backend);

    // Declared after the lists that the stubs write to, so it is destroyed before them.
    UiHarness ui;
    // The weight goes in as the integer 4 and is expected in the message text as 4.0.
    const QVariantMap row{{u"garden_id"_qs, garden}, {u"vision"_qs, u"Obst für alle"_qs}, {u"weight_sales"_qs, 4}};
    ASSERT_TRUE(ui.loadPage(u"Hortana.Vision"_qs, u"GardenVisionSummaryTile"_qs,
                            {{u"gardenId"_qs, garden}, {u"row"_qs, row}}, {420, 1400}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *send = ui.item(u"visionSummarySend"_qs);
    // Clicked twice with no wait in between: the second press must neither be swallowed nor merged
    // with the first.
    ASSERT_TRUE(ui.click(send));
    ASSERT_TRUE(ui.click(send));
    // Each successful send reports one snack, so two of them mean that both messages can be read
    // from the table.
    ASSERT_TRUE(UiHarness::waitFor([&] { return snacks.size() == 2; }));
    EXPECT_EQ(snacks, (QStringList{u"tDD_SEND_SUCCESS"_qs, u"tDD_SEND_SUCCESS"_qs}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    const QString conversation = sqlValue(u"SELECT public.conversation_id_of('%1', '%2')"_qs.arg(owner.id, support.id));
    // sqlValue gives a single value, so json_agg folds the rows into one array, oldest first.
    // Without any row it would yield NULL and not an empty array.
    const Json sent = Json::parse(sqlValue(
        u"SELECT json_agg(json_build_object('content', content, 'conversation', conversation_id, "
        "'link', linked_entities) ORDER BY created_at) FROM messages WHERE sender_id = '%1' AND receiver_id = '%2'"_qs
            .arg(owner.id, support.id)).toStdString());
    ASSERT_EQ(sent.size(), 2u) << "two presses, two messages";
    for (const Json &message : sent) {
        EXPECT_EQ(message["conversation"], conversation.toStdString());
        // The blank line after the number makes the match exact: garden 1 would not be found in
        // the text of garden 12.
        EXPECT_TRUE(message["content"].get<std::string>().find("Garden ID: " + std::to_string(garden) + "\n\n") !=
                    std::string::npos);
        EXPECT_TRUE(message["content"].get<std::string>().find("tDD_WEIGHT_SALES: 4.0") != std::string::npos);
        EXPECT_EQ(message["link"]["type"], "garden");
        EXPECT_EQ(message["link"]["id"], garden);
        EXPECT_EQ(message["link"]["name"], "Hangwiese");
        EXPECT_EQ(message["link"]["owner_nickname"], "Greta");
        EXPECT_EQ(message["link"]["owner_id"], owner.id.toStdString());
    }
    // The same query with sender and receiver swapped, which finds what support sent to the owner.
    const Json replies = Json::parse(sqlValue(
        u"SELECT json_agg(linked_entities ORDER BY created_at) FROM messages WHERE sender_id = '%1' AND receiver_id = '%2'"_qs
            .arg(support.id, owner.id)).toStdString());
    // Must stop the test on failure, as replies[1] is used further down.
    ASSERT_EQ(replies.size(), 2u) << "each message asks for its reply";
    for (const Json &link : replies) {
        EXPECT_EQ(link["type"], "external_url");
        EXPECT_EQ(link["url"], "https://booking.example/first-talk") << "the server's link, not the app's";
        EXPECT_EQ(link["label"], "tDD_AUTO_REPLY_BUTTON_LABEL");
    }

    // The reply as the user's conversation shows it: a button to the server's booking page.
    QList<QUrl> launched;
    // Records the URL instead of opening it, and returns true to report success.
    hortana::app::UrlOpener::setLauncher([&launched](const QUrl &url) {
        launched.append(url);
        return true;
    });
    UiHarness inbox;
    // The reply's JSON sits in a single-quoted QML string, so its double quotes need no escaping.
    // This holds as long as the link contains no apostrophe or backslash.
    const QString bubble = u"import QtQuick\nimport Hortana.Messages\nItem {\n  anchors.fill: parent\n"
                           "  MessageBubble { own: false; timeText: '09:05'; content: 'Danke'\n"
                           "    linkedEntities: '%1' }\n}\n"_qs.arg(QString::fromStdString(replies[1].dump()));
    // An empty Item serves as the page, into which place() then puts the bubble.
    ASSERT_TRUE(inbox.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {420, 300}));
    QString error;
    ASSERT_TRUE(hortana::test::statsui::place(inbox, bubble.toUtf8(), &error)) << error.toStdString();
    QQuickItem *button = hortana::test::statsui::findItem(inbox, u"previewLink"_qs);
    ASSERT_TRUE(button && button->isVisible());
    EXPECT_EQ(hortana::test::statsui::findItem(inbox, u"previewLinkLabel"_qs)->property("text").toString(),
              u"tDD_AUTO_REPLY_BUTTON_LABEL"_qs);
    ASSERT_TRUE(inbox.click(button));
    // Comparing the whole list also proves that one click launches the link exactly once.
    EXPECT_EQ(launched, QList<QUrl>{QUrl(u"https://booking.example/first-talk"_qs)});
    inbox.screenshot(u"vision/reply_bubble"_qs);
}
