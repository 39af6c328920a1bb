// The plant community tab's view of the comment, review and rating blocs.
#include "presentation/plant_details/plant_comments_model.h"

#include "app/startup/app_startup.h"
#include "presentation/social/content_edits.h"
#include "presentation/statistics/award_progress.h"

#include <QTimer>

#include <algorithm>

namespace hortana::presentation {

namespace {

// Joins the comments, reviews and ratings of one plant into a single list and passes the user's
// posts and scores back as events. Nothing is returned by a load: an event goes to a bloc, the
// bloc changes its state, and the matching handler rebuilds the rows or emits a signal. The
// comment and review states are shared with other pages, so what they hold is compared with this
// model's plant before it is shown. Loading starts once three things have come together, in
// whatever order: a plant id, a complete component and an active tab.
std::optional<PlantCommentsModel::Sources> &installedSources()
{
    static std::optional<PlantCommentsModel::Sources> sources;
    return sources;
}

// A source that is not registered stays null, and without a startup instance all of them do, so
// the methods below test each source before using it.
PlantCommentsModel::Sources appSources()
{
    PlantCommentsModel::Sources sources;
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup)
        return sources;
    auto &services = startup->services();
    if (services.isRegistered<application::CommentBloc>())
        sources.comments = services.get<application::CommentBloc>();
    // The review dialogs of the rows send to this one bloc, so its answers reach the tab.
    sources.reviews = ContentEdits::appReviews();
    // A factory: each tab has its own ratings.
    if (services.isRegistered<application::PlantRatingBloc>())
        sources.ratings = services.get<application::PlantRatingBloc>();
    if (services.isRegistered<application::CommentLikesCubit>())
        sources.likes = services.get<application::CommentLikesCubit>();
    if (services.isRegistered<application::UserCacheCubit>())
        sources.users = services.get<application::UserCacheCubit>();
    // The current user is read through the likes cubit. The closure holds it weakly, so it does
    // not keep the cubit alive, and yields an empty id, meaning signed out, once the cubit is
    // gone.
    if (sources.likes) {
        std::weak_ptr<application::CommentLikesCubit> likes = sources.likes;
        sources.userId = [likes] {
            auto cubit = likes.lock();
            return cubit ? cubit->userId() : QString();
        };
    }
    return sources;
}

// A missing number becomes an invalid QVariant, which keeps "not rated" apart from a rating of 0.
QVariant optionalNumber(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// The way back from the sheet's values: 3.5 stays 3.5, while a missing, unreadable, zero or
// negative value means not rated.
std::optional<double> numberOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number > 0 ? std::optional(number) : std::nullopt;
}

// Keeps the time beside the finished map, so sorting need not dig it out of the nested value.
struct Row
{
    QDateTime createdAt;
    QVariantMap row;
};

} // namespace

// Wraps both kinds in the same {kind, value} shape and orders them newest first: comments from
// 10:00 and 12:00 and a review from 11:00 come out as 12:00, 11:00, 10:00.
QVariantList mergedCommunityRows(const QList<domain::Comment> &comments, const QList<domain::Review> &reviews)
{
    QList<Row> rows;
    for (const domain::Comment &c : comments) {
        // A comment without an id or plant gets an invalid QVariant there, while a missing author
        // or image becomes an empty string.
        QVariantMap value{{u"id"_qs, c.commentId ? QVariant(*c.commentId) : QVariant()},
                          {u"text"_qs, c.content},
                          {u"authorId"_qs, c.userId.value_or(QString())},
                          {u"authorName"_qs, c.userDisplayName},
                          {u"createdAt"_qs, c.createdAt},
                          {u"imagePath"_qs, c.imagePath.value_or(QString())},
                          {u"plantId"_qs, c.plantId ? QVariant(*c.plantId) : QVariant()}};
        rows.append({c.createdAt, QVariantMap{{u"kind"_qs, u"comment"_qs}, {u"value"_qs, value}}});
    }
    for (const domain::Review &r : reviews) {
        QVariantMap value{{u"id"_qs, r.commentId},
                          {u"ratingId"_qs, r.ratingId},
                          {u"plantId"_qs, r.plantId},
                          {u"text"_qs, r.content},
                          {u"authorId"_qs, r.userId.value_or(QString())},
                          {u"createdAt"_qs, r.createdAt},
                          {u"imagePath"_qs, r.imagePath.value_or(QString())},
                          {u"edibility"_qs, optionalNumber(r.edibilityRating)},
                          {u"medicinal"_qs, optionalNumber(r.medicinalRating)},
                          {u"otherUse"_qs, optionalNumber(r.otherUseRating)}};
        rows.append({r.createdAt, QVariantMap{{u"kind"_qs, u"review"_qs}, {u"value"_qs, value}}});
    }
    // Stable, so entries with equal times keep the order they were added in, comments before
    // reviews. Rows that swapped places between two rebuilds would make the list model reset.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.createdAt > b.createdAt; });
    QVariantList list;
    for (const Row &row : rows)
        list.append(row.row);
    return list;
}

// Reviews are liked under their commentId, so both kinds share one id space. A comment that has no
// id yet is left out.
QList<qint64> likeIdsOf(const QList<domain::Comment> &comments, const QList<domain::Review> &reviews)
{
    QList<qint64> ids;
    for (const domain::Comment &c : comments)
        if (c.commentId)
            ids.append(*c.commentId);
    for (const domain::Review &r : reviews)
        ids.append(r.commentId);
    return ids;
}

// The sources are fixed here; setDefaultSources reaches only models made after it.
PlantCommentsModel::PlantCommentsModel(QObject *parent)
    : QObject(parent), m_sources(installedSources() ? *installedSources() : appSources())
{
}

void PlantCommentsModel::setDefaultSources(std::optional<Sources> sources)
{
    installedSources() = std::move(sources);
}

void PlantCommentsModel::setPlantId(qint64 plantId)
{
    // The first positive id is final. A second one would run follow() again and connect every
    // handler twice.
    if (m_plantId > 0 || plantId <= 0)
        return;
    m_plantId = plantId;
    emit plantIdChanged();
    // Connected before the loads start, so no answer to them can be missed.
    follow();
    startLoads();
}

void PlantCommentsModel::componentComplete()
{
    m_complete = true;
    startLoads();
}

// Called from setPlantId, componentComplete and setActive; whichever call meets the last open
// condition starts the loads, and m_started keeps the others from repeating them.
void PlantCommentsModel::startLoads()
{
    if (!m_complete || !m_active || m_started || m_plantId <= 0)
        return;
    m_started = true;
    loadComments(true);
    reloadReviews();
    if (m_sources.ratings)
        m_sources.ratings->add(application::FetchPlantRatingData{m_plantId});
}

void PlantCommentsModel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // Each change of activity allows one new catch-up.
    m_caughtUp = false;
    emit activeChanged();
    if (!active)
        return;
    // A tab that was inactive so far has loaded nothing, so its first activation does the full
    // start instead of a reload.
    if (!m_started) {
        startLoads();
        return;
    }
    // Back on screen: another page may have read its own reviews and comments meanwhile.
    reloadReviews();
    catchUp();
}

// Asks for this plant's comments again when the shared state has been taken over by another plant.
// A loading or error state is left alone, since only a loaded one tells whose comments it holds.
void PlantCommentsModel::catchUp()
{
    if (!m_active || m_caughtUp || m_plantId <= 0 || !m_sources.comments)
        return;
    const auto *loaded = std::get_if<application::CommentsLoaded>(&m_sources.comments->state());
    if (!loaded || loaded->plantId == m_plantId)
        return;
    // Once per activation: two active tabs would otherwise take the state from each other for ever.
    m_caughtUp = true;
    loadComments(true);
}

// Runs once, from setPlantId. The model is the context object of each connection, so they end with
// it even though the blocs live on.
void PlantCommentsModel::follow()
{
    if (m_sources.comments)
        connect(m_sources.comments.get(), &application::StateHolder::stateChanged, this,
                &PlantCommentsModel::onCommentState);
    if (m_sources.comments)
        // Every event of the queue has been handled. A failure that repeats the error shown
        // before emits no new state, so the post is judged by the state it ended in.
        connect(m_sources.comments.get(), &application::StateHolder::idle, this, [this] {
            if (!m_pendingPost)
                return;
            // Copied before the reset, as the value in m_pendingPost is gone afterwards.
            const PendingPost post = *m_pendingPost;
            m_pendingPost.reset();
            // Any other final state drops the pending post without a refusal.
            if (std::holds_alternative<application::CommentsError>(m_sources.comments->state()))
                refusePost(post);
        });
    if (m_sources.reviews)
        connect(m_sources.reviews.get(), &application::StateHolder::stateChanged, this,
                &PlantCommentsModel::onReviewState);
    if (m_sources.ratings)
        connect(m_sources.ratings.get(), &application::StateHolder::stateChanged, this,
                &PlantCommentsModel::onRatingState);
    if (m_sources.users)
        connect(m_sources.users.get(), &application::StateHolder::stateChanged, this, [this] {
            ++m_authorsRevision;
            emit authorsChanged();
        });
    // The shared blocs may already hold this plant's data and would then emit nothing new for it.
    rebuildRows();
}

// With refresh true the list is asked for afresh; only reachedEnd passes false, to continue the
// list already loaded.
void PlantCommentsModel::loadComments(bool refresh)
{
    if (m_sources.comments && m_plantId > 0)
        m_sources.comments->add(application::LoadComments{m_plantId, refresh});
}

void PlantCommentsModel::reloadReviews()
{
    if (m_sources.reviews && m_plantId > 0)
        m_sources.reviews->add(application::FetchReviewsEvent{m_plantId});
}

void PlantCommentsModel::refresh()
{
    loadComments(true);
    reloadReviews();
}

// The result points into the bloc's current state, so use it at once and do not keep it past a
// state change. Null means that this plant's comments are not loaded, for whatever reason.
const application::CommentsLoaded *PlantCommentsModel::loadedComments() const
{
    const auto *loaded = m_sources.comments ? std::get_if<application::CommentsLoaded>(&m_sources.comments->state())
                                            : nullptr;
    // The comment state is shared by every page: another plant's comments are not this one's.
    return loaded && loaded->plantId == m_plantId ? loaded : nullptr;
}

void PlantCommentsModel::reachedEnd()
{
    const auto *loaded = loadedComments();
    // Without loaded comments there is nothing to continue, so reaching the end of an empty or
    // foreign list asks for nothing.
    if (loaded && !loaded->hasReachedMax)
        loadComments(false);
}

QString PlantCommentsModel::listState() const
{
    if (!m_sources.comments)
        return u"other"_qs;
    const auto &state = m_sources.comments->state();
    // Tested first, because the check below also accepts a loaded state and would report this
    // plant's own comments as loading.
    if (loadedComments())
        return u"loaded"_qs;
    // Another plant's comments: this plant's are on their way.
    if (std::holds_alternative<application::CommentsLoading>(state) ||
        std::holds_alternative<application::CommentsLoaded>(state))
        return u"loading"_qs;
    if (std::holds_alternative<application::CommentsError>(state))
        return u"error"_qs;
    return u"other"_qs;
}

QString PlantCommentsModel::errorMessage() const
{
    const auto *error = m_sources.comments ? std::get_if<application::CommentsError>(&m_sources.comments->state())
                                           : nullptr;
    return error ? error->message : QString();
}

bool PlantCommentsModel::hasMore() const
{
    const auto *loaded = loadedComments();
    return loaded && !loaded->hasReachedMax;
}

// The only place that fills the list. Reviews wait for the comments: until those are loaded the
// list is empty, even if the reviews have arrived, so it never shows reviews alone.
void PlantCommentsModel::rebuildRows()
{
    const auto *loaded = loadedComments();
    const auto *reviews = m_sources.reviews ? std::get_if<application::ReviewSuccess>(&m_sources.reviews->state())
                                            : nullptr;
    const QList<domain::Comment> comments = loaded ? loaded->comments : QList<domain::Comment>();
    QList<domain::Review> shownReviews;
    // The review dialogs' bloc serves every plant page: only this plant's reviews.
    if (loaded && reviews)
        for (const domain::Review &review : reviews->reviews)
            if (review.plantId == m_plantId)
                shownReviews.append(review);
    const QVariantList rows = loaded ? mergedCommunityRows(comments, shownReviews) : QVariantList();
    m_rows.setRows(rows);
    // Also when the rows stay: the list's state may have moved.
    emit rowsChanged();
    // Taken from the filtered reviews, so likes are requested only for entries that are in the
    // list.
    const QList<qint64> ids = likeIdsOf(comments, shownReviews);
    if (!ids.isEmpty() && m_sources.likes) {
        // After the frame, so the rows exist when their figures arrive.
        std::weak_ptr<application::CommentLikesCubit> likes = m_sources.likes;
        // The timer is bound to this model and does not fire after its destruction; the cubit is
        // held weakly and may be gone by then.
        QTimer::singleShot(0, this, [likes, ids] {
            if (auto cubit = likes.lock())
                (void)cubit->ensureLoaded(ids);
        });
    }
}

void PlantCommentsModel::onCommentState()
{
    const auto &state = m_sources.comments->state();
    // Settles a post in one of two ways. An error refuses it; a loaded list whose first comment
    // has the same text and the current user's id confirms it. Anything else, such as a loading
    // state, leaves it pending for the next state or for the idle handler.
    if (m_pendingPost) {
        if (std::holds_alternative<application::CommentsError>(state)) {
            const PendingPost post = *m_pendingPost;
            m_pendingPost.reset();
            refusePost(post);
        } else if (const auto *loaded = std::get_if<application::CommentsLoaded>(&state);
                   loaded && !loaded->comments.isEmpty() && loaded->comments.front().content == m_pendingPost->text &&
                   loaded->comments.front().userId.value_or(QString()) == (m_sources.userId ? m_sources.userId() : QString())) {
            m_pendingPost.reset();
        }
    }
    rebuildRows();
    // This new state may be another plant's comments, loaded by a different page.
    catchUp();
}

// Gives the text and photo back through postRefused, so the input is not lost when the post fails.
void PlantCommentsModel::refusePost(const PendingPost &post)
{
    // A refusal can come while the bar is still sending (a failure before any network
    // answer): it reaches the bar once the bar has cleared itself.
    QMetaObject::invokeMethod(
        this, [this, post] { emit postRefused(post.text, post.photoPath); }, Qt::QueuedConnection);
}

void PlantCommentsModel::onReviewState()
{
    const auto &state = m_sources.reviews->state();
    if (const auto *success = std::get_if<application::ReviewSuccess>(&state)) {
        // A plain fetch only refreshes the rows. The reload below ends in a fetch as well, so it
        // does not trigger another notice or reload.
        if (success->operation != application::ReviewOperation::fetch) {
            const QString key = success->operation == application::ReviewOperation::add ? u"tREVIEW_SUBMITTED_SUCCESSFULLY"_qs
                              : success->operation == application::ReviewOperation::update
                                  ? u"tREVIEW_UPDATED_SUCCESSFULLY"_qs
                                  : u"tREVIEW_DELETED_SUCCESSFULLY"_qs;
            emit notice(appTexts()(key, {}), u"plain"_qs);
            reloadReviews();
            // The review's scores count in the plant's averages.
            if (m_sources.ratings && m_plantId > 0)
                m_sources.ratings->add(application::FetchPlantRatingData{m_plantId});
        }
    } else if (const auto *failure = std::get_if<application::ReviewFailure>(&state)) {
        emit notice(failure->message, u"error"_qs);
    }
    rebuildRows();
}

// Announces the outcome of the user's own action; a load that succeeds only emits ratingsChanged.
void PlantCommentsModel::onRatingState()
{
    const auto &state = m_sources.ratings->state();
    if (std::holds_alternative<application::PlantRatingActionSuccess>(state)) {
        emit notice(appTexts()(u" Rating submitted"_qs, {}), u"plain"_qs);
        // The success state carries no ratings for averages() and ownRating() to read, so both
        // stay empty until this fetch brings a loaded state back.
        m_sources.ratings->add(application::FetchPlantRatingData{m_plantId});
    } else if (const auto *error = std::get_if<application::PlantRatingError>(&state)) {
        emit notice(error->message, u"error"_qs);
    }
    emit ratingsChanged();
}

QString PlantCommentsModel::ratingState() const
{
    if (!m_sources.ratings)
        return u"other"_qs;
    const auto &state = m_sources.ratings->state();
    if (std::holds_alternative<application::PlantRatingLoading>(state))
        return u"loading"_qs;
    if (std::holds_alternative<application::PlantRatingDataLoaded>(state))
        return u"loaded"_qs;
    return u"other"_qs;
}

// An empty map means not loaded; a loaded average without a value is present as an invalid entry.
QVariantMap PlantCommentsModel::averages() const
{
    const auto *loaded = m_sources.ratings ? std::get_if<application::PlantRatingDataLoaded>(&m_sources.ratings->state())
                                           : nullptr;
    if (!loaded)
        return {};
    return {{u"edibility"_qs, optionalNumber(loaded->average.edibilityRating)},
            {u"medicinal"_qs, optionalNumber(loaded->average.medicinalRating)},
            {u"otherUse"_qs, optionalNumber(loaded->average.otherUseRating)}};
}

// Tests the function before calling it, since userId is unset when there is no likes cubit.
bool PlantCommentsModel::signedIn() const
{
    return m_sources.userId && !m_sources.userId().isEmpty();
}

// "sent" means only that the event was queued. Whether the post succeeded shows later: a new row
// appears or postRefused is emitted. A text of blanks without a photo is "ignored", while a photo
// alone may be posted.
QString PlantCommentsModel::postComment(const QString &text, const QString &photoPath)
{
    // onCommentState recognises the post by comparing texts, so the pending copy and the event
    // must hold the same trimmed one: " Hi " is kept and sent as "Hi".
    const QString trimmed = text.trimmed();
    if ((trimmed.isEmpty() && photoPath.isEmpty()) || !m_sources.comments)
        return u"ignored"_qs;
    if (!signedIn())
        return u"signedOut"_qs;
    // Recorded before the event is added, so that even an immediate answer finds it.
    m_pendingPost = PendingPost{trimmed, photoPath};
    application::AddComment event;
    event.content = trimmed;
    if (!photoPath.isEmpty())
        event.photoPath = photoPath;
    event.objectType = u"plant"_qs;
    event.objectId = m_plantId;
    event.plantId = m_plantId;
    m_sources.comments->add(std::move(event));
    return u"sent"_qs;
}

// Returns the current user's separate rating in the form the averages use, plus its createdAt. The
// map is empty when signed out, not loaded or not yet rated.
QVariantMap PlantCommentsModel::ownRating() const
{
    const auto *loaded = m_sources.ratings ? std::get_if<application::PlantRatingDataLoaded>(&m_sources.ratings->state())
                                           : nullptr;
    const QString user = m_sources.userId ? m_sources.userId() : QString();
    if (!loaded || user.isEmpty())
        return {};
    // The ratings given on their own; the review's are edited with the review.
    const auto own = std::find_if(loaded->ratings.cbegin(), loaded->ratings.cend(),
                                  [&user](const domain::PlantRating &r) { return r.userId == user && !r.review; });
    if (own == loaded->ratings.cend())
        return {};
    return {{u"edibility"_qs, optionalNumber(own->edibilityRating)},
            {u"medicinal"_qs, optionalNumber(own->medicinalRating)},
            {u"otherUse"_qs, optionalNumber(own->otherUseRating)},
            {u"createdAt"_qs, own->createdAt}};
}

// An empty result means the rating was handed to the bloc; otherwise it is the message to show.
// Errors after that arrive through onRatingState.
QString PlantCommentsModel::submitRating(const QVariantMap &values, const QVariant &createdAt)
{
    const QString user = m_sources.userId ? m_sources.userId() : QString();
    // The text form of a plain error, as the sheet's message shows it.
    if (user.isEmpty())
        return u"Exception: User not logged in"_qs;
    if (!m_sources.ratings)
        return u"Exception: Ratings are not available"_qs;
    domain::PlantRating rating;
    rating.userId = user;
    rating.plantId = m_plantId;
    // Passing back the createdAt from ownRating keeps the time of a rating being edited; a missing
    // or unreadable one gives the current UTC time.
    const QDateTime created = createdAt.toDateTime();
    rating.createdAt = created.isValid() ? created : QDateTime::currentDateTimeUtc();
    // Scores of 0 are stored as not rated: edibility 4 with medicinal 0 submits 4 and no medicinal
    // value.
    rating.edibilityRating = numberOf(values.value(u"edibility"_qs));
    rating.medicinalRating = numberOf(values.value(u"medicinal"_qs));
    rating.otherUseRating = numberOf(values.value(u"otherUse"_qs));
    m_sources.ratings->add(application::SubmitPlantRating{rating});
    return {};
}

// A separate rating is identified by user and plant, so no rating id is needed. True means that
// the request was queued, not that the rating is gone.
bool PlantCommentsModel::deleteRating()
{
    const QString user = m_sources.userId ? m_sources.userId() : QString();
    if (user.isEmpty() || !m_sources.ratings)
        return false;
    m_sources.ratings->add(application::DeletePlantRating{user, m_plantId});
    return true;
}

// False when the values do not make a valid review event or there is no review bloc; the outcome
// itself arrives in onReviewState.
bool PlantCommentsModel::submitReview(const QVariantMap &values)
{
    const auto event = ContentEdits::reviewEventOf(values);
    if (!event || !m_sources.reviews)
        return false;
    m_sources.reviews->add(*event);
    return true;
}

// A review consists of a comment and a rating, so both ids are required. An invalid QVariant fails
// the conversion and nothing is sent, rather than a request with id 0.
bool PlantCommentsModel::deleteReview(const QVariant &reviewId, const QVariant &ratingId)
{
    bool okReview = false;
    bool okRating = false;
    const qint64 review = reviewId.toLongLong(&okReview);
    const qint64 rating = ratingId.toLongLong(&okRating);
    if (!okReview || !okRating || !m_sources.reviews)
        return false;
    m_sources.reviews->add(application::DeleteReviewEvent{review, rating});
    return true;
}

// Holds the cache by shared pointer so that it lives through the await, and the model by QPointer
// because the tab may close meanwhile.
QCoro::Task<> runAuthorLoad(QPointer<PlantCommentsModel> self, std::shared_ptr<application::UserCacheCubit> users,
                            QString userId)
{
    co_await users->loadUser(userId);
    if (!self)
        co_return;
    // Removed before the signal, so that a call to author() in response no longer reports this
    // user as loading.
    self->m_authorsLoading.remove(userId);
    ++self->m_authorsRevision;
    emit self->authorsChanged();
}

// Has three answers: the cached profile, an invalid QVariant while the load is running, and a map
// of empty strings for an unknown author.
QVariant PlantCommentsModel::author(const QString &userId)
{
    const QVariantMap unknown{{u"nickname"_qs, QString()}, {u"avatarUrl"_qs, QString()}};
    if (userId.isEmpty() || !m_sources.users)
        return unknown;
    if (const auto user = m_sources.users->getUser(userId))
        return QVariantMap{{u"nickname"_qs, user->displayName()},
                           {u"avatarUrl"_qs, user->avatarUrl.value_or(QString())}};
    // m_authorsAsked keeps the id after the load ends, so a profile that could not be read is not
    // requested again at each call.
    if (!m_authorsAsked.contains(userId)) {
        m_authorsAsked.insert(userId);
        // Entered before the load starts, because a coroutine that finishes at once removes it
        // again; inserted afterwards, the id would stay marked as loading.
        m_authorsLoading.insert(userId);
        (void)runAuthorLoad(this, m_sources.users, userId);
    }
    // A profile that could not be read shows as an unknown author instead of waiting.
    return m_authorsLoading.contains(userId) ? QVariant() : QVariant(unknown);
}

} // namespace hortana::presentation
