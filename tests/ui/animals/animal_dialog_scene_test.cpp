// The garden animal dialog and the animal picker as a user works them: typed fields (the
// digit filters too), a cleared product, a custom category, "Add" handing over the record;
// the picker's rows, its empty and failed catalogue, and closing it without a choice.
#include "presentation/animals/animal_catalogue.h"
#include "domain/animal/garden_animal.h"
#include "domain/core/db_failure.h"
#include "support/ui_harness.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace hortana;
using hortana::presentation::AnimalCatalogue;
using hortana::test::UiHarness;

namespace {

// The feed cost and the labour are what the dialog offers as the garden's own figures. The meat
// has an amount but no price, so clearing its amount leaves nothing to hand over for it.
domain::Animal goat()
{
    domain::Animal a;
    a.id = 3;
    a.nameCommon = u"Ziege"_qs;
    a.animalType = u"Säugetier"_qs;
    a.feedCostPerYear = domain::Number(qint64(80));
    a.laborMinutesPerYear = 600;
    domain::AnimalProduct milk;
    milk.type = u"milk"_qs;
    milk.amountPerYear = 500;
    milk.unit = u"liter"_qs;
    milk.valuePerUnit = 1.2;
    domain::AnimalProduct meat;
    meat.type = u"meat"_qs;
    meat.amountPerYear = 15;
    meat.unit = u"kg"_qs;
    a.products = {milk, meat};
    return a;
}

// A second tap on the spot of the last one, late enough not to make a double click.
void tapAgain(UiHarness &ui, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint(), UiHarness::newTapDelay());
}

class AnimalDialogSceneTest : public ::testing::Test
{
protected:
    // Runs after each test, including one that an ASSERT ended early, so no catalogue carries over
    // to the next.
    void TearDown() override { AnimalCatalogue::install(std::nullopt); }

    // The inputs are named after their field, so "countField" looks up countFieldInput. Fields
    // that repeat in each product or category row are told apart by index, and an index past the
    // end gives null.
    QQuickItem *input(const QString &field, int index = 0)
    {
        const QList<QQuickItem *> found = ui.items(field + u"Input"_qs);
        return index < found.size() ? found[index] : nullptr;
    }
    // Replaces what the field holds, as a user selecting all and typing.
    bool retype(QQuickItem *field, const QString &text)
    {
        if (!ui.click(field))
            return false;
        // Select all and delete go to whichever item has the focus, so the field has to hold it
        // before the keys are sent.
        field->forceActiveFocus();
        ui.key(Qt::Key_A, Qt::ControlModifier);
        ui.key(Qt::Key_Delete);
        // With an empty text the field is left cleared and nothing is typed. That counts as
        // success.
        return text.isEmpty() || ui.type(field, text);
    }

    UiHarness ui;
};

} // namespace

TEST_F(AnimalDialogSceneTest, TheTypedFieldsBuildTheRecordOnAdd)
{
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Animals"_qs, u"AddGardenAnimalDialog"_qs,
                             {{u"animal"_qs, QVariant::fromValue(goat())}, {u"gardenId"_qs, 12}}, {560, 900}))
        << ui.errors().join(u'\n').toStdString();
    QObject *dialog = ui.object(u"addGardenAnimalDialog"_qs);
    // Attached before the dialog opens, so no signal can be missed. The signal and open() are
    // addressed by name because both belong to the QML side and have no C++ declaration here.
    QSignalSpy saved(dialog, SIGNAL(saved(QVariant)));
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_NE(ui.waitForPopup(u"addGardenAnimalDialog"_qs), nullptr);
    ASSERT_EQ(ui.items(u"productRow"_qs).size(), 2);
    // The fields start filled in: one animal by default, the goat's feed cost of 80 as the own
    // cost, and the catalogue amount of 500 for the milk.
    EXPECT_EQ(input(u"countField"_qs)->property("text").toString(), u"1"_qs);
    EXPECT_EQ(input(u"ownCostPerYearField"_qs)->property("text").toString(), u"80"_qs);
    EXPECT_EQ(input(u"productAmountField"_qs, 0)->property("text").toString(), u"500"_qs);

    // Letters never reach the number fields; the decimal ones take a comma.
    ASSERT_TRUE(retype(input(u"countField"_qs), u"x4,"_qs));
    EXPECT_EQ(input(u"countField"_qs)->property("text").toString(), u"4"_qs);
    ASSERT_TRUE(retype(input(u"productAmountField"_qs, 0), u"1a,5"_qs));
    EXPECT_EQ(input(u"productAmountField"_qs, 0)->property("text").toString(), u"1,5"_qs);
    ASSERT_TRUE(retype(input(u"productAmountField"_qs, 1), QString()));
    // The spaces are typed on purpose: the record below must hold the name without them.
    ASSERT_TRUE(ui.type(input(u"nicknameField"_qs), u" Hilde "_qs));
    // A category added, one added and removed again.
    ASSERT_TRUE(ui.click(u"addCustomCategoryButton"_qs));
    // The second row is asked for only after the first is there, so the two taps are seen as two
    // separate additions.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"customCategoryRow"_qs).size() == 1; }));
    tapAgain(ui, ui.item(u"addCustomCategoryButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"customCategoryRow"_qs).size() == 2; }));
    ASSERT_TRUE(ui.type(input(u"categoryNameField"_qs, 0), u"Stall"_qs));
    ASSERT_TRUE(ui.type(input(u"categoryValueField"_qs, 0), u"Nord"_qs));
    // Removes the second row, which was never filled in. The first must keep its name and value,
    // which the record checks further down.
    ASSERT_TRUE(ui.click(ui.items(u"deleteCategoryButton"_qs).at(1)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"customCategoryRow"_qs).size() == 1; }));
    ui.screenshot(u"animals/add_garden_animal_dialog"_qs);

    ASSERT_TRUE(ui.click(u"addGardenAnimalButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return saved.size() == 1; }));
    // The first argument of the first emission. The record travels as a QVariant and is turned
    // back into its type here.
    const domain::GardenAnimal record = saved.at(0).at(0).value<domain::GardenAnimal>();
    EXPECT_EQ(record.animalId, 3);
    EXPECT_EQ(record.gardenId, std::optional<qint64>(12));
    EXPECT_EQ(record.count, 4);
    EXPECT_EQ(record.nickname, std::optional<QString>(u"Hilde"_qs));
    // The milk's amount as typed, its price as in the catalogue; the cleared meat has none.
    EXPECT_EQ(record.productOverrides,
              (QList<domain::GardenAnimalProductOverride>{{u"milk"_qs, 1.5, 1.2}}));
    // Holds just the category that was kept, with its name as the key and its value as the text.
    EXPECT_EQ(record.moreInfo->dump(), R"({"Stall":"Nord"})");
    // This field was not touched, so the record carries the catalogue's 600 minutes.
    EXPECT_EQ(record.ownLaborMinutesPerYear, std::optional<qint64>(600));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(AnimalDialogSceneTest, CancellingHandsOverNothingAndAnAnimalWithoutProductsHasNoYieldSection)
{
    domain::Animal bare = goat();
    bare.products.clear();
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Animals"_qs, u"AddGardenAnimalDialog"_qs,
                             {{u"animal"_qs, QVariant::fromValue(bare)}, {u"gardenId"_qs, 12}}, {560, 900}));
    QObject *dialog = ui.object(u"addGardenAnimalDialog"_qs);
    QSignalSpy saved(dialog, SIGNAL(saved(QVariant)));
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_NE(ui.waitForPopup(u"addGardenAnimalDialog"_qs), nullptr);
    EXPECT_FALSE(ui.item(u"yieldAndPricesHeading"_qs)->isVisible());
    EXPECT_TRUE(ui.items(u"productRow"_qs).isEmpty());
    ASSERT_TRUE(ui.click(u"cancelGardenAnimalButton"_qs));
    // Waits until the dialog has closed before looking at the spy, so a signal sent while closing
    // would still be caught.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_TRUE(saved.isEmpty());
}

TEST_F(AnimalDialogSceneTest, ThePickerListsTheCatalogueAndPicksOnlyByARow)
{
    // One catalogue answer with what the sheet must show for it. Only the case with two rows goes
    // on to pick one; the others are closed without a choice.
    struct Case
    {
        const char *name;
        domain::Result<QList<domain::Animal>> catalogue;
        int rows;
        QString error;
    };
    domain::Animal hen = goat();
    hen.id = 4;
    hen.nameCommon = u"Huhn"_qs;
    // The picture cannot be loaded, yet the row has to appear and be picked like any other.
    hen.imageCard = u"http://127.0.0.1:9/unreachable.jpg"_qs;
    const Case cases[] = {
        {"two animals", QList<domain::Animal>{goat(), hen}, 2, QString()},
        {"an empty catalogue shows the heading alone", QList<domain::Animal>{}, 0, QString()},
        {"a failed load shows its text", domain::fail<domain::UnexpectedFailure>(), 0, u"UnexpectedFailure"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UiHarness scene;
        // A copy for the installed function to keep, so that it does not depend on the table.
        const auto answer = c.catalogue;
        AnimalCatalogue::install([answer]() -> QCoro::Task<domain::Result<QList<domain::Animal>>> { co_return answer; });
        ASSERT_TRUE(scene.loadPopup(u"Hortana.Animals"_qs, u"AnimalPickerSheet"_qs, {}, {420, 800}));
        QObject *sheet = scene.object(u"animalPickerSheet"_qs);
        QSignalSpy chosen(sheet, SIGNAL(chosen(QVariant)));
        QMetaObject::invokeMethod(sheet, "open");
        ASSERT_NE(scene.waitForPopup(u"animalPickerSheet"_qs), nullptr);
        // Waits for the loading sign to go before counting. An unfinished load also has no rows
        // and would pass for an empty catalogue.
        ASSERT_TRUE(UiHarness::waitFor([&] { return !scene.item(u"animalPickerLoading"_qs)->isVisible(); }));
        EXPECT_TRUE(scene.item(u"animalPickerHeading"_qs)->isVisible());
        EXPECT_DOUBLE_EQ(sheet->property("height").toDouble(), 800 * 0.7);
        EXPECT_EQ(scene.items(u"animalChoice"_qs).size(), c.rows);
        EXPECT_EQ(scene.item(u"animalPickerError"_qs)->isVisible(), !c.error.isEmpty());
        // The sheet shows the failure's name alone, without the "Fehler: " that the gallery puts
        // before it.
        EXPECT_EQ(scene.item(u"animalPickerError"_qs)->property("text").toString(), c.error);
        if (c.rows == 2) {
            scene.screenshot(u"animals/animal_picker"_qs);
            // The info button opens the details over the sheet and picks nothing.
            ASSERT_TRUE(scene.click(scene.items(u"animalChoiceDetails"_qs).at(0)));
            QObject *details = scene.waitForPopup(u"animalDetailPage"_qs);
            ASSERT_NE(details, nullptr);
            EXPECT_EQ(scene.item(u"animalDetailTitle"_qs)->property("text").toString(), u"Ziege"_qs);
            EXPECT_TRUE(chosen.isEmpty());
            // The sheet has to stay open beneath the details, so that going back leads to the same
            // choice.
            EXPECT_TRUE(sheet->property("opened").toBool());
            ASSERT_TRUE(scene.click(u"animalDetailBack"_qs));
            // The details must be gone before the next click, or it would hit them and not the row
            // below.
            ASSERT_TRUE(UiHarness::waitFor([&] { return scene.openPopup(u"animalDetailPage"_qs) == nullptr; }));
            ASSERT_TRUE(scene.click(scene.items(u"animalChoice"_qs).at(1)));
            ASSERT_TRUE(UiHarness::waitFor([&] { return chosen.size() == 1; }));
            // The second row is the hen with id 4, so the whole animal is handed over in catalogue
            // order.
            EXPECT_EQ(chosen.at(0).at(0).value<domain::Animal>().id, 4);
        } else {
            // Closed by a tap outside it: nothing is picked.
            QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(210, 40), UiHarness::newTapDelay());
            ASSERT_TRUE(UiHarness::waitFor([&] { return !sheet->property("visible").toBool(); }));
            EXPECT_TRUE(chosen.isEmpty());
        }
        AnimalCatalogue::install(std::nullopt);
    }
}

TEST_F(AnimalDialogSceneTest, ADragUpwardsFirstEnlargesThePickerThenScrollsItsList)
{
    QList<domain::Animal> many;
    // Thirty rows are more than the sheet can show at either height, so there is something left to
    // scroll after it has grown.
    for (int i = 0; i < 30; ++i) {
        domain::Animal a = goat();
        a.id = 100 + i;
        a.nameCommon = u"Ziege %1"_qs.arg(i);
        many.append(a);
    }
    AnimalCatalogue::install([many]() -> QCoro::Task<domain::Result<QList<domain::Animal>>> { co_return many; });
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Animals"_qs, u"AnimalPickerSheet"_qs, {}, {420, 800}));
    QObject *sheet = ui.object(u"animalPickerSheet"_qs);
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_NE(ui.waitForPopup(u"animalPickerSheet"_qs), nullptr);
    // Asks for more than five rows and not for thirty, so the test does not need rows outside the
    // view to exist.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"animalChoice"_qs).size() > 5; }));
    QQuickItem *list = ui.item(u"animalPickerList"_qs);
    // Presses near the top of the item, at most 60 below its edge, and moves up in ten equal
    // steps: a distance of 300 gives steps of 30. The steps make it a drag that can be followed,
    // where one jump could be missed.
    const auto dragUp = [&](QQuickItem *item, double distance) {
        const QPointF from = item->mapToScene(QPointF(item->width() / 2, std::min(item->height() / 2, 60.0)));
        QTest::mousePress(ui.window(), Qt::LeftButton, Qt::NoModifier, from.toPoint(), UiHarness::newTapDelay());
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(ui.window(), (from - QPointF(0, distance * i / 10)).toPoint());
        QTest::mouseRelease(ui.window(), Qt::LeftButton, Qt::NoModifier, (from - QPointF(0, distance)).toPoint());
    };
    // Upwards over the list: the sheet grows to 92 % and the list has not moved.
    dragUp(list, 300);
    ASSERT_TRUE(UiHarness::waitFor([&] { return sheet->property("expanded").toBool(); }));
    EXPECT_DOUBLE_EQ(sheet->property("height").toDouble(), 800 * 0.92);
    // The first drag must go entirely into the sheet; a list that scrolled along would no longer
    // be at 0.
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 0);
    // Then the list scrolls.
    ui.waitUntilStill();
    dragUp(list, 200);
    // Asks for more than 50 of the 200 dragged, since part of a drag is used up before it is
    // recognised as scrolling.
    ASSERT_TRUE(UiHarness::waitFor([&] { return list->property("contentY").toDouble() > 50; }));
    EXPECT_DOUBLE_EQ(sheet->property("height").toDouble(), 800 * 0.92);
}
