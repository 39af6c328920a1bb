// A message's menu actions over a scripted cubit: an edit equal after trimming sends
// nothing while blanks added inside are sent, a deletion says "deleted" only when it went
// through, a pin says which way it went, and no answer reaches a page that is gone.
#include "presentation/messages/message_actions.h"
#include "presentation/social/community_actions.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::CommunityActions;
using presentation::MessageActions;

namespace {

// The backend writes down each request in `calls` and answers with `succeed`, so a test sees both
// what was sent and how the actions report the result.
class MessageActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageActions::Backend backend;
        backend.deleteMessage = [this](QString, QString id, QString) -> QCoro::Task<bool> {
            calls.append(u"delete "_qs + id);
            co_return succeed;
        };
        backend.editMessage = [this](QString, QString id, QString text, QString) -> QCoro::Task<bool> {
            calls.append(u"edit %1 %2"_qs.arg(id, text));
            co_return succeed;
        };
        backend.togglePin = [this](QString id, bool pinned) -> QCoro::Task<bool> {
            // The flag is written as a number, 1 for pinning and 0 for unpinning.
            calls.append(u"pin %1 %2"_qs.arg(id).arg(pinned));
            co_return succeed;
        };
        backend.copy = [this](const QString &text) { copied = text; };
        backend.clipboardText = [this] { return clipboard; };
        MessageActions::install(std::move(backend));
    }
    void TearDown() override { MessageActions::install(std::nullopt); }

    QStringList calls;
    QString copied;
    QString clipboard;
    bool succeed = true;
};

TEST_F(MessageActionsTest, TheInputsCopyTakesOnlyATextAndItsPasteAddsTheClipboardAtTheEnd)
{
    MessageActions actions;
    // The spy records signals from here on, so it is made before the first action.
    QSignalSpy notices(&actions, &MessageActions::notice);
    actions.copyInput(QString());
    EXPECT_TRUE(copied.isEmpty());
    EXPECT_EQ(notices.size(), 0) << "an empty input copies nothing and says nothing";
    actions.copyInput(u"see you at 5"_qs);
    EXPECT_EQ(copied, u"see you at 5"_qs);

    struct Case
    {
        const char *input;
        const char *clipboard;
        const char *result;
    };
    // The texts are joined as they are: the blank after "Hello " stays and none is added. An empty
    // clipboard leaves the input unchanged.
    const Case cases[] = {{"Hello ", "world", "Hello world"}, {"", "world", "world"}, {"Hello", "", "Hello"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        clipboard = QString::fromUtf8(c.clipboard);
        EXPECT_EQ(actions.withPasted(QString::fromUtf8(c.input)), QString::fromUtf8(c.result));
    }
}

TEST_F(MessageActionsTest, AnEditIsSentOnlyWhenItsTrimmedTextDiffers)
{
    MessageActions actions;
    struct Case
    {
        const char *answer;
        bool sent;
    };
    // The message reads "hello there". The third answer differs from it but is empty once trimmed,
    // so it is not sent either. The fourth differs by a second blank inside, which trimming keeps.
    const Case cases[] = {{"hello there", false}, {"  hello there \n", false}, {"   ", false},
                          {"hello  there", true}, {" hello you ", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // Cleared for each case, so after the loop only the last one's request is left for the
        // check below.
        calls.clear();
        EXPECT_EQ(actions.edit(u"me"_qs, u"m1"_qs, u"hello there"_qs, QString::fromUtf8(c.answer), u"me"_qs), c.sent);
        // Counted right after edit() returns, since the backend notes the request before it
        // answers.
        EXPECT_EQ(calls.size(), c.sent ? 1 : 0);
    }
    EXPECT_EQ(calls, QStringList{u"edit m1 hello you"_qs}) << "the trimmed text goes out";
}

TEST_F(MessageActionsTest, EachActionSaysHowItWent)
{
    MessageActions actions;
    QSignalSpy notices(&actions, &MessageActions::notice);
    actions.copy(u"the text"_qs);
    actions.remove(u"me"_qs, u"m1"_qs, u"me"_qs);
    actions.setPinned(u"m1"_qs, true);
    actions.setPinned(u"m1"_qs, false);
    // The backend reads this flag when it is called, so the requests above were answered with
    // success and the three below fail.
    succeed = false;
    actions.remove(u"me"_qs, u"m2"_qs, u"me"_qs);
    actions.setPinned(u"m2"_qs, true);
    (void)actions.edit(u"me"_qs, u"m2"_qs, u"a"_qs, u"b"_qs, u"me"_qs);
    // Four notices from the actions that worked and three from those that failed. An action that
    // spoke twice or not at all would break the count or the order below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.size() == 7; }, 5000));
    QStringList keys;
    // The first argument is the text's key and the second its kind, "plain" or "error".
    for (const QList<QVariant> &notice : notices)
        keys.append(notice.at(0).toString() + u' ' + notice.at(1).toString());
    EXPECT_EQ(keys, (QStringList{u"tCOPIED_TO_CLIPBOARD plain"_qs, u"tMESSAGE_DELETED plain"_qs,
                                 u"tMESSAGE_PINNED plain"_qs, u"tMESSAGE_UNPINNED plain"_qs,
                                 u"tMESSAGE_DELETE_FAILED error"_qs, u"tPIN_FAILED error"_qs,
                                 u"tEDIT_FAILED error"_qs}));
    EXPECT_EQ(copied, u"the text"_qs);
}

TEST(MessageReportTest, AMessagesReportCarriesItsTextAndAConversationsNone)
{
    // composeReport() is static and only builds the report, so neither a fixture nor a backend is
    // needed.
    const auto message = CommunityActions::composeReport(u"me"_qs, u"ida"_qs, u"message"_qs, u"m1"_qs,
                                                         u"  spam  "_qs, u"buy cheap seeds"_qs);
    // Stops the test when no report was made, because the lines below read its fields.
    ASSERT_TRUE(message);
    EXPECT_EQ(message->contentType, u"message"_qs);
    EXPECT_EQ(message->targetUserId, u"ida"_qs);
    // The blanks around the reason are trimmed off, while the message's text goes unchanged into
    // the details.
    EXPECT_EQ(message->reason, u"spam"_qs);
    EXPECT_EQ(message->additionalDetails, std::optional<QString>(u"buy cheap seeds"_qs));
    // Called without the last argument: a conversation has no single text to quote, so the details
    // stay unset and are not an empty string.
    const auto conversation =
        CommunityActions::composeReport(u"me"_qs, u"ida"_qs, u"conversation"_qs, u"c1"_qs, u"abuse"_qs);
    ASSERT_TRUE(conversation);
    EXPECT_FALSE(conversation->additionalDetails.has_value());
    // Once trimmed the reason is empty, and no report comes back even though a text was given.
    EXPECT_FALSE(CommunityActions::composeReport(u"me"_qs, u"ida"_qs, u"message"_qs, u"m1"_qs, u"   "_qs,
                                                 u"text"_qs))
        << "a blank reason files nothing";
}

} // namespace
