// Time from a new list of 30,000 matching plants to the first frame of the result grid and
// of a list grouped by layer, and of a redraw whose sort options are unchanged (another
// card design), beside sorting the list alone in the same run; median of several runs.
// Each time ends with the swap of the first frame synchronised after the change.
// The goal is a redraw under 16 ms. Then a tap on a result of that list (a list row and a
// grid card), as a user taps it, until the first frame of the paged details showing the
// tapped plant, beside a tap on a list of ten and the cost of making one plant's map. The results lie on the
// router's page stack as the search page's do. Run under a display (xvfb-run -a).
#include "application/favorites/favorites_bloc.h"
#include "application/search/observer_bloc.h"
#include "application/search/result_cubit.h"
#include "app/router/app_router.h"
#include "app/startup/resource_selections.h"
#include "bench_wait.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/search_results/search_results_model.h"
#include "presentation/shared/plant_variant.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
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
// synchronised after the change counts (stamped on the render thread), and with `shows`,
// only one synchronised once `shows` held before it.
double untilFrame(QQuickWindow *window, const std::function<void()> &change, const std::function<bool()> &shows = {})
{
    QEventLoop loop;
    QElapsedTimer clock;
    std::atomic<bool> ready{!shows};
    std::atomic<bool> synced{false};
    std::atomic<qint64> swapped{-1};
    const auto animating = QObject::connect(window, &QQuickWindow::afterAnimating, window, [&] {
        if (!ready && shows())
            ready = true;
    });
    const auto sync = QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window, [&] { synced = ready.load(); }, Qt::DirectConnection);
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
    QObject::disconnect(animating);
    QObject::disconnect(sync);
    QObject::disconnect(shown);
    return swapped.load() / 1e6;
}

// The first item under `root` (in the scene's tree) named `name` for which `fits` holds.
QQuickItem *findItem(QQuickItem *root, const QString &name, const std::function<bool(QQuickItem *)> &fits = {})
{
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name && (!fits || fits(child)))
            return child;
        if (QQuickItem *found = findItem(child, name, fits))
            return found;
    }
    return nullptr;
}

// The visible item named `name` under `root` whose `index` is `row`.
QQuickItem *itemAtRow(QQuickItem *root, const QString &name, int row)
{
    return findItem(root, name, [row](QQuickItem *item) {
        return item->isVisible() && item->property("index").toInt() == row;
    });
}

QQuickItem *topPage(QQuickItem *root)
{
    QQuickItem *stack = findItem(root, u"routerStack"_qs);
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

// The catalogue id of the plant the paged details on top show, or -1.
qint64 detailsPlantId(QQuickItem *root)
{
    QQuickItem *page = topPage(root);
    if (!page || page->objectName() != u"detailsPageWithPageView")
        return -1;
    QQuickItem *pager = findItem(page, u"detailsPager"_qs);
    auto *current = pager ? pager->property("currentItem").value<QQuickItem *>() : nullptr;
    return current ? current->property("plant").toMap().value(u"id"_qs, -1).toLongLong() : -1;
}

void click(QQuickWindow *window, QPointF at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, window->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
}

// Milliseconds from a click on the middle of `target` to the first frame with the details
// of `plantId` on top; negative after a minute.
double tapUntilDetails(QQuickWindow *window, QQuickItem *target, qint64 plantId)
{
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QQuickItem *root = window->contentItem();
    return untilFrame(window, [&] { click(window, centre); }, [&] { return detailsPlantId(root) == plantId; });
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
    // The results as the first page of the router, which opens the details above them.
    app::AppRouter router(app::AuthGuard([] { return true; }));
    presentation::NavigationDestinations::useRouter(&router);
    router.pushPage(u"qrc:/qt/qml/Hortana/SearchResults/SearchResult.qml"_qs);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.rootContext()->setContextProperty(u"benchRouter"_qs, &router);
    engine.loadData("import QtQuick\nimport Hortana.Shell\n"
                    "Window { width: 1200; height: 800; visible: true\n"
                    "  RouterView { anchors.fill: parent; router: benchRouter } }\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    // As the app's engine (main.cpp): the file selector the load made answers each resource once.
    app::rememberResourceSelections(engine);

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

    // Taps on the second result, each from the results again after going back.
    std::vector<double> oneMap;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        for (int p = 0; p < 1000; ++p)
            (void)presentation::plantToVariant(plants.at(p));
        oneMap.push_back(clock.nsecsElapsed() / 1e3 / 1000);
    }
    out << QStringLiteral("%1: %2 us\n").arg(u"one plantToVariant"_qs, 30).arg(median(oneMap), 0, 'f', 1);
    QQuickItem *root = window->contentItem();
    // A list of ten beside the long one: the time should not depend on the list's length.
    struct Tap
    {
        const char *name;
        std::function<void()> choose;
        QString card;
        qsizetype plants;
    };
    const Tap taps[] = {
        {"tap on a list row", [&] { options.listView(); }, u"plantListCard"_qs, plantCount},
        {"tap on a grid card", [&] { options.gridView(application::GridColumns::three); }, u"plantCardDetails"_qs,
         plantCount},
        {"tap on a row of ten", [&] { options.listView(); }, u"plantListCard"_qs, 10},
    };
    for (const Tap &tap : taps) {
        tap.choose();
        observer.set(ObserverState{ObserverStateCode::SUCCESS, plants.mid(0, tap.plants)});
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            QQuickItem *card = nullptr;
            if (!hortana::bench::waitUntil([&] {
                    card = topPage(root) && topPage(root)->objectName() == u"searchResult" ? itemAtRow(root, tap.card, 1)
                                                                                           : nullptr;
                    return card && card->width() > 0;
                }, 60000)) {
                out << tap.name << ": no card at row 1 on " << (topPage(root) ? topPage(root)->objectName() : u"none"_qs)
                    << "\n";
                return 1;
            }
            // The row's plant, whatever the sort put there.
            auto *model = topPage(root)->findChild<presentation::SearchResultsModel *>();
            const qint64 id = model->plantIdAt(1).toLongLong();
            const double ms = tapUntilDetails(window, card, id);
            if (ms < 0) {
                out << tap.name << ": the details did not show\n";
                return 1;
            }
            times.push_back(ms);
            router.pop();
            if (!hortana::bench::waitUntil([&] {
                    QQuickItem *stack = findItem(root, u"routerStack"_qs);
                    return !stack->property("busy").toBool() && topPage(root)->objectName() == u"searchResult";
                }, 60000))
                return 1;
        }
        out << QStringLiteral("%1: %2 ms\n").arg(QString::fromLatin1(tap.name) + u", until the details"_qs, 30)
                   .arg(median(times), 0, 'f', 2);
        out.flush();
    }
    presentation::NavigationDestinations::useRouter(nullptr);
    presentation::SearchResultsModel::install(std::nullopt);
    return 0;
}
