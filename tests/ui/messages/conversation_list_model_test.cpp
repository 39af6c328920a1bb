// The conversation list over a scripted load: the time of a last message as the list
// writes it (in the formatting locale), the name and avatar fallbacks, the four status
// marks, a failed load's text, and offline the bar that offers to load again.
#include "presentation/messages/conversation_list_model.h"

#include "app/i18n/locale_format.h"
#include "app/navigation/snack_bar_queue.h"
#include "domain/core/db_failure.h"
#include "presentation/core/badge_counts.h"
#include "presentation/core/snack_bars.h"
#include "support/ui_harness.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using infrastructure::ConversationPreview;
using presentation::ConversationListModel;

namespace {

// The backend's lambdas hold `this` and read the fields below at each call, so a test can change
// `previews`, `failLoad` or `online` after SetUp and the next load sees it.
class ConversationListModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected texts "So", "Di" and "14.3.2026" are German, so the locale is fixed here
        // instead of being taken from the machine that runs the test.
        app::LocaleFormat::useLocale(u"de_DE"_qs);
        ConversationListModel::Backend backend;
        backend.now = [this] { return now; };
        // An avatar address on this host counts as a generated placeholder. The card test gives
        // Ida such an address and expects the default picture in its place.
        backend.placeholderAvatarHost = u"initials.example"_qs;
        backend.online = [this] { return online; };
        backend.fetch = [this]() -> QCoro::Task<domain::Result<QList<ConversationPreview>>> {
            // Counted before the failure is decided, so a failed load counts as well. The offline
            // test relies on this when it expects 2: the first load and the bar's.
            ++fetches;
            if (failLoad)
                co_return domain::fail<domain::UnexpectedWithMessageFailure>(u"the cloud said no"_qs);
            co_return previews;
        };
        ConversationListModel::install(std::move(backend));
        presentation::SnackBars::install(bars, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The installed backend holds a pointer to this fixture, so it must be taken out before
        // the fixture is destroyed. The locale is also given up here, or German would carry over
        // into later tests of the same process.
        presentation::SnackBars::install(nullptr, nullptr, nullptr);
        ConversationListModel::install(std::nullopt);
        app::LocaleFormat::useLocale({});
    }

    // A Monday at noon. The expected weekdays depend on it: the day before is a Sunday and the
    // 24th a Tuesday, so moving this date means working out the cases again.
    QDateTime now{QDate(2026, 3, 30), QTime(12, 0)};
    QList<ConversationPreview> previews;
    bool failLoad = false;
    bool online = true;
    int fetches = 0;
    // Shared with SnackBars, which shows its bars in this queue, so a test can look at the current
    // bar and trigger its action without any window.
    std::shared_ptr<app::SnackBarQueue> bars = std::make_shared<app::SnackBarQueue>();
};

TEST_F(ConversationListModelTest, TheLastMessagesTimeIsItsClockTheSameDayItsWeekdayForAWeekThenItsDate)
{
    struct Case
    {
        QDateTime at;
        const char *shown;
    };
    // Counted back from Monday noon: 2 h 55 min, then 23 h 30 min (84600 s, still under a day
    // although the date differs), 25 hours, 6 days and 16 days. The first two give the clock, the
    // next two the weekday, the last the date.
    const Case cases[] = {
        {QDateTime(QDate(2026, 3, 30), QTime(9, 5)), "09:05"},
        {QDateTime(QDate(2026, 3, 29), QTime(12, 30)), "09:05"},
        {QDateTime(QDate(2026, 3, 29), QTime(11, 0)), "So"},
        {QDateTime(QDate(2026, 3, 24), QTime(12, 0)), "Di"},
        {QDateTime(QDate(2026, 3, 14), QTime(12, 0)), "14.3.2026"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at.toString().toStdString());
        // The current time is passed in as an argument, so this check needs neither a model nor a
        // load.
        const QString shown = ConversationListModel::timeText(c.at, now);
        // Less than a day ago is the clock, whatever the calendar says.
        if (c.at.secsTo(now) < 86400)
            EXPECT_EQ(shown, c.at.toString(u"HH:mm"_qs));
        else
            EXPECT_EQ(shown.toStdString(), c.shown);
    }
}

TEST_F(ConversationListModelTest, CardsFallBackToUnknownAndTheGreenhornAndShowTheirMark)
{
    const auto preview = [&](const QString &name, const QString &avatar, bool mine, bool read, qint64 unread) {
        ConversationPreview p;
        p.conversationId = u"c%1"_qs.arg(previews.size());
        p.otherUserName = name;
        p.otherUserAvatar = avatar;
        p.lastMessage = u"hi"_qs;
        p.lastMessageTime = now.addSecs(-60);
        p.lastMessageIsMine = mine;
        p.lastMessageReadByOther = read;
        p.unreadCount = unread;
        return p;
    };
    // One row for each mark: mine and read by the other gives "read", mine and not yet read gives
    // "sent", theirs with 3 unread gives "unread", theirs with none gives "none". The first row
    // has neither name nor avatar and so tests both fallbacks.
    previews = {preview(u""_qs, u""_qs, true, true, 0), preview(u"Ida"_qs, u"https://initials.example/?n=I"_qs, true, false, 0),
                preview(u"Bob"_qs, u"https://photos.example/bob.jpg"_qs, false, false, 3),
                preview(u"Eve"_qs, u"assets/avatars/expert.jpg"_qs, false, false, 0)};
    ConversationListModel model;
    model.load();
    // The wait keeps the event loop running, so a load that finishes later is still seen. It gives
    // up after five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() == u"loaded"_qs; }, 5000));
    ASSERT_EQ(model.rowCount(), 4);
    const auto at = [&](int row, int role) { return model.data(model.index(row), role); };
    EXPECT_EQ(at(0, ConversationListModel::NameRole).toString(), u"Unknown"_qs);
    EXPECT_EQ(at(0, ConversationListModel::AvatarRole).toString(), u"assets/avatars/greenhorn.jpg"_qs);
    EXPECT_EQ(at(1, ConversationListModel::AvatarRole).toString(), u"assets/avatars/greenhorn.jpg"_qs)
        << "a generated placeholder";
    EXPECT_EQ(at(2, ConversationListModel::AvatarRole).toString(), u"https://photos.example/bob.jpg"_qs);
    // The four marks are compared as one list, so a failure prints them side by side.
    EXPECT_EQ((QStringList{at(0, ConversationListModel::MarkRole).toString(), at(1, ConversationListModel::MarkRole).toString(),
                           at(2, ConversationListModel::MarkRole).toString(), at(3, ConversationListModel::MarkRole).toString()}),
              (QStringList{u"read"_qs, u"sent"_qs, u"unread"_qs, u"none"_qs}));
    EXPECT_EQ(at(2, ConversationListModel::UnreadCountRole).toInt(), 3);

    // The same model loads again after a success, so this also checks that a list already shown
    // can go over to the error state.
    failLoad = true;
    model.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() == u"error"_qs; }, 5000));
    EXPECT_FALSE(model.errorText().isEmpty()) << "the failure is named";
}

TEST_F(ConversationListModelTest, OfflineAFailedOrEmptyListOffersToLoadAgainWhileOnlineItOnlySaysWhy)
{
    struct Case
    {
        const char *name;
        bool online;
        bool fail;
        bool bar;
    };
    // The two flags are crossed. The bar depends on being offline alone: whether the load failed
    // or merely came back empty makes no difference to it.
    const Case cases[] = {
        {"offline, failed", false, true, true},
        {"offline, empty", false, false, true},
        {"online, failed", true, true, false},
        {"online, empty", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The queue is shared by the four cases, so a bar left by the one before would be mistaken
        // for this one's.
        bars->hideCurrent(true);
        online = c.online;
        failLoad = c.fail;
        fetches = 0;
        ConversationListModel model;
        model.load();
        // Waits for any end of the load, since the failed and the empty cases finish in different
        // states.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() != u"loading"_qs; }, 5000));
        // This has to stop the test on a mismatch, because the lines below read the bar without
        // checking again that there is one.
        ASSERT_EQ(bars->current().has_value(), c.bar);
        if (!c.bar)
            continue;
        EXPECT_EQ(bars->current()->text, u"tNO_INTERNET"_qs);
        EXPECT_EQ(bars->current()->actionLabel, u"tRETRY"_qs);
        EXPECT_EQ(bars->current()->durationMs, 0) << "it stays until used or replaced";
        // Back online, the bar's action loads the list, which now has a conversation.
        online = true;
        failLoad = false;
        ConversationPreview preview;
        preview.conversationId = u"c1"_qs;
        preview.lastMessageTime = now;
        previews = {preview};
        bars->triggerAction();
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() == u"loaded"_qs && model.rowCount() == 1; }, 5000));
        // One fetch by load() above and one by the bar's action. A third would mean that the
        // action loaded twice.
        EXPECT_EQ(fetches, 2);
        EXPECT_FALSE(bars->current().has_value());
        // The next case must start from an empty list again, or "offline, empty" would load this
        // conversation and show no bar.
        previews.clear();
    }
}

// In a narrow window the messages page has its own bottom bar: the main sections with the
// comments, market and messages counts, the messages item marked.
TEST_F(ConversationListModelTest, ANarrowMessagesPageShowsItsOwnBottomBarWithTheSectionsCounts)
{
    // The counts live in one instance for the whole process, so they are set back to 0 at the end
    // of the test.
    presentation::BadgeCounts::instance().setComments(2);
    presentation::BadgeCounts::instance().setMarket(150);
    presentation::BadgeCounts::instance().setMessages(3);
    {
        // The harness has its own block, so the page is gone before the counts are set back.
        test::UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Messages"_qs, u"MessagesPage"_qs, {}, {400, 700}))
            << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(ui.waitForItem(u"appBottomBarMessages"_qs));
        QQuickItem *bar = ui.item(u"appBottomBarMessages"_qs);
        // Finding the item is not enough: it must also be visible and have been given a height by
        // the layout.
        ASSERT_TRUE(test::UiHarness::waitFor([&] { return bar->isVisible() && bar->height() > 0; }));
        QStringList labels;
        for (QQuickItem *label : ui.items(u"bottomNavLabel"_qs))
            labels << label->property("text").toString();
        EXPECT_EQ(labels, (QStringList{u"Start"_qs, u"Gardens"_qs, u"Community"_qs, u"Market"_qs, u"Messages"_qs}));
        QStringList counts;
        for (int item = 0; item < 5; ++item) {
            QQuickItem *button = ui.item(u"bottomNav%1"_qs.arg(item));
            ASSERT_NE(button, nullptr);
            QQuickItem *badge = test::UiHarness::visualChild(button, u"badgeCount"_qs);
            // A missing badge and a hidden one both count as an empty text, so the check does not
            // depend on how a section without a count is built.
            counts << (badge && badge->isVisible() ? badge->property("text").toString() : QString());
        }
        // Start and Gardens have no count, and the market's 150 is cut to "99+".
        EXPECT_EQ(counts, (QStringList{QString(), QString(), u"2"_qs, u"99+"_qs, u"3"_qs}));
        EXPECT_TRUE(ui.item(u"bottomNav4"_qs)->property("selected").toBool());
        ui.screenshot(u"messages/narrow-list"_qs);
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
    presentation::BadgeCounts::instance().setComments(0);
    presentation::BadgeCounts::instance().setMarket(0);
    presentation::BadgeCounts::instance().setMessages(0);
}

} // namespace
