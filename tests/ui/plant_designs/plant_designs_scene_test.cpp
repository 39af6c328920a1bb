// The three fixed-layout card designs drawn under Xvfb: the demo plants at a narrow and a
// wide size, the cards' sizes, names as plain text, and the editable card's taps.
#include "../statistics/statistics_ui_fixture.h"
#include "plant_designs_fixture.h"
#include "plant_designs_scene_fixture.h"
#include "presentation/plant_designs/plant_design_elements.h"
#include "presentation/season/single_plant_calendar_widget.h"
#include "presentation/shared/plant_variant.h"
#include "support/ui_harness.h"

#include <QPointer>
#include <QQmlProperty>
#include <QQuickItem>
#include <QtQuickTest/quicktest.h>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace hortana;
using hortana::test::UiHarness;
namespace pd = hortana::test::plantdesigns;
using Args = domain::PlantArgs;

namespace {

// Draws the card designs as QML pages and checks what appears: sizes, text, boxes, pixels and
// taps. A test turns a plant into a variant, loads a page with it, waits until the cell it needs
// exists and, where pictures matter, until they have settled, and then reads the result. The table
// of card types drives the sweep over all designs, while the other tests pick the design that
// shows the behaviour in question. The editable card is placed in a host item instead and gets
// real mouse clicks. Every test ends by expecting that the harness has collected no errors.
struct CardType
{
    const char *type;
    // Short name used in screenshot names, where the QML type name would be long.
    const char *shot;
    double aspect; // width : height
    // Size of the whole element table, including elements that draw nothing. It is compared
    // exactly, so adding an element to a design means changing this number.
    int elements;
    bool taps; // each element has its tap area
};
const CardType cardTypes[] = {{"PlantDetailsHortanaCard", "hortana", 0.6, 73, false},
                              {"PlantDetailsHortaplayTCGCard", "tcg", 5.0 / 7.0, 33, false},
                              {"PlantDetailsHPCard", "hp", 5.0 / 7.0, 33, true}};

using PlantDesignsSceneTest = pd::CardSceneTest;

} // namespace

// Three plants, three designs and two widths make 18 pages, each with its own screenshot.
TEST_F(PlantDesignsSceneTest, DemoPlantsInEachDesignAtNarrowAndWideSizes)
{
    for (const pd::SeedPlant &seed : pd::seedPlants()) {
        for (const CardType &card : cardTypes) {
            for (const int width : {280, 600}) {
                // Rounded up so that the width stays the limiting side: 280 / 0.6 = 466.67 gives
                // 467. A height of 466 would leave room for a card only 279.6 wide at that aspect.
                const QSize size(width, int(std::ceil(width / card.aspect)));
                ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDesigns"_qs, QString::fromLatin1(card.type),
                                        {{u"plant"_qs, presentation::plantToVariant(seed.plant)}}, size))
                    << ui.errors().join(u'\n').toStdString();
                // The checks below use face() without a null test, so the face must have made its
                // cells first.
                ASSERT_TRUE(UiHarness::waitFor([this] { return cell(u"name"_qs) != nullptr; }));
                // Must come before the screenshot, which would otherwise catch pictures still
                // loading or fading in.
                ASSERT_TRUE(picturesSettled());
                EXPECT_NEAR(face()->width(), width, 0.5) << card.type;
                EXPECT_NEAR(face()->width() / face()->height(), card.aspect, 0.01) << card.type;
                EXPECT_EQ(face()->property("elements").toList().size(), card.elements) << card.type;
                // Each element that draws something has its box (and on the editable face its tap
                // area); a face that takes no taps makes no tap areas.
                const auto *table = face()->findChild<presentation::PlantDesignElements *>();
                ASSERT_NE(table, nullptr);
                const qsizetype drawn = table->drawn().size();
                // Integer division: more than 36 of the 73 elements must draw, and more than 16 of
                // the 33.
                EXPECT_GT(drawn, card.elements / 2) << card.type;
                EXPECT_TRUE(cellsMade()) << card.type;
                EXPECT_EQ(ui.items(u"cardElementHit"_qs).size(), card.taps ? drawn : 0) << card.type;
                // The two-argument arg() fills %1 and %2 together and the second call fills %3, as
                // in "plant_design_tcg_hedera_helix_280".
                ui.screenshot(u"plant_design_%1_%2_%3"_qs.arg(QLatin1String(card.shot), QLatin1String(seed.file))
                                  .arg(width));
            }
        }
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

// Two pages: a name with angle brackets on the Hortana card, then a name too long for the narrow
// trading card.
TEST_F(PlantDesignsSceneTest, NamesAreShownAsTextAndALongNameEndsInAnEllipsis)
{
    // With spikes set, this design is expected to write the name between < and >, which makes it
    // look like a markup tag.
    const auto spiky = presentation::plantToVariant(pd::plant([](Args &a) { a.spikes = true; }));
    // 360 by 600 is exactly this card's 0.6 aspect, so the card can fill the page.
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDesigns"_qs, u"PlantDetailsHortanaCard"_qs, {{u"plant"_qs, spiky}}, {360, 600}));
    ASSERT_TRUE(UiHarness::waitFor([this] { return cell(u"name"_qs) != nullptr; }));
    QQuickItem *label = UiHarness::visualChild(cell(u"name"_qs), u"outlinedTextLabel"_qs);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), u"<Apfel>"_qs);
    // With Qt's automatic format detection, text such as "<Apfel>" could be read as markup. The
    // enum is compared as an int because the property comes from QML.
    EXPECT_EQ(label->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_GT(label->property("contentWidth").toReal(), 10) << "the name between < and > is drawn, not taken for a tag";

    const auto longName = presentation::plantToVariant(
        pd::plant({}, u"Großfrüchtiger Winterapfel aus dem Alten Land bei Hamburg mit roter, gestreifter Schale"_qs));
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDesigns"_qs, u"PlantDetailsHortaplayTCGCard"_qs, {{u"plant"_qs, longName}},
                            {280, 392}));
    ASSERT_TRUE(UiHarness::waitFor([this] { return cell(u"name"_qs) != nullptr; }));
    // The name is drawn by a different child here: "cardText" on this card, "outlinedTextLabel" on
    // the Hortana card.
    QQuickItem *text = UiHarness::visualChild(cell(u"name"_qs), u"cardText"_qs);
    ASSERT_NE(text, nullptr);
    // Polled, because the text may be laid out only after its cell exists.
    EXPECT_TRUE(UiHarness::waitFor([text] { return text->property("truncated").toBool(); }));
    ASSERT_TRUE(picturesSettled());
    ui.screenshot(u"plant_design_tcg_long_name"_qs);
    EXPECT_EQ(ui.errors(), QStringList());
}

// Compares item identity, not just content: an equal plant must leave the same objects in place,
// and a different one must replace them.
TEST_F(PlantDesignsSceneTest, AnEqualPlantKeepsTheFacesElementsAndAnotherPlantGetsNewOnes)
{
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDesigns"_qs, u"PlantDetailsHortanaCard"_qs,
                            {{u"plant"_qs, presentation::plantToVariant(pd::plant())}}, {360, 600}));
    ASSERT_TRUE(UiHarness::waitFor([this] { return cell(u"name"_qs) != nullptr; }));
    QQuickItem *card = ui.item(u"plantDetailsHortanaCard"_qs);
    ASSERT_NE(card, nullptr);
    // QPointer becomes null when its item is deleted, and the wait further down depends on that. A
    // raw pointer would dangle, and a new item could even get the same address.
    const QPointer<QQuickItem> name = cell(u"name"_qs);
    const QPointer<QQuickItem> picture = cell(u"plantImage"_qs);
    auto *table = face()->findChild<presentation::PlantDesignElements *>();
    ASSERT_NE(table, nullptr);
    // Created after the first build, so that build is not counted and the expected totals start
    // from 0.
    QSignalSpy built(table, &presentation::PlantDesignElements::elementsChanged);

    // A host that hands over the plant again (a list refreshed with equal rows) keeps every
    // element as it is: the table is not built again, and no element is made again.
    card->setProperty("plant", presentation::plantToVariant(pd::plant()));
    // Items released with deleteLater() die only when this event is delivered. Sending it now
    // makes a wrongly replaced element show up in the comparisons below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(built.count(), 0);
    EXPECT_EQ(cell(u"name"_qs), name.data());
    EXPECT_EQ(cell(u"plantImage"_qs), picture.data());

    // Another plant builds the table once.
    card->setProperty("plant", presentation::plantToVariant(pd::plant({}, u"Birne"_qs)));
    // Read without waiting: the table is rebuilt within the property assignment, while the new
    // boxes may take longer and are waited for next.
    EXPECT_EQ(built.count(), 1);
    // Both conditions are needed. While the old cell still exists, a lookup by name could find it
    // and the label check would read the old text.
    ASSERT_TRUE(UiHarness::waitFor([&] { return name.isNull() && cell(u"name"_qs) != nullptr; }));
    QQuickItem *label = UiHarness::visualChild(cell(u"name"_qs), u"outlinedTextLabel"_qs);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), u"Birne"_qs);
    EXPECT_EQ(ui.errors(), QStringList());
}

// Grabs the window with the fade and again without it, then counts the rows of the text box that
// differ.
TEST_F(PlantDesignsSceneTest, ATextTooLongForItsLinesFadesOutOverItsLastLinesOnly)
{
    // 24 sentences of 47 characters and 23 spaces make 1151 characters, more than the box is
    // expected to hold.
    const QString specialty = QStringList(24, u"Keeps well through the winter in a cool cellar."_qs).join(u' ');
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDesigns"_qs, u"PlantDetailsHortanaCard"_qs,
                            {{u"plant"_qs, presentation::plantToVariant(
                                               pd::plant([&](Args &a) { a.specialty_text = specialty; }))}},
                            {360, 600}));
    ASSERT_TRUE(UiHarness::waitFor([this] { return cell(u"specialtyText"_qs) != nullptr; }));
    ASSERT_TRUE(picturesSettled());
    // The box's "content" property holds the item that draws the element; the fade sits on that
    // item's layer, not on the box.
    QQuickItem *box = cell(u"specialtyText"_qs)->property("content").value<QQuickItem *>();
    ASSERT_NE(box, nullptr);
    // QQmlProperty resolves the grouped name "layer.enabled", which QObject::property() would not.
    ASSERT_TRUE(QQmlProperty::read(box, u"layer.enabled"_qs).toBool()) << "the text is cut off, so it fades";
    // No label of the sheet glows, so none makes a glow picture.
    EXPECT_TRUE(ui.items(u"cardTextGlowsPicture"_qs).isEmpty());

    // Clipped to the window so that every pixel read lies inside the grabbed images. Scene
    // coordinates serve as pixel coordinates, which assumes a device pixel ratio of 1.
    const QRect area = box->mapRectToScene(QRectF(0, 0, box->width(), box->height())).toAlignedRect()
                       & QRect(QPoint(0, 0), ui.window()->size());
    const QImage faded = ui.window()->grabWindow();
    // Switching the layer off takes the fade away and leaves the text as it is, so clear
    // differences between the two grabs come from the fade.
    QQmlProperty::write(box, u"layer.enabled"_qs, false);
    // Lets the change reach the drawn scene before the second grab.
    UiHarness::waitForFrames(ui.window(), 2);
    const QImage whole = ui.window()->grabWindow();
    // Rows of the box whose pixels differ clearly between the faded and the whole text.
    const auto fadedRows = [&](double from, double to) {
        int rows = 0;
        // from and to are fractions of the box height, and the end row is excluded: for a box 200
        // high, 0.8 to 1.0 covers the rows 160 to 199 below its top.
        for (int y = area.top() + int(from * area.height()); y < area.top() + int(to * area.height()); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor a = faded.pixelColor(x, y);
                const QColor b = whole.pixelColor(x, y);
                // The largest difference of the three channels decides. A red of 200 against 180
                // differs by 20 and is ignored; 200 against 170 differs by 30 and counts.
                if (std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())}) > 24) {
                    ++rows;
                    // One differing pixel is enough, so a row is counted at most once.
                    break;
                }
            }
        }
        return rows;
    };
    // The band from 0.65 to 0.8 is left unchecked, so the exact line where the fade begins may
    // move a little.
    EXPECT_EQ(fadedRows(0.0, 0.65), 0) << "the first lines are drawn whole";
    EXPECT_GT(fadedRows(0.8, 1.0), 0) << "the last lines fade out";
    EXPECT_EQ(ui.errors(), QStringList());
}

// Loads the card twice for each case, first without the value and then with it, for one text
// element and one picture element.
TEST_F(PlantDesignsSceneTest, AnElementThatDrawsNothingHasNoBoxAndOneWithItsValueShowsIt)
{
    struct Case
    {
        const char *element;
        const char *content; // the drawn part the element makes once it has its value
        // Sets the single field that makes the element draw; it is left out on the first pass.
        std::function<void(Args &)> value;
    };
    const Case cases[] = {
        {"edibleText", "cardText", [](Args &a) { a.edible_text = u"Fruit raw or cooked."_qs; }},
        {"blossomSlot2", "cardAssetImage", [](Args &a) { a.blossom_months = u"2,3"_qs; }},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.element);
        for (const bool given : {false, true}) {
            // nullptr turns into an empty std::function, which plant() skips, so the first pass
            // gets a bare plant.
            const auto plant = presentation::plantToVariant(pd::plant(given ? c.value : nullptr));
            ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDesigns"_qs, u"PlantDetailsHortanaCard"_qs, {{u"plant"_qs, plant}},
                                    {360, 600}));
            // Waits for the full set of boxes, not for the named one, which is not expected on the
            // first pass. A missing box then means it was left out, not that it is late.
            ASSERT_TRUE(UiHarness::waitFor([this] { return cellsMade(); })) << c.element;
            ASSERT_TRUE(picturesSettled());
            const auto named = [&](const QVariantList &elements) {
                // Counts matches instead of stopping at the first, so an element listed twice
                // fails as well.
                return std::count_if(elements.begin(), elements.end(), [&](const QVariant &e) {
                    return e.toMap().value(u"name"_qs).toString() == name;
                });
            };
            const auto *table = face()->findChild<presentation::PlantDesignElements *>();
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(named(table->elements()), 1) << c.element << ": the element is in the face's table either way";
            QQuickItem *element = cell(name);
            if (!given) {
                // It draws nothing, so it has no box at all.
                EXPECT_EQ(named(table->drawn()), 0) << c.element;
                EXPECT_EQ(element, nullptr) << c.element;
                // The remaining checks dereference the box, which exists only when the value was
                // given.
                continue;
            }
            EXPECT_EQ(named(table->drawn()), 1) << c.element;
            ASSERT_NE(element, nullptr) << c.element;
            auto *content = element->property("content").value<QQuickItem *>();
            ASSERT_NE(content, nullptr) << c.element;
            QQuickItem *drawn = UiHarness::visualChild(element, QString::fromLatin1(c.content));
            ASSERT_NE(drawn, nullptr) << c.element;
            EXPECT_TRUE(element->isVisible() && drawn->isVisible()) << c.element;
            EXPECT_GT(element->width(), 0) << c.element;
            EXPECT_GT(element->height(), 0) << c.element;
        }
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

// First the page size decides and the aspect holds; then an explicit width and height override it.
TEST_F(PlantDesignsSceneTest, TradingCardKeepsFiveToSevenOrItsGivenSize)
{
    const auto plant = presentation::plantToVariant(pd::plant());
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDesigns"_qs, u"PlantDetailsHortaplayTCGCard"_qs, {{u"plant"_qs, plant}},
                            {500, 500}));
    // The face can exist before it has a size, so the wait asks for a height too.
    ASSERT_TRUE(UiHarness::waitFor([this] { return face() && face()->height() > 0; }));
    EXPECT_DOUBLE_EQ(face()->height(), 500);
    // In a square of 500 the height is the limit, which leaves a width of 500 * 5 / 7 = 357.14.
    EXPECT_NEAR(face()->width(), 500 * 5.0 / 7.0, 1e-6);

    // 280 by 412 is a ratio of about 0.68, not 5:7, and the page is larger than both, so the
    // result can come neither from the aspect nor from the page.
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDesigns"_qs, u"PlantDetailsHortaplayTCGCard"_qs,
                            {{u"plant"_qs, plant}, {u"cardWidth"_qs, 280}, {u"cardHeight"_qs, 412}}, {400, 600}));
    ASSERT_TRUE(UiHarness::waitFor([this] { return face() && face()->width() > 0; }));
    EXPECT_DOUBLE_EQ(face()->width(), 280);
    EXPECT_DOUBLE_EQ(face()->height(), 412);
    EXPECT_EQ(ui.errors(), QStringList());
}

// Feeds values outside the expected range to two designs: a huge pH maximum, then month lists with
// duplicates and invalid entries.
TEST_F(PlantDesignsSceneTest, ThePhBarStaysInsideTheCardAndTheCalendarDrawsOnlyItsPhases)
{
    const auto plant = presentation::plantToVariant(pd::plant([](Args &a) {
        a.phvalue_min = domain::Number(7);
        a.phvalue_max = domain::Number(1000);
    }));
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDesigns"_qs, u"PlantDetailsHortanaCard"_qs, {{u"plant"_qs, plant}}, {280, 467}));
    ASSERT_TRUE(UiHarness::waitFor([this] { return cell(u"phBar"_qs) != nullptr; }));
    EXPECT_LE(cell(u"phBar"_qs)->height(), face()->height());
    // The lower bound catches a bar that stays inside the card merely because it has collapsed.
    EXPECT_GT(cell(u"phBar"_qs)->height(), 100);

    const auto phases = presentation::plantToVariant(pd::plant([](Args &a) {
        // From this list the repeated 3 counts once, and 12, -1 and 10 are dropped, which leaves
        // slots 0 and 3 in ascending order. In the harvest list "x" is no number and the second 9
        // is a duplicate, so 9 remains.
        a.blossom_months = u"3,3,12,-1,0,10"_qs;
        a.harvestmonth_fruit = u"9,x,9"_qs;
    }));
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDesigns"_qs, u"PlantDetailsHortaplayTCGCard"_qs, {{u"plant"_qs, phases}},
                            {280, 392}));
    ASSERT_TRUE(UiHarness::waitFor([this] { return cell(u"calendar"_qs) != nullptr; }));
    // The cast gives null when the cell's content is some other item, and the assertion after it
    // stops the test there.
    auto *calendar = qobject_cast<presentation::SinglePlantCalendarWidget *>(
        cell(u"calendar"_qs)->property("content").value<QQuickItem *>());
    ASSERT_NE(calendar, nullptr);
    // true asks for the blossom slots, false for the harvest slots.
    EXPECT_EQ(calendar->drawnSlots(true), (QList<int>{0, 3}));
    EXPECT_EQ(calendar->drawnSlots(false), (QList<int>{9}));
    EXPECT_EQ(ui.errors(), QStringList());
}

// Hosts the editable card in a box like the editor's and finds places to click. A test must call
// show() first: it sets host and card and waits for the face that freePoint() reads.
class EditableCardTapTest : public PlantDesignsSceneTest
{
protected:
    // In the editor's card box: 490.8 high, wider than the card.
    void show(const domain::Plant &plant)
    {
        // An empty page supplies the window to place the host in. At 900 by 520 it is larger than
        // the host, so the whole card can be clicked.
        ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {900, 520}));
        QString error;
        // The alias in this QML exposes the inner card on the host, where the test can read it as
        // a property.
        host = test::statsui::place(ui,
                                    "import QtQuick\nimport Hortana.PlantDesigns\n"
                                    "Item { width: 900; height: 490.8\n"
                                    "  property alias card: card\n"
                                    "  PlantDetailsHPCard { id: card; anchors.fill: parent } }\n",
                                    &error);
        ASSERT_NE(host, nullptr) << error.toStdString();
        card = host->property("card").value<QQuickItem *>();
        ASSERT_NE(card, nullptr);
        // Set after creation, so the waits below must follow this line to see the cells and
        // pictures of this plant.
        card->setProperty("plant", presentation::plantToVariant(plant));
        ASSERT_TRUE(UiHarness::waitFor([this] { return cell(u"overallRating"_qs) != nullptr; }));
        ASSERT_TRUE(picturesSettled());
    }

    // A point of the element's tap area that no element drawn after it covers.
    std::optional<QPointF> freePoint(const QString &name)
    {
        // Child items of equal z are painted in list order, so a later cell lies over an earlier
        // one. The name prefix keeps out children that are not element boxes.
        const QList<QQuickItem *> cells = [this] {
            QList<QQuickItem *> out;
            for (QQuickItem *child : face()->childItems()) {
                if (child->objectName().startsWith(u"cardElement_"))
                    out.append(child);
            }
            return out;
        }();
        qsizetype index = -1;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (cells[i]->objectName() == u"cardElement_"_qs + name)
                index = i;
        }
        // An element without a box has no point either, so callers cannot tell it apart from one
        // that is fully covered.
        if (index < 0)
            return std::nullopt;
        // Collects the scene rectangles where a cell takes taps. Hidden or fully transparent cells
        // give none and so do not count as covering others.
        const auto areasOf = [](QQuickItem *cellItem) {
            QList<QRectF> areas;
            if (!cellItem->isVisible() || cellItem->opacity() == 0)
                return areas;
            QQuickItem *hit = UiHarness::visualChild(cellItem, u"cardElementHit"_qs);
            if (hit && hit->width() > 0 && hit->height() > 0)
                areas.append(hit->mapRectToScene(QRectF(0, 0, hit->width(), hit->height())));
            // A std::function because the lambda calls itself: the root icons' tap areas may sit
            // at any depth below the cell.
            std::function<void(QQuickItem *)> rootTaps = [&](QQuickItem *parent) {
                for (QQuickItem *child : parent->childItems()) {
                    if (child->objectName() == u"rootIconTap" && child->width() > 0)
                        areas.append(child->mapRectToScene(QRectF(0, 0, child->width(), child->height())));
                    rootTaps(child);
                }
            };
            rootTaps(cellItem);
            return areas;
        };
        const QRectF faceBox = face()->mapRectToScene(QRectF(0, 0, face()->width(), face()->height()));
        for (const QRectF &area : areasOf(cells[index])) {
            for (int i = 1; i < 8; ++i) {
                for (int j = 1; j < 8; ++j) {
                    // Tries a 7 by 7 grid at the eighths of the area, which keeps clear of its
                    // edges. For an area of 80 by 40 at the origin the first point is (10, 5).
                    const QPointF p(area.left() + area.width() * i / 8, area.top() + area.height() * j / 8);
                    // An element may reach beyond the card; points out there are not used.
                    if (!faceBox.contains(p))
                        continue;
                    bool covered = false;
                    // Starts behind the element itself, since only cells painted later can lie
                    // over it.
                    for (qsizetype k = index + 1; k < cells.size() && !covered; ++k) {
                        for (const QRectF &later : areasOf(cells[k]))
                            covered = covered || later.contains(p);
                    }
                    if (!covered)
                        return p;
                }
            }
        }
        return std::nullopt;
    }

    // Both are null until show() has run.
    QQuickItem *host = nullptr;
    QQuickItem *card = nullptr;
};

// Clicks one free point of each listed element and compares the signals that the card sends.
TEST_F(EditableCardTapTest, EachKeyedElementReportsItsKeyOnceAndTheOthersNothing)
{
    // Elements without a box yield no point, and a quiet element without a point is skipped below.
    // These values therefore also decide which quiet cases are really clicked.
    show(pd::plant([](Args &a) {
        a.pollination = u"BW"_qs;
        a.soiltype = u"LMST"_qs;
        a.lime_stone_tolerant = u"KS"_qs;
        a.moisttolerability = u"we"_qs;
        a.frostrisk = true;
        a.roottype = u"F"_qs;
        a.sunlover = 2;
        a.growrate = 3;
        a.selffertilization = u"3SS"_qs;
        a.blossom_color = u"weiß"_qs;
        a.overall_rating_zd = domain::Number(7);
        a.edibility_rating_zd = domain::Number(8);
        a.medicine_rating_zd = domain::Number(3);
        a.otheruse_rating_zd = domain::Number(4);
        a.blossom_months = u"2,3"_qs;
    }));
    EXPECT_NEAR(face()->height(), 490.8, 1e-6);
    // The height limits the card in this wide box: 490.8 * 5 / 7 = 350.57.
    EXPECT_NEAR(face()->width(), 350.6, 0.05);
    ui.screenshot(u"plant_design_hp_editor_box"_qs);

    // Uses the string form because fieldTap is not a member of QQuickItem, the type of the pointer
    // at hand.
    QSignalSpy taps(card, SIGNAL(fieldTap(QString)));
    struct Case
    {
        const char *element;
        const char *key; // "" reports nothing
    };
    // The shade icon lies wholly under the sun's box, drawn after it: the sun takes its taps.
    EXPECT_FALSE(freePoint(u"shade"_qs).has_value());
    // Several elements may share a key: name, pollinator and forage all report "common".
    const Case cases[] = {
        {"name", "common"}, {"pollinator", "common"}, {"forage", "common"},
        {"moistMax", "moistmax"}, {"moistMin", "moistmin"}, {"sun", "sun"},
        {"climateZone", "climate"}, {"frostRange", "frostrange"}, {"layer", "category"}, {"age", "age"},
        {"roots", "roottype"}, {"pollination", "pollination"}, {"calendar", "calendar"}, {"growRate", "growrate"},
        {"height", "height"}, {"width", "width"}, {"overallRating", "overallrating"},
        {"edibleRating", ""}, {"medicinalRating", ""}, {"otheruseRating", ""}, {"soilLight", ""}, {"soilMedium", ""},
        {"soilHeavy", ""}, {"soilClay", ""}, {"lime", ""}, {"stone", ""}, {"waterlogging", ""}, {"wind", ""},
        {"frostRisk", ""},
    };
    for (const Case &c : cases) {
        // Points are taken from the face as its layout stands once placed.
        ASSERT_TRUE(QQuickTest::qWaitForPolish(ui.window()));
        const auto point = freePoint(QString::fromLatin1(c.element));
        // A quiet element wholly under later ones (a soil photo under the waterlogging icon)
        // cannot be tapped at all; every keyed one can.
        if (*c.key == '\0' && !point)
            continue;
        ASSERT_TRUE(point.has_value()) << c.element << " has a free place to tap";
        // Cleared before the click so that the count belongs to this element alone.
        taps.clear();
        QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, point->toPoint());
        // A tap reports at once; queued handlers of it have run after this.
        QCoreApplication::processEvents();
        if (*c.key == '\0') {
            EXPECT_EQ(taps.size(), 0) << c.element;
        } else {
            // Exactly one report: an element with nested tap areas must not send its key twice.
            // The assertion also guards the first() call below, which needs an entry.
            ASSERT_EQ(taps.size(), 1) << c.element;
            EXPECT_EQ(taps.first().first().toString(), QString::fromLatin1(c.key)) << c.element;
        }
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

// Uses the bare plant in the editor box.
TEST_F(EditableCardTapTest, APlantWithoutPicturesShowsItsPlaceholder)
{
    show(pd::plant());
    QQuickItem *photo = cell(u"plantImage"_qs);
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(UiHarness::waitFor([photo] {
        // Looked up again on each poll, because the placeholder may be created after the photo's
        // box.
        QQuickItem *placeholder = UiHarness::visualChild(photo, u"plantPlaceholder"_qs);
        return placeholder && placeholder->isVisible();
    }));
    EXPECT_EQ(ui.errors(), QStringList());
}
