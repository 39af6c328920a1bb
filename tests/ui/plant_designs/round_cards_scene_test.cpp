// The circle card, the mandala card and the cap front drawn under Xvfb: the demo plants at
// a narrow and a wide size, a plant of every habitat, the mandala's scaled face and hints,
// the glows and domes, and the three designs in the app's design lookup.
#include "plant_designs_fixture.h"
#include "plant_designs_scene_fixture.h"
#include "presentation/shared/plant_variant.h"
#include "support/ui_harness.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace hortana;
using hortana::test::UiHarness;
namespace pd = hortana::test::plantdesigns;
using Args = domain::PlantArgs;

namespace {

// Loads one card design at a time into a real window and measures the items found in it by object
// name. show() is the way in: it turns a domain plant into the map QML takes, loads the design,
// then waits for its cells and pictures. After that face(), cell() and ui.item() look into the
// loaded page, so the tests fetch their items anew after each show(). The expected pixel numbers
// are fractions of the window size handed to show(), and a new size means new numbers. The tests
// end by asking that QML reported no errors.
struct RoundCardType
{
    // The QML type to load. With its first letter in lower case it is also the object name of the
    // card's root item.
    const char *type;
    const char *shot;
    double aspect; // width : height
    int elements;  // of the face named "cardElementsFace"
};
// At a width of 300 the rows give windows of 300 × 300, 300 × 500 and 300 × 300.
const RoundCardType roundCardTypes[] = {{"PlantDetailsCircle", "circle", 1.0, 51},
                                        {"PlantDetailsMandala", "mandala", 0.6, 58},
                                        {"PlantDetailsCapFront", "cap", 1.0, 25}};

// The base class supplies the window (ui) and the lookups face(), cell(), cellsMade() and
// picturesSettled().
class RoundCardsSceneTest : public pd::CardSceneTest
{
protected:
    // False when the page fails to load or a wait runs out, so callers wrap it in ASSERT_TRUE:
    // measuring a half-made card would give misleading numbers.
    bool show(const char *type, const domain::Plant &plant, QSize size)
    {
        if (!ui.loadPage(u"Hortana.PlantDesigns"_qs, QString::fromLatin1(type),
                         {{u"plant"_qs, presentation::plantToVariant(plant)}}, size))
            return false;
        // Cells first: pictures can be waited for once the cells that hold them exist. The &&
        // skips the second wait when the first one fails.
        return UiHarness::waitFor([this] { return cellsMade(); }) && picturesSettled();
    }

    // The item's box as it lands in the window, with the position and scale of the item and its
    // parents applied. For a scaled face this differs from width() and height(), which stay
    // unscaled.
    QRectF sceneRect(QQuickItem *item) const
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
};

} // namespace

TEST_F(RoundCardsSceneTest, DemoPlantsInEachDesignAtNarrowAndWideSizes)
{
    for (const pd::SeedPlant &seed : pd::seedPlants()) {
        for (const RoundCardType &card : roundCardTypes) {
            for (const int width : {300, 600}) {
                // Rounded up, so that a fractional height would not leave the window too short for
                // a card of the full width.
                const QSize size(width, int(std::ceil(width / card.aspect)));
                ASSERT_TRUE(show(card.type, seed.plant, size)) << ui.errors().join(u'\n').toStdString();
                // Replacing the first character works because the type names in the table begin
                // with P: PlantDetailsCircle becomes plantDetailsCircle.
                QQuickItem *root = ui.item(QString::fromLatin1(card.type).replace(0, 1, u'p'));
                ASSERT_NE(root, nullptr) << card.type;
                // The square designs are measured by their face. The mandala's face is scaled to
                // 0.9 inside its card and would come out 270 wide in a window of 300, so its card
                // is measured instead.
                const QRectF box = card.aspect == 1.0 ? sceneRect(face()) : sceneRect(ui.item(u"mandalaCard"_qs));
                EXPECT_NEAR(box.width(), width, 0.5) << card.type;
                EXPECT_NEAR(box.width() / box.height(), card.aspect, 0.01) << card.type;
                // The count belongs to the design alone: the same number is expected for each demo
                // plant and both widths.
                EXPECT_EQ(face()->property("elements").toList().size(), card.elements) << card.type;
                // Design, plant and width are in the name, which keeps the loop's pictures apart.
                ui.screenshot(u"round_card_%1_%2_%3"_qs.arg(QLatin1String(card.shot), QLatin1String(seed.file))
                                  .arg(width));
            }
        }
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(RoundCardsSceneTest, ThePlantOfEveryHabitat)
{
    // All nine habitat flags are set, one for each overlay looked up below. A new habitat needs
    // its flag here and its name in that list.
    const domain::Plant everywhere = pd::plant([](Args &a) {
        a.edge = a.forest = a.steppe = a.montan = a.openland = a.wetland = a.urban = a.culture = a.coast = true;
        a.evergreen = a.hedge = a.spikes = true;
        a.pollination = u"BW"_qs;
        a.category = u"C"_qs;
        a.age_max = 111;
        a.height = domain::Number(2.5);
        a.width = domain::Number(3);
        a.frostresistance_min = 4;
        a.frostresistance_max = 8;
    }, u"Haselnuss"_qs);
    ASSERT_TRUE(show("PlantDetailsCapFront", everywhere, {600, 600}));
    for (const char *habitat : {"edge", "forest", "steppe", "montan", "openland", "wetland", "urban", "culture", "coast"}) {
        QQuickItem *overlay = cell(u"habitat_"_qs + QString::fromLatin1(habitat));
        ASSERT_NE(overlay, nullptr) << habitat;
        // 612 is 1.02 × the card's 600, so an overlay sticks out 6 px on both sides: x is -6, and
        // -6 + 306 gives the centre at 300.
        EXPECT_NEAR(overlay->width(), 612, 0.5) << habitat;
        EXPECT_NEAR(overlay->x() + overlay->width() / 2, 300, 0.5) << "centred";
    }
    // The name: plain text between < and >, in its colour, underlined in green below it.
    QQuickItem *label = UiHarness::visualChild(cell(u"name"_qs), u"outlinedTextLabel"_qs);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), u"<Haselnuss>"_qs);
    // Read as rich text, <Haselnuss> would be an unknown tag and the label would show nothing. The
    // width check below catches the same loss.
    EXPECT_EQ(label->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_GT(label->property("contentWidth").toReal(), 10);
    QQuickItem *underline = UiHarness::visualChild(cell(u"name"_qs), u"cardUnderline"_qs);
    ASSERT_NE(underline, nullptr);
    EXPECT_TRUE(underline->isVisible());
    // fromRgba reads the number as alpha, red, green, blue and keeps the alpha; the leading FF
    // means opaque.
    EXPECT_EQ(underline->property("color").value<QColor>(), QColor::fromRgba(0xFF2E7D32));
    EXPECT_EQ(label->property("color").value<QColor>(), QColor::fromRgba(0xFF4CB551));
    // Counted over the whole window, one term for each text: ten glows in all.
    EXPECT_EQ(ui.items(u"cardTextGlow"_qs).size(), 2 + 1 + 2 + 2 + 2 + 1) << "the glows of the six cap texts";
    ui.screenshot(u"round_card_cap_every_habitat"_qs);

    // 360 × 600 is the mandala's own ratio of 0.6, so the card fills the window.
    ASSERT_TRUE(show("PlantDetailsMandala", everywhere, {360, 600}));
    QQuickItem *biomes = ui.item(u"biomeStack"_qs);
    ASSERT_NE(biomes, nullptr) << "the search's biome stack";
    // The layer can appear or get its size after the cells are made, so it is looked up again on
    // every poll, and a null counts as not yet.
    EXPECT_TRUE(UiHarness::waitFor([this] {
        QQuickItem *coast = ui.item(u"biomeLayer_coast"_qs);
        return coast && coast->isVisible() && coast->width() > 0;
    }));
    ui.screenshot(u"round_card_mandala_every_habitat"_qs);
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(RoundCardsSceneTest, ANewCardShowsTheRatingPictogramsDecodedBeforeAtOnce)
{
    // This first card has its pictures decoded before show() returns; the second plant below
    // depends on that.
    ASSERT_TRUE(show("PlantDetailsCapFront", pd::plant(), {300, 300}));
    QQuickItem *card = ui.item(u"plantDetailsCapFront"_qs);
    ASSERT_NE(card, nullptr);
    // QPointers turn null when their item is deleted. Raw pointers could match a new picture made
    // at a freed address, and that picture would be skipped.
    QList<QPointer<QQuickItem>> before;
    for (QQuickItem *picture : ui.items(u"safeImagePicture"_qs))
        before.append(picture);

    // Another plant makes the card's elements anew, as a scrolled grid makes its cards: their
    // pictograms are decoded already, so the first frame shows them whole, not fading in (a
    // fading pictogram redraws the whole face in every frame of its fade).
    card->setProperty("plant", presentation::plantToVariant(pd::plant({}, u"Birne"_qs)));
    // Removes the old elements without running the event loop in full. Handling other events here
    // would give a late picture time to finish, and the checks below would no longer be about the
    // first frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int made = 0;
    for (QQuickItem *picture : ui.items(u"safeImagePicture"_qs)) {
        if (before.contains(picture))
            continue;
        ++made;
        // 1 is Image.Ready in Qt Quick; a picture still loading would report 2.
        EXPECT_EQ(picture->property("status").toInt(), 1) << picture->property("source").toString().toStdString();
        EXPECT_EQ(picture->opacity(), 1.0) << picture->property("source").toString().toStdString();
    }
    // Without this count the loop would pass even if the new plant had made no pictures.
    EXPECT_EQ(made, 4) << "the four ratings";
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(RoundCardsSceneTest, TheMandalaFaceIsScaledAboutTheCardsCentreAndItsHintsKeepTheirTooltips)
{
    const domain::Plant plant = pd::plant([](Args &a) {
        a.moisttolerance_max = 6;
        a.moisttolerance_min = 2;
    });
    ASSERT_TRUE(show("PlantDetailsMandala", plant, {360, 600}));
    QQuickItem *card = ui.item(u"mandalaCard"_qs);
    ASSERT_NE(card, nullptr);
    const QRectF cardBox = sceneRect(card);
    ASSERT_NEAR(cardBox.width(), 360, 0.5);
    // The face is laid out at the card's full size and scaled by 0.9 about its centre, which
    // leaves (1 - 0.9) / 2 = 0.05 free on each side: 18 px of 360 and 30 px of 600. Scaled about
    // its top left corner it would start at 0.
    const QPointF innerLeft = face()->mapToScene(QPointF(0, 0));
    EXPECT_NEAR(innerLeft.x() - cardBox.left(), 0.05 * 360, 0.01) << "0.05 w in from the left edge";
    EXPECT_NEAR(innerLeft.y() - cardBox.top(), 0.05 * 600, 0.01);
    EXPECT_FALSE(face()->clip()) << "only the card's edge cuts the face off";
    EXPECT_TRUE(card->clip());

    // One value, two cells: the icon that is seen, with a short tooltip, and an unseen hint with a
    // longer one, which starts further up and left.
    QQuickItem *visible = cell(u"moistMax"_qs);
    QQuickItem *hint = cell(u"moistMaxHint"_qs);
    ASSERT_NE(visible, nullptr);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(visible->property("tooltip").toString().contains(u':')) << "the label alone";
    EXPECT_TRUE(hint->property("tooltip").toString().contains(u": "_qs)) << hint->property("tooltip").toString().toStdString();
    // Opacity 0 rather than visible: false, because an invisible item gets no mouse events in Qt
    // Quick and could not show its tooltip.
    EXPECT_EQ(hint->opacity(), 0.0);
    EXPECT_GT(hint->height(), 0) << "the hint takes its icon's room";
    EXPECT_LT(sceneRect(hint).left(), sceneRect(visible).left());
    EXPECT_LT(sceneRect(hint).top(), sceneRect(visible).top());
    // The height-given boxes follow their pictures' aspect.
    QQuickItem *top = cell(u"calendarTopBox"_qs);
    ASSERT_NE(top, nullptr);
    // 67.2 in the face's own coordinates; on screen the scale makes it about 60.5.
    EXPECT_NEAR(top->height(), 0.112 * 600, 0.5);
    EXPECT_GT(top->width(), top->height());
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(RoundCardsSceneTest, DomesAndRootGlowsAreDrawn)
{
    const domain::Plant runners = pd::plant([](Args &a) {
        a.roottype = u"AT"_qs;
        a.frostresistance_min = 3;
        a.frostresistance_max = 9;
    });
    ASSERT_TRUE(show("PlantDetailsCircle", runners, {400, 400}));
    QQuickItem *dome = UiHarness::visualChild(cell(u"zoneDome"_qs), u"cardZoneDome"_qs);
    ASSERT_NE(dome, nullptr);
    // 0.9 of the 400 px card, and half of that in height. With its flat edge at 200 the dome
    // starts 20 px below the top.
    EXPECT_NEAR(dome->width(), 360, 0.5);
    EXPECT_NEAR(dome->height(), 180, 0.5);
    EXPECT_NEAR(sceneRect(dome).bottom() - sceneRect(face()).top(), 200, 0.5) << "its flat edge on the centre line";
    const QList<QQuickItem *> glows = ui.items(u"cardGlow"_qs);
    ASSERT_EQ(glows.size(), 2) << "the runners and the deep root";
    for (QQuickItem *glow : glows) {
        // The glow's picture may still be loading when the cells are ready; status 1 is
        // Image.Ready.
        EXPECT_TRUE(UiHarness::waitFor([glow] { return glow->property("status").toInt() == 1; }));
        // The picture has an empty margin for the blur on each side, so it must start that much
        // higher: with a margin of 9, y is -7 and the glowing shape itself lies 2 px below its
        // icon.
        EXPECT_NEAR(glow->y() + glow->property("margin").toInt(), 2, 0.01) << "2 px lower";
    }
    ui.screenshot(u"round_card_circle_runners"_qs);

    // No zone in the band: the dome paints nothing, the card still draws.
    const domain::Plant noZone = pd::plant([](Args &a) {
        a.frostresistance_min = 0;
        a.frostresistance_max = 0;
    });
    ASSERT_TRUE(show("PlantDetailsCircle", noZone, {300, 300}));
    QQuickItem *empty = UiHarness::visualChild(cell(u"zoneDome"_qs), u"cardZoneDome"_qs);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->property("colors").toList().size(), 0);

    // The hardiness range of one zone in that zone's colour, of none in no colour at all.
    struct Range
    {
        // Used as both minimum and maximum. 0 stands for no zone, as above.
        qint64 zone;
        QColor color;
    };
    for (const Range &c : {Range{7, QColor::fromRgba(0xFFFCFF7C)}, Range{0, QColor(Qt::transparent)}}) {
        ASSERT_TRUE(show("PlantDetailsMandala", pd::plant([&](Args &a) {
            a.frostresistance_min = c.zone;
            a.frostresistance_max = c.zone;
        }), {300, 500}));
        QQuickItem *text = UiHarness::visualChild(cell(u"frostRange"_qs), u"gradientTextLabel"_qs);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("color").value<QColor>(), c.color) << c.zone;
        // Transparent is a matter of the text's colour; the item itself stays visible and keeps
        // its place.
        EXPECT_TRUE(text->isVisible());
        QQuickItem *mandalaDome = UiHarness::visualChild(cell(u"zoneDome"_qs), u"cardZoneDome"_qs);
        // One zone gives the dome a single colour, zone 0 an empty list.
        EXPECT_EQ(mandalaDome->property("colors").toList().size(), c.zone == 0 ? 0 : 1);
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(RoundCardsSceneTest, TheDesignLookupFindsTheThreeDesigns)
{
    const auto plant = presentation::plantToVariant(pd::plant());
    struct Case
    {
        int design; // CardDesigns' value
        const char *root;
    };
    for (const Case c : {Case{1, "plantDetailsCapFront"}, Case{2, "plantDetailsCircle"}, Case{6, "plantDetailsMandala"}}) {
        // The design goes in as a number and DesignFace picks the type, unlike show(), which names
        // the type itself.
        ASSERT_TRUE(ui.loadPage(u"Hortana.PlantCards"_qs, u"DesignFace"_qs,
                                {{u"plant"_qs, plant}, {u"design"_qs, c.design}}, {300, 500}));
        // The chosen card may be made after the page has loaded, so its root is waited for.
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(QString::fromLatin1(c.root)) != nullptr; })) << c.root;
        if (c.design == 6) {
            // The scale behind the mandala's 0.05 inset.
            EXPECT_DOUBLE_EQ(ui.item(QString::fromLatin1(c.root))->property("faceScale").toDouble(), 0.9);
        }
    }
    EXPECT_EQ(ui.errors(), QStringList());
}
