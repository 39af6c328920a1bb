// The comment bloc.
#include "application/comments/comment_bloc.h"

#include "application/snackbar/snackbar_messenger_cubit.h"
#include "domain/core/logger.h"

namespace hortana::application {

namespace {

QString errorText(const domain::FailurePtr &failure)
{
    return failure ? failure->toString() : u"Unknown error"_qs;
}

} // namespace

CommentBloc::CommentBloc(Dependencies dependencies, QObject *parent)
    : Bloc(CommentsInitial{}, parent)
    , m_deps(std::move(dependencies))
{
}

QCoro::Task<> CommentBloc::onEvent(CommentEvent event)
{
    if (auto *e = std::get_if<LoadComments>(&event))
        co_await load(*e);
    else if (auto *e = std::get_if<AddComment>(&event))
        co_await addComment(*e);
    else if (auto *e = std::get_if<UpdateComment>(&event))
        co_await updateComment(*e);
    else if (auto *e = std::get_if<DeleteComment>(&event))
        co_await deleteComment(*e);
    else if (auto *e = std::get_if<LoadUserComments>(&event))
        co_await loadUserComments(*e);
    else
        co_await loadRecent(std::get<LoadRecentComments>(event));
}

void CommentBloc::emitLoaded()
{
    emitState(CommentsLoaded{m_comments, m_plantId, m_lastPage, m_userComments, m_recent, ++m_revision});
}

void CommentBloc::snackbar(const QString &text)
{
    if (m_deps.snackbar)
        m_deps.snackbar->showSnackbar(m_deps.translate ? m_deps.translate(text, {}) : text);
}

void CommentBloc::failed(const QString &message, bool withSnackbar)
{
    if (withSnackbar)
        snackbar(message);
    emitState(CommentsError{message});
}

QCoro::Task<> CommentBloc::load(LoadComments event)
{
    if (event.refresh) {
        emitState(CommentsLoading{});
        m_offset = 0;
        m_comments.clear();
        m_lastPage = false;
    }
    m_plantId = event.plantId;
    const domain::Result<QList<domain::Comment>> page =
        co_await m_deps.comments->getCommentsByPlantId(event.plantId, pageSize, m_offset);
    if (!page) {
        failed(errorText(page.error()));
        co_return;
    }
    m_offset += pageSize;
    m_comments.append(*page);
    m_lastPage = page->size() < pageSize;
    emitLoaded();
}

QCoro::Task<> CommentBloc::addComment(AddComment event)
{
    domain::Comment comment;
    comment.content = event.content;
    comment.createdAt = QDateTime::currentDateTimeUtc();
    comment.objectType = event.objectType;
    comment.objectId = event.objectId;
    comment.plantId = event.plantId;
    if (event.photoPath && !event.photoPath->isEmpty()) {
        const domain::Result<QString> uploaded = co_await m_deps.comments->uploadCommentImage(*event.photoPath);
        if (!uploaded) {
            failed(errorText(uploaded.error()));
            co_return;
        }
        comment.imagePath = *uploaded;
    }
    const domain::Result<domain::Comment> stored = co_await m_deps.comments->addComment(comment);
    if (!stored) {
        failed(errorText(stored.error()));
        co_return;
    }
    if (m_deps.logActivity && stored->commentId)
        m_deps.logActivity(u"comment_posted"_qs, QString::number(*stored->commentId));
    if (m_deps.refreshAchievements)
        m_deps.refreshAchievements();
    m_comments.prepend(*stored);
    emitLoaded();
    snackbar(u"Comment added successfully"_qs);
    add(LoadRecentComments{2});
}

QCoro::Task<> CommentBloc::updateComment(UpdateComment event)
{
    const auto found = std::find_if(m_comments.begin(), m_comments.end(), [&](const domain::Comment &c) {
        return c.commentId == event.commentId;
    });
    if (found == m_comments.end()) {
        failed(u"Comment not found"_qs);
        co_return;
    }
    const std::optional<QString> oldPath = found->imagePath;
    std::optional<QString> path = oldPath;
    if (event.removePhoto) {
        path.reset();
    } else if (event.newPhotoPath && !event.newPhotoPath->isEmpty()) {
        const domain::Result<QString> uploaded = co_await m_deps.comments->uploadCommentImage(*event.newPhotoPath);
        if (!uploaded) {
            failed(errorText(uploaded.error()));
            co_return;
        }
        path = *uploaded;
    }
    domain::Comment changed = *found;
    changed.content = event.content;
    changed.imagePath = path;
    changed.updatedAt = QDateTime::currentDateTimeUtc();
    const domain::Result<domain::Comment> stored = co_await m_deps.comments->updateComment(changed);
    if (!stored) {
        failed(errorText(stored.error()));
        co_return;
    }
    // The list may have changed while the write ran.
    for (domain::Comment &comment : m_comments) {
        if (comment.commentId == event.commentId)
            comment = *stored;
    }
    if (oldPath && !oldPath->isEmpty() && path != oldPath) {
        const domain::UnitResult removed = co_await m_deps.comments->deleteCommentImage(*oldPath);
        if (!removed)
            domain::logger.error(u"Failed to delete the old comment photo"_qs, errorText(removed.error()));
    }
    emitLoaded();
    snackbar(u"Comment updated successfully"_qs);
}

QCoro::Task<> CommentBloc::deleteComment(DeleteComment event)
{
    std::optional<QString> photo;
    for (const domain::Comment &comment : m_comments) {
        if (comment.commentId == event.commentId)
            photo = comment.imagePath;
    }
    const domain::UnitResult deleted = co_await m_deps.comments->deleteComment(event.commentId);
    if (!deleted) {
        failed(errorText(deleted.error()));
        co_return;
    }
    if (photo && !photo->isEmpty()) {
        const domain::UnitResult removed = co_await m_deps.comments->deleteCommentImage(*photo);
        if (!removed)
            domain::logger.error(u"Failed to delete the comment photo"_qs, errorText(removed.error()));
    }
    m_comments.removeIf([&](const domain::Comment &c) { return c.commentId == event.commentId; });
    emitLoaded();
    snackbar(u"Comment deleted successfully"_qs);
}

QCoro::Task<> CommentBloc::loadUserComments(LoadUserComments event)
{
    const domain::Result<QList<domain::Comment>> comments = co_await m_deps.comments->getCommentsByUserId(event.userId);
    if (!comments) {
        failed(errorText(comments.error()));
        co_return;
    }
    m_userComments = *comments;
    emitLoaded();
}

QCoro::Task<> CommentBloc::loadRecent(LoadRecentComments event)
{
    const domain::Result<QList<domain::Comment>> comments = co_await m_deps.comments->getRecentComment(event.limit);
    if (!comments) {
        failed(errorText(comments.error()), false);
        co_return;
    }
    m_recent = *comments;
    emitLoaded();
}

} // namespace hortana::application
