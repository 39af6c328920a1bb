// The preset form's reading of typed sizes (never a size that is not finite) and the
// catalogue picker's filter: plants and beds only, by common name, matched in lower case
// against the common or Latin name.
#include "presentation/drawing/plant_picker_model.h"
#include "presentation/drawing/preset_shape_values.h"
#include "ui/garden_map/garden_map_fixture.h"

#include <gtest/gtest.h>

using namespace hortana::presentation;
using hortana::domain::PresetShapeChoice;
using hortana::domain::PresetShapeParams;
using hortana::test::gardenmap::plant;

// Each case goes from the form's texts to a choice, then to a map and back, so a size lost or
// altered in either conversion fails the comparison.
TEST(PresetForm, ReadsTheChosenKindsSizesWithADecimalPointAndFourForAnythingElse)
{
    struct Case
    {
        const char *kind;
        // Matters only for "poly": a rectangle gives 4 edges and a triangle 3, even with 6 passed
        // in.
        int edges;
        QVariantMap texts;
        PresetShapeChoice expected;
    };
    const QVariantMap fours{{u"base"_qs, u"4"_qs}, {u"height"_qs, u"4"_qs}, {u"sideA"_qs, u"4"_qs},
                            {u"sideB"_qs, u"4"_qs}, {u"sideLength"_qs, u"4"_qs}};
    // Works on a copy of the starting texts, so each case changes one field and leaves the others
    // at 4.
    const auto with = [&fours](const QString &field, const QString &text) {
        QVariantMap texts = fours;
        texts.insert(field, text);
        return texts;
    };
    // Spaces around a number are dropped, so " 3 " gives 3. A decimal comma, an empty text, "nan",
    // "inf" and "-1e400", which is too large for a double, all give 4.
    const Case cases[] = {
        // Continue at once: a 4 x 4 rectangle; "poly" at once: six sides of 4.
        {"rect", 6, fours, {4, PresetShapeParams{.sideA = 4.0, .sideB = 4.0}}},
        {"poly", 6, fours, {6, PresetShapeParams{.sideLength = 4.0}}},
        {"tri", 6, with(u"height"_qs, u"7.5"_qs), {3, PresetShapeParams{.height = 7.5, .base = 4.0}}},
        {"poly", 12, with(u"sideLength"_qs, u" 3 "_qs), {12, PresetShapeParams{.sideLength = 3.0}}},
        {"rect", 6, with(u"sideA"_qs, u"2,5"_qs), {4, PresetShapeParams{.sideA = 4.0, .sideB = 4.0}}},
        {"rect", 6, with(u"sideA"_qs, u"nan"_qs), {4, PresetShapeParams{.sideA = 4.0, .sideB = 4.0}}},
        {"rect", 6, with(u"sideB"_qs, u"inf"_qs), {4, PresetShapeParams{.sideA = 4.0, .sideB = 4.0}}},
        {"rect", 6, with(u"sideB"_qs, u"-1e400"_qs), {4, PresetShapeParams{.sideA = 4.0, .sideB = 4.0}}},
        {"rect", 6, with(u"sideA"_qs, u""_qs), {4, PresetShapeParams{.sideA = 4.0, .sideB = 4.0}}},
        // Zero and negative sizes pass unchanged.
        {"rect", 6, with(u"sideA"_qs, u"0"_qs), {4, PresetShapeParams{.sideA = 0.0, .sideB = 4.0}}},
        {"tri", 6, with(u"base"_qs, u"-3"_qs), {3, PresetShapeParams{.height = 4.0, .base = -3.0}}},
    };
    for (const Case &c : cases) {
        // The index is the distance between the element's address and the array's start, which
        // works only because c is a reference.
        SCOPED_TRACE(std::string(c.kind) + " case " + std::to_string(&c - cases));
        // Read back through the form QML passes on.
        EXPECT_EQ(presetChoiceFromMap(presetChoiceToMap(presetChoiceFromForm(QString::fromLatin1(c.kind), c.edges, c.texts))),
                  c.expected);
    }
}

TEST(PresetForm, AChoiceFromQmlNeverCarriesASizeThatIsNotFinite)
{
    // Here an unusable size stays unset; the fallback to 4 belongs to reading the form. The
    // integer 2 is accepted and becomes 2.0.
    const PresetShapeChoice choice = presetChoiceFromMap(
        {{u"edges"_qs, 4}, {u"sideA"_qs, qQNaN()}, {u"sideB"_qs, qInf()}, {u"sideLength"_qs, u"x"_qs}, {u"base"_qs, 2}});
    EXPECT_EQ(choice, (PresetShapeChoice{4, PresetShapeParams{.base = 2.0}}));
}

TEST(PlantPicker, KeepsPlantsAndBedsByCommonNameAndFiltersOnBothNames)
{
    PlantPickerModel model;
    // Types "P", "PP" and "PA" are kept. "B" is left out, and so is the lower-case "p", as the
    // type is compared with its case.
    model.setPlants({plant(1, u"Zitronenmelisse"_qs, u"Melissa officinalis"_qs, "P"),
                     plant(2, u"apfelminze"_qs, u"Mentha suaveolens"_qs, "PP"),
                     plant(3, u"Walnuss"_qs, u"Juglans regia"_qs, "B"),
                     plant(4, u"Beet"_qs, u"Hortus"_qs, "PA"),
                     plant(5, u"Pfefferminze"_qs, u"Mentha x piperita"_qs, "P"),
                     plant(6, u"Gras"_qs, u"Poa"_qs, "p")});
    const auto shown = [&model] {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row)
            names.append(model.plantAtRow(row)->name_common());
        return names;
    };
    // Sorting ignores case: by character code the lower-case "apfelminze" would come last.
    EXPECT_EQ(shown(), (QStringList{u"apfelminze"_qs, u"Beet"_qs, u"Pfefferminze"_qs, u"Zitronenmelisse"_qs}));
    struct Case
    {
        QString text;
        QStringList expected;
    };
    // "hort" finds Beet through its Latin name. "walnuss" finds nothing, because the filter
    // searches only the kept types. Blank text brings back the full list.
    const Case cases[] = {
        {u"MENTHA "_qs, {u"apfelminze"_qs, u"Pfefferminze"_qs}},
        {u"  minze"_qs, {u"apfelminze"_qs, u"Pfefferminze"_qs}},
        {u"hort"_qs, {u"Beet"_qs}},
        {u"walnuss"_qs, {}},
        {u"   "_qs, {u"apfelminze"_qs, u"Beet"_qs, u"Pfefferminze"_qs, u"Zitronenmelisse"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        model.setText(c.text);
        EXPECT_EQ(shown(), c.expected);
        EXPECT_EQ(model.count(), c.expected.size());
    }
    // A row past the end gives an empty result, which callers can test for.
    EXPECT_FALSE(model.plantAtRow(99));
}
