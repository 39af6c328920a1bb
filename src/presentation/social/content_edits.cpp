// Dialog values to bloc events.
#include "presentation/social/content_edits.h"
#include "presentation/shared/shared_singleton.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/startup/app_startup.h"
#include "presentation/core/snack_bars.h"

#include <QPointer>

#include <cmath>

namespace hortana::presentation {

namespace {

// Turns the loosely typed values of the dialogs into comment and review events and passes them to
// the blocs. A QML call such as submitReview() builds an optional event, looks up its receiver
// through backend() and gives both to sendOrReport(), which sends the event or queues an error for
// the user. The backend kept in this process-wide optional takes precedence over the services of
// the started app. Review events of the app go to the same cached bloc that appReviews() hands
// out.
std::optional<ContentEdits::Backend> &installedBackend()
{
    static std::optional<ContentEdits::Backend> backend;
    return backend;
}

// The review bloc the dialogs of this app start talk to; reviews are shown by
// one plant page at a time, so one bloc serves every review dialog.
// It goes with the start that built it, while the event loop still runs.
std::shared_ptr<application::ReviewBloc> appReviewBloc(app::AppStartup *startup)
{
    static QPointer<app::AppStartup> owner;
    static std::shared_ptr<application::ReviewBloc> bloc;
    // Looks the bloc up again after a new start or once the old bloc was dropped. The QPointer
    // turns null when its start is destroyed, so a later start at the same address is not mistaken
    // for the old owner.
    if (owner != startup || !bloc) {
        owner = startup;
        bloc = startup->services().get<application::ReviewBloc>();
        // The static pointer would otherwise hold the bloc beyond the life of the start it came
        // from.
        QObject::connect(startup, &QObject::destroyed, [] { bloc.reset(); });
    }
    return bloc;
}

} // namespace

std::shared_ptr<application::ReviewBloc> ContentEdits::appReviews()
{
    app::AppStartup *startup = app::AppStartup::instance();
    // Registration is checked before the lookup, so a start without a review bloc gives null.
    if (!startup || !startup->services().isRegistered<application::ReviewBloc>())
        return nullptr;
    return appReviewBloc(startup);
}

namespace {

ContentEdits::Backend backend()
{
    // An installed backend is used whole: a function left empty in it is not filled in from the
    // app.
    if (installedBackend())
        return *installedBackend();
    ContentEdits::Backend built;
    app::AppStartup *startup = app::AppStartup::instance();
    // Both functions stay empty here, which sendOrReport() treats as a change that could not be
    // sent.
    if (!startup)
        return built;
    if (startup->services().isRegistered<application::CommentBloc>()) {
        // The closure borrows the start through a raw pointer. That holds because the callers
        // build a backend for one action and drop it afterwards; do not store one beyond the
        // start.
        built.comments = [startup](application::CommentEvent event) {
            startup->services().get<application::CommentBloc>()->add(std::move(event));
        };
    }
    if (startup->services().isRegistered<application::ReviewBloc>()) {
        built.reviews = [startup](application::ReviewEvent event) { appReviewBloc(startup)->add(std::move(event)); };
    }
    return built;
}

// A whole number from a dialog value: JavaScript hands numbers over as doubles,
// and a text field read with parseInt can give NaN.
std::optional<qint64> idOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Accepts whole finite numbers only: 42.0 gives 42, while 12.5, NaN and text that is no number
    // give none. The limit lies just below 2^53 (about 9.007e15), up to which a double holds every
    // whole number exactly, so the cast loses nothing.
    if (!ok || !std::isfinite(number) || number != std::floor(number) || std::abs(number) > 9.0e15)
        return std::nullopt;
    return qint64(number);
}

std::optional<double> ratingOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Unlike idOf(), fractions pass, so 3.5 stays 3.5. No range is checked here.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<QString> photoOf(const QVariant &value)
{
    const QString path = value.isValid() && !value.isNull() ? value.toString() : QString();
    // An empty path counts as no photo, so the event never carries an empty string as a path.
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

// Hands the event to its bloc, or tells the user that the change went nowhere.
template<class Event, class Send>
bool sendOrReport(std::optional<Event> event, const Send &send)
{
    // Needs both a complete event and a receiver; an empty std::function tests as false. The event
    // is moved out, so it must not be read after the send.
    if (event && send) {
        send(std::move(*event));
        return true;
    }
    app::SnackBar bar;
    bar.text = app::translated(u"tCHANGE_NOT_SENT"_qs);
    bar.tone = app::SnackBar::Tone::error;
    SnackBars::queue()->show(std::move(bar));
    return false;
}

} // namespace

ContentEdits &ContentEdits::instance()
{
    // Created on first use and never deleted, so references to it stay valid until the process
    // ends.
    static auto *edits = new ContentEdits();
    return *edits;
}

ContentEdits *ContentEdits::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<ContentEdits>(engine);
}

void ContentEdits::install(std::optional<Backend> backend)
{
    // An empty optional clears the override, and the next backend() call builds from the app
    // again.
    installedBackend() = std::move(backend);
}

std::optional<application::UpdateComment> ContentEdits::updateCommentOf(const QVariantMap &values)
{
    const auto commentId = idOf(values.value(u"commentId"_qs));
    // Only the id is required. Other missing keys read as invalid variants, giving an empty text,
    // no photo and false for the removal.
    if (!commentId)
        return std::nullopt;
    application::UpdateComment event;
    event.commentId = *commentId;
    event.content = values.value(u"text"_qs).toString();
    event.newPhotoPath = photoOf(values.value(u"photo"_qs));
    event.removePhoto = values.value(u"removeExistingPhoto"_qs).toBool();
    return event;
}

std::optional<application::ReviewEvent> ContentEdits::reviewEventOf(const QVariantMap &values)
{
    const auto plantId = idOf(values.value(u"plantId"_qs));
    if (!plantId)
        return std::nullopt;
    const auto reviewId = idOf(values.value(u"reviewId"_qs));
    const auto ratingId = idOf(values.value(u"ratingId"_qs));
    const QString text = values.value(u"text"_qs).toString();
    const auto photo = photoOf(values.value(u"photo"_qs));
    const auto edibility = ratingOf(values.value(u"edibility"_qs));
    const auto medicinal = ratingOf(values.value(u"medicinal"_qs));
    const auto otherUse = ratingOf(values.value(u"otherUse"_qs));
    // The two ids must come together. With plant 7, review 3 and rating 5 the result is an update;
    // with plant 7 and review 3 alone it is none. An id that idOf() turns down counts as missing.
    if (reviewId.has_value() != ratingId.has_value())
        return std::nullopt;
    // The check above makes a missing review id mean that the rating id is missing too, so this is
    // a new review.
    if (!reviewId) {
        application::AddReviewEvent event;
        event.content = text;
        event.photoPath = photo;
        event.plantId = *plantId;
        event.edibility = edibility;
        event.medicinal = medicinal;
        event.otherUse = otherUse;
        return event;
    }
    application::UpdateReviewEvent event;
    event.reviewId = *reviewId;
    event.ratingId = *ratingId;
    event.content = text;
    event.newPhotoPath = photo;
    // Passed on beside the new photo path without ranking the two; the receiver of the event gets
    // both.
    event.removePhoto = values.value(u"removeExistingPhoto"_qs).toBool();
    event.plantId = *plantId;
    event.edibility = edibility;
    event.medicinal = medicinal;
    event.otherUse = otherUse;
    return event;
}

bool ContentEdits::updateComment(const QVariantMap &values)
{
    return sendOrReport(updateCommentOf(values), backend().comments);
}

bool ContentEdits::deleteComment(const QVariant &commentId)
{
    const auto id = idOf(commentId);
    // An unreadable id becomes an empty event, so it ends in the same error message as a missing
    // bloc.
    return sendOrReport(id ? std::optional(application::DeleteComment{*id}) : std::nullopt, backend().comments);
}

bool ContentEdits::submitReview(const QVariantMap &values)
{
    return sendOrReport(reviewEventOf(values), backend().reviews);
}

bool ContentEdits::deleteReview(const QVariant &reviewId, const QVariant &ratingId)
{
    const auto review = idOf(reviewId);
    const auto rating = idOf(ratingId);
    // Both ids must be readable; one alone deletes nothing and shows the error.
    return sendOrReport(review && rating ? std::optional(application::DeleteReviewEvent{*review, *rating}) : std::nullopt,
                        backend().reviews);
}

} // namespace hortana::presentation
