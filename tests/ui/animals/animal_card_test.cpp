// The animal trading card, the details view and the gallery: the card's figures (area bar
// fractions and segments, labour, short amounts, taxonomy, zone colours), its layout read
// back from a gallery cell, the outline drawn only on change, the details tabs and rows, and
// the gallery's columns, empty and failed catalogue.
#include "presentation/animals/animal_card_figures.h"
#include "presentation/animals/animal_catalogue.h"
#include "presentation/animals/animal_details_figures.h"
#include "presentation/animals/area_outline_painter.h"
#include "domain/core/db_failure.h"
#include "support/ui_harness.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::presentation;
using hortana::test::UiHarness;

namespace {

// Amount, unit and price are each optional, because the figures drop the parts that are missing.
// Leaving out the last argument gives a product without a price.
domain::AnimalProduct cardProduct(const QString &type, std::optional<double> amount, std::optional<QString> unit,
                              std::optional<double> price = std::nullopt)
{
    domain::AnimalProduct p;
    p.type = type;
    p.amountPerYear = amount;
    p.unit = std::move(unit);
    p.valuePerUnit = price;
    return p;
}

// The reference animal for the whole file. Its numbers feed the expected values below, so changing
// one of them means working those out again; tests that need a variation edit their own copy.
domain::Animal bee()
{
    domain::Animal a;
    a.id = 9;
    a.nameCommon = u"Honigbiene"_qs;
    a.family = u"Apidae"_qs;
    a.nameLatin = u"Apis mellifera"_qs;
    a.animalType = u"Insekt"_qs;
    a.zoneMin = 5;
    a.zoneMax = 8;
    a.ageMax = 5;
    a.weightKg = domain::Number(qint64(500));
    a.stableSizeM2 = domain::Number(qint64(8));
    a.rangeSizeM2 = domain::Number(qint64(200));
    a.laborMinutesPerYear = 90;
    a.feedCostPerYear = domain::Number(12.4);
    a.minGroupSize = 3;
    // The yearly value counts priced products only: 12 × 8.0 = 96 for honey and 120 × 0.3 = 36 for
    // eggs make 132. The meat has an amount but no price and adds nothing.
    a.products = {cardProduct(u"honey"_qs, 12, u"kg"_qs, 8.0), cardProduct(u"eggs"_qs, 120, u"pcs"_qs, 0.3),
                  cardProduct(u"meat"_qs, 2.5, u"liter"_qs)};
    return a;
}

// The answer is copied into the installed function, so it outlives the caller's argument and each
// load gets the same one. The coroutine awaits nothing, so its result is there as soon as it is
// called.
void installCatalogue(domain::Result<QList<domain::Animal>> answer)
{
    AnimalCatalogue::install([answer]() -> QCoro::Task<domain::Result<QList<domain::Animal>>> { co_return answer; });
}

class AnimalCardTest : public ::testing::Test
{
protected:
    // Removes the catalogue after each test, so a test that installs none cannot see the one left
    // by another.
    void TearDown() override { AnimalCatalogue::install(std::nullopt); }
};

} // namespace

TEST_F(AnimalCardTest, TheCardFigures)
{
    domain::Animal a = bee();
    // The stable's area per kilogram sets the fraction: 8 m² / 500 kg = 0.016, raised to 0.3 gives
    // about 0.2892, and times 1.5 about 0.4338. The line below holds the same figure as a plain
    // number, apart from the formula.
    EXPECT_NEAR(animalcard::stableFraction(a), 1.5 * std::pow(0.016, 0.3), 1e-12);
    EXPECT_NEAR(animalcard::stableFraction(a), 0.4338, 1e-4);
    EXPECT_DOUBLE_EQ(animalcard::rangeFraction(a), 0.3725);

    struct Fractions
    {
        const char *name;
        std::function<void(domain::Animal &)> edit;
        double stable;
        double range;
    };
    // Each row changes one field of a fresh bee. A missing weight and a weight of 0 both fall back
    // to 0.4, as there is nothing to divide by. The range fraction ignores the weight but depends
    // on the stable size, so it changes in the rows that edit the stable.
    const Fractions fractions[] = {
        {"no weight", [](domain::Animal &x) { x.weightKg.reset(); }, 0.4, 0.3725},
        {"a weight of 0", [](domain::Animal &x) { x.weightKg = domain::Number(qint64(0)); }, 0.4, 0.3725},
        {"no stable", [](domain::Animal &x) { x.stableSizeM2.reset(); }, 0.4, 0.33},
        {"a huge stable is clamped", [](domain::Animal &x) { x.stableSizeM2 = domain::Number(qint64(100000)); }, 0.95, 0.1},
        {"a huge range is clamped", [](domain::Animal &x) { x.rangeSizeM2 = domain::Number(qint64(1000000)); }, std::nan(""), 0.55},
    };
    for (const Fractions &f : fractions) {
        SCOPED_TRACE(f.name);
        domain::Animal x = bee();
        f.edit(x);
        // NaN in the table means that this fraction is not checked. It needs isnan because NaN
        // does not compare equal even to itself.
        if (!std::isnan(f.stable)) {
            EXPECT_DOUBLE_EQ(animalcard::stableFraction(x), f.stable);
        }
        EXPECT_DOUBLE_EQ(animalcard::rangeFraction(x), f.range);
    }
    // The default fractions make 7 and 6 segments; a segment at least; halves away from zero.
    EXPECT_EQ(animalcard::segmentCount(0.4 * 300, 0.06 * 300), 7);
    // The card width cancels out, since both lengths are shares of it: 0.33 / 0.06 = 5.5, which
    // rounds up to 6.
    EXPECT_EQ(animalcard::segmentCount(0.33 * 420, 0.06 * 420), 6);
    EXPECT_EQ(animalcard::segmentCount(0.12 * 300, 0.06 * 300), 2);
    // 0.95 / 0.06 is about 15.8 and rounds to 16, the count for a bar at its upper clamp.
    EXPECT_EQ(animalcard::segmentCount(0.95 * 300, 0.06 * 300), 16);
    // 0.1 / 10 would round to 0, so the lower bound of one segment takes over.
    EXPECT_EQ(animalcard::segmentCount(0.1, 10), 1);

    // Below an hour the minutes stay; from 60 on they become whole hours with halves rounded up.
    // 150 minutes are 2.5 hours and give "3h", where rounding halves to the even number would give
    // "2h".
    const std::pair<qint64, const char *> labour[] = {{45, "45m"}, {60, "1h"}, {90, "2h"}, {150, "3h"}, {0, "0m"}};
    for (const auto &[minutes, text] : labour)
        EXPECT_EQ(animalcard::laborText(minutes), QString::fromUtf8(text)) << minutes;

    // Litres keep a short unit on the card, while kilograms and pieces show the bare number.
    // Without an amount there is no text, even if a unit is set.
    EXPECT_EQ(animalcard::shortAmount(cardProduct(u"milk"_qs, 2.5, u"liter"_qs)), u"2.5l"_qs);
    EXPECT_EQ(animalcard::shortAmount(cardProduct(u"meat"_qs, 12, u"kg"_qs)), u"12"_qs);
    EXPECT_EQ(animalcard::shortAmount(cardProduct(u"eggs"_qs, 120, u"pcs"_qs)), u"120"_qs);
    EXPECT_EQ(animalcard::shortAmount(cardProduct(u"eggs"_qs, std::nullopt, u"pcs"_qs)), QString());

    // The Latin name is split at its first space only, so "Bos taurus primigenius" keeps "taurus
    // primigenius" together. An empty Latin name leaves the family alone, without a trailing
    // arrow.
    EXPECT_EQ(animalcard::taxonomyText(u"Apidae"_qs, u"Apis mellifera"_qs), u"Apidae → Apis → mellifera"_qs);
    EXPECT_EQ(animalcard::taxonomyText(u"Apidae"_qs, u""_qs), u"Apidae"_qs);
    EXPECT_EQ(animalcard::taxonomyText(u"Bovidae"_qs, u"Bos taurus primigenius"_qs), u"Bovidae → Bos → taurus primigenius"_qs);

    EXPECT_EQ(animalcard::productIcon(u"eggs"_qs), u"egg_alt"_qs);
    EXPECT_EQ(animalcard::productIcon(u"fur"_qs), u"dry_cleaning"_qs);
    // A type that is not known gets the general icon, so a new kind of product still shows
    // something.
    EXPECT_EQ(animalcard::productIcon(u"snails"_qs), u"inventory_2"_qs);
    EXPECT_EQ(animalcard::productPicture(u"meat"_qs), u"assets/svg/icons/meat.svg"_qs);
    // Eggs have an icon but no picture, so the two lookups do not cover the same types.
    EXPECT_EQ(animalcard::productPicture(u"eggs"_qs), QString());

    AnimalCardFigures figures;
    figures.setAnimal(QVariant::fromValue(a));
    EXPECT_EQ(figures.laborText(), u"2h"_qs);
    EXPECT_EQ(figures.weightText(), u"500kg"_qs);
    EXPECT_EQ(figures.herdText(), u"≥3"_qs);
    // The card rounds to whole amounts and shows the direction by sign: feed costs of 12.4 become
    // "-12", and the yearly value of 132 becomes "+132".
    EXPECT_EQ(figures.feedCostText(), u"-12"_qs);
    EXPECT_EQ(figures.revenueText(), u"+132"_qs);
    EXPECT_EQ(figures.stableText(), u"8 m²"_qs);
    // One zone: its colour twice; no known zone: the two teal shades.
    a.zoneMin = a.zoneMax = 6;
    // Set again after each edit, because the QVariant holds a copy and the figures would otherwise
    // still show the earlier zones.
    figures.setAnimal(QVariant::fromValue(a));
    ASSERT_EQ(figures.zoneColors().size(), 2);
    EXPECT_EQ(figures.zoneColors()[0], figures.zoneColors()[1]);
    a.zoneMin = a.zoneMax = 0;
    figures.setAnimal(QVariant::fromValue(a));
    EXPECT_EQ(figures.zoneColors(), (QVariantList{QColor(0x26A69A), QColor(0x80CBC4)}));
}

TEST_F(AnimalCardTest, TheGalleryCellSizesTheCardAndItsLayers)
{
    // Built to switch off parts of the card: a maximum age of 0 hides the age, no products leave
    // no badges and no yearly value, and the long name forces a smaller title.
    domain::Animal young = bee();
    young.id = 10;
    young.nameCommon = u"Europäische Honigbiene mit sehr langem Namen"_qs;
    young.ageMax = 0;
    young.products.clear();
    // Installed before the page is loaded, so the gallery finds this catalogue when it asks for
    // one.
    installCatalogue(QList<domain::Animal>{bee(), young});
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Animals"_qs, u"AnimalGalleryPage"_qs, {}, {500, 900}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"animalCardFace"_qs).size() == 2; }));
    QQuickItem *grid = ui.item(u"animalGalleryGrid"_qs);
    EXPECT_EQ(grid->property("columns").toInt(), 2);
    // Two cards of 232 take 464 of the 500 available and leave 36 for the spacing.
    EXPECT_DOUBLE_EQ(grid->property("cardWidth").toDouble(), 232);

    QQuickItem *face = ui.items(u"animalCardFace"_qs).at(0);
    EXPECT_DOUBLE_EQ(face->width(), 232);
    // The card keeps a ratio of 1.4: 232 × 1.4 = 324.8. The positions inside it are shares of
    // these two lengths.
    EXPECT_NEAR(face->height(), 324.8, 1e-9);
    QQuickItem *title = UiHarness::visualChild(face, u"animalCardTitle"_qs);
    ASSERT_NE(title, nullptr);
    // The title takes 0.45 of the card's width (104.4) and starts at 0.18 of the width (41.76) and
    // 0.04 of the height (12.992).
    EXPECT_NEAR(title->width(), 104.4, 1e-9);
    EXPECT_NEAR(title->x(), 41.76, 1e-9);
    EXPECT_NEAR(title->y(), 12.992, 1e-9);
    QQuickItem *stable = UiHarness::visualChild(face, u"animalCardStableBar"_qs);
    EXPECT_NEAR(stable->width(), animalcard::stableFraction(bee()) * 232, 1e-9);
    // The bar is about 100.6 wide and a segment 0.06 × 232 = 13.92, which gives 7.2 and so 7
    // segments. The count is taken from the laid out width, so bar and segments have to agree.
    EXPECT_EQ(stable->property("segments").toInt(), animalcard::segmentCount(stable->width(), 0.06 * 232));
    QQuickItem *range = UiHarness::visualChild(face, u"animalCardRangeBar"_qs);
    EXPECT_NEAR(range->height(), 0.3725 * 324.8, 1e-9);
    // The range bar stands on the lower edge of the card, whatever its height.
    EXPECT_NEAR(range->y() + range->height(), 324.8, 1e-9);
    EXPECT_TRUE(UiHarness::visualChild(face, u"animalCardAge"_qs)->isVisible());
    EXPECT_EQ(UiHarness::visualChild(face, u"animalCardLabour"_qs)->property("value").toString(), u"2h"_qs);
    EXPECT_EQ(UiHarness::visualChild(face, u"animalCardTaxonomy"_qs)->property("text").toString(),
              u"Apidae → Apis → mellifera"_qs);

    // The second card: no age layer, no product badges, no yearly value; its long name shrinks.
    QQuickItem *second = ui.items(u"animalCardFace"_qs).at(1);
    EXPECT_FALSE(UiHarness::visualChild(second, u"animalCardAge"_qs)->isVisible());
    EXPECT_FALSE(UiHarness::visualChild(second, u"animalCardRevenue"_qs)->isVisible());
    EXPECT_EQ(UiHarness::visualChild(second, u"animalCardProducts"_qs)->childItems().size(), 1); // the repeater alone
    QQuickItem *longTitle = UiHarness::visualChild(second, u"animalCardTitle"_qs);
    // Compared with the first title and not with a fixed number, so a change of font does not
    // break the test. The next check keeps the shrinking from going below a size of 9.
    EXPECT_LT(longTitle->property("fittedSize").toDouble(), title->property("fittedSize").toDouble());
    EXPECT_GE(longTitle->property("fittedSize").toDouble(), 9);

    // The outline is drawn again only when one of its lengths changes.
    auto *outline = qobject_cast<AreaOutlinePainter *>(UiHarness::visualChild(face, u"animalCardAreaOutline"_qs));
    ASSERT_NE(outline, nullptr);
    // Lets the paints that belong to loading finish first. Counted too early, a late one would
    // look like a repaint caused by the setter.
    ui.waitUntilStill();
    const int drawn = outline->paintCount();
    EXPECT_GE(drawn, 1);
    // Sets the length it already has. The setter must notice this and ask for no paint, and the
    // frames after it give an unwanted one the time to happen.
    outline->setStableLength(outline->stableLength());
    UiHarness::waitForFrames(ui.window(), 3);
    EXPECT_EQ(outline->paintCount(), drawn);
    ui.screenshot(u"animals/animal_gallery_500"_qs);

    // At 530 the grid makes room for a third column that 500 did not allow, so the column count
    // follows the window after loading too.
    ui.window()->setWidth(530);
    ASSERT_TRUE(UiHarness::waitFor([&] { return grid->property("columns").toInt() == 3; }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(AnimalCardTest, TheGallerySaysWhenThereIsNothingToShow)
{
    struct Case
    {
        const char *name;
        domain::Result<QList<domain::Animal>> catalogue;
        QString message;
    };
    const Case cases[] = {
        {"empty", QList<domain::Animal>{}, u"Nothing here yet"_qs},
        {"failed", domain::fail<domain::UnexpectedFailure>(), u"Fehler: UnexpectedFailure"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        installCatalogue(c.catalogue);
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Animals"_qs, u"AnimalGalleryPage"_qs, {}, {500, 700}));
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"animalGalleryMessage"_qs)->isVisible(); }));
        EXPECT_EQ(ui.item(u"animalGalleryMessage"_qs)->property("text").toString(), c.message);
        EXPECT_FALSE(ui.item(u"animalGalleryGrid"_qs)->isVisible());
    }
}

TEST_F(AnimalCardTest, TheDetailsTabsShowTheCatalogueTexts)
{
    domain::Animal a = bee();
    a.edibleText = u"Honig und Pollen."_qs;
    a.housingText = u"Beute an einem sonnigen Platz."_qs;
    // The credit line is put together from these three values, with the source "wikimedia" written
    // out as "Wikimedia Commons".
    a.metadata = domain::Json::parse(R"({"image_license":"CC BY-SA 4.0","image_credit":"M. Muster","image_source":"wikimedia"})");
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Animals"_qs, u"AnimalDetailsScrollable"_qs, {{u"animal"_qs, QVariant::fromValue(a)}},
                            {420, 800}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *card = ui.item(u"animalDetailsCard"_qs);
    // The width decides here: 1.35 × 420 = 567 is less than the view height of 800, so the card is
    // not cut short by the view.
    EXPECT_DOUBLE_EQ(card->height(), std::min(800.0, 1.35 * 420));
    EXPECT_LE(card->width(), 420);
    EXPECT_DOUBLE_EQ(ui.item(u"animalDetailsTabBox"_qs)->height(), 0.8 * 800);
    EXPECT_TRUE(ui.item(u"animalDetailsCredit"_qs)->isVisible());
    EXPECT_EQ(ui.item(u"animalDetailsCredit"_qs)->property("text").toString(),
              u"📷 M. Muster · CC BY-SA 4.0 · Wikimedia Commons"_qs);
    const QList<QQuickItem *> facts = ui.items(u"animalProductFacts"_qs);
    ASSERT_EQ(facts.size(), 3);
    // The facts follow the order of the animal's products, so index 1 is the eggs.
    EXPECT_EQ(facts[1]->property("text").toString(), u"120 pcs/a · 0.3 €"_qs);
    EXPECT_EQ(ui.item(u"animalEdibleCard"_qs)->property("text").toString(), u"Honig und Pollen."_qs);
    // The bee sets no medicine text, and the tab says so instead of leaving the card empty.
    EXPECT_EQ(ui.item(u"animalMedicineCard"_qs)->property("text").toString(), u"Unknown"_qs);
    // Scrolled down to the tabs, as a user would.
    QQuickItem *view = ui.item(u"animalDetailsScrollable"_qs);
    // Content height minus view height is the lowest position the view can scroll to. It brings
    // the tabs into the window for the clicks that follow.
    view->setProperty("contentY", view->property("contentHeight").toDouble() - view->height());
    ui.screenshot(u"animals/animal_details_usage"_qs);

    ASSERT_TRUE(ui.click(u"animalDetailsTab_tCARE"_qs));
    // The care tab has index 2 and the description tab index 1. Waiting for the index makes sure
    // the switch has happened before the figures are read.
    ASSERT_TRUE(UiHarness::waitFor([&] { return view->property("currentTab").toInt() == 2; }));
    const QList<QQuickItem *> figures = ui.items(u"animalKeyFigureValue"_qs);
    ASSERT_FALSE(figures.isEmpty());
    // The details put a space after the sign; the small card writes "≥3".
    EXPECT_EQ(figures[0]->property("text").toString(), u"≥ 3"_qs);
    ui.screenshot(u"animals/animal_details_care"_qs);
    ASSERT_TRUE(ui.click(u"animalDetailsTab_tDESCRIPTION"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return view->property("currentTab").toInt() == 1; }));
    ui.screenshot(u"animals/animal_details_description"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(AnimalCardTest, TheDetailsRowsAndCredit)
{
    EXPECT_EQ(animaldetails::productFacts(cardProduct(u"eggs"_qs, 120, u"pcs"_qs, 0.3)), u"120 pcs/a · 0.3 €"_qs);
    // Parts without a value fall away together with their separator: no unit leaves "120/a", and
    // no price leaves out the second half.
    EXPECT_EQ(animaldetails::productFacts(cardProduct(u"eggs"_qs, 120, std::nullopt)), u"120/a"_qs);
    domain::AnimalProduct honey = cardProduct(u"honey"_qs, std::nullopt, u"kg"_qs, 8);
    honey.calPerG = 3.04;
    // Without an amount the whole yield part goes, its unit included, so "kg" does not appear
    // although it is set.
    EXPECT_EQ(animaldetails::productFacts(honey), u"3.04 cal/g · 8 €"_qs);

    domain::Animal a = bee();
    a.products.clear();
    a.metadata = domain::Json::parse(R"({"image_license":"CC0","image_credit":"M. Muster"})");
    AnimalDetailsFigures details;
    details.setAnimal(QVariant::fromValue(a));
    EXPECT_TRUE(details.productRows().isEmpty());
    EXPECT_EQ(details.creditLine(), QString());
    // A text that is not set comes out as an invalid value and not as an empty one. The edible
    // card shows "Unknown" for such an animal, as the last test checks.
    EXPECT_FALSE(details.edibleText().isValid());
    const QVariantList keys = details.keyFigureList();
    QStringList labels;
    for (const QVariant &row : keys)
        labels << row.toMap().value(u"labelKey"_qs).toString();
    // The order is part of the check. The bee's weight and age are set as well but do not belong
    // to this list.
    EXPECT_EQ(labels, (QStringList{u"tMIN_GROUP_SIZE"_qs, u"tSTABLE_SIZE"_qs, u"tRANGE_SIZE"_qs, u"tFEED_COST"_qs,
                                   u"tLABOR_PER_YEAR"_qs}));
    // Index 3 is the feed cost. The details keep the decimals that the card rounds away.
    EXPECT_EQ(keys[3].toMap().value(u"value"_qs).toString(), u"12.4 €"_qs);
    // None set: no key figures card at all.
    domain::Animal bare;
    EXPECT_TRUE(animaldetails::keyFigures(bare).isEmpty());
}

TEST_F(AnimalCardTest, AnAnimalWithoutProductsStartsItsUsageTabWithTheEdibleCard)
{
    domain::Animal a = bee();
    a.products.clear();
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Animals"_qs, u"AnimalDetailsScrollable"_qs, {{u"animal"_qs, QVariant::fromValue(a)}},
                            {420, 800}));
    // The products card is still found but hidden, so the check is on its visibility and not on
    // its existence.
    EXPECT_FALSE(ui.item(u"animalProductsCard"_qs)->isVisible());
    EXPECT_TRUE(ui.item(u"animalEdibleCard"_qs)->isVisible());
    EXPECT_EQ(ui.item(u"animalEdibleCard"_qs)->property("text").toString(), u"Unknown"_qs);
    EXPECT_FALSE(ui.item(u"animalDetailsCredit"_qs)->isVisible());
}
