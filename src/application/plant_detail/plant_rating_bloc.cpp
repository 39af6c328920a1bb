// The plant rating bloc.
#include "application/plant_detail/plant_rating_bloc.h"

namespace hortana::application {

namespace {

QString textOf(const domain::FailurePtr &failure)
{
    return failure ? failure->toString() : QString();
}

} // namespace

QCoro::Task<> PlantRatingBloc::onEvent(PlantRatingEvent event)
{
    if (const auto *fetch = std::get_if<FetchPlantRatingData>(&event)) {
        emitState(PlantRatingLoading{});
        const domain::Result<QList<domain::PlantRating>> ratings = co_await m_ratings->getRatingsForPlant(fetch->plantId);
        if (!ratings) {
            emitState(PlantRatingError{u"Failed to fetch rating data: "_qs + textOf(ratings.error())});
            co_return;
        }
        const domain::Result<domain::AveragePlantRating> average = co_await m_ratings->getAverageRatings(fetch->plantId);
        if (!average) {
            emitState(PlantRatingError{u"Failed to fetch rating data: "_qs + textOf(average.error())});
            co_return;
        }
        emitState(PlantRatingDataLoaded{*ratings, *average, ++m_revision});
    } else if (const auto *submit = std::get_if<SubmitPlantRating>(&event)) {
        const domain::UnitResult submitted = co_await m_ratings->submitRating(submit->rating);
        if (!submitted)
            emitState(PlantRatingError{u"Failed to submit rating: "_qs + textOf(submitted.error())});
        else
            emitState(PlantRatingActionSuccess{++m_revision});
    } else {
        const auto &remove = std::get<DeletePlantRating>(event);
        const domain::UnitResult deleted = co_await m_ratings->deleteRating(remove.userId, remove.plantId);
        if (!deleted)
            emitState(PlantRatingError{u"Failed to delete rating: "_qs + textOf(deleted.error())});
        else
            emitState(PlantRatingActionSuccess{++m_revision});
    }
}

} // namespace hortana::application
