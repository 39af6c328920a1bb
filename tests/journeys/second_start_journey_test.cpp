// A second start in the same data folder, with the session kept as the app keeps it where no
// keychain answers (the file in the data folder): the home page's body and the gardens page
// show the gardener's garden, whether the cloud answers, is out of reach, or cuts the start's
// sync off.
#include "journeys/journey_fixture.h"
#include "support/tcp_relay.h"

#include <QQuickItem>

using hortana::test::Journey;
using hortana::test::TcpRelay;

namespace {

struct SecondStart
{
    const char *label;
    TcpRelay::Line line; // the line to the cloud at the second start
    QSize size;
    friend void PrintTo(const SecondStart &start, std::ostream *out) { *out << start.label; }
};

class SecondStartJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<SecondStart>
{
};

} // namespace

TEST_P(SecondStartJourney, TheKeptSessionOpensTheHomePageAndTheGardensPageWithTheGarden)
{
    const SecondStart &start = GetParam();
    const OwnAccount account = ownAccount(u"second-start"_qs);
    // The app reaches its cloud through a line the journey takes down or cuts; the kept session
    // belongs to the line's address, the same at both starts.
    TcpRelay line(quint16(QUrl(env().url).port()));
    hortana::test::CloudEnv cloud = env();
    cloud.url = u"http://127.0.0.1:%1"_qs.arg(line.port());
    Journey journey(cloud, u"second-start-%1"_qs.arg(QString::fromLatin1(start.label)), {.size = start.size});
    ASSERT_TRUE(journey.signIn(account.user.email, account.user.password));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectVisible(u"quickOverviewTitle"_qs));
    journey.screenshot(u"first-start-home"_qs);

    line.setLine(start.line);
    journey.restart();
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs)) << "the kept session goes past the sign-in page";
    ASSERT_TRUE(journey.expectVisible(u"quickOverviewTitle"_qs)) << "the home page's body, not its spinner";
    EXPECT_TRUE(journey.ui().item(u"quickOverviewTitle"_qs)->property("text").toString().startsWith(u"Demo-Waldgarten"));
    EXPECT_EQ(journey.ui().item(u"homeLoading"_qs), nullptr);
    journey.screenshot(u"second-start-home"_qs);

    ASSERT_TRUE(journey.click(u"Gardens"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPages"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Demo-Waldgarten"_qs)) << "the gardens page lists the garden";
    journey.screenshot(u"second-start-gardens"_qs);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SecondStartJourney,
    ::testing::Values(SecondStart{"online", TcpRelay::Line::up, {1280, 800}},
                      SecondStart{"online_narrow", TcpRelay::Line::up, {420, 800}},
                      SecondStart{"offline", TcpRelay::Line::down, {1280, 800}},
                      SecondStart{"sync_cut_off", TcpRelay::Line::cutOff, {1280, 800}}),
    [](const auto &info) { return std::string(info.param.label); });
