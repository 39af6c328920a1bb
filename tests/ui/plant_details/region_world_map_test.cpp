// The region world map: region texts to continents and labels, the painter's pixels, and
// the card drawn for a few regions.
#include "presentation/plant_details/region_mapper.h"
#include "presentation/plant_details/world_map_painter.h"
#include "support/ui_harness.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace hortana::presentation;
using hortana::test::UiHarness;

namespace {

using C = Continent;

// Returns the translation key itself, so the tests see which key a label picks and need no
// translations. The placeholder values are ignored.
QString keysBack(const QString &key, const QVariantMap &)
{
    return key;
}

// Paints the map straight into an image, without a window or a scene. The image has the size of
// the item, and at the default 1000 by 500 a pixel position equals a position in the outlines' own
// coordinates.
QImage painted(const QStringList &continents, QSize size = {1000, 500})
{
    WorldMapPainter painter;
    painter.setSize(size);
    painter.setContinents(continents);
    // Fill and outline get the same colour, so a sampled point of a lit continent has one expected
    // colour even close to its border.
    painter.setHighlightFillColor(QColor(u"#2E7D32"_qs));
    painter.setHighlightOutlineColor(QColor(u"#2E7D32"_qs));
    QImage image(size, QImage::Format_ARGB32);
    // A new image starts with undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(&p);
    return image;
}

// Compares red, green and blue one by one and ignores alpha. The tolerance absorbs small rounding
// differences from blending.
bool near(QColor a, QColor b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Case and outer blanks do not matter, so "  eur " and "EUR" are the same code. A known code gives
// a translation key as its label, while free text such as "Siberia" is kept as written and
// searched for places.
TEST(RegionMapperTest, RegionTextsGiveTheirContinentsAndLabels)
{
    struct Case
    {
        QString region;
        QList<Continent> continents;
        QString label;
        bool unspecified;
        bool cultivated;
    };
    const QList<Continent> all{C::wna, C::ena, C::mam, C::sam, C::eur, C::afr, C::asia, C::oze};
    // No continents does not mean unspecified: cultivated plants have a flag of their own, and
    // "Tropical regions" sets neither flag. A code and its spelled-out name can differ too, as
    // "NAM" gives three continents and "North America" one.
    const Case cases[] = {
        {u""_qs, {}, u"tREGION_UNKNOWN"_qs, true, false},
        {u"   "_qs, {}, u"tREGION_UNKNOWN"_qs, true, false},
        {u"u"_qs, {}, u"tREGION_UNKNOWN"_qs, true, false},
        {u"Unknown"_qs, {}, u"tREGION_UNKNOWN"_qs, true, false},
        {u"cult"_qs, {}, u"tREGION_CULTIVATED"_qs, false, true},
        {u"CULT"_qs, {}, u"tREGION_CULTIVATED"_qs, false, true},
        {u"Garden origin"_qs, {}, u"tREGION_CULTIVATED"_qs, false, true},
        {u"  eur "_qs, {C::eur}, u"tREGION_EUR"_qs, false, false},
        {u"EURA"_qs, {C::eur, C::asia}, u"tREGION_EURA"_qs, false, false},
        {u"seuraf"_qs, {C::eur, C::afr}, u"tREGION_SEURAF"_qs, false, false},
        {u"S.EUR"_qs, {C::eur}, u"tREGION_SEUR"_qs, false, false},
        {u"Mexiko"_qs, {C::mam}, u"tREGION_MEXICO"_qs, false, false},
        {u"OZA"_qs, {C::oze}, u"tREGION_OZE"_qs, false, false},
        {u"Europe to W. Asia"_qs, {C::asia, C::eur}, u"Europe to W. Asia"_qs, false, false},
        {u"Cosmopolitan"_qs, all, u"Cosmopolitan"_qs, false, false},
        {u"North America"_qs, {C::ena}, u"North America"_qs, false, false},
        {u"NAM"_qs, {C::wna, C::ena, C::mam}, u"tREGION_NAM"_qs, false, false},
        {u"Georgia"_qs, {C::ena}, u"Georgia"_qs, false, false},
        {u"Nova Scotia"_qs, {C::ena}, u"Nova Scotia"_qs, false, false},
        {u"Siberia"_qs, {C::asia}, u"Siberia"_qs, false, false},
        {u"Scandanavia"_qs, {C::eur}, u"Scandanavia"_qs, false, false},
        {u"Tropical regions"_qs, {}, u"Tropical regions"_qs, false, false},
        {u"the tropics"_qs, {C::afr, C::sam, C::asia}, u"the tropics"_qs, false, false},
        {u"EUR, ASIA"_qs, {C::asia}, u"EUR, ASIA"_qs, false, false},
        {u"<b>Peru</b>"_qs, {C::sam}, u"<b>Peru</b>"_qs, false, false},
    };
    for (const Case &c : cases) {
        // Names the row in a failure message, since a failed EXPECT does not stop the loop.
        SCOPED_TRACE(c.region.toStdString());
        const RegionMapping m = RegionMapper::map(c.region);
        // The order counts in this comparison: "EURA" gives Europe first, "Europe to W. Asia"
        // gives Asia first.
        EXPECT_EQ(m.continents, c.continents);
        EXPECT_EQ(m.label(keysBack), c.label);
        EXPECT_EQ(m.unspecified, c.unspecified);
        EXPECT_EQ(m.cultivated, c.cultivated);
    }
}

// Guards the outline data against accidental edits. Count and box miss a moved inner point, which
// is why the shared borders are checked as well.
TEST(RegionMapperTest, OutlinesKeepTheirPointCountsBoxesAndSharedBorders)
{
    struct Case
    {
        Continent continent;
        int points;
        QRectF box;
    };
    // Each box is given by its top left and bottom right corners, not by a size: the first one is
    // 200 wide and 213 high.
    const Case cases[] = {
        {C::wna, 17, QRectF(QPointF(80, 50), QPointF(280, 263))},
        {C::ena, 19, QRectF(QPointF(280, 75), QPointF(385, 298))},
        {C::mam, 16, QRectF(QPointF(200, 263), QPointF(322, 348))},
        {C::sam, 15, QRectF(QPointF(295, 342), QPointF(402, 485))},
        {C::eur, 17, QRectF(QPointF(455, 78), QPointF(580, 220))},
        {C::afr, 25, QRectF(QPointF(460, 210), QPointF(630, 432))},
        {C::asia, 34, QRectF(QPointF(565, 58), QPointF(905, 280))},
        {C::oze, 12, QRectF(QPointF(782, 358), QPointF(910, 440))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(RegionMapper::continentName(c.continent).toStdString());
        const QList<QPointF> &outline = WorldMapPainter::outline(c.continent);
        EXPECT_EQ(outline.size(), c.points);
        EXPECT_EQ(QPolygonF(outline).boundingRect(), c.box);
    }
    // True if each point is a corner of both outlines, so neighbours meet there without a gap or
    // an overlap. The order of the points is not checked.
    const auto shares = [](Continent a, Continent b, const QList<QPointF> &points) {
        for (const QPointF &p : points)
            if (!WorldMapPainter::outline(a).contains(p) || !WorldMapPainter::outline(b).contains(p))
                return false;
        return true;
    };
    EXPECT_TRUE(shares(C::wna, C::ena, {{280, 75}, {280, 263}}));
    EXPECT_TRUE(shares(C::wna, C::mam, {{200, 263}, {280, 263}}));
    EXPECT_TRUE(shares(C::mam, C::sam, {{310, 342}, {298, 348}}));
    EXPECT_TRUE(shares(C::eur, C::afr, {{470, 215}, {490, 218}, {515, 218}, {530, 220}, {560, 218}, {580, 210}}));
    EXPECT_TRUE(shares(C::eur, C::asia, {{565, 95}, {580, 120}, {580, 150}, {580, 180}, {580, 210}}));
    // The corner at 580, 210 is also in the two lists above, because Europe, Africa and Asia meet
    // there.
    EXPECT_TRUE(shares(C::afr, C::asia, {{580, 210}, {590, 215}, {595, 225}}));
}

// Samples single pixels, each chosen inside a known shape or in the open sea, so a change to the
// outlines can make these positions wrong.
TEST(WorldMapPainterTest, HighlightsSeaAndTheVeilOfAnEmptyMap)
{
    const QColor sea(u"#DDE8E1"_qs);
    const QColor land(u"#B7C7A8"_qs);
    const QColor lit(u"#2E7D32"_qs);
    const QImage europe = painted({u"eur"_qs});
    EXPECT_TRUE(near(europe.pixelColor(520, 150), lit)) << "inside Europe";
    EXPECT_TRUE(near(europe.pixelColor(700, 150), land)) << "Asia stays land";
    EXPECT_TRUE(near(europe.pixelColor(20, 480), sea)) << "the open sea";
    EXPECT_TRUE(near(europe.pixelColor(630, 380), land)) << "Madagascar follows Africa";

    // Stretched separately in x and y: the same point of the drawing space at twice the width.
    const QImage wide = painted({u"eur"_qs}, {2000, 500});
    // x doubles from 520 to 1040 while y stays at 150. With one common scale for both axes this
    // pixel would show another place.
    EXPECT_TRUE(near(wide.pixelColor(1040, 150), lit));

    const QImage islands = painted({u"oze"_qs});
    // x 940 lies to the right of Oceania's outline, which ends at 910, so this checks a separate
    // shape that takes the same highlight.
    EXPECT_TRUE(near(islands.pixelColor(940, 416), lit)) << "New Zealand's islands follow Oceania";

    // Four percent of black over the sea marks a map without highlight.
    const QImage empty = painted({});
    const QColor veiled = empty.pixelColor(20, 480);
    // Red is 221 in the sea colour and about 212 under the veil. The allowed 1.5 is far smaller
    // than that difference, so a missing veil fails.
    EXPECT_NEAR(veiled.red(), sea.red() * 0.96, 1.5);
    EXPECT_NEAR(veiled.green(), sea.green() * 0.96, 1.5);
    EXPECT_NEAR(veiled.blue(), sea.blue() * 0.96, 1.5);
    EXPECT_TRUE(near(europe.pixelColor(20, 480), sea)) << "a highlighted map has no veil";
}

TEST(RegionWorldMapSceneTest, TheCardOfEachRegionKind)
{
    struct Case
    {
        QString region;
        // Used for the trace and the screenshot's name, since the region text itself can be blank
        // or contain markup.
        QString name;
        QString label;
        bool italic;
        QStringList continents;
    };
    const Case cases[] = {
        {u"EUR"_qs, u"eur"_qs, u"Europe"_qs, false, {u"eur"_qs}},
        {u"NAM"_qs, u"nam"_qs, u"North America"_qs, false, {u"wna"_qs, u"ena"_qs, u"mam"_qs}},
        {u"CULT"_qs, u"cult"_qs, u"Garden origin (cultivated)"_qs, false, {}},
        {u"  "_qs, u"blank"_qs, u"not given"_qs, true, {}},
        {u"Cosmopolitan"_qs, u"cosmopolitan"_qs, u"Cosmopolitan"_qs, false,
         {u"wna"_qs, u"ena"_qs, u"mam"_qs, u"sam"_qs, u"eur"_qs, u"afr"_qs, u"asia"_qs, u"oze"_qs}},
        {u"<i>Peru</i> & Chile"_qs, u"markup"_qs, u"<i>Peru</i> & Chile"_qs, false, {u"sam"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A new harness for each case keeps the page and the collected errors of one region out of
        // the next.
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDetails"_qs, u"RegionWorldMap"_qs, {{u"region"_qs, c.region}},
                                {420, 240}));
        QQuickItem *label = ui.item(u"regionLabel"_qs);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->property("text").toString(), c.label);
        EXPECT_EQ(label->property("font").value<QFont>().italic(), c.italic);
        // Plain text keeps the tags in "<i>Peru</i> & Chile" visible as typed. Otherwise the label
        // could read them as formatting.
        EXPECT_EQ(label->property("textFormat").toInt(), int(Qt::PlainText));
        // The painter receives the continents as short names in the mapper's order, and an empty
        // list for cultivated and blank regions.
        EXPECT_EQ(ui.item(u"worldMapPainter"_qs)->property("continents").toStringList(), c.continents);
        // The map keeps its proportions in the card: 420 wide goes with 200 high.
        EXPECT_NEAR(ui.item(u"worldMapPainter"_qs)->width() / ui.item(u"worldMapPainter"_qs)->height(), 2.1, 0.01);
        ui.screenshot(u"region_map_"_qs + c.name);
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}
