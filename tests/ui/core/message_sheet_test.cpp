// The first-message sheet: blank text sends nothing, the text goes out
// trimmed to the pair's conversation, and oneself cannot be messaged.
#include "support/ui_harness.h"

#include "domain/community/conversation_id_helper.h"
#include "presentation/core/direct_messages.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

using hortana::presentation::DirectMessages;
using hortana::test::UiHarness;

namespace {

// One call of the backend's send, with its arguments as they arrived.
struct Sent
{
    QString conversationId;
    QString text;
    QString receiverId;
    QVariantMap linked;
};

} // namespace

TEST(NavMessageSheetTest, SendsTheTrimmedTextAndOpensTheConversation)
{
    // Both lists are filled by the backend's lambdas through references, so the backend must not
    // be used after this test's locals are gone.
    QList<Sent> sent;
    QList<QVariantMap> opened;
    DirectMessages::Backend backend;
    backend.userId = [] { return u"me"_qs; };
    backend.send = [&sent](QString conversationId, QString text, QString receiverId, QVariantMap linked) {
        sent << Sent{conversationId, text, receiverId, linked};
        // The inner lambda is a coroutine that is called on the spot and finishes at once, so
        // sending succeeds without any waiting. It captures nothing, so nothing it needs dies with
        // the temporary lambda.
        return []() -> QCoro::Task<> { co_return; }();
    };
    backend.open = [&opened](const QVariantMap &args) { opened << args; };
    DirectMessages::install(backend);

    UiHarness ui;
    const QVariantMap linked{{u"type"_qs, u"garden"_qs}, {u"id"_qs, 7}, {u"name"_qs, u"Food forest"_qs}};
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Core"_qs, u"GenericMessageBottomSheet"_qs,
                             {{u"targetUserId"_qs, u"kim"_qs}, {u"targetName"_qs, u"Kim"_qs},
                              {u"linkedEntities"_qs, linked}},
                             {480, 700}))
        << ui.errors().join(u'\n').toStdString();
    QObject *sheet = ui.object(u"genericMessageSheet"_qs);
    QMetaObject::invokeMethod(sheet, "show");
    EXPECT_TRUE(sheet->property("visible").toBool());
    ASSERT_TRUE(UiHarness::waitFor([&] { return sheet->property("opened").toBool(); }));

    QQuickItem *input = ui.item(u"messageInput"_qs);
    input->setProperty("text", u"  \n \n"_qs);
    // The click itself has to succeed, which shows that the button was reached. It is the sheet
    // that holds blank text back, and it stays open for another try.
    ASSERT_TRUE(ui.click(u"messageSend"_qs));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(sheet->property("opened").toBool());

    input->setProperty("text", u"\n  Hello Kim,\n  nice garden!  \n"_qs);
    ui.screenshot(u"message_sheet"_qs);
    ASSERT_TRUE(ui.click(u"messageSend"_qs));
    ASSERT_EQ(sent.size(), 1);
    // Trimming affects the two ends only: the line break and the two spaces before "nice garden!"
    // are kept.
    EXPECT_EQ(sent[0].text, u"Hello Kim,\n  nice garden!");
    EXPECT_EQ(sent[0].receiverId, u"kim");
    EXPECT_EQ(sent[0].conversationId, hortana::domain::ConversationIdHelper::generate(u"kim"_qs, u"me"_qs));
    EXPECT_EQ(sent[0].linked, linked);
    // The open call is counted after the sheet has closed, when sending and everything that
    // follows from it has had its turn.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !sheet->property("opened").toBool(); }));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].value(u"otherUserId"_qs).toString(), u"kim");
    EXPECT_EQ(opened[0].value(u"name"_qs).toString(), u"Kim");
    // The sheet was given no avatar. This holds for an empty value as well as for an absent key.
    EXPECT_EQ(opened[0].value(u"avatarUrl"_qs).toString(), QString());

    // Oneself: the sheet does not open (a sheet that opens is visible at once).
    ASSERT_TRUE(UiHarness::waitFor([&] { return !sheet->property("visible").toBool(); })) << "closed all the way";
    // The same id that the backend's userId returns, which makes the target oneself.
    sheet->setProperty("targetUserId", u"me"_qs);
    QMetaObject::invokeMethod(sheet, "show");
    EXPECT_FALSE(sheet->property("visible").toBool());
    EXPECT_FALSE(sheet->property("opened").toBool());
    // The backend is installed on the class, not on the sheet, so it would outlive this test along
    // with its references to sent and opened.
    DirectMessages::install(std::nullopt);
}
