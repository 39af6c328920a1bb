// The expandable rich text and the expansion tile in a real scene: what they
// show collapsed and open, as a user taps them.
#include "support/ui_harness.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <gtest/gtest.h>

using hortana::test::UiHarness;

namespace {

// 40 characters, a blank line, then a long second paragraph with plant-part words.
QString longText()
{
    QString text = u"Der Apfel trägt im Herbst reife Frucht."_qs; // 39 characters
    text += u"!"_qs;
    text += u"\n\n"_qs;
    while (text.size() < 1000)
        text += u"The fruitwood, the seeds and the bark are used; the wood burns well. "_qs;
    return text.first(1000);
}

class SvcExpandableComponentsTest : public ::testing::Test
{
protected:
    UiHarness ui;
};

} // namespace

TEST_F(SvcExpandableComponentsTest, ExpandableTextCutsAtTheFirstBlankLineAndOpensOnTheLink)
{
    const QString text = longText();
    ASSERT_EQ(text.indexOf(u"\n\n"_qs), 40);
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"ExpandableRichText"_qs,
                            {{u"text"_qs, text}, {u"maxChars"_qs, 300}, {u"fontSize"_qs, 14}}, {600, 700}))
        << ui.errors().join(u'\n').toStdString();
    QObject *page = ui.window()->property("page").value<QObject *>();
    ASSERT_NE(page, nullptr);

    EXPECT_EQ(page->property("shownText").toString(), text.first(40) + u"..."_qs);
    QQuickItem *link = ui.item(u"expandableLink"_qs);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isVisible());
    EXPECT_EQ(link->property("text").toString(), u"Show more"_qs);
    QQuickItem *body = ui.item(u"expandableRichText"_qs);
    ASSERT_NE(body, nullptr);
    const qreal collapsedHeight = body->height();
    EXPECT_FALSE(ui.screenshot(u"expandable_text_collapsed"_qs).isEmpty());

    ASSERT_TRUE(ui.click(link));
    EXPECT_TRUE(UiHarness::waitFor([&] { return page->property("shownText").toString() == text; }));
    EXPECT_EQ(link->property("text").toString(), u"Show less"_qs);
    EXPECT_GT(body->height(), collapsedHeight * 3);
    // The plant-part words of the active locale are bold, also inside compounds.
    EXPECT_TRUE(body->property("text").toString().contains(u"<b>fruit</b><b>wood</b>"_qs));
    EXPECT_TRUE(body->property("text").toString().contains(u"<b>seed</b>s"_qs));
    EXPECT_FALSE(ui.screenshot(u"expandable_text_open"_qs).isEmpty());

    ASSERT_TRUE(ui.click(link));
    EXPECT_TRUE(UiHarness::waitFor([&] { return page->property("shownText").toString() != text; }));
    EXPECT_EQ(link->property("text").toString(), u"Show more"_qs);
}

TEST_F(SvcExpandableComponentsTest, ShortTextShowsWholeWithoutALink)
{
    const QString text(300, u'a');
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"ExpandableRichText"_qs, {{u"text"_qs, text}, {u"maxChars"_qs, 300}}))
        << ui.errors().join(u'\n').toStdString();
    QObject *page = ui.window()->property("page").value<QObject *>();
    EXPECT_EQ(page->property("shownText").toString(), text);
    EXPECT_FALSE(ui.item(u"expandableLink"_qs)->isVisible());
}

TEST_F(SvcExpandableComponentsTest, ExpansionTileOpensAndClosesOnItsHeader)
{
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {500, 400})) << ui.errors().join(u'\n').toStdString();
    QQmlComponent component(&ui.engine());
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Hortana.Core\n"
                      "CustomExpansionTile { width: 500; title: 'Plant care'\n"
                      "  Label { objectName: 'careTask'; text: 'Water the young trees' }\n"
                      "  Label { text: 'Mulch the beds' } }\n",
                      QUrl(u"qrc:/test/Tile.qml"_qs));
    auto *tile = qobject_cast<QQuickItem *>(component.create());
    ASSERT_NE(tile, nullptr) << component.errorString().toStdString();
    tile->setParent(ui.window()->contentItem());
    tile->setParentItem(ui.window()->contentItem());

    QQuickItem *header = ui.item(u"expansionTileHeader"_qs);
    QQuickItem *task = ui.item(u"careTask"_qs);
    QQuickItem *arrow = ui.item(u"expansionTileArrow"_qs);
    ASSERT_TRUE(header && task && arrow);
    EXPECT_FALSE(task->isVisible());

    ASSERT_TRUE(ui.click(header));
    EXPECT_TRUE(tile->property("expanded").toBool());
    EXPECT_TRUE(UiHarness::waitFor([&] { return task->isVisible() && arrow->rotation() == 180.0; }));
    EXPECT_FALSE(ui.screenshot(u"expansion_tile_open"_qs).isEmpty());

    ASSERT_TRUE(ui.click(header));
    EXPECT_FALSE(tile->property("expanded").toBool());
    EXPECT_TRUE(UiHarness::waitFor([&] { return !task->isVisible() && arrow->rotation() == 0.0; }));
}
