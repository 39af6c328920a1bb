// The result-view options.
#include "application/search/result_cubit.h"

#include "application/snackbar/snackbar_messenger_cubit.h"

namespace hortana::application {

// Holds the display options of the search results and replaces them one whole state at a time: a
// method copies the current state, changes its fields and publishes the copy with emitState. The
// toggles for design, grouping and sort key count on the enumerators' indexes, so the order of
// those enums is part of the behaviour. Selecting a plant or a design goes through
// fixMissingDesignOfPlant, because the Photo design needs a plant with images. The card ratio is
// worked out from the state on request and not stored.
double ResultState::activeDesignAspectRatio() const
{
    switch (activeDesign) {
    case Design::HortaplayTCG:
        return 5.0 / 7.0;
    case Design::Cap:
    case Design::Circle:
    case Design::PhotoCircle:
        return 1.0;
    case Design::PhotoFruit:
    case Design::PhotoBlossomF:
        return 4.0 / 3.0;
    case Design::Hortanacard:
    case Design::Mandala:
        return 0.6;
    case Design::Photo:
        // Without images the ratio is that of PhotoCircle, the design which
        // fixMissingDesignOfPlant puts in place of Photo.
        return plant && plant->hasImages() ? 4.0 / 3.0 : 1.0;
    }
    return 1.0;
}

ResultCubit::ResultCubit(SnackbarMessengerCubit *snackbar, domain::TextLookup translate, QObject *parent)
    : Cubit(ResultState{}, parent)
    , m_snackbar(snackbar)
    , m_translate(std::move(translate))
{
}

void ResultCubit::setViewType(ViewType type)
{
    ResultState next = state();
    next.viewType = type;
    emitState(std::move(next));
}

void ResultCubit::gridView(GridColumns columns)
{
    ResultState next = state();
    next.viewType = ViewType::GridView;
    next.numberColumns = columns;
    emitState(std::move(next));
}

void ResultCubit::setColumnsFromInt(int columns)
{
    if (columns < 1 || columns > 3)
        return;
    ResultState next = state();
    // The enumerators count from 0, so 1 becomes one and 3 becomes three.
    next.numberColumns = static_cast<GridColumns>(columns - 1);
    emitState(std::move(next));
}

void ResultCubit::sorting(SortingOption option)
{
    ResultState next = state();
    next.sortingOption = option;
    emitState(std::move(next));
}

void ResultCubit::sortingDirection(SortingDirection direction)
{
    ResultState next = state();
    next.sortingDirection = direction;
    emitState(std::move(next));
}

void ResultCubit::grouping(GroupingOption option)
{
    ResultState next = state();
    next.groupingOption = option;
    emitState(std::move(next));
}

Design ResultCubit::fixMissingDesignOfPlant(Design design, const std::optional<domain::Plant> &plant)
{
    if (design == Design::Photo && plant && !plant->hasImages())
        return Design::PhotoCircle;
    return design;
}

void ResultCubit::changeActiveDesign(Design design)
{
    ResultState next = state();
    next.activeDesign = fixMissingDesignOfPlant(design, next.plant);
    emitState(std::move(next));
}

void ResultCubit::toggleDesign()
{
    // Indexes 0 to 4 form the cycle, so PhotoBlossomF (4) goes to 5 % 5 = 0. A design outside it
    // enters by the same sum: Photo (7) gives 8 % 5 = 3, PhotoFruit.
    changeActiveDesign(static_cast<Design>((int(state().activeDesign) + 1) % 5));
}

Design ResultCubit::reverseOf(Design design)
{
    // (index - 1) mod 4, with a negative remainder wrapping to 3.
    const int index = (int(design) - 1) % 4;
    // HortaplayTCG (0) gives -1, which becomes 3, PhotoFruit; PhotoCircle (8) gives 7 % 4 = 3 as
    // well.
    return static_cast<Design>(index < 0 ? index + 4 : index);
}

void ResultCubit::toggleDesignReverse()
{
    ResultState next = state();
    // The result lies between index 0 and 3, so Photo cannot come out and the image check is not
    // needed.
    next.activeDesign = reverseOf(next.activeDesign);
    emitState(std::move(next));
}

void ResultCubit::toggleGrouping()
{
    grouping(static_cast<GroupingOption>((int(state().groupingOption) + 1) % 4));
}

void ResultCubit::toggleSorting()
{
    // Worked out before sorting() replaces the state, and kept because the message below names the
    // new key.
    const auto key = static_cast<SortingOption>((int(state().sortingOption) + 1) % 4);
    sorting(key);
    if (!m_snackbar)
        return;
    // Without a translation function the text keys themselves are shown.
    auto tr = [this](const QString &k) { return m_translate ? m_translate(k, {}) : k; };
    m_snackbar->showSnackbar(tr(u"tSORTED_BY"_qs) + u": "_qs + tr(u"t"_qs + sortingOptionName(key)), 2000,
                             u"primary"_qs);
}

void ResultCubit::toggleSortingDirection()
{
    sortingDirection(state().sortingDirection == SortingDirection::ASC ? SortingDirection::DESC
                                                                       : SortingDirection::ASC);
}

void ResultCubit::selectPlant(const domain::Plant &plant)
{
    ResultState next = state();
    next.plant = plant;
    // Each selection starts again at HortaplayTCG, whatever design the previous plant had.
    next.activeDesign = fixMissingDesignOfPlant(Design::HortaplayTCG, next.plant);
    emitState(std::move(next));
}

} // namespace hortana::application
