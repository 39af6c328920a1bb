// The usage rank announcement on a fake store: which usage times announce which rank, what
// is stored as celebrated, and the dialog the home page's layer opens and a tap closes.
#include "presentation/user_ranks/rank_check.h"
#include "support/ui_harness.h"
#include "../statistics/statistics_ui_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using hortana::presentation::RankCheck;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// The lambdas handed to RankCheck read and write this fixture's fields directly, so a test can
// change `usage` or `lastRank` between runs without installing the backend again.
class RankCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RankCheck::Backend backend;
        backend.usageMinutes = [this] { return usage; };
        backend.lastAwardRank = [this] { return lastRank; };
        // Writes to the field `lastAwardRank` reads, so a later run() sees the rank an earlier one
        // stored; `stores` counts the writes, which the value alone could not show.
        backend.setLastAwardRank = [this](qint64 index) {
            lastRank = index;
            ++stores;
        };
        // Echoes the key and its arguments instead of translating. QVariantMap iterates in key
        // order, so the result is stable: a title asked for with a rank gives
        // "tUSAGE_TIME_TITLE(rank=tUSAGE_TIME_NEWBIE)", the rank's name itself being a key echoed
        // without arguments.
        backend.text = [](const QString &key, const QVariantMap &args) {
            QStringList parts;
            for (auto it = args.cbegin(); it != args.cend(); ++it)
                parts.append(it.key() + u'=' + it.value().toString());
            return parts.isEmpty() ? key : key + u'(' + parts.join(u',') + u')';
        };
        RankCheck::install(backend);
    }
    // The installed lambdas hold `this`, so they must be withdrawn before the fixture goes away.
    void TearDown() override { RankCheck::install(std::nullopt); }

    std::optional<qint64> usage;
    std::optional<qint64> lastRank;
    int stores = 0;
    UiHarness ui;
};

} // namespace

TEST_F(RankCheckTest, OnlyANewRankAboveTheCelebratedOneIsAnnouncedAndThenStored)
{
    const struct
    {
        std::optional<qint64> minutes;
        std::optional<qint64> stored;
        const char *title; // "" for no dialog
        std::optional<qint64> storedAfter;
    } cases[] = {
        {std::nullopt, std::nullopt, "", std::nullopt},
        {60, std::nullopt, "", std::nullopt},         // GREENHORN is never announced
        {125, std::nullopt, "tUSAGE_TIME_TITLE(rank=tUSAGE_TIME_NEWBIE)", 1},
        {600, 2, "tUSAGE_TIME_TITLE(rank=tUSAGE_TIME_SEEKER)", 5}, // a jump shows the highest rank only
        {600, 5, "", 5},
        {3000, 14, "tUSAGE_TIME_TITLE(rank=tUSAGE_TIME_LEGEND)", 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minutes.value_or(-1));
        usage = c.minutes;
        lastRank = c.stored;
        // A new check for each case, made after both fields are set, so no pending rank carries
        // over from the case before.
        RankCheck check;
        QSignalSpy announced(&check, &RankCheck::announce);
        check.run();
        // Qt compares an empty and a null QString as equal, so a "" title means no announcement is
        // due.
        const bool due = QString::fromLatin1(c.title) != QString();
        ASSERT_EQ(announced.size(), due ? 1 : 0);
        if (due) {
            EXPECT_EQ(announced[0][0].toString(), QString::fromLatin1(c.title));
            // Stored once the dialog closes, not before.
            EXPECT_EQ(lastRank, c.stored);
            // Takes the place of the dialog's closing: the pending index is stored, for example 5
            // over the earlier 2 in the 600 minute case.
            check.finish();
        }
        EXPECT_EQ(lastRank, c.storedAfter);
        // A second check finds nothing new.
        check.run();
        // The spy keeps counting over both runs, so an unchanged size means the second run()
        // emitted nothing.
        EXPECT_EQ(announced.size(), due ? 1 : 0);
    }
}

TEST_F(RankCheckTest, TheBodyNamesTheHoursAndTheAvatarIsTheRanksPicture)
{
    usage = 600;
    RankCheck check;
    QSignalSpy announced(&check, &RankCheck::announce);
    check.run();
    ASSERT_EQ(announced.size(), 1);
    // The signal carries title, body and picture in that order. 600 minutes / 60 gives the 10
    // hours, and the second text follows on a new line.
    EXPECT_EQ(announced[0][1].toString(), u"tUSAGE_TIME_DESCRIPTION(hours=10)\ntUNLOCK_LEVEL"_qs);
    EXPECT_EQ(announced[0][2].toString(), u"assets/avatars/seeker.jpg"_qs);
    // finish() has not been called, so the rank is still pending.
    EXPECT_EQ(check.pendingIndex(), 5);
}

TEST_F(RankCheckTest, ADialogThatNeverClosesStillCountsAsShown)
{
    usage = 125;
    {
        // The inner scope destroys the check without a finish(). Nothing is stored while it lives;
        // the single store comes with its destruction.
        RankCheck check;
        check.run();
        EXPECT_EQ(stores, 0);
    }
    EXPECT_EQ(lastRank, std::optional<qint64>(1));
    EXPECT_EQ(stores, 1);
}

TEST_F(RankCheckTest, TheHomeLayerShowsTheDialogOnceAndATapClosesIt)
{
    usage = 125;
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {1280, 900}));
    QString error;
    ASSERT_NE(statsui::place(ui,
                             "import QtQuick\nimport Hortana.UserRanks\n"
                             "Rectangle { color: '#E8F5E9'; anchors.fill: parent\n"
                             "  AwardCheckerOverlay { anchors.fill: parent } }\n",
                             &error),
              nullptr)
        << error.toStdString();
    // The test calls no run() itself, so the overlay has to start the check. The item is looked up
    // afresh on each poll because it may not exist yet.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *dialog = statsui::findItem(ui, u"userAwardContent"_qs);
        return dialog && dialog->isVisible();
    })) << ui.errors().join(u'\n').toStdString();
    ui.settlePopups();
    QQuickItem *title = statsui::findItem(ui, u"userAwardTitle"_qs);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), u"tUSAGE_TIME_TITLE(rank=tUSAGE_TIME_NEWBIE)"_qs);
    QQuickItem *avatar = statsui::findItem(ui, u"userAwardAvatar"_qs);
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->height(), 400.0);
    ui.screenshot(u"user_award_dialog"_qs);
    // With the dialog still open nothing may be stored, which makes the wait after the tap prove
    // that closing did it.
    EXPECT_FALSE(lastRank.has_value());

    // A tap outside the texts closes it, and the rank is celebrated.
    QTest::mouseClick(ui.window(), Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_TRUE(UiHarness::waitFor([&] { return lastRank == std::optional<qint64>(1); }));
    // An item that is gone and one that is merely hidden both count as closed.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *dialog = statsui::findItem(ui, u"userAwardContent"_qs);
        return !dialog || !dialog->isVisible();
    }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
