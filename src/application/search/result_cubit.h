// How search results are shown: view type, columns, sorting, grouping, card design
// and the plant last selected. App-wide; not kept across runs.
#pragma once

#include "application/core/state_holder.h"
#include "application/search/plant_sorting.h"
#include "domain/core/text_lookup.h"
#include "domain/plant/plant.h"

#include <optional>

namespace hortana::application {

class SnackbarMessengerCubit;

enum class ViewType { ListView, ListViewExpanded, ListViewCardSmall, ListViewCardLarge, GridView };
enum class GridColumns { one, two, three, four };
// In index order; the forward toggle cycles through the first five.
enum class Design { HortaplayTCG, Cap, Circle, PhotoFruit, PhotoBlossomF, Hortanacard, Mandala, Photo, PhotoCircle };

struct ResultState
{
    ViewType viewType = ViewType::ListViewCardLarge;
    GridColumns numberColumns = GridColumns::one;
    SortingOption sortingOption = SortingOption::PLANTNAME;
    SortingDirection sortingDirection = SortingDirection::ASC;
    GroupingOption groupingOption = GroupingOption::NONE;
    Design activeDesign = Design::HortaplayTCG;
    std::optional<domain::Plant> plant;

    // Card width / height of the active design.
    [[nodiscard]] double activeDesignAspectRatio() const;
    bool operator==(const ResultState &) const = default;
};

class ResultCubit final : public Cubit<ResultState>
{
    Q_OBJECT

public:
    // `snackbar` and `translate` serve the sorting message; either may be null.
    explicit ResultCubit(SnackbarMessengerCubit *snackbar = nullptr, domain::TextLookup translate = {},
                         QObject *parent = nullptr);

    void listView() { setViewType(ViewType::ListView); }
    void listViewExpanded() { setViewType(ViewType::ListViewExpanded); }
    void listViewCardSmall() { setViewType(ViewType::ListViewCardSmall); }
    void listViewCardLarge() { setViewType(ViewType::ListViewCardLarge); }
    void gridView(GridColumns columns);
    // 1, 2 or 3; any other number leaves the columns as they are.
    void setColumnsFromInt(int columns);
    void sorting(SortingOption option);
    void sortingDirection(SortingDirection direction);
    void grouping(GroupingOption option);
    void changeActiveDesign(Design design);
    void toggleDesign();
    void toggleDesignReverse();
    void toggleGrouping();
    // Also shows "Sorted by: <key>" for two seconds on the primary colour.
    void toggleSorting();
    void toggleSortingDirection();
    // Shows `plant` with the first card design it supports.
    void selectPlant(const domain::Plant &plant);

    // Photo becomes PhotoCircle when `plant` exists and has no images.
    [[nodiscard]] static Design fixMissingDesignOfPlant(Design design, const std::optional<domain::Plant> &plant);
    [[nodiscard]] static Design reverseOf(Design design);

private:
    void setViewType(ViewType type);

    SnackbarMessengerCubit *m_snackbar;
    domain::TextLookup m_translate;
};

} // namespace hortana::application
