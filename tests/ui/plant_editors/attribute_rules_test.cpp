// The attribute editors' rules: which picture a selector draws, what a tap reports, the
// sliders' track colours and texts, and the number fields' texts and arrow steps.
#include "presentation/plant_editors/attribute_rules.h"
#include "presentation/plant_editors/grey_icons.h"

#include <QColor>
#include <gtest/gtest.h>

using hortana::presentation::AttributeRules;
using hortana::presentation::GreyIconProvider;

namespace {

// Alpha comes first in these names, so a fully transparent stop reads #00000000 and an opaque one
// starts with #FF. Qt writes the digits in lower case, hence toUpper.
QStringList colourNames(const QVariantList &colours)
{
    QStringList out;
    for (const QVariant &colour : colours)
        out << colour.value<QColor>().name(QColor::HexArgb).toUpper();
    return out;
}

// An item without a code adds an empty string instead of being skipped, so the list is as long as
// the input.
QStringList codes(const QVariantList &items)
{
    QStringList out;
    for (const QVariant &item : items)
        out << item.toMap().value(u"code"_qs).toString();
    return out;
}

} // namespace

TEST(AttributeRulesTest, BlossomPicturesFollowTheFertilizationAndFallBackToUnknown)
{
    struct Case
    {
        QString fertilization, item, picture;
    };
    // The path is the fertilization code followed by the colour: 1SF and rot give
    // pollination1SFrot.png. Codes are matched exactly, without trimming or changing case, so
    // "1sf" and " 2PSF" end up as 5U.
    const Case cases[] = {
        {u"1SF"_qs, u"rot"_qs, u"assets/images/pollination1SFrot.png"_qs},
        {u"7U"_qs, u"gelb"_qs, u"assets/images/pollination7Ugelb.png"_qs},
        // Unlisted, empty, another case or blanks: the unknown kind.
        {u""_qs, u"rot"_qs, u"assets/images/pollination5Urot.png"_qs},
        {u"xx"_qs, u"weiß"_qs, u"assets/images/pollination5Uweiß.png"_qs},
        {u"1sf"_qs, u"blau"_qs, u"assets/images/pollination5Ublau.png"_qs},
        {u" 2PSF"_qs, u"pink"_qs, u"assets/images/pollination5Upink.png"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fertilization.toStdString());
        EXPECT_EQ(AttributeRules::blossomPicture(c.fertilization, c.item), c.picture);
    }
}

TEST(AttributeRulesTest, TheTwoSelectorsReadColoursAndCodesTheirOwnWay)
{
    struct Case
    {
        QString raw, blossomColour, fertilizationColour;
    };
    // Colours are trimmed and put in lower case before the lookup, unlike the fertilization codes
    // above. Empty and unknown names become grau. "weiss" passes as it is and is not turned into
    // "weiß". In these rows both selectors agree.
    const Case colours[] = {
        {u" Gelb "_qs, u"gelb"_qs, u"gelb"_qs},
        {u"ROT"_qs, u"rot"_qs, u"rot"_qs},
        {u"grau"_qs, u"grau"_qs, u"grau"_qs},
        {u""_qs, u"grau"_qs, u"grau"_qs},
        {u"türkis"_qs, u"grau"_qs, u"grau"_qs},
        {u"weiss"_qs, u"weiss"_qs, u"weiss"_qs},
        {u"Violett"_qs, u"violett"_qs, u"violett"_qs},
    };
    for (const Case &c : colours) {
        SCOPED_TRACE(c.raw.toStdString());
        EXPECT_EQ(AttributeRules::blossomSelectorColour(c.raw), c.blossomColour);
        EXPECT_EQ(AttributeRules::fertilizationSelectorColour(c.raw), c.fertilizationColour);
    }
    // The fertilization selector knows four codes; everything else, 5U and 7U too, is 5U.
    const std::pair<QString, QString> fertilization[] = {
        {u"1SF"_qs, u"1SF"_qs}, {u"4MF"_qs, u"4MF"_qs}, {u"5"_qs, u"5U"_qs},
        {u"5U"_qs, u"5U"_qs},   {u"7U"_qs, u"5U"_qs},   {u""_qs, u"5U"_qs}};
    for (const auto &[raw, code] : fertilization)
        EXPECT_EQ(AttributeRules::fertilizationSelectorCode(raw), code) << raw.toStdString();
    // The picture applies both readings at once: "5" becomes 5U and " Gelb " becomes gelb.
    EXPECT_EQ(AttributeRules::fertilizationPicture(u"5"_qs, u" Gelb "_qs), u"assets/images/pollination5Ugelb.png"_qs);
    EXPECT_EQ(AttributeRules::fertilizationPicture(u"3SS"_qs, u"grau"_qs), u"assets/images/pollination3SSgrau.png"_qs);
    EXPECT_EQ(AttributeRules::blossomColours().size(), 11);
}

TEST(AttributeRulesTest, LetterTogglesRemoveTheFirstOccurrenceOrAppendAndKeepTheRest)
{
    struct Case
    {
        QString value, letter, reported;
        bool markedBefore;
    };
    // The value is a plain string, not a parsed list. In "L,M" the comma is kept like any other
    // character and T goes to the very end, giving "L,MT". Letters are not sorted either: "LT"
    // plus M is "LTM".
    const Case cases[] = {
        {u""_qs, u"M"_qs, u"M"_qs, false},
        {u"LL"_qs, u"L"_qs, u"L"_qs, true},
        {u"L,M"_qs, u"T"_qs, u"L,MT"_qs, false},
        {u"LT"_qs, u"M"_qs, u"LTM"_qs, false},
        {u"LTM"_qs, u"L"_qs, u"TM"_qs, true},
        {u"RKS"_qs, u"K"_qs, u"RS"_qs, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.value + u" + "_qs + c.letter).toStdString());
        // The mark is checked against the value before the toggle. A marked letter is one that the
        // toggle removes.
        EXPECT_EQ(AttributeRules::holdsLetter(c.value, c.letter), c.markedBefore);
        EXPECT_EQ(AttributeRules::toggleLetter(c.value, c.letter), c.reported);
    }
    // Only one L was taken from "LL", so the letter still counts as held and its tile stays marked
    // after the tap.
    EXPECT_TRUE(AttributeRules::holdsLetter(AttributeRules::toggleLetter(u"LL"_qs, u"L"_qs), u"L"_qs));
}

TEST(AttributeRulesTest, KeyToggleWorksOnACopyAndTakesOneDuplicateAway)
{
    const QStringList twice{u"hedge"_qs, u"spikes"_qs, u"hedge"_qs};
    // The first "hedge" goes and the second stays, so the result starts with "spikes". A doubled
    // key needs two toggles to disappear.
    EXPECT_EQ(AttributeRules::toggleKey(twice, u"hedge"_qs), (QStringList{u"spikes"_qs, u"hedge"_qs}));
    // The list passed in keeps its three entries: the result is a new list, and the caller decides
    // whether to store it.
    EXPECT_EQ(twice.size(), 3);
    EXPECT_EQ(AttributeRules::toggleKey({}, u"runners"_qs), QStringList{u"runners"_qs});
    EXPECT_EQ(codes(AttributeRules::forteChips()).size(), 11);
}

TEST(AttributeRulesTest, ABiomeTapInvertsOnlyItsFlag)
{
    const QVariantMap none;
    // A flag missing from the map counts as false, so the first tap adds it as true.
    const QVariantMap forest = AttributeRules::toggleBiome(none, u"F"_qs);
    EXPECT_EQ(forest, (QVariantMap{{u"forest"_qs, true}}));
    // Code K stands for the coast flag. Turning it off keeps the key with the value false instead
    // of removing it, and the other flags stay as they were.
    QVariantMap some{{u"coast"_qs, true}, {u"urban"_qs, false}};
    QVariantMap expected = some;
    expected.insert(u"coast"_qs, false);
    EXPECT_EQ(AttributeRules::toggleBiome(some, u"K"_qs), expected);
    // A code that belongs to no card returns the map unchanged and adds no key.
    EXPECT_EQ(AttributeRules::toggleBiome(some, u"X"_qs), some);
    // Every card's code maps to a flag of its own.
    QStringList flags;
    // Duplicates are dropped before counting, so two cards sharing a flag would lower the number
    // of different flags.
    for (const QVariant &card : AttributeRules::biomeCards())
        flags << card.toMap().value(u"flag"_qs).toString();
    flags.removeDuplicates();
    EXPECT_EQ(flags.size(), 9);
}

TEST(AttributeRulesTest, SliderTracksAndTexts)
{
    // Each step from 1 to 5 has a letter, and the range takes the letters between its bounds, both
    // included: 2 to 5 is MWST and 3 to 3 is W. Bounds the wrong way round give an empty text.
    EXPECT_EQ(AttributeRules::buildClimateString(2, 5), u"MWST"_qs);
    EXPECT_EQ(AttributeRules::buildClimateString(3, 3), u"W"_qs);
    EXPECT_EQ(AttributeRules::buildClimateString(4, 2), u""_qs);
    EXPECT_EQ(AttributeRules::roundHalfAway(2.4), 2);
    // A half goes up to 5 here. Rounding halves to the nearest even number would give 4.
    EXPECT_EQ(AttributeRules::roundHalfAway(4.5), 5);
    // There is one stop per step, and step n is at index n − 1. Steps outside the chosen range are
    // transparent, so 2 to 5 hides only the first, and 3 to 3 below leaves just index 2 coloured.
    EXPECT_EQ(colourNames(AttributeRules::climateGradient(2, 5)),
              (QStringList{u"#00000000"_qs, u"#FFFCFF7C"_qs, u"#FFFF8B1E"_qs, u"#FFFF2C21"_qs, u"#FF009E23"_qs}));
    const QStringList one = colourNames(AttributeRules::climateGradient(3, 3));
    EXPECT_EQ(one.count(u"#00000000"_qs), 4);
    EXPECT_EQ(one[2], u"#FFFF8B1E"_qs);

    // The frost track takes no range and is coloured over its whole length, with 13 stops for a
    // scale from 1 to 13.
    const QStringList frost = colourNames(AttributeRules::frostGradient());
    ASSERT_EQ(frost.size(), 13);
    EXPECT_EQ(frost.first(), u"#FFECEAFF"_qs);
    EXPECT_EQ(frost[3], u"#FF008C91"_qs);
    EXPECT_EQ(frost[6], u"#FFFCFF7C"_qs);
    EXPECT_EQ(frost.last(), u"#FF009E23"_qs);

    // Nine stops for steps 1 to 9. The range 3 to 6 colours indexes 2 to 5, and the remaining five
    // are transparent.
    const QStringList moist = colourNames(AttributeRules::moistGradient(3, 6));
    EXPECT_EQ(moist, (QStringList{u"#00000000"_qs, u"#00000000"_qs, u"#FF62EDFF"_qs, u"#FF72DBFE"_qs,
                                  u"#FF56D5FF"_qs, u"#FF31C8FF"_qs, u"#00000000"_qs, u"#00000000"_qs,
                                  u"#00000000"_qs}));

    // Texts have one decimal from 3.5 up to 10.5, with both ends shown as numbers. Below that the
    // text is "<3.5". At the top 10.8 already reads ">11", as 11.0 does.
    const std::pair<double, QString> ph[] = {{3.0, u"<3.5"_qs}, {3.2, u"<3.5"_qs}, {3.5, u"3.5"_qs},
                                             {6.0, u"6.0"_qs},  {10.5, u"10.5"_qs}, {10.8, u">11"_qs},
                                             {11.0, u">11"_qs}};
    for (const auto &[x, text] : ph)
        EXPECT_EQ(AttributeRules::formatPh(x), text) << x;
}

TEST(AttributeRulesTest, ValuesOutsideAScaleAreShownHeldAndInOrder)
{
    struct Case
    {
        double lower, upper, from, to, shownLower, shownUpper;
    };
    // Each bound is held to the scale and the pair is then put in order. On a scale of 1 to 5, −3
    // and 40 become 1 and 5. Fractions such as 2.4 are kept, not rounded.
    const Case cases[] = {
        {0, 0, 1, 13, 1, 1},      // frost zone 0 stands for none
        {0, 7, 3, 11, 3, 7},      // pH 0
        {9, 4, 1, 9, 4, 9},       // the bounds the wrong way round
        {2.4, 4.5, 1, 5, 2.4, 4.5},
        {-3, 40, 1, 5, 1, 5},
    };
    for (const Case &c : cases) {
        const QVariantList shown = AttributeRules::shownRange(c.lower, c.upper, c.from, c.to);
        EXPECT_DOUBLE_EQ(shown[0].toDouble(), c.shownLower) << c.lower << " " << c.upper;
        EXPECT_DOUBLE_EQ(shown[1].toDouble(), c.shownUpper) << c.lower << " " << c.upper;
    }
}

TEST(AttributeRulesTest, NumberTextsReadingAndArrowSteps)
{
    // Zero means that nothing was entered and shows as an empty field in both modes. Decimal
    // fields show at least one digit after the point, so 2 becomes "2.0", while 1.75 keeps both of
    // its digits.
    EXPECT_EQ(AttributeRules::numberText(0, false), u""_qs);
    EXPECT_EQ(AttributeRules::numberText(0, true), u""_qs);
    EXPECT_EQ(AttributeRules::numberText(12, false), u"12"_qs);
    EXPECT_EQ(AttributeRules::numberText(2, true), u"2.0"_qs);
    EXPECT_EQ(AttributeRules::numberText(1.75, true), u"1.75"_qs);

    // These are texts that occur halfway through typing. An empty text or a lone point reads as 0,
    // and "1." already counts as 1.
    const std::pair<QString, double> reads[] = {{u""_qs, 0}, {u"."_qs, 0}, {u"1."_qs, 1}, {u"1.5"_qs, 1.5}, {u".5"_qs, 0.5}};
    for (const auto &[text, value] : reads)
        EXPECT_DOUBLE_EQ(AttributeRules::readNumber(text, true), value) << text.toStdString();
    EXPECT_DOUBLE_EQ(AttributeRules::readNumber(u""_qs, false), 0);

    // A rebuild leaves a text alone that already reads as the stored value.
    EXPECT_TRUE(AttributeRules::textShows(u"1."_qs, 1, true));
    EXPECT_TRUE(AttributeRules::textShows(u""_qs, 0, true));
    // A typed "0" is left alone although numberText would write an empty field for it. Comparing
    // values instead of texts is what keeps the field from changing under the typist.
    EXPECT_TRUE(AttributeRules::textShows(u"0"_qs, 0, false));
    EXPECT_FALSE(AttributeRules::textShows(u"1.5"_qs, 1.05, true));

    struct Step
    {
        double value;
        int direction;
        bool decimal;
        double reported;
        QString text;
    };
    // Whole numbers step by 1 and decimals by 0.1, and no step goes below 0: 0.05 down ends at 0,
    // not −0.05. Zero reached by stepping is written out as "0" or "0.0", unlike the empty text
    // numberText gives.
    const Step steps[] = {
        {0, -1, false, 0, u"0"_qs},   {0, 1, false, 1, u"1"_qs},      {5, -1, false, 4, u"4"_qs},
        {1.5, 1, true, 1.6, u"1.6"_qs}, {1.5, -1, true, 1.4, u"1.4"_qs}, {0.05, -1, true, 0, u"0.0"_qs},
        {0.1, -1, true, 0, u"0.0"_qs}, {0.3, -1, true, 0.2, u"0.2"_qs},  {0, 1, true, 0.1, u"0.1"_qs},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(std::to_string(s.value) + (s.direction > 0 ? " up" : " down"));
        const QVariantMap next = AttributeRules::stepNumber(s.value, s.direction, s.decimal);
        // The comparison is exact on purpose. In floating point 0.3 − 0.1 is 0.19999999999999998,
        // so the step has to round its result to give 0.2.
        EXPECT_EQ(next.value(u"value"_qs).toDouble(), s.reported);
        EXPECT_EQ(next.value(u"text"_qs).toString(), s.text);
    }
}

TEST(AttributeRulesTest, GreyIconsUseTheBt709LumaAndKeepAlpha)
{
    // This format stores colours without multiplying them by alpha, so the third pixel keeps its
    // red, green and blue values although it is fully transparent.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 200, 100, 128));
    image.setPixel(2, 0, qRgba(10, 20, 250, 0));
    const QImage grey = GreyIconProvider::greyed(image);
    // The second pixel is 0.7152 × 200 + 0.0722 × 100 = 150.26, so 150. The third is 2.126 +
    // 14.304 + 18.05 = 34.48, so 34: a transparent pixel is converted like the others.
    const int expected[] = {54, 150, 34}; // 0.2126·R + 0.7152·G + 0.0722·B, rounded
    const int alpha[] = {255, 128, 0};
    for (int x = 0; x < 3; ++x) {
        const QRgb pixel = grey.pixel(x, 0);
        EXPECT_EQ(qRed(pixel), expected[x]) << x;
        EXPECT_EQ(qGreen(pixel), expected[x]) << x;
        EXPECT_EQ(qBlue(pixel), expected[x]) << x;
        EXPECT_EQ(qAlpha(pixel), alpha[x]) << x;
    }
}
