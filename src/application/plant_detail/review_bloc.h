// The reviews of a plant: a comment with the same user's three ratings.
#pragma once

#include "application/core/state_holder.h"
#include "domain/repositories/review_repository.h"

#include <optional>
#include <variant>

namespace hortana::application {

enum class ReviewOperation { add, update, delete_, fetch };

struct ReviewInitial
{
    bool operator==(const ReviewInitial &) const = default;
};
struct ReviewLoading
{
    bool operator==(const ReviewLoading &) const = default;
};
struct ReviewSuccess
{
    QList<domain::Review> reviews;
    ReviewOperation operation = ReviewOperation::fetch;
    quint64 revision = 0; // reviews carry no value equality
    bool operator==(const ReviewSuccess &other) const { return revision == other.revision; }
};
struct ReviewFailure
{
    QString message;
    bool operator==(const ReviewFailure &) const = default;
};
using ReviewState = std::variant<ReviewInitial, ReviewLoading, ReviewSuccess, ReviewFailure>;

struct FetchReviewsEvent
{
    qint64 plantId = 0;
};
struct AddReviewEvent
{
    QString content;
    std::optional<QString> photoPath;
    qint64 plantId = 0;
    std::optional<double> edibility;
    std::optional<double> medicinal;
    std::optional<double> otherUse;
};
struct UpdateReviewEvent
{
    qint64 reviewId = 0;
    qint64 ratingId = 0;
    QString content;
    std::optional<QString> newPhotoPath;
    bool removePhoto = false;
    qint64 plantId = 0;
    std::optional<double> edibility;
    std::optional<double> medicinal;
    std::optional<double> otherUse;
};
struct DeleteReviewEvent
{
    qint64 reviewId = 0;
    qint64 ratingId = 0;
};
using ReviewEvent = std::variant<FetchReviewsEvent, AddReviewEvent, UpdateReviewEvent, DeleteReviewEvent>;

class ReviewBloc final : public Bloc<ReviewEvent, ReviewState>
{
    Q_OBJECT

public:
    explicit ReviewBloc(domain::ReviewRepository *reviews, QObject *parent = nullptr)
        : Bloc(ReviewInitial{}, parent)
        , m_reviews(reviews)
    {
    }

protected:
    QCoro::Task<> onEvent(ReviewEvent event) override;

private:
    QCoro::Task<> fetch(FetchReviewsEvent event);
    QCoro::Task<> addReview(AddReviewEvent event);
    QCoro::Task<> updateReview(UpdateReviewEvent event);
    QCoro::Task<> deleteReview(DeleteReviewEvent event);
    void succeeded(QList<domain::Review> reviews, ReviewOperation operation);
    void failed(const domain::FailurePtr &failure);

    domain::ReviewRepository *m_reviews;
    quint64 m_revision = 0;
};

} // namespace hortana::application
