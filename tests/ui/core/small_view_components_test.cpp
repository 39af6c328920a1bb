// The progress bar and the avatar in a real scene: the colour band and fill a
// value gives, and which rings and pictures an avatar shows.
#include "support/ui_harness.h"

#include <QColor>
#include <QDateTime>
#include <QQuickItem>
#include <gtest/gtest.h>

using hortana::test::UiHarness;

namespace {

// Checks the progress bar and the avatar by tables of cases: each case loads the component afresh
// with its properties and compares sizes, colours and visibility with the expected values.
// GoogleTest builds a new fixture for each test, so the cases of one test share a harness but the
// two tests do not. Every load replaces the page, so items are looked up again after it and no
// pointer is kept from one case to the next.
class SvcSmallViewComponentsTest : public ::testing::Test
{
protected:
    QObject *page() const { return ui.window()->property("page").value<QObject *>(); }
    // The named item must exist in the page loaded last.
    QColor colorOf(const QString &name) const { return ui.item(name)->property("color").value<QColor>(); }
    UiHarness ui;
};

} // namespace

TEST_F(SvcSmallViewComponentsTest, TheBarsColourAndFillFollowItsFraction)
{
    // Four distinct greys passed in as properties, so the colour read back tells which band was
    // chosen.
    const QColor low(u"#101010"_qs), mid(u"#202020"_qs), high(u"#303030"_qs), full(u"#404040"_qs);
    struct Case
    {
        double value;
        double maxValue;
        double fillWidth; // of a bar filling a 200 px window
        QColor color;
    };
    // The fill is 200 px times value / maxValue, held between 0 and 1: 2.9 of 10 gives 58, -3
    // gives 0 and 25 of 10 stops at 200. A band includes its lower bound, so 0.3, 0.6 and 0.9
    // already take the next colour while 0.59 is still mid.
    const Case cases[] = {
        {5, 0, 0, low},        // no maximum: an empty track
        {-3, 10, 0, low},
        {2.9, 10, 58, low},
        {3, 10, 60, mid},      // exactly 0.3
        {5.9, 10, 118, mid},
        {6, 10, 120, high},
        {9, 10, 180, full},    // exactly 0.9
        {25, 10, 200, full},   // above the maximum: full
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"ColoredProgressBar"_qs,
                                {{u"value"_qs, c.value}, {u"maxValue"_qs, c.maxValue}, {u"barHeight"_qs, 10},
                                 {u"lowColor"_qs, low}, {u"midColor"_qs, mid},
                                 {u"highColor"_qs, high}, {u"fullColor"_qs, full}},
                                {200, 40}))
            << ui.errors().join(u'\n').toStdString();
        const QString label = u"%1 of %2"_qs.arg(c.value).arg(c.maxValue);
        QQuickItem *fill = ui.item(u"progressFill"_qs);
        ASSERT_NE(fill, nullptr);
        EXPECT_DOUBLE_EQ(fill->width(), c.fillWidth) << label.toStdString();
        EXPECT_EQ(colorOf(u"progressFill"_qs), c.color) << label.toStdString();
        QColor track = c.color;
        track.setAlphaF(0.2f);
        EXPECT_NEAR(colorOf(u"progressTrack"_qs).alphaF(), 0.2, 0.01) << label.toStdString();
        // The track has the fill's colour at a fifth of its opacity; rgb() leaves the alpha out,
        // so that is checked separately above.
        EXPECT_EQ(colorOf(u"progressTrack"_qs).rgb(), track.rgb()) << label.toStdString();
        EXPECT_EQ(fill->height(), 10);
        // Half of the 10 px bar height, which makes the ends fully round.
        EXPECT_EQ(fill->property("radius").toDouble(), 5);
    }
    EXPECT_FALSE(ui.screenshot(u"colored_progress_bar_full"_qs).isEmpty());
}

TEST_F(SvcSmallViewComponentsTest, AnAvatarShowsItsRingsAndFallsBackToThePersonIcon)
{
    struct Case
    {
        const char *name;
        QVariantMap properties;
        bool fallbackIcon;
        bool onlineRingGreen;
        bool rankRing;
        // 40 for the bare avatar, 46 with the online ring and 49 with the rank ring as well. The
        // online ring takes its 6 px even when the user was last seen a day ago; only its colour
        // changes.
        double implicitWidth;
    };
    const QDateTime now = QDateTime::currentDateTime();
    // No case ends up with a picture: the address is empty, left out, or on the host named as the
    // initials service, so the person icon shows in each.
    const Case cases[] = {
        {"no address", {{u"address"_qs, QString()}}, true, false, false, 40},
        {"initials service", {{u"address"_qs, u"https://initials.example/a.png"_qs},
                              {u"initialsServiceHost"_qs, u"initials.example"_qs}}, true, false, false, 40},
        {"online now", {{u"showOnlineRing"_qs, true}, {u"lastSeen"_qs, now}}, true, true, false, 46},
        {"seen a day ago", {{u"showOnlineRing"_qs, true}, {u"lastSeen"_qs, now.addDays(-1)}}, true, false, false, 46},
        {"rank and online", {{u"showOnlineRing"_qs, true}, {u"lastSeen"_qs, now}, {u"hasLevelRing"_qs, true},
                             {u"levelRingColor"_qs, QColor(u"#FFC107"_qs)}}, true, true, true, 49},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"UserAvatar"_qs, c.properties, {120, 120}))
            << ui.errors().join(u'\n').toStdString();
        EXPECT_EQ(ui.item(u"avatarFallbackIcon"_qs)->isVisible(), c.fallbackIcon) << c.name;
        EXPECT_EQ(ui.item(u"avatarRankRing"_qs)->isVisible(), c.rankRing) << c.name;
        QQuickItem *ring = ui.item(u"avatarOnlineRing"_qs);
        // A Rectangle's border is a grouped property, an object of its own that holds the colour.
        const QColor border = ring->property("border").value<QObject *>()->property("color").value<QColor>();
        // Where green is not expected, any other colour passes.
        EXPECT_EQ(border == QColor(u"#4CAF50"_qs), c.onlineRingGreen) << c.name;
        EXPECT_DOUBLE_EQ(page()->property("implicitWidth").toDouble(), c.implicitWidth) << c.name;
    }
    EXPECT_FALSE(ui.screenshot(u"user_avatar_rank_online"_qs).isEmpty());
}
