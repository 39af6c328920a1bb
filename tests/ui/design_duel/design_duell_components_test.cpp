// The design duel's pieces under Xvfb with the animation clock in the test's hand: the
// floating score's text, bubbles and motion, the banner's time on screen, the running
// figures and their counts, the field rules popup, the cells' badges and drops, and the
// sizes of the hand strip and the offered cards.
#include "presentation/design_duel/design_duell_field_rules.h"
#include "ui/design_duel/design_duell_fixture.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QSignalSpy>

using namespace hortana;
using presentation::DesignDuellAnimationClock;
using test::UiHarness;
using test::designduel::DesignDuellScene;

namespace {

// The pieces share these two: green marks a gain, a rising figure or a score above zero, and red a
// loss, a falling figure or a plant that scores nothing.
const QColor LightGreenA200(0xB2, 0xFF, 0x59);
const QColor RedA200(0xFF, 0x52, 0x52);

// Time stands still between calls to animate(), so the tests can check a state at an exact
// millisecond. The helpers look items up by name and return a value that cannot pass for the
// expected one when the item is missing.
class DesignDuellComponentsTest : public DesignDuellScene
{
protected:
    static QObject *page(UiHarness &ui) { return ui.window()->property("page").value<QObject *>(); }
    static QString text(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item ? item->property("text").toString() : QString();
    }
    static bool shown(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item && item->isVisible();
    }
    // A missing item gives an invalid colour, which is not equal to any colour expected here.
    static QColor colour(UiHarness &ui, const QString &name)
    {
        QQuickItem *item = ui.item(name);
        return item ? item->property("color").value<QColor>() : QColor();
    }
    // A missing item gives -1, which none of the equality checks here expects.
    static double number(UiHarness &ui, const QString &name, const char *property)
    {
        QQuickItem *item = ui.item(name);
        return item ? item->property(property).toDouble() : -1;
    }
};

} // namespace

TEST_F(DesignDuellComponentsTest, AFloatingScoreShowsItsLossAndWhatCausedIt)
{
    struct Case
    {
        int points;
        bool shadow;
        bool root;
        QString text;
        QColor colour;
    };
    // A loss carries its own minus sign and a gain gets a plus put before it. The first case sets
    // both flags, so it alone reaches the check of the order from left to right: text, shade,
    // root.
    const Case cases[] = {{-1, true, true, u"-1"_qs, RedA200}, {3, false, false, u"+3"_qs, LightGreenA200}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.DesignDuel"_qs, u"FloatingScoreWidget"_qs,
                                {{u"points"_qs, c.points}, {u"shadowFlag"_qs, c.shadow}, {u"rootFlag"_qs, c.root}},
                                {400, 400}))
            << ui.errors().join(u'\n').toStdString();
        EXPECT_EQ(text(ui, u"floatingScoreText"_qs), c.text);
        EXPECT_EQ(colour(ui, u"floatingScoreText"_qs), c.colour);
        EXPECT_EQ(shown(ui, u"floatingScoreShadeBubble"_qs), c.shadow);
        EXPECT_EQ(shown(ui, u"floatingScoreRootBubble"_qs), c.root);
        if (c.shadow && c.root) {
            EXPECT_LT(number(ui, u"floatingScoreShadeBubble"_qs, "x"), number(ui, u"floatingScoreRootBubble"_qs, "x"));
            EXPECT_LT(number(ui, u"floatingScoreText"_qs, "x"), number(ui, u"floatingScoreShadeBubble"_qs, "x"));
            ui.screenshot(u"design_duell_floating_loss"_qs);
        }
    }
}

// The steps add up to 3600 ms: full opacity is still there at 2340, half is left at 2970, a trace
// at 3599, and nothing at 3600, when done is raised.
TEST_F(DesignDuellComponentsTest, AFloatingScoreRisesHoldsFadesAndEndsOnTime)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.DesignDuel"_qs, u"FloatingScoreWidget"_qs, {{u"points"_qs, 2}}, {400, 400}));
    // The signal is declared in QML and has no C++ member to point to, so the spy finds it by its
    // text.
    QSignalSpy done(page(ui), SIGNAL(done()));
    animate(2340);
    EXPECT_DOUBLE_EQ(number(ui, u"floatingScoreBox"_qs, "opacity"), 1.0);
    animate(630);
    EXPECT_NEAR(number(ui, u"floatingScoreBox"_qs, "opacity"), 0.5, 0.02);
    EXPECT_EQ(done.count(), 0);
    animate(629);
    EXPECT_EQ(done.count(), 0);
    EXPECT_GT(number(ui, u"floatingScoreBox"_qs, "opacity"), 0.0);
    animate(1);
    EXPECT_EQ(done.count(), 1);
    EXPECT_DOUBLE_EQ(number(ui, u"floatingScoreBox"_qs, "opacity"), 0.0);
    EXPECT_NEAR(number(ui, u"floatingScoreBox"_qs, "y"), -140.0, 0.01);
    // Another second must not raise done again, and the clock must have no animation left to run.
    animate(1000);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(DesignDuellAnimationClock::instance().running(), 0);
}

// 600, 1500, 599 and 1 add up to 2700 ms. The banner is still fully opaque at 2100, so what fading
// there is falls in the last 600.
TEST_F(DesignDuellComponentsTest, ABannerIsOnScreenFor2700Ms)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.DesignDuel"_qs, u"RoundBanner"_qs, {{u"text"_qs, u"Round 1"_qs}}, {600, 400}));
    QSignalSpy done(page(ui), SIGNAL(done()));
    EXPECT_EQ(text(ui, u"roundBannerText"_qs), u"Round 1"_qs);
    animate(600);
    EXPECT_DOUBLE_EQ(number(ui, u"roundBannerBox"_qs, "opacity"), 1.0);
    ui.screenshot(u"design_duell_banner"_qs);
    animate(1500);
    EXPECT_DOUBLE_EQ(number(ui, u"roundBannerBox"_qs, "opacity"), 1.0);
    animate(599);
    EXPECT_EQ(done.count(), 0);
    animate(1);
    EXPECT_EQ(done.count(), 1);
}

TEST_F(DesignDuellComponentsTest, TheFiguresCountToNewValuesOnlyWhenTheyChangeEnough)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.DesignDuel"_qs, u"StatsOverviewBar"_qs, {}, {900, 60}));
    // The first two figures are whole numbers and the other five have two decimals.
    const QStringList empty{u"0"_qs, u"0"_qs, u"0.00"_qs, u"0.00"_qs, u"0.00"_qs, u"0.00"_qs, u"0.00"_qs};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(text(ui, u"designDuellStatValue_%1"_qs.arg(i)), empty[i]) << i;

    QObject *bar = page(ui);
    bar->setProperty("stats", QVariantList{2, 5, 1.5, 0.0, 0.0, 0.0, 0.0});
    // A count takes 900 ms, so halfway from 0 to 1.5 the figure reads 0.75. It is green while
    // rising and returns to white once it arrives.
    animate(450);
    EXPECT_EQ(text(ui, u"designDuellStatValue_2"_qs), u"0.75"_qs);
    EXPECT_EQ(colour(ui, u"designDuellStatValue_2"_qs), LightGreenA200);
    animate(450);
    EXPECT_EQ(text(ui, u"designDuellStatValue_0"_qs), u"2"_qs);
    EXPECT_EQ(text(ui, u"designDuellStatValue_1"_qs), u"5"_qs);
    EXPECT_EQ(text(ui, u"designDuellStatValue_2"_qs), u"1.50"_qs);
    EXPECT_EQ(colour(ui, u"designDuellStatValue_2"_qs), QColor(Qt::white));

    // Within 0.001 of the shown value: no count.
    bar->setProperty("stats", QVariantList{2, 5, 1.5009, 0.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(colour(ui, u"designDuellStatValue_2"_qs), QColor(Qt::white));
    EXPECT_EQ(DesignDuellAnimationClock::instance().running(), 0);

    // A fall counts from the value shown, in red; a new target meanwhile starts from where it is.
    bar->setProperty("stats", QVariantList{2, 5, 0.5, 0.0, 0.0, 0.0, 0.0});
    animate(450);
    EXPECT_EQ(text(ui, u"designDuellStatValue_2"_qs), u"1.00"_qs);
    EXPECT_EQ(colour(ui, u"designDuellStatValue_2"_qs), RedA200);
    // The running count is replaced by a new one of 900 ms that starts at the 1.00 on screen.
    // Halfway to 2.0 that gives 1.50, whereas starting from the old target of 0.5 would give 1.25.
    bar->setProperty("stats", QVariantList{2, 5, 2.0, 0.0, 0.0, 0.0, 0.0});
    animate(450);
    EXPECT_EQ(text(ui, u"designDuellStatValue_2"_qs), u"1.50"_qs);
    animate(450);
    EXPECT_EQ(text(ui, u"designDuellStatValue_2"_qs), u"2.00"_qs);
}

TEST_F(DesignDuellComponentsTest, TheFieldRulesListWhatAppliesWhere)
{
    using presentation::DesignDuellFieldRules;
    struct Case
    {
        int row;
        int column;
        QStringList rules;
    };
    const QString base = u"tDD_RULE_BASE"_qs, shadow = u"tDD_RULE_SHADOW"_qs, flat = u"tDD_RULE_FLAT_ROOT"_qs,
                  edge = u"tDD_RULE_EDGE"_qs, bottom = u"tDD_RULE_BOTTOM_EVERGREEN"_qs,
                  centre = u"tDD_RULE_CENTER"_qs, nitrogen = u"tDD_RULE_NITROGEN"_qs;
    // Rows and columns count from 0, so 1, 1 is the centre and row 2 the bottom. Comparing whole
    // lists fixes the order of the rules as well as their choice.
    const Case cases[] = {
        {1, 1, {base, shadow, flat, centre, nitrogen}},
        {2, 0, {base, shadow, flat, edge, bottom, nitrogen}},
        {0, 2, {base, shadow, flat, edge, nitrogen}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DesignDuellFieldRules::rules(c.row, c.column), c.rules) << c.row << "," << c.column;

    // Dead: the penalties and the note, none of the bonuses it would have.
    const QVariantMap dead{{u"base"_qs, 3}, {u"shadow"_qs, 3}, {u"root"_qs, 1}, {u"edge"_qs, 1},
                           {u"nitrogen"_qs, 2}, {u"dead"_qs, true}, {u"total"_qs, 0}};
    QStringList keys;
    for (const QVariant &row : DesignDuellFieldRules::scoreRows(dead))
        keys << row.toMap().value(u"key"_qs).toString();
    // The outer brackets keep the macro from splitting the list at its commas.
    EXPECT_EQ(keys, (QStringList{u"tDD_SCORE_BASE"_qs, u"tDD_SCORE_SHADOW"_qs, u"tDD_SCORE_ROOT"_qs, u"tDD_DEAD_PLANT"_qs}));
}

TEST_F(DesignDuellComponentsTest, TheFieldRulesPopupShowsTheScoreOfItsPlant)
{
    struct Case
    {
        const char *what;
        QVariant plant;
        QVariant breakdown;
        QStringList rows;
        QString total;
        QColor totalColour;
    };
    const QVariantMap plant{{u"name_common"_qs, u"Comfrey"_qs}};
    // The spiny plant adds up as 3 - 1 + 1 = 3. Its shadow and root are 0 and get no row. The dead
    // plant has points for centre and nitrogen, but those rows are not expected, and its total of
    // 0 is white rather than green.
    const Case cases[] = {
        {"an empty cell", QVariant(), QVariant(), {}, QString(), QColor()},
        {"a dead plant", plant,
         QVariantMap{{u"base"_qs, 3}, {u"shadow"_qs, 2}, {u"root"_qs, 1}, {u"edge"_qs, 0}, {u"center"_qs, 1},
                     {u"nitrogen"_qs, 2}, {u"dead"_qs, true}, {u"total"_qs, 0}},
         {u"tDD_SCORE_BASE"_qs, u"tDD_SCORE_SHADOW"_qs, u"tDD_SCORE_ROOT"_qs, u"tDD_DEAD_PLANT"_qs}, u"0"_qs,
         QColor(Qt::white)},
        {"a spiny plant in the centre", plant,
         QVariantMap{{u"base"_qs, 3}, {u"shadow"_qs, 0}, {u"root"_qs, 0}, {u"center"_qs, -1}, {u"nitrogen"_qs, 1},
                     {u"dead"_qs, false}, {u"total"_qs, 3}},
         {u"tDD_SCORE_BASE"_qs, u"tDD_SCORE_CENTER"_qs, u"tDD_SCORE_NITROGEN"_qs}, u"3"_qs, LightGreenA200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UiHarness ui;
        ASSERT_TRUE(ui.loadPopup(u"Hortana.DesignDuel"_qs, u"FieldRulesPopup"_qs,
                                 {{u"row"_qs, 1}, {u"column"_qs, 1}, {u"plant"_qs, c.plant}, {u"breakdown"_qs, c.breakdown}},
                                 {420, 800}))
            << ui.errors().join(u'\n').toStdString();
        QObject *popup = page(ui);
        QMetaObject::invokeMethod(popup, "open");
        ASSERT_TRUE(ui.settlePopups());
        // Items a Repeater makes have no QObject parent: look through the window's items.
        QQuickItem *top = ui.window()->contentItem();
        // Climbs to the item without a parent, so that the search also reaches items that do not
        // lie inside the content item, as a popup's may not.
        while (top->parentItem())
            top = top->parentItem();
        auto find = [&](const QString &name) { return UiHarness::visualChild(top, name); };
        auto label = [&](const QString &name) {
            QQuickItem *item = find(name);
            return item ? item->property("text").toString() : QString();
        };
        // The popup was given row 1 and column 1, counted from 0, and names them from 1.
        EXPECT_EQ(label(u"designDuellFieldRulesTitle"_qs), u"Field row 2, column 2"_qs);
        QQuickItem *scores = find(u"designDuellFieldRulesScores"_qs);
        ASSERT_TRUE(scores);
        // The score block exists for an empty cell too, where it is only hidden.
        EXPECT_EQ(scores->isVisible(), !c.rows.isEmpty());
        for (const QString &key : c.rows)
            EXPECT_TRUE(find(u"designDuellScoreRow_"_qs + key)) << key.toStdString();
        // The cell is the centre one, so there is no edge row, even for the dead plant whose
        // breakdown has an edge entry of 0.
        EXPECT_FALSE(find(u"designDuellScoreRow_tDD_SCORE_EDGE"_qs));
        EXPECT_TRUE(find(u"designDuellRule_tDD_RULE_CENTER"_qs));
        EXPECT_TRUE(find(u"designDuellFieldRulesOk"_qs));
        if (!c.rows.isEmpty()) {
            QQuickItem *total = find(u"designDuellFieldRulesTotal"_qs);
            ASSERT_TRUE(total);
            EXPECT_EQ(total->property("text").toString(), c.total);
            EXPECT_EQ(total->property("color").value<QColor>(), c.totalColour);
        }
        if (c.rows.contains(u"tDD_SCORE_CENTER"_qs)) {
            QQuickItem *centre = find(u"designDuellScoreValue_tDD_SCORE_CENTER"_qs);
            ASSERT_TRUE(centre);
            EXPECT_EQ(centre->property("text").toString(), u"-1"_qs);
            EXPECT_EQ(centre->property("color").value<QColor>(), RedA200);
            ui.screenshot(u"design_duell_field_rules"_qs);
        }
    }
}

// Each case drags the same card over the cell. Only the empty cell may light up and report the
// drop; a planted one must ignore both.
TEST_F(DesignDuellComponentsTest, ACellTakesACardOnlyWhileEmptyAndShowsItsTotal)
{
    const QVariantMap plantMap{{u"name_common"_qs, u"Comfrey"_qs}, {u"category"_qs, u"C"_qs}};
    struct Case
    {
        const char *what;
        QVariantMap cell;
        bool accepts;
        QColor badge;
        bool grey;
    };
    const Case cases[] = {
        {"an empty cell", {{u"index"_qs, 4}, {u"hasPlant"_qs, false}}, true, QColor(), false},
        {"a plant scoring nothing",
         {{u"index"_qs, 4}, {u"hasPlant"_qs, true}, {u"plant"_qs, plantMap}, {u"total"_qs, 0}, {u"greyed"_qs, true}},
         false, RedA200, true},
        {"a plant scoring 1",
         {{u"index"_qs, 4}, {u"hasPlant"_qs, true}, {u"plant"_qs, plantMap}, {u"total"_qs, 1}, {u"greyed"_qs, false}},
         false, LightGreenA200, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.DesignDuel"_qs, u"BoardCell"_qs, {{u"cellData"_qs, c.cell}}, {250, 350}))
            << ui.errors().join(u'\n').toStdString();
        QObject *cell = page(ui);
        QSignalSpy drops(cell, SIGNAL(dropCard(int)));
        // A hand card dragged over the cell and let go there.
        QQmlComponent dragged(&ui.engine());
        // The key has to match the one the cell accepts. The hot spot of 70, 98 is the middle of
        // the 140 by 196 card and is the point that counts as being over the cell.
        dragged.setData("import QtQuick\nItem { width: 140; height: 196; property int handIndex: 2\n"
                        "  Drag.keys: [\"designDuellHandCard\"]; Drag.hotSpot.x: 70; Drag.hotSpot.y: 98\n"
                        "  function start() { Drag.active = true }\n  function dropHere() { Drag.drop() } }",
                        QUrl(u"qrc:/harness/Dragged.qml"_qs));
        // The test owns the card: giving it a visual parent below does not hand over ownership.
        std::unique_ptr<QObject> card(dragged.create());
        auto *cardItem = qobject_cast<QQuickItem *>(card.get());
        ASSERT_TRUE(cardItem) << dragged.errorString().toStdString();
        // Without a place in the window's item tree the drag would have no scene in which to find
        // the cell.
        cardItem->setParentItem(ui.window()->contentItem());
        // 55 + 70 = 125 and 77 + 98 = 175, the exact middle of the 250 by 350 cell.
        cardItem->setPosition({55, 77});
        QMetaObject::invokeMethod(cardItem, "start");
        EXPECT_EQ(cell->property("hovered").toBool(), c.accepts);
        if (c.accepts)
            ui.screenshot(u"design_duell_cell_hovered"_qs);
        QMetaObject::invokeMethod(cardItem, "dropHere");
        EXPECT_EQ(drops.count(), c.accepts ? 1 : 0);
        if (c.accepts) {
            // The signal carries the card's own handIndex, not the number of the cell.
            EXPECT_EQ(drops.first().first().toInt(), 2);
        }
        EXPECT_EQ(shown(ui, u"designDuellCellInfo_4"_qs), true);
        if (c.badge.isValid()) {
            QQuickItem *badge = ui.item(u"designDuellCellTotal_4"_qs);
            ASSERT_TRUE(badge);
            QQuickItem *badgeText = UiHarness::visualChild(badge, u"totalBadgeText"_qs);
            ASSERT_TRUE(badgeText);
            EXPECT_EQ(badgeText->property("color").value<QColor>(), c.badge);
            QQuickItem *cardFace = ui.item(u"designDuellCellCard_4"_qs);
            ASSERT_TRUE(cardFace);
            // layer.enabled is a grouped property, which QObject::property() cannot read by its
            // dotted name. QQmlProperty resolves it in the item's context.
            EXPECT_EQ(QQmlProperty(cardFace, u"layer.enabled"_qs, qmlContext(cardFace)).read().toBool(), c.grey);
            if (c.grey)
                ui.screenshot(u"design_duell_grey_cell"_qs);
        }
    }
}

TEST_F(DesignDuellComponentsTest, TheHandAndTheOfferSizeThemselvesToTheScreen)
{
    struct HandCase
    {
        double screen;
        double expanded;
    };
    // The three heights fit 0.4 of the screen held between 220 and 360: 700 gives 280, 500 would
    // give 200 and is raised to 220, and 1000 would give 400 and is cut to 360.
    for (const HandCase c : {HandCase{500, 220}, HandCase{1000, 360}, HandCase{700, 280}}) {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.DesignDuel"_qs, u"HandWidget"_qs, {{u"screenHeight"_qs, c.screen}}, {600, 400}));
        EXPECT_DOUBLE_EQ(page(ui)->property("expandedHeight").toDouble(), c.expanded) << c.screen;
        EXPECT_TRUE(shown(ui, u"designDuellHandEmpty"_qs));
    }
    struct OfferCase
    {
        int width;
        double card;
    };
    // The widths fit 0.42 of the screen held between 120 and 280: 300 gives 126, 1000 would give
    // 420 and is cut to 280, and 200 would give 84 and is raised to 120.
    for (const OfferCase c : {OfferCase{300, 126}, OfferCase{1000, 280}, OfferCase{200, 120}}) {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.DesignDuel"_qs, u"ChooseOverlay"_qs, {}, {c.width, 700}));
        EXPECT_DOUBLE_EQ(page(ui)->property("cardWidth").toDouble(), c.card) << c.width;
    }
}
