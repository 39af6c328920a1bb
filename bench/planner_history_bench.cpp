// The canvas planner's eraser over 200 strokes of 500 points: every eraser step records a
// snapshot of the whole plan. Times the snapshot of each step against one deep copy of
// all points in the same run. Goal: a snapshot costs at most a tenth of the deep copy.
#include "presentation/planner/history_controller.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace hortana::presentation;

namespace {

constexpr int strokeCount = 200;
constexpr int pointsPerStroke = 500;
constexpr int eraserSteps = 200;
constexpr double eraserSize = 20.0;

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Strokes on rows 30 px apart, points 2 px apart along each row.
QList<BrushStroke> plan()
{
    QList<BrushStroke> strokes;
    for (int s = 0; s < strokeCount; ++s) {
        BrushStroke stroke{{}, 0xFF336699, 20.0};
        for (int p = 0; p < pointsPerStroke; ++p)
            stroke.points.append(QPointF(2.0 * p, 30.0 * s));
        strokes.append(stroke);
    }
    return strokes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<PlacedElementHandle> elements;
    QList<BrushStroke> strokes = plan();

    // One deep copy of every point, the cost of recording without shared point lists.
    std::vector<double> deepCopies;
    for (int run = 0; run < 20; ++run) {
        const auto start = Clock::now();
        QList<QList<QPointF>> copies;
        copies.reserve(strokes.size());
        for (const BrushStroke &stroke : strokes)
            copies.append(QList<QPointF>(stroke.points.cbegin(), stroke.points.cend()));
        deepCopies.push_back(microsecondsSince(start));
        if (copies.size() != strokeCount)
            return 1;
    }

    // The eraser walks down across the rows, so most steps take points from one stroke.
    CanvasHistoryController history;
    std::vector<double> snapshots;
    for (int step = 0; step < eraserSteps; ++step) {
        const QPointF at(5.0 * step, 30.0 * (step % strokeCount));
        erasePointsNear(strokes, at, eraserSize);
        const auto start = Clock::now();
        history.addElement(elements, strokes);
        snapshots.push_back(microsecondsSince(start));
    }

    const double deep = median(deepCopies);
    const double snapshot = median(snapshots);
    const double worst = *std::max_element(snapshots.begin(), snapshots.end());
    QTextStream out(stdout);
    out << QStringLiteral("planner_history_bench: %1 strokes of %2 points, %3 eraser steps, %4 snapshots kept\n")
               .arg(strokeCount)
               .arg(pointsPerStroke)
               .arg(eraserSteps)
               .arg(history.snapshots().size());
    out << QStringLiteral("snapshot of an eraser step: median %1 us, worst %2 us; deep copy of all points: median "
                          "%3 us; ratio %4 (goal at most 0.1: %5)\n")
               .arg(snapshot, 0, 'f', 1)
               .arg(worst, 0, 'f', 1)
               .arg(deep, 0, 'f', 1)
               .arg(snapshot / deep, 0, 'f', 3)
               .arg(snapshot <= deep / 10.0 ? u"met"_qs : u"missed"_qs);
    return 0;
}
