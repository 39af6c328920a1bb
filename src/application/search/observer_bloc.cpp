// Local catalogue searches and the recommendation filter.
#include "application/search/observer_bloc.h"

#include "application/search/search_filter_cubit.h"
#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/plant/soil_letters.h"

namespace hortana::application {

namespace {

// Answers catalogue searches and requests for recommendations with a series of states. A search
// lets the repository filter and shows its first rows early; a recommendation reads all plants and
// picks among them here, by permission and by the rules in recommendable, then adds card credits.
// Both keep the previous plants in the LOADING state, bring them back on FAILURE and release them
// at the end.
bool containsAny(const QString &text, const QStringList &values)
{
    for (const QString &value : values) {
        if (!value.isEmpty() && text.contains(value))
            return true;
    }
    return false;
}

// One shared soil is enough. An empty list of letters gives false, so the caller first checks that
// any soil was asked for.
bool holdsAnySoil(const QString &soiltype, const QStringList &letters)
{
    const domain::SoilLetters soils = domain::SoilLetters::of(soiltype);
    return std::any_of(letters.cbegin(), letters.cend(), [&](const QString &letter) { return soils.holds(letter); });
}

// A list holding only empty texts counts as no wish, just like an empty list.
bool hasNonEmpty(const QStringList &values)
{
    return std::any_of(values.cbegin(), values.cend(), [](const QString &v) { return !v.isEmpty(); });
}

// A repository that throws instead of failing still ends the search.
QCoro::Task<domain::Result<QList<domain::Plant>>> guarded(QCoro::Task<domain::Result<QList<domain::Plant>>> read)
{
    QString error;
    try {
        co_return co_await std::move(read);
    } catch (const std::exception &e) {
        // Only the text is kept; the failure is returned below. Something thrown that is not a
        // std::exception passes through to the caller.
        error = QString::fromUtf8(e.what());
    }
    co_return domain::fail<domain::UnexpectedWithMessageFailure>(error);
}

} // namespace

ObserverBloc::ObserverBloc(domain::PlantRepository *plants, CardCredits cardCredits, QObject *parent)
    : Bloc(ObserverState{}, parent)
    , m_plants(plants)
    , m_cardCredits(std::move(cardCredits))
{
}

void ObserverBloc::followFilter(SearchFilterCubit *filter)
{
    filter->listen(this, [this](const domain::SearchFilterPlants &next) { add(GetFilteredPlantsEvent{next}); });
}

QString ObserverBloc::climateBand(double zone)
{
    if (zone <= 6)
        return u"RM"_qs;
    if (zone <= 8)
        return u"MW"_qs;
    if (zone <= 10)
        return u"WS"_qs;
    return u"ST"_qs;
}

// Only the first value of each range counts, so both ranges must hold at least one. The plant's
// own limits are inclusive: a pH of 6.5 passes a plant from 6.5 to 7.
bool ObserverBloc::recommendable(const domain::Plant &plant, const domain::SearchFilterPlants &filter)
{
    const double ph = filter.pHRange.first();
    const double zone = filter.frostResistanceRange.first();
    if (ph < plant.phvalue_min().toDouble() || ph > plant.phvalue_max().toDouble())
        return false;
    if (zone < double(plant.frostresistance_min()) || zone > double(plant.frostresistance_max()))
        return false;
    const QString climate = plant.climatezone().toUpper();
    // A plant without a climate zone is not ruled out. Otherwise one letter of the band is enough:
    // zone 7 gives "MW", so a plant with "w" passes and one with "R" does not.
    if (!climate.isEmpty()) {
        const QString band = climateBand(zone);
        if (!climate.contains(band.at(0)) && !climate.contains(band.at(1)))
            return false;
    }
    if (hasNonEmpty(filter.soiltype) && !holdsAnySoil(plant.soiltype(), filter.soiltype))
        return false;
    // The default filter holds one empty text: no tolerance asked for.
    if (hasNonEmpty(filter.lime_stone_tolerant)
        && !containsAny(plant.lime_stone_tolerant().value_or(QString()), filter.lime_stone_tolerant))
        return false;
    return true;
}

QCoro::Task<> ObserverBloc::onEvent(ObserverEvent event)
{
    if (auto *filteredEvent = std::get_if<GetFilteredPlantsEvent>(&event))
        co_await filtered(filteredEvent->filter);
    else
        co_await recommended(std::get<GetRecommendedPlantsEvent>(event).filterCubit);
}

QCoro::Task<> ObserverBloc::filtered(domain::SearchFilterPlants filter)
{
    // The page that owns the bloc can close while the search runs.
    const QPointer<ObserverBloc> self(this);
    QList<domain::Plant> before = state().plants;
    // Declared after `before` and `self`, because the guard refers to both and must be destroyed
    // first.
    const auto releaseBefore = releasedWhenDone(before, self);
    emitState(ObserverState{ObserverStateCode::LOADING, before});
    // A whole catalogue takes the better part of a second to read: its first rows are shown
    // at once, still loading (no count yet), and the whole answer replaces them. An answer
    // that fits in the first rows is the whole one.
    domain::Result<QList<domain::Plant>> first =
        co_await guarded(m_plants->getFilteredFirst(filter, firstRowsShown + 1));
    if (!self)
        co_return;
    // One row more than shown was asked for: up to 50 rows are the whole answer, while 51 mean
    // there may be more to read.
    if (first && first->size() <= firstRowsShown) {
        emitState(ObserverState{ObserverStateCode::SUCCESS, searchable(*first)});
        co_return;
    }
    // Cuts off the extra row. If this first read failed, nothing is shown and the full read below
    // decides.
    if (first)
        emitState(ObserverState{ObserverStateCode::LOADING, searchable(first->first(firstRowsShown))});
    domain::Result<QList<domain::Plant>> result = co_await guarded(m_plants->getFiltered(filter));
    if (!self)
        co_return;
    if (!result) {
        // Puts the plants from before the search back, replacing any first rows already shown.
        emitState(ObserverState{ObserverStateCode::FAILURE, before});
        co_return;
    }
    emitState(ObserverState{ObserverStateCode::SUCCESS, searchable(*result)});
}

// The returned guard runs on every way out of the search, early returns included. It holds
// references only, so both arguments must outlive it.
ObserverBloc::Release ObserverBloc::releasedWhenDone(QList<domain::Plant> &before, const QPointer<ObserverBloc> &self)
{
    return qScopeGuard(std::function<void()>([&before, &self] {
        // The repository is reached through the bloc; if that is gone, `before` is simply freed
        // with the coroutine.
        if (self)
            self->m_plants->release(std::move(before));
    }));
}

QList<domain::Plant> ObserverBloc::searchable(const QList<domain::Plant> &found)
{
    QList<domain::Plant> plants;
    for (const domain::Plant &plant : found) {
        // Tests for a part of the text, so a permission that names "API" among others is left out
        // as well.
        if (!plant.read_permission().contains(u"API"))
            plants.append(plant);
    }
    return plants;
}

QCoro::Task<> ObserverBloc::recommended(QPointer<SearchFilterCubit> cubit)
{
    const QPointer<ObserverBloc> self(this);
    QList<domain::Plant> before = state().plants;
    const auto releaseBefore = releasedWhenDone(before, self);
    emitState(ObserverState{ObserverStateCode::LOADING, before});
    domain::Result<QList<domain::Plant>> result = co_await guarded(m_plants->getAll());
    if (!self)
        co_return;
    if (!result) {
        domain::logger.error(u"Failed to load plants for recommendations"_qs, failureName(result.error()));
        emitState(ObserverState{ObserverStateCode::FAILURE, before});
        co_return;
    }
    // Read after the wait, so the filter is the one set by now. If the cubit was never given or is
    // gone, no filter applies.
    const std::optional<domain::SearchFilterPlants> filter =
        cubit ? std::optional(cubit->state()) : std::nullopt;
    QList<domain::Plant> plants;
    QList<qint64> ids;
    for (const domain::Plant &plant : *result) {
        const QString permission = plant.read_permission();
        // Must be exactly "P" or "S", unlike the test for a part of the text in searchable.
        if (permission != u"P" && permission != u"S")
            continue;
        if (filter && !recommendable(plant, *filter))
            continue;
        plants.append(plant);
        ids.append(plant.plantId());
    }
    // Without a credit source or without plants there is nothing to ask for.
    if (m_cardCredits && !ids.isEmpty()) {
        QHash<qint64, domain::PlantCreditPtr> credits = co_await m_cardCredits(ids);
        if (!self)
            co_return;
        for (domain::Plant &plant : plants) {
            // A plant without an entry keeps what it has.
            if (const auto found = credits.constFind(plant.plantId()); found != credits.cend()) {
                domain::PlantChanges changes;
                changes.cardCredit = *found;
                plant = plant.copyWith(changes);
            }
        }
    }
    emitState(ObserverState{ObserverStateCode::SUCCESS, std::move(plants)});
}

} // namespace hortana::application
