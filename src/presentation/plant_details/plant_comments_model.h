// The community tab of one catalogue plant: its comments and reviews merged newest first,
// paging, the average ratings, the signed-in user's own rating, and posting a comment or
// a rating, following the comment, review and rating blocs.
#pragma once

#include "application/comments/comment_bloc.h"
#include "application/comments/comment_likes_cubit.h"
#include "application/plant_detail/plant_rating_bloc.h"
#include "application/plant_detail/review_bloc.h"
#include "application/user/user_cubit.h"
#include "presentation/plant_details/community_rows.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QSet>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

// One row of the merged list: a plain comment {kind: "comment", value: {id, text, authorId,
// authorName, createdAt, imagePath, plantId}} or a review {kind: "review", value: {id,
// ratingId, plantId, text, authorId, createdAt, imagePath, edibility, medicinal, otherUse}}.
// Both kinds together are ordered by creation time, newest first.
[[nodiscard]] QVariantList mergedCommunityRows(const QList<domain::Comment> &comments,
                                               const QList<domain::Review> &reviews);
// The ids whose like figures the rows need: every comment's that has one, then every review's.
[[nodiscard]] QList<qint64> likeIdsOf(const QList<domain::Comment> &comments, const QList<domain::Review> &reviews);

class PlantCommentsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Set once: the first id above 0 starts the three loads.
    Q_PROPERTY(qint64 plantId READ plantId WRITE setPlantId NOTIFY plantIdChanged)
    // "loading", "loaded", "error" or "other", after the comment state.
    Q_PROPERTY(QString listState READ listState NOTIFY rowsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // The same rows as the list model the list shows.
    Q_PROPERTY(hortana::presentation::CommunityRows *rowModel READ rowModel CONSTANT)
    // True while further comment pages may come (the list's footer spinner).
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY rowsChanged)
    // "loading", "loaded" or "other", after the rating state.
    Q_PROPERTY(QString ratingState READ ratingState NOTIFY ratingsChanged)
    // The loaded averages {edibility, medicinal, otherUse} (each undefined when none), or
    // an empty map outside the loaded state.
    Q_PROPERTY(QVariantMap averages READ averages NOTIFY ratingsChanged)
    // Bumped whenever an author's profile arrives.
    Q_PROPERTY(int authorsRevision READ authorsRevision NOTIFY authorsChanged)
    // The tab of the page on screen. The comment and review states are shared by every page:
    // a tab loads only once it is active (a pager's neighbour waits until it is swiped onto the
    // screen), reads its reviews again each time it comes back, and asks for its plant's
    // comments again when another page's load took the state over (once per activation),
    // instead of waiting for them for ever.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    struct Sources
    {
        std::shared_ptr<application::CommentBloc> comments;
        std::shared_ptr<application::ReviewBloc> reviews;
        std::shared_ptr<application::PlantRatingBloc> ratings;
        std::shared_ptr<application::CommentLikesCubit> likes;
        std::shared_ptr<application::UserCacheCubit> users;
        // The signed-in user's id, empty when nobody is signed in.
        std::function<QString()> userId;
    };

    explicit PlantCommentsModel(QObject *parent = nullptr);
    // A test scene's blocs for the models made after it; none: the started app's again.
    static void setDefaultSources(std::optional<Sources> sources);

    [[nodiscard]] qint64 plantId() const { return m_plantId; }
    void setPlantId(qint64 plantId);
    [[nodiscard]] QString listState() const;
    [[nodiscard]] QString errorMessage() const;
    [[nodiscard]] QVariantList rows() const { return m_rows.rows(); }
    [[nodiscard]] CommunityRows *rowModel() { return &m_rows; }
    [[nodiscard]] bool hasMore() const;
    [[nodiscard]] QString ratingState() const;
    [[nodiscard]] QVariantMap averages() const;
    [[nodiscard]] int authorsRevision() const { return m_authorsRevision; }
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

    // Pull-to-refresh and F5: the comments from their first page, and the reviews.
    Q_INVOKABLE void refresh();
    // The list landed exactly on its end: the next comment page, while there is one.
    Q_INVOKABLE void reachedEnd();
    Q_INVOKABLE void reloadReviews();
    [[nodiscard]] Q_INVOKABLE bool signedIn() const;

    // "ignored" (nothing to post), "signedOut", or "sent". A sent post
    // whose comment the comment bloc then fails to store comes back through postRefused.
    Q_INVOKABLE QString postComment(const QString &text, const QString &photoPath);
    // The signed-in user's rating among the loaded ones {edibility, medicinal, otherUse,
    // createdAt}, or an empty map (not loaded yet, signed out, or not rated).
    Q_INVOKABLE QVariantMap ownRating() const;
    // Sends the rating {edibility, medicinal, otherUse} (a missing value stays empty),
    // created at `createdAt` or now; "" when it went out, else the error's text form.
    Q_INVOKABLE QString submitRating(const QVariantMap &values, const QVariant &createdAt);
    // Deletes the signed-in user's rating; false (nothing sent) when signed out.
    Q_INVOKABLE bool deleteRating();
    // The new or edited review of the review dialog, to the review bloc this tab follows.
    Q_INVOKABLE bool submitReview(const QVariantMap &values);
    Q_INVOKABLE bool deleteReview(const QVariant &reviewId, const QVariant &ratingId);
    // {nickname, avatarUrl} of a comment's author; null while the profile loads.
    Q_INVOKABLE QVariant author(const QString &userId);

signals:
    void plantIdChanged();
    void activeChanged();
    void rowsChanged();
    void ratingsChanged();
    void authorsChanged();
    // A floating message the tab shows.
    void notice(const QString &text, const QString &tone);
    // The text and photo of a post the comment bloc could not store.
    void postRefused(const QString &text, const QString &photoPath);

private:
    [[nodiscard]] const application::CommentsLoaded *loadedComments() const;
    void follow();
    void loadComments(bool refresh);
    // The first loads, once the tab is made, has its plant and is active.
    void startLoads();
    // Asks for this plant's comments again when another plant's hold the shared state.
    void catchUp();
    void rebuildRows();
    void onCommentState();
    void onReviewState();
    void onRatingState();
    friend QCoro::Task<> runAuthorLoad(QPointer<PlantCommentsModel> self,
                                       std::shared_ptr<application::UserCacheCubit> users, QString userId);

    Sources m_sources;
    qint64 m_plantId = 0;
    bool m_active = true;
    // False between a QML engine's making and the end of its bindings' first round.
    bool m_complete = true;
    bool m_started = false;
    bool m_caughtUp = false;
    CommunityRows m_rows;
    int m_authorsRevision = 0;
    QSet<QString> m_authorsAsked;
    QSet<QString> m_authorsLoading;
    struct PendingPost
    {
        QString text;
        QString photoPath;
    };
    std::optional<PendingPost> m_pendingPost;
    void refusePost(const PendingPost &post);
};

} // namespace hortana::presentation
