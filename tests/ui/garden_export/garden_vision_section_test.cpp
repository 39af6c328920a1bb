// The report's garden vision as printed from a row: the hint without one, only the title
// for a blank one, a bar per weight above 0 filled to its fifth, one dot per scale at its
// place, and both hour figures as soon as one is above 0.
#include "ui/pdf/pdf_tools_fixture.h"

#include "services/export/garden_vision_section.h"
#include "services/pdf/pdf_fonts.h"
#include "support/await_task.h"

#include <QRegularExpression>

using namespace hortana;
using domain::Json;
using services::GardenVisionSection;

namespace {

// The row's section on one page: its text, and its picture at 72 dpi (a point a pixel).
struct PrintedVision
{
    // Line breaks and runs of spaces are collapsed to single blanks, so a test can look for a
    // label and its value as one phrase even when they print on separate lines.
    QString text;
    QImage page;
    // The height of the title's word box, in points: poppler gives a word the height of its font size.
    double titleHeight = 0;
};

// Builds the section for a row, or for no row, renders it into an A4 document and reads that PDF
// back with poppler. The section's first callback returns its key unchanged, so the German texts
// the tests expect are the keys themselves. The loader stays empty because the row is handed
// straight to elements().
PrintedVision printed(const std::optional<Json> &row, const QString &screenshot = {})
{
    // EXPECT rather than ASSERT, since gtest's fatal assertions only work in functions that return
    // void.
    EXPECT_TRUE(services::pdf::initializePdfFonts().has_value());
    const GardenVisionSection section([](const QString &key, const QVariantMap &) { return key; }, {});
    services::pdf::PdfDocument document(services::pdf::PageFormat::a4(), services::pdf::buildPdfTheme());
    document.addRun({section.elements(row), {}});
    const test::PdfFile file(document.toBytes());
    const QString boxes = test::PdfFile::run(u"pdftotext"_qs, {u"-bbox"_qs, file.path(), u"-"_qs});
    // Captures the top and bottom edge of the title's word box; their difference is the height. If
    // the title isn't found, the height is 0, which fails the size checks in the tests.
    const QRegularExpressionMatch title =
        QRegularExpression(u"yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">Garten-Vision<"_qs).match(boxes);
    return {file.text().simplified(), file.page(1, 72, screenshot),
            title.hasMatch() ? title.captured(2).toDouble() - title.captured(1).toDouble() : 0};
}

// The lengths of the runs of the bars' green along each pixel row, longest first per row.
QList<int> greenRuns(const QImage &page)
{
    // Ends up holding each distinct bar length once, in ascending order, not one entry per bar or
    // per pixel row.
    QList<int> runs;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        // Runs one column past the right edge, where the colour is taken as white, so a run that
        // touches the edge is still closed and counted.
        for (int x = 0; x <= page.width(); ++x) {
            const QColor c = x < page.width() ? page.pixelColor(x, y) : QColor(Qt::white);
            // The tolerance of under 24 per channel accepts slightly blended shades of the bar
            // colour.
            const bool green = qAbs(c.red() - 0x38) < 24 && qAbs(c.green() - 0x8E) < 24 && qAbs(c.blue() - 0x3C) < 24;
            if (green) {
                ++run;
            } else if (run > 0) {
                // Runs of 20 pixels or fewer are dropped, so small green specks don't count as
                // bars.
                if (run > 20)
                    runs.append(run);
                run = 0;
            }
        }
    }
    // Sorting has to come first because std::unique only compares neighbours. Each bar covers
    // several pixel rows, and lengths at most 2 pixels apart merge, so a bar leaves one entry, and
    // so do two bars of equal length.
    std::sort(runs.begin(), runs.end());
    runs.erase(std::unique(runs.begin(), runs.end(), [](int a, int b) { return qAbs(a - b) <= 2; }), runs.end());
    return runs;
}

TEST(GardenVisionLayoutTest, WithoutARowOnlyTheTitleAndTheHint)
{
    const PrintedVision none = printed(std::nullopt, u"vision_none"_qs);
    EXPECT_TRUE(none.text.startsWith(u"Garten-Vision Du hast für diesen Garten noch keine Vision angelegt."_qs))
        << none.text.toStdString();
    EXPECT_NEAR(none.titleHeight, 14, 0.5) << "the title of the hint in 14 points";
    // A row exists here, but its text is only spaces, its list is empty and its figures are 0. The
    // exact comparison below proves that none of them prints a heading or a value.
    const PrintedVision blank = printed(Json{{"garden_id", 3}, {"vision", "   "}, {"existing_elements", Json::array()},
                                             {"weight_autarky", 0}, {"visibility", 0}, {"time_now", 0}});
    EXPECT_EQ(blank.text, u"Garten-Vision"_qs);
    EXPECT_NEAR(blank.titleHeight, 18, 0.5) << "the title of a stored vision in 18 points";
}

TEST(GardenVisionLayoutTest, WeightsAboveZeroAreBarsFilledToTheirFifth)
{
    const PrintedVision vision = printed(Json{{"vision", "Ein essbarer Waldgarten"},
                                              {"existing_elements", {"Teich", "Hecke"}},
                                              {"desired_elements", {"Hühner"}},
                                              {"weight_self_sufficiency", 5},
                                              {"weight_autarky", 0},
                                              {"weight_creativity", 3},
                                              {"weight_learning", 7}},
                                         u"vision_weights"_qs);
    for (const QString &shown : {u"Ein essbarer Waldgarten"_qs, u"Bestehende Elemente Teich Hecke"_qs,
                                 u"Wunsch-Elemente Hühner"_qs, u"Gewichtungen (1–5)"_qs, u"Selbstversorgung (5)"_qs,
                                 u"Kreativität (3)"_qs, u"Lernen (7)"_qs})
        EXPECT_TRUE(vision.text.contains(shown)) << shown.toStdString() << " not in " << vision.text.toStdString();
    // A weight of 0 loses its label as well as its bar.
    EXPECT_FALSE(vision.text.contains(u"Autarkie"_qs));
    // Full for 5 and for 7 (held at five fifths), three fifths for 3.
    const QList<int> bars = greenRuns(vision.page);
    // Three weights print bars but only two lengths remain, since 5 and 7 both fill the whole bar.
    // The full length is 140 points and three fifths of it is 84. The check is fatal because the
    // next lines index the list.
    ASSERT_EQ(bars.size(), 2) << "bars of other lengths";
    EXPECT_NEAR(bars[0], 84, 2);
    EXPECT_NEAR(bars[1], 140, 2);
}

TEST(GardenVisionLayoutTest, ScalesAreHeldBetweenZeroAndSevenAndBothHourFiguresShow)
{
    // The 9 is held to 7 and the -2 to 0, yet both scales still print, while a style of exactly 0
    // is left out. A current time of 0 shows because the future figure is above 0.
    const PrintedVision vision = printed(
        Json{{"visibility", 9}, {"character", -2}, {"style", 0}, {"time_now", 0}, {"time_future", 5}},
        u"vision_scales"_qs);
    for (const QString &shown : {u"Skalen"_qs, u"Sichtbarkeit privat ↔ öffentlich 7/7"_qs,
                                 u"Charakter wild ↔ gepflegt 0/7"_qs, u"Zeit, die ich investieren möchte"_qs,
                                 u"Aktuell: 0 h/Woche"_qs, u"Künftig: 5 h/Woche"_qs})
        EXPECT_TRUE(vision.text.contains(shown)) << shown.toStdString() << " not in " << vision.text.toStdString();
    EXPECT_FALSE(vision.text.contains(u"Stil"_qs));
    EXPECT_FALSE(vision.text.contains(u"Gewichtungen"_qs));
}

TEST(GardenVisionLayoutTest, AScaleThatIsNoWholeNumberFailsTheSection)
{
    // Both callbacks are empty, so the rejection is expected without translating a text or loading
    // a row.
    const GardenVisionSection section({}, {});
    // A fraction in a scale and, below, a string in a weight must both throw instead of being
    // rounded or skipped.
    EXPECT_THROW((void)section.elements(Json{{"visibility", 2.5}}), std::invalid_argument);
    EXPECT_THROW((void)section.elements(Json{{"weight_sales", "viel"}}), std::invalid_argument);
}

// The texts of a PDF's first page as poppler reads them, split into what it sets in a bold
// font (it marks a font whose name says "Bold") and what it sets in another.
struct Weights
{
    QStringList bold;
    QStringList regular;
};

// Runs pdftohtml on page one and sorts each text line's content by font. A line such as "Aktuell:
// <b>2 h/Woche</b>" would give "2 h/Woche" to bold and "Aktuell:" to regular.
Weights weightsOf(const QByteArray &pdf)
{
    const test::PdfFile file(pdf);
    const QString xml =
        test::PdfFile::run(u"pdftohtml"_qs, {u"-xml"_qs, u"-i"_qs, u"-q"_qs, u"-stdout"_qs, u"-f"_qs, u"1"_qs,
                                             u"-l"_qs, u"1"_qs, file.path()});
    Weights weights;
    static const QRegularExpression textLine(u"<text [^>]*>(.*?)</text>"_qs);
    static const QRegularExpression boldPart(u"<b>(.*?)</b>"_qs);
    static const QRegularExpression tags(u"<[^>]+>"_qs);
    for (const QRegularExpressionMatch &line : textLine.globalMatch(xml)) {
        QString rest = line.captured(1);
        for (const QRegularExpressionMatch &bold : boldPart.globalMatch(rest))
            weights.bold.append(QString(bold.captured(1)).remove(tags).simplified());
        // The bold parts go first, together with their text. Stripping the tags first would erase
        // the markers and let bold text count as regular.
        rest.remove(boldPart).remove(tags);
        // A line that is wholly bold leaves nothing here and adds no empty entry.
        if (!rest.simplified().isEmpty())
            weights.regular.append(rest.simplified());
    }
    return weights;
}

TEST(GardenVisionLayoutTest, TitleSubLabelsAndFiguresPrintInTheBoldFontTheRestDoesNot)
{
    ASSERT_TRUE(services::pdf::initializePdfFonts().has_value());
    const GardenVisionSection section([](const QString &key, const QVariantMap &) { return key; }, {});
    const auto printedWeights = [&section](const std::optional<Json> &row) {
        services::pdf::PdfDocument document(services::pdf::PageFormat::a4(), services::pdf::buildPdfTheme());
        document.addRun({section.elements(row), {}});
        return weightsOf(document.toBytes());
    };
    const Weights vision = printedWeights(Json{{"vision", "Ein essbarer Waldgarten"},
                                               {"existing_elements", {"Teich"}},
                                               {"desired_elements", {"Hühner"}},
                                               {"weight_self_sufficiency", 4},
                                               {"visibility", 3},
                                               {"time_now", 2},
                                               {"time_future", 6}});
    // Comparing whole lists checks the order too, and that nothing else is bold. A scale's figure
    // is bold, but a weight's figure stays regular as part of its label.
    EXPECT_EQ(vision.bold, (QStringList{u"Garten-Vision"_qs, u"Bestehende Elemente"_qs, u"Wunsch-Elemente"_qs,
                                        u"Gewichtungen (1–5)"_qs, u"Skalen"_qs, u"3/7"_qs,
                                        u"Zeit, die ich investieren möchte"_qs, u"2 h/Woche"_qs, u"6 h/Woche"_qs}));
    EXPECT_EQ(vision.regular,
              (QStringList{u"Ein essbarer Waldgarten"_qs, u"Teich"_qs, u"Hühner"_qs, u"Selbstversorgung (4)"_qs,
                           u"Sichtbarkeit"_qs, u"privat ↔ öffentlich"_qs, u"Aktuell:"_qs, u"Künftig:"_qs}));

    const Weights none = printedWeights(std::nullopt);
    EXPECT_EQ(none.bold, QStringList{u"Garten-Vision"_qs});
    // Fatal, because first() must not be called on an empty list.
    ASSERT_FALSE(none.regular.isEmpty());
    EXPECT_TRUE(none.regular.first().startsWith(u"Du hast für diesen Garten"_qs)) << "the hint in the regular font";
}

} // namespace

TEST(GardenVisionLayoutTest, TheRowIsReadOnceAndEveryLaterBuildStillGetsIt)
{
    int reads = 0;
    const Json row = Json::parse(R"({"garden_id": 5, "scale_x": 3, "hours_per_week": 4})");
    GardenVisionSection section([](const QString &key, const QVariantMap &) { return key; },
                                [&reads, row](qint64) -> QCoro::Task<std::optional<Json>> {
                                    // Counts the loader's runs through a reference, so the total
                                    // is still readable after the calls.
                                    ++reads;
                                    co_return row;
                                });
    for (int call = 1; call <= 3; ++call) {
        const std::optional<Json> loaded = test::awaitTask(section.loadVisionData(5));
        ASSERT_TRUE(loaded.has_value()) << "call " << call;
        // Checked on each call, since a stored row that was moved out to the first caller would be
        // missing on the second.
        EXPECT_EQ(*loaded, row) << "call " << call;
    }
    EXPECT_EQ(reads, 1);
}
