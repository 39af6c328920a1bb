// The result view options as the menu and the toolbar change them.
#include "presentation/search_results/result_options_model.h"

#include "app/analytics/analytics_helper.h"
#include "presentation/core/app_state_access.h"

#include <array>

namespace hortana::presentation {

namespace {

using application::Design;
using application::GridColumns;
using application::GroupingOption;
using application::SortingDirection;
using application::SortingOption;
using application::ViewType;

// Translates between the cubit's option enums and the names QML uses, and passes changes on to the
// cubit. Each model picks its cubit and event function once, in its constructor, so install
// affects only models made after it. Getters read the cubit's current state and setters call the
// cubit, whose stateChanged comes back to QML as optionsChanged. The toolbar toggles change the
// cubit first and then report the result as a usage event.
struct Installed
{
    QPointer<application::ResultCubit> cubit;
    ResultOptionsModel::Track track;
    bool active = false;
};

// One value shared by the constructor and install, created on the first call.
Installed &installedOptions()
{
    static Installed value;
    return value;
}

// The getters index these tables with the enum's number and the setters cast a found index back,
// so the entries must stay in enum order. setViewType's case numbers also follow this one.
constexpr std::array viewNames{"ListView", "ListViewExpanded", "ListViewCardSmall", "ListViewCardLarge", "GridView"};
constexpr std::array sortingNames{"PLANTNAME", "LATINNAME", "HEIGHT", "GROWRATE"};
constexpr std::array directionNames{"ASC", "DESC"};
constexpr std::array groupingNames{"NONE", "CATEGORY", "LAYER", "FAMILY"};
constexpr std::array designNames{"HortaplayTCG", "Cap",      "Circle", "PhotoFruit", "PhotoBlossomF",
                                 "Hortanacard",  "Mandala", "Photo",  "PhotoCircle"};

// Exact, case-sensitive search. An unknown name gives -1, which the setters take as a request to
// do nothing.
template <std::size_t N>
int indexOf(const std::array<const char *, N> &names, const QString &name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i]))
            return int(i);
    }
    return -1;
}

// The list styles in the slider's order of stops.
constexpr std::array sliderLists{ViewType::ListViewCardLarge, ViewType::ListView, ViewType::ListViewCardSmall,
                                 ViewType::ListViewExpanded};

} // namespace

ResultOptionsModel::ResultOptionsModel(QObject *parent) : QObject(parent)
{
    // Tests the flag and not the pointer: if an installed cubit has been destroyed, the QPointer
    // is null and the model has no cubit, but it does not switch to the app's.
    if (installedOptions().active) {
        m_cubit = installedOptions().cubit;
        m_track = installedOptions().track;
    } else {
        // m_cubit does not own its object; this shared pointer keeps the app's cubit alive as long
        // as the model. An installed cubit is not kept alive.
        m_keepAlive = appService<application::ResultCubit>();
        m_cubit = m_keepAlive.get();
        if (auto analytics = appService<app::AnalyticsHelper>()) {
            // The stored function holds the helper weakly, so the model does not prolong its life;
            // events sent after it is gone are dropped.
            std::weak_ptr<app::AnalyticsHelper> weak = analytics;
            m_track = [weak](const QString &event, const nlohmann::ordered_json &metadata) {
                if (auto helper = weak.lock())
                    helper->track(event, metadata);
            };
        }
    }
    if (m_cubit)
        connect(m_cubit, &application::StateHolder::stateChanged, this, &ResultOptionsModel::optionsChanged);
}

void ResultOptionsModel::install(application::ResultCubit *cubit, Track track)
{
    // A null cubit clears the flag, so later models use the app's cubit and analytics even if a
    // track function was given.
    installedOptions() = {cubit, std::move(track), cubit != nullptr};
}

application::ResultState ResultOptionsModel::state() const
{
    // Without a cubit the getters show the defaults of a fresh ResultState.
    return m_cubit ? m_cubit->state() : application::ResultState{};
}

void ResultOptionsModel::track(const QString &event, const nlohmann::ordered_json &metadata)
{
    if (m_track)
        m_track(event, metadata);
}

QString ResultOptionsModel::viewType() const { return QString::fromLatin1(viewNames[int(state().viewType)]); }
// The enum counts from 0: value 2 means 3 columns.
int ResultOptionsModel::columns() const { return int(state().numberColumns) + 1; }
QString ResultOptionsModel::sorting() const { return QString::fromLatin1(sortingNames[int(state().sortingOption)]); }
QString ResultOptionsModel::direction() const
{
    return QString::fromLatin1(directionNames[int(state().sortingDirection)]);
}
QString ResultOptionsModel::grouping() const { return QString::fromLatin1(groupingNames[int(state().groupingOption)]); }
QString ResultOptionsModel::design() const { return QString::fromLatin1(designNames[int(state().activeDesign)]); }

int ResultOptionsModel::sliderPosition() const
{
    const application::ResultState s = state();
    if (s.viewType == ViewType::GridView)
        return int(s.numberColumns);
    // Outside the grid the stop is the style's place in sliderLists, not its enum number:
    // ListViewCardSmall gives 2.
    for (std::size_t i = 0; i < sliderLists.size(); ++i) {
        if (sliderLists[i] == s.viewType)
            return int(i);
    }
    return 0;
}

QString ResultOptionsModel::text(SortingOption value)
{
    return u"SortingOption."_qs + QLatin1String(sortingNames[int(value)]);
}
QString ResultOptionsModel::text(GroupingOption value)
{
    return u"GroupingOption."_qs + QLatin1String(groupingNames[int(value)]);
}
QString ResultOptionsModel::text(SortingDirection value)
{
    return u"SortingDirection."_qs + QLatin1String(directionNames[int(value)]);
}
QString ResultOptionsModel::text(Design value)
{
    return u"Design."_qs + QLatin1String(designNames[int(value)]);
}

void ResultOptionsModel::setViewType(const QString &name)
{
    if (!m_cubit)
        return;
    switch (indexOf(viewNames, name)) {
    case 0: m_cubit->listView(); break;
    case 1: m_cubit->listViewExpanded(); break;
    case 2: m_cubit->listViewCardSmall(); break;
    case 3: m_cubit->listViewCardLarge(); break;
    // Switching to the grid by name keeps the column count already chosen.
    case 4: m_cubit->gridView(state().numberColumns); break;
    default: break;
    }
}

void ResultOptionsModel::chooseGrid(int columns)
{
    // The menu offers at most 3 columns; a fourth is reached through the slider's stop 3.
    if (!m_cubit || columns < 1 || columns > 3)
        return;
    m_cubit->setColumnsFromInt(columns);
    // setColumnsFromInt takes the count itself, gridView the enum counted from 0: 2 columns become
    // GridColumns(1).
    m_cubit->gridView(GridColumns(columns - 1));
}

void ResultOptionsModel::setSorting(const QString &name)
{
    if (const int i = indexOf(sortingNames, name); m_cubit && i >= 0)
        m_cubit->sorting(SortingOption(i));
}

void ResultOptionsModel::setDirection(const QString &name)
{
    if (const int i = indexOf(directionNames, name); m_cubit && i >= 0)
        m_cubit->sortingDirection(SortingDirection(i));
}

void ResultOptionsModel::setGrouping(const QString &name)
{
    if (const int i = indexOf(groupingNames, name); m_cubit && i >= 0)
        m_cubit->grouping(GroupingOption(i));
}

void ResultOptionsModel::setDesign(const QString &name)
{
    if (const int i = indexOf(designNames, name); m_cubit && i >= 0)
        m_cubit->changeActiveDesign(Design(i));
}

void ResultOptionsModel::toggleView()
{
    if (!m_cubit)
        return;
    // Leaving the grid leads to the plain list, whichever list style was shown before it.
    if (state().viewType == ViewType::GridView) {
        m_cubit->listView();
        track(u"to-listView"_qs);
    } else {
        m_cubit->gridView(state().numberColumns);
        track(u"to-gridView"_qs);
    }
}

void ResultOptionsModel::toggleDesign()
{
    if (!m_cubit)
        return;
    m_cubit->toggleDesign();
    // The state is read after the toggle; read earlier, it would report the design being left.
    track(u"toggle-design"_qs, {{"new_design", text(state().activeDesign).toStdString()}});
}

void ResultOptionsModel::toggleDesignReverse()
{
    if (m_cubit)
        m_cubit->toggleDesignReverse();
}

void ResultOptionsModel::toggleGrouping()
{
    if (!m_cubit)
        return;
    m_cubit->toggleGrouping();
    track(u"grouping-toggled"_qs, {{"new_grouping", text(state().groupingOption).toStdString()}});
}

void ResultOptionsModel::toggleSorting()
{
    if (!m_cubit)
        return;
    m_cubit->toggleSorting();
    track(u"sorting-toggled"_qs, {{"new-sorting", text(state().sortingOption).toStdString()}});
}

void ResultOptionsModel::toggleDirection()
{
    if (!m_cubit)
        return;
    m_cubit->toggleSortingDirection();
    track(u"sorting-direction-toggled"_qs,
          {{"new-sorting-direction", text(state().sortingDirection).toStdString()}});
}

void ResultOptionsModel::moveSlider(int stop)
{
    if (!m_cubit || stop < 0 || stop > 3)
        return;
    // The same stop means different things by view: stop 1 is 2 columns in the grid, but otherwise
    // sliderLists[1], ListView, whose name setViewType turns into listView(). Moving the slider
    // therefore never switches between grid and list.
    if (state().viewType == ViewType::GridView)
        m_cubit->gridView(GridColumns(stop));
    else
        setViewType(QString::fromLatin1(viewNames[int(sliderLists[std::size_t(stop)])]));
}

} // namespace hortana::presentation
