// Time from a new list of 30,000 matching plants to the first frame of the result grid and
// of a list grouped by layer, and of a redraw whose sort options are unchanged (another
// card design), beside sorting the list alone in the same run; median of several runs.
// Each time ends with the swap of the first frame synchronised after the change.
// The goal is a redraw under 16 ms. Run under a display (xvfb-run -a).
#include "application/favorites/favorites_bloc.h"
#include "application/search/observer_bloc.h"
#include "application/search/result_cubit.h"
#include "presentation/search_results/search_results_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <atomic>

using namespace hortana;
using application::ObserverState;
using application::ObserverStateCode;

namespace {

constexpr int plantCount = 30000;
constexpr int runs = 5;

template <class State>
class SetState final : public application::Cubit<State>
{
public:
    SetState() : application::Cubit<State>(State{}) {}
    void set(State next) { this->emitState(std::move(next)); }
};

QList<domain::Plant> catalogue()
{
    QList<domain::Plant> plants;
    plants.reserve(plantCount);
    const QStringList types{u"B"_qs, u"S"_qs, u"K"_qs, u"PP"_qs, u"PA"_qs, u"W"_qs};
    for (int i = 0; i < plantCount; ++i) {
        domain::PlantArgs a;
        a.growtype = types[i % types.size()];
        a.category = QString(QChar(u'A' + (i * 7) % 6));
        a.family = u"Familie %1"_qs.arg(i % 40);
        a.growrate = 1 + i % 5;
        plants.append(domain::Plant(i + 1, u"Pflanze %1"_qs.arg((i * 7919) % plantCount), u"Planta %1"_qs.arg(i), a));
    }
    return plants;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from `change` to the frame that shows it. The loading circle keeps frames
// coming, so one is often on its way while `change` runs; only the swap of a frame
// synchronised after the change counts (stamped on the render thread).
double untilFrame(QQuickWindow *window, const std::function<void()> &change)
{
    QEventLoop loop;
    QElapsedTimer clock;
    std::atomic<bool> synced{false};
    std::atomic<qint64> swapped{-1};
    const auto sync = QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window, [&] { synced = true; }, Qt::DirectConnection);
    const auto shown = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            qint64 none = -1;
            if (synced.load() && swapped.compare_exchange_strong(none, clock.nsecsElapsed()))
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    clock.start();
    change();
    window->update();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(sync);
    QObject::disconnect(shown);
    return swapped.load() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QList<domain::Plant> plants = catalogue();

    std::vector<double> sorting;
    for (int i = 0; i < runs; ++i) {
        QList<domain::Plant> copy = plants;
        QElapsedTimer clock;
        clock.start();
        application::sortPlants(copy, application::GroupingOption::LAYER, application::SortingDirection::ASC,
                                application::SortingOption::PLANTNAME);
        sorting.push_back(clock.nsecsElapsed() / 1e6);
    }

    SetState<ObserverState> observer;
    SetState<application::FavoritesState> favorites;
    application::ResultCubit options;
    presentation::SearchResultsModel::install(presentation::SearchResultsModel::Sources{&observer, &favorites, &options});
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.loadData("import QtQuick\nimport Hortana.SearchResults\n"
                    "Window { width: 1200; height: 800; visible: true\n"
                    "  SearchResult { anchors.fill: parent } }\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());

    struct Layout
    {
        const char *name;
        std::function<void()> choose;
    };
    const Layout layouts[] = {
        {"grid, 3 columns", [&] {
             options.grouping(application::GroupingOption::NONE);
             options.gridView(application::GridColumns::three);
         }},
        {"list by layer", [&] {
             options.listView();
             options.grouping(application::GroupingOption::LAYER);
         }},
    };
    out << "search_results_bench: " << plantCount << " plants, 1200x800, median of " << runs << " runs\n";
    out << QStringLiteral("%1: %2 ms\n").arg(u"sorting alone"_qs, 30).arg(median(sorting), 0, 'f', 2);
    for (const Layout &layout : layouts) {
        layout.choose();
        std::vector<double> fresh;
        std::vector<double> redraw;
        for (int i = 0; i < runs; ++i) {
            observer.set(ObserverState{ObserverStateCode::LOADING, {}});
            untilFrame(window, [] {});
            fresh.push_back(untilFrame(window, [&] { observer.set(ObserverState{ObserverStateCode::SUCCESS, plants}); }));
            redraw.push_back(untilFrame(window, [&] { options.toggleDesign(); }));
        }
        out << QStringLiteral("%1: %2 ms\n").arg(QString::fromLatin1(layout.name) + u", new list"_qs, 30)
                   .arg(median(fresh), 0, 'f', 2);
        out << QStringLiteral("%1: %2 ms (goal 16 ms)\n").arg(QString::fromLatin1(layout.name) + u", redraw"_qs, 30)
                   .arg(median(redraw), 0, 'f', 2);
        out.flush();
    }
    presentation::SearchResultsModel::install(std::nullopt);
    return 0;
}
