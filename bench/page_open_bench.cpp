// Click to first frame of a page in the started app on a warm start: the rail's "Search" from
// the home page, and a garden's card on the gardens page to the garden's page. The app runs on
// the local cloud as the journeys start it, signed in with the demo account; each page is
// opened once before the timed rounds (a warm start), then `rounds` times, each time from
// the page before it. A round's time runs from the mouse click to the first frame the window
// draws with the page on top. Goal: under 1 s for both.
//
//   page_open_bench [DEV_CLOUD_ENV_FILE]   (default: the test fixture's, HORTANA_CLOUD_ENV_FILE)
//   under a display: tests/support/own_display build/bench/page_open_bench
#include "frame_timing.h"
#include "support/journey.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <vector>

using hortana::test::Journey;

namespace {

constexpr int rounds = 10;

// The page on top of the router's stack.
QString topPage(Journey &journey)
{
    QQuickItem *stack = journey.ui().item(u"routerStack"_qs);
    auto *top = stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    return top ? top->objectName() : QString();
}

// Skips the first-visit tours that are due on the page now.
void skipTours(Journey &journey)
{
    while (journey.expectVisible(u"helpTourSkip"_qs, 3000))
        (void)journey.click(u"helpTourSkip"_qs);
}

// Clicks `control` once it can be clicked and returns the milliseconds to the first frame
// drawn with `page` on top; negative when it did not show within a minute.
double clickToFirstFrame(Journey &journey, const QString &control, const QString &page)
{
    if (!journey.expectVisible(control))
        return -1;
    QQuickItem *target = journey.reachable(control);
    if (!target)
        return -1;
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QQuickWindow *window = journey.ui().window();
    QEventLoop loop;
    double ms = -1;
    QElapsedTimer clock;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (ms < 0 && topPage(journey) == page) {
            ms = double(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    clock.start();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    if (ms < 0)
        loop.exec();
    QObject::disconnect(connection);
    return ms;
}

void print(const char *what, const std::vector<double> &times)
{
    if (times.empty()) {
        std::printf("%-34s  did not show\n", what);
        return;
    }
    std::printf("%-34s  median %7.1f ms  p95 %7.1f ms  max %7.1f ms  (%zu rounds; goal < 1000 ms)\n", what,
                hortana::bench::percentile(times, 0.5), hortana::bench::percentile(times, 0.95),
                hortana::bench::percentile(times, 1.0), times.size());
}

} // namespace

int main(int argc, char *argv[])
{
    hortana::test::applyTestEnvironment();
    QQuickStyle::setStyle(u"Material"_qs);
    QApplication app(argc, argv);
    const std::optional<hortana::test::CloudEnv> env =
        argc > 1 ? hortana::test::CloudEnv::fromFile(QString::fromLocal8Bit(argv[1])) : hortana::test::CloudEnv::fixture();
    if (!env) {
        std::fprintf(stderr, "page_open_bench: no local cloud (start one with scripts/dev-cloud start)\n");
        return 2;
    }
    Journey journey(*env, u"page-open-bench"_qs);
    if (!journey.signIn(env->demoEmail, env->demoPassword)) {
        std::fprintf(stderr, "page_open_bench: the demo account could not sign in\n");
        return 1;
    }
    skipTours(journey);

    // Warm: each page once, its tours skipped.
    const bool warm = clickToFirstFrame(journey, u"Search"_qs, u"searchPage"_qs) >= 0 && (skipTours(journey), true)
                      && journey.click(u"Start"_qs) && journey.expectPage(u"homePage"_qs)
                      && journey.click(u"Gardens"_qs) && journey.expectPage(u"gardenPages"_qs)
                      && clickToFirstFrame(journey, u"Demo-Waldgarten"_qs, u"gardenDetailPage"_qs) >= 0
                      && (skipTours(journey), true) && journey.click(u"Start"_qs) && journey.expectPage(u"homePage"_qs);
    if (!warm) {
        std::fprintf(stderr, "page_open_bench: the pages could not be opened once\n");
        return 1;
    }

    std::vector<double> search;
    std::vector<double> garden;
    for (int round = 0; round < rounds; ++round) {
        if (const double ms = clickToFirstFrame(journey, u"Search"_qs, u"searchPage"_qs); ms >= 0)
            search.push_back(ms);
        if (!journey.expectPage(u"searchPage"_qs) || !journey.click(u"Gardens"_qs) || !journey.expectPage(u"gardenPages"_qs))
            break;
        if (const double ms = clickToFirstFrame(journey, u"Demo-Waldgarten"_qs, u"gardenDetailPage"_qs); ms >= 0)
            garden.push_back(ms);
        if (!journey.expectPage(u"gardenDetailPage"_qs) || !journey.click(u"Start"_qs) || !journey.expectPage(u"homePage"_qs))
            break;
    }
    print("rail \"Search\" to the search page", search);
    print("garden card to the garden's page", garden);
    return search.size() == rounds && garden.size() == rounds ? 0 : 1;
}
