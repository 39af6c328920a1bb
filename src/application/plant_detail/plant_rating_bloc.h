// The ratings of one plant and the signed-in user's own rating.
#pragma once

#include "application/core/state_holder.h"
#include "domain/repositories/plant_rating_repository.h"

#include <variant>

namespace hortana::application {

struct PlantRatingInitial
{
    bool operator==(const PlantRatingInitial &) const = default;
};
struct PlantRatingLoading
{
    bool operator==(const PlantRatingLoading &) const = default;
};
struct PlantRatingDataLoaded
{
    QList<domain::PlantRating> ratings;
    domain::AveragePlantRating average;
    quint64 revision = 0; // ratings carry no value equality
    bool operator==(const PlantRatingDataLoaded &other) const { return revision == other.revision; }
};
struct PlantRatingActionSuccess
{
    quint64 revision = 0;
    bool operator==(const PlantRatingActionSuccess &other) const { return revision == other.revision; }
};
struct PlantRatingError
{
    QString message;
    bool operator==(const PlantRatingError &) const = default;
};
using PlantRatingState =
    std::variant<PlantRatingInitial, PlantRatingLoading, PlantRatingDataLoaded, PlantRatingActionSuccess, PlantRatingError>;

struct FetchPlantRatingData
{
    qint64 plantId = 0;
};
struct SubmitPlantRating
{
    domain::PlantRating rating;
};
struct DeletePlantRating
{
    QString userId;
    qint64 plantId = 0;
};
using PlantRatingEvent = std::variant<FetchPlantRatingData, SubmitPlantRating, DeletePlantRating>;

class PlantRatingBloc final : public Bloc<PlantRatingEvent, PlantRatingState>
{
    Q_OBJECT

public:
    explicit PlantRatingBloc(domain::PlantRatingRepository *ratings, QObject *parent = nullptr)
        : Bloc(PlantRatingInitial{}, parent)
        , m_ratings(ratings)
    {
    }

protected:
    QCoro::Task<> onEvent(PlantRatingEvent event) override;

private:
    domain::PlantRatingRepository *m_ratings;
    quint64 m_revision = 0;
};

} // namespace hortana::application
