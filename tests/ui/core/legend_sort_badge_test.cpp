// The symbol legend and the sort badge of plant cards in real scenes: the
// legend's sections and captions, its height on a low window, and which
// pictogram and value a badge shows for a sort category.
#include "support/qml_scenes.h"
#include "support/ui_harness.h"

#include "domain/plant/plant.h"
#include "presentation/core/sort_badge.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using hortana::presentation::buildSortBadge;
using hortana::services::PlantSortCategory;
using hortana::test::UiHarness;

namespace {

// Repeater delegates have no object parent: search the item tree.
QQuickItem *childNamed(QQuickItem *root, const QString &name)
{
    // A breadth-first search whose queue starts with the root: the root itself can match, and
    // among several items of the same name the one nearest to the root wins.
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        // A null root is tolerated and ends in nullptr, so a lookup can be started from an item
        // that may not exist.
        if (item && item->objectName() == name)
            return item;
        if (item)
            pending.append(item->childItems());
    }
    return nullptr;
}

// The constructor used here takes just the id and the two names, so the plant goes through its map
// form: toMap gives a row, three columns are set in it, and fromMap reads it back. The three
// columns feed the three sort categories of the badge test, for example age_max 80, which the
// badge shows as "80".
hortana::domain::Plant apple()
{
    nlohmann::ordered_json row = hortana::domain::Plant(5, u"Apple"_qs, u"Malus domestica"_qs).toMap();
    row["edibility_rating_zd"] = 8;
    row["growrate"] = 3;
    row["age_max"] = 80;
    return hortana::domain::Plant::fromMap(row);
}

} // namespace

TEST(NavLegendPopupTest, OnALowWindowTheLegendStaysWithinEightyPercentAndScrolls)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Core"_qs, u"LegendPopup"_qs, {}, {600, 500}))
        << ui.errors().join(u'\n').toStdString();
    QObject *legend = ui.object(u"legendPopup"_qs);
    QMetaObject::invokeMethod(legend, "show");
    // The height is measured after the popup reports opened, as an enter transition may still be
    // changing the popup before that.
    ASSERT_TRUE(UiHarness::waitFor([&] { return legend->property("opened").toBool(); }));
    // Eighty percent of the 500 pixel high window is 400.
    EXPECT_LE(legend->property("height").toDouble(), 400.0);
    QQuickItem *scroller = ui.item(u"legendScroller"_qs);
    // Content taller than the scroller shows that there is something to scroll. The height limit
    // alone would also hold for a legend with too little in it.
    EXPECT_GT(scroller->property("contentHeight").toDouble(), scroller->height());

    struct Case
    {
        QString section;
        QString item;
        QString picture;
        QString caption;
    };
    const Case cases[] = {
        {u"tSHADOWTOLERANCE"_qs, u"tSHADOWTOLERANCE1"_qs, u"assets/images/shadow1.png"_qs, u"Full sun"_qs},
        {u"tMOISTTOLERANCE"_qs, u"tMOIST9"_qs, u"assets/images/water9.png"_qs, u"In water"_qs},
        {u"tPOLLINATION"_qs, u"tPOLLINATION4"_qs, u"assets/images/pollination4MFgelb.png"_qs, u"Male and female plants needed"_qs},
        {u"tGROWRATE"_qs, u"tGROWRATE1"_qs, u"assets/images/growrate1.png"_qs, u"Very slow"_qs},
        {u"tSOILFERTILITY"_qs, u"tSOILFERTILITY6"_qs, u"assets/images/soilpoints6.png"_qs, u"Extremely rich"_qs},
    };
    // Runs parallel to the cases above through n, so a case that is added or moved needs its count
    // at the same position: 4 shade items first, then 9 for moisture.
    const int counts[] = {4, 9, 4, 5, 6};
    int n = 0;
    for (const Case &c : cases) {
        QQuickItem *section = childNamed(ui.window()->contentItem(), u"legendSection_"_qs + c.section);
        ASSERT_TRUE(section) << c.section.toStdString();
        int items = 0;
        QList<QQuickItem *> pending{section};
        // This rectangle has the height of the whole content instead of the visible part, so items
        // further down still count as inside and the check is mainly about the width. It fits as
        // long as the legend is not scrolled, as is the case just after opening.
        const QRectF shown = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->property("contentHeight").toDouble()));
        // Walks the whole tree below the section, since the items may sit at different depths
        // inside layouts and repeaters.
        while (!pending.isEmpty()) {
            QQuickItem *child = pending.takeFirst();
            if (child->objectName().startsWith(u"legendItem_"_qs)) {
                ++items;
                // Every picture is there, and every item shows whole within the legend's width.
                EXPECT_FALSE(childNamed(child, u"legendPicture"_qs)->property("unavailable").toBool())
                    << childNamed(child, u"legendPicture"_qs)->property("path").toString().toStdString();
                const QRectF at = child->mapRectToScene(QRectF(0, 0, child->width(), child->height()));
                EXPECT_TRUE(shown.contains(at)) << child->objectName().toStdString();
            }
            pending.append(child->childItems());
        }
        // The macro evaluates its arguments once, so n moves on by one for each section.
        EXPECT_EQ(items, counts[n++]) << c.section.toStdString();
        // The search starts at the section, not at the window, so an item listed under the wrong
        // heading is not found.
        QQuickItem *item = childNamed(section, u"legendItem_"_qs + c.item);
        ASSERT_TRUE(item) << c.item.toStdString();
        EXPECT_EQ(childNamed(item, u"legendPicture"_qs)->property("path").toString(), c.picture);
        EXPECT_EQ(childNamed(item, u"legendCaption"_qs)->property("text").toString(), c.caption);
    }
    ui.screenshot(u"legend_popup"_qs);
}

// The badge is checked twice: first the data that buildSortBadge returns, then the rendered
// component in a card, fed with the same plant as JSON.
TEST(NavSortBadgeTest, TheBadgeShowsTheCategorysPictogramAndValueExceptForGrowthRate)
{
    const hortana::domain::Plant plant = apple();
    struct Case
    {
        PlantSortCategory category;
        QString picture;
        bool hasValue;
    };
    // The growth rate's picture comes from the plant itself and depends on its value, so no text
    // goes with it. The other two have one fixed picture and need the text to tell plants apart.
    const Case cases[] = {
        {PlantSortCategory::edible, u"assets/images/mouth.png"_qs, true},
        {PlantSortCategory::max_age, u"assets/images/treeage.png"_qs, true},
        {PlantSortCategory::growrate, plant.getGrowRateImg(), false},
    };
    for (const Case &c : cases) {
        const auto badge = buildSortBadge(plant, c.category);
        const QString name = hortana::services::plantSortCategoryName(c.category);
        EXPECT_EQ(badge.iconPath, c.picture) << name.toStdString();
        // Comparing the two flags covers both directions: a missing value fails, and so does a
        // text beside the growth rate.
        EXPECT_EQ(badge.ratingText.isEmpty(), !c.hasValue) << name.toStdString();
        if (c.hasValue) {
            EXPECT_EQ(badge.ratingText, hortana::services::sortCategoryRatingText(c.category, plant));
        }
    }
    // The loop compares the text with the function that also formats it elsewhere. This literal
    // pins the result down, so an error common to both would still show.
    EXPECT_EQ(buildSortBadge(plant, PlantSortCategory::max_age).ratingText, u"80");

    // In a card: 50 by 50 pixels, 4 from the right and the bottom.
    hortana::test::QmlScenes scenes;
    UiHarness ui;
    // The row becomes a single-quoted JavaScript string inside the QML source. It must therefore
    // hold no apostrophe, which would end that string early; keep this in mind when changing the
    // plant's names.
    const QString row = QString::fromStdString(plant.toMap().dump());
    ASSERT_TRUE(ui.loadPage(scenes.module(u"CardScene"_qs, uR"(
Rectangle {
    id: card
    property string category: "max_age"
    width: 200; height: 160; color: "#2e7d32"
    SortBadge { plant: JSON.parse(%1); category: card.category }
})"_qs.arg(u"'"_qs + row + u"'"_qs)),
                            u"CardScene"_qs, {}, {200, 160}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *badge = ui.item(u"sortBadge"_qs);
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->width(), 50);
    // The badge's lower right corner in scene coordinates: 200 - 4 = 196 across and 160 - 4 = 156
    // down.
    const QPointF corner = badge->mapToScene(QPointF(badge->width(), badge->height()));
    EXPECT_EQ(corner, QPointF(196, 156));
    QQuickItem *text = childNamed(badge, u"ratingText"_qs);
    EXPECT_EQ(text->property("text").toString(), u"80");
    EXPECT_TRUE(text->isVisible());
    EXPECT_LE(childNamed(badge, u"ratingPictogram"_qs)->width(), 50);
    ui.screenshot(u"sort_badge"_qs);
    // Changes the card's property, to which the badge's category is bound. The value text was
    // visible before and has to disappear in the same component, without a reload.
    ui.window()->property("page").value<QObject *>()->setProperty("category", u"growrate"_qs);
    EXPECT_FALSE(childNamed(badge, u"ratingText"_qs)->isVisible());
}
