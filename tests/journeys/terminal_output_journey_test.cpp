// What a person sees in the terminal on a run from the sign-in page to the demo garden's map:
// at the default level a few lines (the start-up's, warnings and errors); with
// "hortana.*.debug=true" the areas' debug lines come back.
#include "journeys/journey_fixture.h"
#include "support/terminal_capture.h"

#include <QLoggingCategory>

#include <algorithm>

using hortana::test::Journey;

namespace {

struct Level
{
    const char *label;
    const char *rules; // as QT_LOGGING_RULES would give them
    bool debugLines;
    friend void PrintTo(const Level &level, std::ostream *out) { *out << level.label; }
};

class TerminalOutputJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<Level>
{
protected:
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }
};

bool hasLine(const QStringList &lines, const QString &start)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.startsWith(start); });
}

} // namespace

TEST_P(TerminalOutputJourney, ARunFromSignInToTheMapPrintsFewLinesUnlessDebugLinesAreAskedFor)
{
    const Level &level = GetParam();
    QLoggingCategory::setFilterRules(QString::fromLatin1(level.rules));
    hortana::test::TerminalCapture terminal;
    {
        Journey journey(env(), u"terminal-%1"_qs.arg(QString::fromLatin1(level.label)));
        ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
        ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
        ASSERT_TRUE(journey.click(u"Gardens"_qs));
        ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
        ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
        openMapFromGardenPage(journey, false);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(journey.expectVisible(u"Garden map – Demo-Waldgarten"_qs));
        journey.screenshot(u"map"_qs);
    }
    // The catalogue is shared with the other tests, whose plants may lack values the seeded
    // ones have: the lines about those rows are theirs, not this run's.
    QStringList lines = terminal.lines();
    lines.removeIf([](const QString &line) { return line.contains(u"NULL detected in required INT fields"_qs); });
    if (level.debugLines) {
        EXPECT_TRUE(hasLine(lines, u"hortana.images: Loading asset image: "_qs)) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(hasLine(lines, u"hortana.help: [DEBUG] Should show overlay"_qs)) << lines.join(u'\n').toStdString();
    } else {
        EXPECT_LT(lines.size(), 50) << lines.join(u'\n').toStdString();
        EXPECT_FALSE(hasLine(lines, u"hortana.images: "_qs));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TerminalOutputJourney,
                         ::testing::Values(Level{"default", "", false},
                                           Level{"debug", "hortana.*.debug=true", true}),
                         [](const auto &info) { return std::string(info.param.label); });
