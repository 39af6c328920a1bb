// A conversation's message list over a scripted backend: the change stream's whole list
// merged by id (what it lacks leaves, local copies stay), a sent copy giving way to the
// stored message whichever comes first, a failed send losing nothing, the draft written on
// every change and restored, the read marking 300 ms after opening, and the dividers'
// days in local time.
#include "presentation/messages/conversation_messages_model.h"

#include "support/await_task.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include "domain/core/db_failure.h"

#include <QCoroSignal>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace hortana;
using infrastructure::MessageModel;
using presentation::ConversationMessagesModel;
using Json = nlohmann::ordered_json;

namespace {

// A message is the user's own when its sender is `me`. The backend below reports the same id as
// the signed-in user.
const QString me = u"me"_qs;
const QString other = u"other"_qs;

class ScriptedStream final : public infrastructure::CloudChangeStream
{
public:
    // The tests look at the model right after this returns, without a wait, so they rely on the
    // rows being merged while the signal is emitted.
    void push(const Json &rows) { emit rowsChanged(rows); }
};

// Holds a send's answer until the test opens it.
class Gate final : public QObject
{
    Q_OBJECT
public:
    // A signal is not remembered: opening wakes the coroutines that wait at this moment, and one
    // that starts to wait afterwards needs another open().
    void open() { emit opened(); }
signals:
    void opened();
};

// The backend works on the fields at the end of this class. `stored` stands for the server's
// messages, `drafts` for the saved drafts, and the counters tell how often the model asked for
// something.
class ConversationMessagesModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scheduler = std::make_shared<test::FakeScheduler>();
        ConversationMessagesModel::Backend backend;
        backend.userId = [] { return me; };
        backend.now = [this] { return now; };
        backend.scheduler = scheduler;
        backend.language = [] { return u"en"_qs; };
        // Gives the first 20 stored messages that are older than `before`, and so relies on
        // `stored` being newest first. With 45 messages the pages are m45 to m26, m25 to m6 and m5
        // to m1.
        backend.fetchPage = [this](QString, std::optional<QDateTime> before)
            -> QCoro::Task<domain::Result<QList<MessageModel>>> {
            QList<MessageModel> page;
            for (const MessageModel &message : stored) {
                // Strictly older, so the message whose time is passed in is not sent a second
                // time.
                if ((!before || message.createdAt < *before) && page.size() < 20)
                    page.append(message);
            }
            co_return page;
        };
        // The caller gets the ownership and the fixture keeps a bare pointer to push through. That
        // pointer is good only as long as the stream's new owner keeps it.
        backend.stream = [this](QString) {
            auto created = std::make_unique<ScriptedStream>();
            stream = created.get();
            return std::unique_ptr<infrastructure::CloudChangeStream>(std::move(created));
        };
        backend.messagesOf = [](const Json &rows) {
            QList<MessageModel> messages;
            for (const Json &row : rows)
                messages.append(MessageModel::fromMap(row));
            return messages;
        };
        // Each call is counted, so the banner's test can tell an event that reloads the pins from
        // one that does not.
        backend.fetchPinned = [this](QString) -> QCoro::Task<domain::Result<QList<MessageModel>>> {
            ++pinnedLoads;
            QList<MessageModel> pinned;
            for (const MessageModel &message : stored) {
                if (message.pinned)
                    pinned.append(message);
            }
            co_return pinned;
        };
        backend.markRead = [this](QString) -> QCoro::Task<domain::UnitResult> {
            ++readMarks;
            co_return domain::unit;
        };
        backend.send = [this](QString, QString text)
            -> QCoro::Task<domain::Result<std::optional<MessageModel>>> {
            // Recorded before the gate and before the failure, so the list holds each attempt. Its
            // size also numbers the stored copy: the first send is answered with "stored-1".
            sentTexts.append(text);
            // With `holdSends` set the answer stays out until gate.open(), which lets a test push
            // an event in between. Otherwise the send is answered at once.
            if (holdSends)
                co_await qCoro(&gate, &Gate::opened);
            if (failSends)
                co_return domain::fail<domain::UnexpectedWithMessageFailure>(u"offline"_qs);
            MessageModel message = messageAt(u"stored-%1"_qs.arg(sentTexts.size()), me, text, now);
            co_return std::optional<MessageModel>(message);
        };
        // This one waits at the gate each time, whatever `holdSends` says, so a test that leaves
        // the page must open the gate to let it finish.
        backend.refreshBadges = [this]() -> QCoro::Task<> {
            ++badgeRefreshes;
            co_await qCoro(&gate, &Gate::opened);
        };
        // A missing draft is nullopt, which is not the same as a saved draft that is empty or
        // blank.
        backend.readDraft = [this](const QString &key) { return drafts.contains(key) ? std::optional(drafts[key]) : std::nullopt; };
        backend.writeDraft = [this](const QString &key, const QString &text) {
            drafts[key] = text;
            ++draftWrites;
        };
        // Removing a draft does not count as a write, so `draftWrites` tells about changed texts
        // alone.
        backend.removeDraft = [this](const QString &key) { drafts.remove(key); };
        ConversationMessagesModel::install(std::move(backend));
    }
    // The lambdas point into this fixture, so they must not stay installed after it is gone.
    void TearDown() override { ConversationMessagesModel::install(std::nullopt); }

    static MessageModel messageAt(const QString &id, const QString &sender, const QString &text, const QDateTime &at)
    {
        MessageModel message;
        message.id = id;
        message.senderId = sender;
        message.text = text;
        message.createdAt = at;
        return message;
    }
    // Builds the row that messagesOf() reads back through MessageModel::fromMap(), so a pushed
    // event goes through the real parsing. The receiver is whichever of the two users did not send
    // it, and times are written in UTC.
    static Json rowOf(const MessageModel &message)
    {
        return Json{{"id", message.id.toStdString()},
                    {"sender_id", message.senderId.toStdString()},
                    {"receiver_id", (message.senderId == me ? other : me).toStdString()},
                    {"content", message.text.toStdString()},
                    {"created_at", message.createdAt.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                    {"read_at", message.readAt ? Json(message.readAt->toUTC().toString(Qt::ISODate).toStdString())
                                                : Json(nullptr)},
                    {"pinned", message.pinned},
                    {"is_edited", message.isEdited}};
    }
    static Json rowsOf(const QList<MessageModel> &messages)
    {
        // Made an array explicitly, so that an empty list is an empty array and not null.
        Json rows = Json::array();
        for (const MessageModel &message : messages)
            rows.push_back(rowOf(message));
        return rows;
    }
    // `count` messages of the other user, one a minute up to an hour before now, newest first.
    void storeMessages(int count)
    {
        // m1 is the oldest. With 45 messages m45 is at 11:00 and m1 at 10:16, 44 minutes before.
        // The message with number n sits at index count - n, so m44 is stored[1] and m3 is
        // stored[42].
        for (int n = count; n >= 1; --n)
            stored.append(messageAt(u"m%1"_qs.arg(n), other, u"m%1"_qs.arg(n), now.addSecs(-3600 - (count - n) * 60)));
    }
    // The ids are set before start(), which opens the conversation with them. A test that opens a
    // second model must first set `stream` to nullptr, or the wait below ends at once on the old
    // pointer.
    void open(ConversationMessagesModel &model)
    {
        model.setConversationId(u"c1"_qs);
        model.setOtherUserId(other);
        model.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return stream != nullptr; }, 5000));
    }
    // Row 0 is the newest message, so the list reads from the newest to the oldest.
    static QStringList texts(const ConversationMessagesModel &model)
    {
        QStringList list;
        for (int row = 0; row < model.rowCount(); ++row)
            list.append(model.data(model.index(row), ConversationMessagesModel::ContentRole).toString());
        return list;
    }

    QDateTime now{QDate(2026, 3, 14), QTime(12, 0)};
    QList<MessageModel> stored;
    std::shared_ptr<test::FakeScheduler> scheduler;
    // Not owned. It dangles once the model that took the stream is destroyed.
    ScriptedStream *stream = nullptr;
    Gate gate;
    bool holdSends = false;
    bool failSends = false;
    QStringList sentTexts;
    // Outlives the models of a test, which is what lets a second model find the first one's draft.
    QMap<QString, QString> drafts;
    int draftWrites = 0;
    int readMarks = 0;
    int pinnedLoads = 0;
    int badgeRefreshes = 0;
};

TEST_F(ConversationMessagesModelTest, TheFirstEventMergesTheOlderMessagesInOrderAndDeletedOnesLeave)
{
    storeMessages(45);
    ConversationMessagesModel model;
    open(model);
    // One page of the backend. The event below brings all 45, so the 20 already here must be
    // recognised by their ids.
    ASSERT_EQ(model.rowCount(), 20);
    EXPECT_EQ(texts(model).first(), u"m45"_qs);

    stream->push(rowsOf(stored));
    ASSERT_EQ(model.rowCount(), 45);
    QStringList expected;
    for (int n = 45; n >= 1; --n)
        expected.append(u"m%1"_qs.arg(n));
    EXPECT_EQ(texts(model), expected) << "in order, no duplicates";

    // An older page then finds nothing new; the next, nothing at all.
    model.loadOlder();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isLoadingMore(); }, 5000));
    EXPECT_EQ(model.rowCount(), 45);
    EXPECT_FALSE(model.hasMore());

    // The next event lacks m44 (deleted) and has m45 read: the one leaves, the other changes.
    QList<MessageModel> next = stored;
    // Index 1 is m44 and index 0 is m45. The changes are made to a copy, so `stored` still holds
    // both as they were.
    next.removeAt(1);
    next[0].readAt = now;
    stream->push(rowsOf(next));
    EXPECT_EQ(model.rowCount(), 44);
    EXPECT_FALSE(texts(model).contains(u"m44"_qs));
    EXPECT_TRUE(model.data(model.index(0), ConversationMessagesModel::IsReadRole).toBool());
}

TEST_F(ConversationMessagesModelTest, ASentCopyGivesWayToTheStoredMessageWhicheverArrivesFirst)
{
    storeMessages(2);
    // Both orders must end in the same three rows. The send is held at the gate, so the test
    // decides which of the two arrives first.
    for (const bool streamFirst : {true, false}) {
        SCOPED_TRACE(streamFirst ? "the stream brings it first" : "the send answers first");
        ConversationMessagesModel model;
        // Forgets the stream of the previous pass, whose model is gone, so that open() waits for
        // the new one.
        stream = nullptr;
        // The stored copy's number comes from the size of this list, so without clearing it the
        // second pass would answer with "stored-2".
        sentTexts.clear();
        open(model);
        holdSends = true;
        model.setDraft(u"  hello  "_qs);
        ASSERT_TRUE(model.send());
        // The two stored messages and the local copy, which is there before the backend has
        // answered.
        ASSERT_EQ(model.rowCount(), 3);
        EXPECT_EQ(texts(model).first(), u"hello"_qs) << "trimmed, at the newest end";
        EXPECT_TRUE(model.data(model.index(0), ConversationMessagesModel::PendingRole).toBool());
        EXPECT_TRUE(model.data(model.index(0), ConversationMessagesModel::OwnRole).toBool());

        // Carries the id and text that the held send will answer with, since one text has been
        // recorded by now. The same id from both sides is what shows them to be one message.
        const MessageModel storedCopy = messageAt(u"stored-1"_qs, me, u"hello"_qs, now);
        QList<MessageModel> withIt = stored;
        withIt.prepend(storedCopy);
        if (streamFirst)
            stream->push(rowsOf(withIt));
        gate.open();
        if (!streamFirst)
            stream->push(rowsOf(withIt));
        // Lets work that was queued by the answer or the event run before the rows are checked.
        QCoreApplication::processEvents();
        // Three rows and not four: the local copy was replaced and the stored one was not added
        // twice.
        EXPECT_EQ(texts(model), (QStringList{u"hello"_qs, u"m2"_qs, u"m1"_qs}));
        EXPECT_EQ(model.data(model.index(0), ConversationMessagesModel::MessageIdRole).toString(), u"stored-1"_qs);
        EXPECT_FALSE(model.data(model.index(0), ConversationMessagesModel::PendingRole).toBool());
        holdSends = false;
    }
}

TEST_F(ConversationMessagesModelTest, AFailedSendKeepsItsCopyMarkedAndPutsTheTextBackIntoTheDraft)
{
    storeMessages(1);
    ConversationMessagesModel model;
    open(model);
    int failures = 0;
    // Connected before the send, because nothing holds the answer here and the failure could come
    // while send() is still running.
    QObject::connect(&model, &ConversationMessagesModel::sendFailed, [&] { ++failures; });
    failSends = true;
    model.setDraft(u"are you there?"_qs);
    ASSERT_TRUE(model.send());
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures == 1; }, 5000));
    EXPECT_TRUE(model.data(model.index(0), ConversationMessagesModel::FailedRole).toBool());
    EXPECT_EQ(model.draft(), u"are you there?"_qs);
    EXPECT_EQ(drafts.value(u"draft_message_c1"_qs), u"are you there?"_qs) << "the draft holds it again";

    // A later event of the conversation keeps the failed copy.
    stream->push(rowsOf(stored));
    // The stored m1 and the failed copy. The copy is missing from the rows, yet it must not be
    // dropped like a deleted message, because it never reached the server.
    EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(ConversationMessagesModelTest, TheDraftIsWrittenOnEveryChangeRestoredAndRemovedOnlyBySending)
{
    // The key is "draft_message_" followed by the conversation's id, so each conversation has a
    // draft of its own.
    drafts[u"draft_message_c1"_qs] = u"half a thought"_qs;
    storeMessages(1);
    {
        ConversationMessagesModel model;
        open(model);
        EXPECT_EQ(model.draft(), u"half a thought"_qs);
        // Taken after opening, so a write made while opening would not be counted with the two
        // changes below.
        const int before = draftWrites;
        model.setDraft(u"half a thought,"_qs);
        model.setDraft(u"   "_qs);
        EXPECT_EQ(draftWrites, before + 2);
        EXPECT_FALSE(model.send()) << "blanks send nothing";
        // The refused send left the blank draft as it was: only a text that really goes out
        // removes it.
        EXPECT_EQ(drafts.value(u"draft_message_c1"_qs), u"   "_qs);
        EXPECT_TRUE(sentTexts.isEmpty());
        model.setDraft(u"done"_qs);
    }
    ConversationMessagesModel reopened;
    // The first model is destroyed and its stream with it, so the old pointer must not satisfy the
    // wait in open().
    stream = nullptr;
    open(reopened);
    EXPECT_EQ(reopened.draft(), u"done"_qs);
    ASSERT_TRUE(reopened.send());
    // Checked without a wait: the draft is gone as soon as send() returns.
    EXPECT_FALSE(drafts.contains(u"draft_message_c1"_qs));
    EXPECT_EQ(reopened.draft(), QString());
}

TEST_F(ConversationMessagesModelTest, TheConversationIsMarkedReadOnce300MillisecondsAfterOpening)
{
    storeMessages(1);
    ConversationMessagesModel model;
    open(model);
    // The time is the fake scheduler's, so the limit is tested exactly: nothing at 299 ms, the
    // mark at 300, and no second one ten seconds later.
    scheduler->advance(299);
    EXPECT_EQ(readMarks, 0);
    scheduler->advance(1);
    EXPECT_EQ(readMarks, 1);
    scheduler->advance(10000);
    EXPECT_EQ(readMarks, 1);
}

TEST_F(ConversationMessagesModelTest, ThePinnedBannerCyclesFindsOlderMessagesAndFollowsUnpinning)
{
    storeMessages(45);
    // m44 is on the first page; m3 only two older pages further.
    stored[1].pinned = true;
    stored[42].pinned = true;
    ConversationMessagesModel model;
    open(model);
    // The pins come in the order of `stored`, so index 0 is m44 and index 1 is m3.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.pinnedMessages().size() == 2; }, 5000));
    EXPECT_EQ(model.pinnedIndex(), 0);
    QList<int> located;
    QObject::connect(&model, &ConversationMessagesModel::located, [&](int row) { located.append(row); });

    // A tap goes to the pin the banner shows now and then moves the banner on: m44 is located
    // while the index becomes 1.
    model.showNextPinned();
    ASSERT_TRUE(QTest::qWaitFor([&] { return located.size() == 1; }, 5000));
    EXPECT_EQ(located.last(), 1) << "m44, the second newest";
    EXPECT_EQ(model.pinnedIndex(), 1);
    // Only m45 to m26 are loaded at this point. m3 is on the third page, so the model has to fetch
    // twice before it can report a row.
    model.showNextPinned();
    ASSERT_TRUE(QTest::qWaitFor([&] { return located.size() == 2; }, 5000));
    EXPECT_EQ(model.data(model.index(located.last()), ConversationMessagesModel::ContentRole).toString(), u"m3"_qs)
        << "older pages were loaded to find it";
    EXPECT_EQ(model.pinnedIndex(), 0) << "the taps cycle";
    model.showNextPinned();
    EXPECT_EQ(model.pinnedIndex(), 1);

    // The other user unpins m3: the event reloads the pinned list, and the banner, showing
    // the second of two, goes back to the first.
    const int loadsBefore = pinnedLoads;
    stored[42].pinned = false;
    stream->push(rowsOf(stored));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.pinnedMessages().size() == 1; }, 5000));
    EXPECT_EQ(pinnedLoads, loadsBefore + 1);
    EXPECT_EQ(model.pinnedIndex(), 0);
    // An event that changes no pin loads nothing.
    stored[0].readAt = now;
    stream->push(rowsOf(stored));
    // The read time of m45 changed but no pin did, so the pinned list is not fetched again.
    EXPECT_EQ(pinnedLoads, loadsBefore + 1);
}

TEST_F(ConversationMessagesModelTest, LeavingWaitsForTheBadgeCountsOnce)
{
    storeMessages(1);
    ConversationMessagesModel model;
    open(model);
    int left = 0;
    QObject::connect(&model, &ConversationMessagesModel::left, [&] { ++left; });
    model.leave();
    // The second call comes while the first still waits at the gate. It must start no second
    // refresh and give no second signal.
    model.leave();
    EXPECT_EQ(badgeRefreshes, 1);
    EXPECT_EQ(left, 0) << "the page stays until the counts are read";
    gate.open();
    EXPECT_TRUE(QTest::qWaitFor([&] { return left == 1; }, 5000));
}

TEST_F(ConversationMessagesModelTest, DividersCountLocalCalendarDays)
{
    // Viewed at 00:10: a message of 23:30 the evening before is yesterday's.
    now = QDateTime(QDate(2026, 3, 14), QTime(0, 10));
    struct Case
    {
        QDateTime at;
        const char *kind;
        int days;
    };
    // The days are counted by date, not by hours: 23:30 is only 40 minutes before 00:10 but one
    // day back, and noon on the 11th is three days back although fewer than 72 hours have passed.
    // They run from new to old, so each case has the same index as its row.
    const Case cases[] = {
        {QDateTime(QDate(2026, 3, 14), QTime(0, 5)), "today", 0},
        {QDateTime(QDate(2026, 3, 13), QTime(23, 30)), "yesterday", 1},
        {QDateTime(QDate(2026, 3, 11), QTime(12, 0)), "days", 3},
        {QDateTime(QDate(2026, 3, 7), QTime(12, 0)), "date", 7},
    };
    // Stored in UTC, so the model must convert to local time before it compares dates. The cases
    // themselves are written in local time.
    for (const Case &c : cases)
        stored.append(messageAt(u"at %1"_qs.arg(c.days), other, u"x"_qs, c.at.toUTC()));
    ConversationMessagesModel model;
    open(model);
    ASSERT_EQ(model.rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(cases[row].kind);
        EXPECT_EQ(model.data(model.index(row), ConversationMessagesModel::DividerKindRole).toString().toStdString(),
                  cases[row].kind);
        EXPECT_EQ(model.data(model.index(row), ConversationMessagesModel::DividerDaysRole).toInt(), cases[row].days);
    }
    EXPECT_EQ(model.data(model.index(3), ConversationMessagesModel::DividerDateRole).toString(), u"March 7, 2026"_qs);
    EXPECT_EQ(model.data(model.index(1), ConversationMessagesModel::TimeTextRole).toString(), u"23:30"_qs)
        << "a stored time in UTC shows in local time";
}

} // namespace

// The page over the scripted conversation: scrolled up by the wheel, a new message shows the
// label at the second row and the arrow; the arrow goes back to the newest and clears both.
TEST_F(ConversationMessagesModelTest, ANewMessageFarAboveTheBottomShowsTheLabelAndTheArrowThatClearsBoth)
{
    storeMessages(45);
    test::UiHarness ui;
    // The page gets the ids through its route arguments and opens the conversation itself, so
    // open() is not used here.
    ASSERT_TRUE(ui.loadPage(u"Hortana.Messages"_qs, u"ConversationDetailPage"_qs,
                            {{u"routeArgs"_qs, QVariantMap{{u"conversationId"_qs, u"c1"_qs},
                                                           {u"otherUserId"_qs, other},
                                                           {u"name"_qs, u"Ida"_qs}}}},
                            {600, 700}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(test::UiHarness::waitFor([&] { return stream != nullptr; }));
    // Brings all 45 messages at once, so scrolling up does not have to wait for older pages.
    stream->push(rowsOf(stored));
    QQuickItem *list = ui.item(u"conversationMessages"_qs);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(test::UiHarness::waitFor([&] { return list->property("count").toInt() == 45; }));
    QObject *page = ui.window()->property("page").value<QObject *>();
    // The distance is asked from the page's own function. Functions written in QML return a
    // QVariant, hence the conversion.
    const auto fromBottom = [&] {
        QVariant value;
        QMetaObject::invokeMethod(page, "distanceFromBottom", Q_RETURN_ARG(QVariant, value));
        return value.toDouble();
    };
    // The page must first have been laid out and be resting at the newest message, or the hidden
    // arrow checked below would prove nothing.
    ASSERT_TRUE(test::UiHarness::waitFor([&] { return list->height() > 0 && fromBottom() < 1; }));
    QQuickItem *arrow = ui.item(u"scrollToBottom"_qs);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->isVisible());

    // A few notches of the wheel up, towards the older messages: more than 200 px from the bottom.
    const QPointF at(300, 300);
    // Each notch a moment after the last: the list reads its speed from the events' times.
    ulong stamp = QDateTime::currentMSecsSinceEpoch() & 0x7fffffff;
    // Goes on to 260 px, a margin beyond the 200 that the checks need, and stops after 60 notches
    // if the list does not move.
    for (int notch = 0; notch < 60 && fromBottom() <= 260; ++notch) {
        // An angle of 120 is one notch of an ordinary wheel, and a positive one scrolls up.
        QWheelEvent wheel(at, ui.window()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        stamp += 300;
        wheel.setTimestamp(stamp);
        QGuiApplication::sendEvent(ui.window(), &wheel);
        // Lets the list come to rest before the next notch, so the distance read by the loop is a
        // settled one.
        test::UiHarness::waitFor([&] { return !list->property("moving").toBool(); }, 2000);
    }
    ASSERT_TRUE(test::UiHarness::waitFor([&] { return fromBottom() > 200 && !list->property("moving").toBool(); }))
        << fromBottom() << " contentY " << list->property("contentY").toDouble() << " originY "
        << list->property("originY").toDouble() << " contentHeight " << list->property("contentHeight").toDouble()
        << " height " << list->height();
    EXPECT_TRUE(arrow->isVisible()) << "scrolled away from the newest";
    const auto labelsShown = [&] {
        int shown = 0;
        // More than one item can carry this name, so the visible ones are counted. The check
        // further down wants exactly one.
        for (QQuickItem *label : ui.items(u"newMessagesLabel"_qs))
            shown += label->isVisible() ? 1 : 0;
        return shown;
    };
    const auto labelShown = [&] { return labelsShown() > 0; };
    EXPECT_FALSE(labelShown());

    QList<MessageModel> next = stored;
    // One minute before now, while m45 is an hour old, so it becomes the newest row. It comes from
    // the other user.
    next.prepend(messageAt(u"m46"_qs, other, u"m46"_qs, now.addSecs(-60)));
    stream->push(rowsOf(next));
    ASSERT_TRUE(test::UiHarness::waitFor([&] { return list->property("count").toInt() == 46; }));
    ASSERT_TRUE(test::UiHarness::waitFor(labelShown));
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(labelsShown(), 1) << "one label, over the second row";
    // Read through the properties because the page made the model itself and the test has no
    // pointer to it.
    EXPECT_TRUE(page->property("model").value<QObject *>()->property("hasNewMessages").toBool());
    ui.screenshot(u"messages/new-messages"_qs);

    ASSERT_TRUE(ui.click(arrow));
    // The arrow and the label must both be gone, and after that the list must have arrived at the
    // bottom.
    ASSERT_TRUE(test::UiHarness::waitFor([&] { return !arrow->isVisible() && !labelShown(); }));
    ASSERT_TRUE(test::UiHarness::waitFor([&] { return fromBottom() < 1; }));
    ui.screenshot(u"messages/back-at-bottom"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

#include "conversation_messages_model_test.moc"
