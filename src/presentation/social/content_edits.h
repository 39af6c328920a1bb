// What the comment and review dialogs ask for, turned into the comment and
// review blocs' events: the dialogs hand over plain values, the blocs take
// typed events.
#pragma once

#include "application/comments/comment_bloc.h"
#include "application/plant_detail/review_bloc.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class ContentEdits final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Backend
    {
        std::function<void(application::CommentEvent)> comments;
        std::function<void(application::ReviewEvent)> reviews;
    };

    static ContentEdits &instance();
    static ContentEdits *create(QQmlEngine *, QJSEngine *engine);
    // A test scene's blocs; none: the started app's again.
    static void install(std::optional<Backend> backend);
    // The started app's review bloc that the review dialogs send to, for the plant page
    // that shows the reviews; none without a started app.
    [[nodiscard]] static std::shared_ptr<application::ReviewBloc> appReviews();

    // The event of the comment dialog's values {commentId, text, photo, removeExistingPhoto};
    // none without a comment id.
    [[nodiscard]] static std::optional<application::UpdateComment> updateCommentOf(const QVariantMap &values);
    // The review dialog's values: an update with a review id, a new review without one;
    // none without a plant id, or with half of the review and rating ids.
    [[nodiscard]] static std::optional<application::ReviewEvent> reviewEventOf(const QVariantMap &values);

    // Each answers whether an event went to a bloc; when none did, the user is told.
    Q_INVOKABLE bool updateComment(const QVariantMap &values);
    Q_INVOKABLE bool deleteComment(const QVariant &commentId);
    Q_INVOKABLE bool submitReview(const QVariantMap &values);
    Q_INVOKABLE bool deleteReview(const QVariant &reviewId, const QVariant &ratingId);

private:
    // Not default-constructible from outside: QML would build an instance of its own
    // instead of asking create() for the shared one.
    ContentEdits() = default;
};

} // namespace hortana::presentation
