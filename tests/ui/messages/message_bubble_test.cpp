// A message's bubble and what its linked-entities record turns into: the market picture by
// category, the garden id read only from an integer or digits, the garden opened as one's
// own without an owner, the web button's label, no preview for lists and unknown types,
// only web addresses opened; and the bubble's width at three window widths.
#include "presentation/messages/linked_entities.h"

#include "app/platform/url_opener.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <gtest/gtest.h>

using namespace hortana;
using presentation::LinkedEntities;
using test::UiHarness;
namespace statsui = test::statsui;

namespace {

// Each record is parsed with "me" as the current user's id. An empty kind stands for a record that
// gives no preview at all; value() on the empty map then yields an empty string, which matches it.
TEST(LinkedEntitiesTest, RecordsGiveTheirPreviewOrNone)
{
    struct Case
    {
        const char *record;
        const char *kind;
        // The one entry of the preview map that the case looks at; nullptr where there is no
        // preview to look into.
        const char *key;
        QVariant value;
    };
    // Three rules show best in pairs. A known category picks its own photo, while a missing one or
    // "../../etc" ends at help.jpg, so text from the record never becomes part of a path. The
    // garden id "42" turns into the integer 42, but "4x2" and "-3" give no preview. A garden
    // without owner_id counts as one's own, just as with "me"; only a different owner makes it
    // false.
    const Case cases[] = {
        {R"({"type":"market_entry","id":"e1","name":"Beans","category":"seeds","image_url":null})", "market", "fallback",
         u"assets/photos/seeds.jpg"_qs},
        {R"({"type":"market_entry","id":"e1","name":"Beans"})", "market", "fallback", u"assets/photos/help.jpg"_qs},
        {R"({"type":"market_entry","id":"e1","category":"../../etc"})", "market", "fallback",
         u"assets/photos/help.jpg"_qs},
        {R"({"type":"market_entry","name":"no id"})", "", nullptr, {}},
        {R"({"type":"garden","id":"42","name":"G"})", "garden", "gardenId", qint64(42)},
        {R"({"type":"garden","id":7,"owner_id":"me"})", "garden", "isOwningGarden", true},
        {R"({"type":"garden","id":7,"owner_id":"someone else"})", "garden", "isOwningGarden", false},
        {R"({"type":"garden","id":7})", "garden", "isOwningGarden", true},
        {R"({"type":"garden","id":"4x2"})", "", nullptr, {}},
        {R"({"type":"garden","id":"-3"})", "", nullptr, {}},
        {R"({"type":"external_url","url":"https://example.org/day"})", "url", "label", u"https://example.org/day"_qs},
        {R"({"type":"external_url","url":"https://example.org","label":"Open day"})", "url", "label", u"Open day"_qs},
        {R"({"type":"external_url","url":""})", "", nullptr, {}},
        {R"([{"type":"garden","id":1}])", "", nullptr, {}},
        {R"({"type":"poll","id":"p"})", "", nullptr, {}},
        {"not json", "", nullptr, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        const QVariantMap preview = LinkedEntities::preview(QString::fromUtf8(c.record), u"me"_qs);
        EXPECT_EQ(preview.value(u"kind"_qs).toString().toStdString(), c.kind);
        if (c.key) {
            EXPECT_EQ(preview.value(QString::fromLatin1(c.key)), c.value);
        }
    }
}

TEST(LinkedEntitiesTest, OnlyWebAddressesAreOpened)
{
    // Filled by the launcher below, so the test sees which addresses get through without a browser
    // being started.
    QList<QUrl> launched;
    // The launcher is set on the class, not on an object, and it captures a local list by
    // reference. It therefore has to be taken out again before this test returns.
    app::UrlOpener::setLauncher([&](const QUrl &url) {
        launched.append(url);
        return true;
    });
    EXPECT_TRUE(LinkedEntities::openExternal(u"https://example.org/event"_qs));
    for (const char *refused : {"file:///etc/passwd", "/etc/passwd", "mailto:someone@example.org",
                                "file:///usr/share/applications/evil.desktop", "javascript:alert(1)", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(LinkedEntities::openExternal(QString::fromUtf8(refused)));
    }
    // Reset ahead of ASSERT_EQ, since a failing assertion leaves the function at once and would
    // keep a launcher that points at a list already destroyed.
    app::UrlOpener::setLauncher({});
    // One entry after seven calls proves that the refused addresses did not reach the launcher; a
    // false return value alone would not show that.
    ASSERT_EQ(launched.size(), 1);
    EXPECT_EQ(launched.first(), QUrl(u"https://example.org/event"_qs));
}

TEST(MessageBubbleScene, TheBubbleIsSeventyEightPercentOfTheWindowWithin280And560)
{
    // 78 percent of 300 is 234, which is raised to the minimum 280; of 600 it is 468, which lies
    // between the limits and stays; of 1000 it is 780, which is lowered to 560.
    for (const auto &[window, expected] : {std::pair{300, 280.0}, std::pair{600, 468.0}, std::pair{1000, 560.0}}) {
        SCOPED_TRACE(window);
        // A new harness for each width, so no bubble of an earlier window can be found by the
        // lookups below.
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {window, 600})) << ui.errors().join(u'\n').toStdString();
        QString error;
        // Inside a page, as the conversation shows it: the bubble takes its own width.
        ASSERT_TRUE(statsui::place(ui,
                                   "import QtQuick\nimport Hortana.Messages\n"
                                   "Item {\n  anchors.fill: parent\n"
                                   "  MessageBubble { own: true; timeText: '09:05'; isRead: true\n"
                                   "    content: 'a long message '.repeat(40)\n"
                                   "    linkedEntities: '{\"type\":\"external_url\",\"url\":\"https://example.org\"}' }\n}\n",
                                   &error))
            << error.toStdString();
        QQuickItem *bubble = ui.item(u"messageBubble"_qs);
        ASSERT_TRUE(bubble);
        EXPECT_NEAR(bubble->width(), expected, 0.5);
        // done_all is what the ticks show for this message, which is both own and read.
        EXPECT_EQ(ui.item(u"messageTicks"_qs)->property("text").toString(), u"done_all"_qs);
        EXPECT_TRUE(ui.item(u"previewLink"_qs)->isVisible());
        ui.screenshot(u"messages/bubble_%1"_qs.arg(window));
    }
}

} // namespace
