// Comments of a plant (ten a page), of one user and the newest ones, with
// adding, editing and deleting, each reported by a floating message.
#pragma once

#include "application/core/state_holder.h"
#include "domain/community/comment.h"
#include "domain/core/text_lookup.h"
#include "domain/repositories/comment_repository.h"

#include <functional>
#include <optional>
#include <variant>

namespace hortana::application {

class SnackbarMessengerCubit;

struct CommentsInitial
{
    bool operator==(const CommentsInitial &) const = default;
};
struct CommentsLoading
{
    bool operator==(const CommentsLoading &) const = default;
};
struct CommentsLoaded
{
    QList<domain::Comment> comments; // the plant's, newest first
    qint64 plantId = 0;
    bool hasReachedMax = false;      // the last page came back
    QList<domain::Comment> userComments;
    QList<domain::Comment> recentComments;
    // Comments carry no value equality: each emitted list is a new state.
    quint64 revision = 0;
    bool operator==(const CommentsLoaded &other) const { return revision == other.revision; }
};
struct CommentsError
{
    QString message;
    bool operator==(const CommentsError &) const = default;
};
using CommentState = std::variant<CommentsInitial, CommentsLoading, CommentsLoaded, CommentsError>;

struct LoadComments
{
    qint64 plantId = 0;
    bool refresh = false;
};
struct AddComment
{
    QString content;
    std::optional<QString> photoPath; // a local image file
    QString objectType;
    qint64 objectId = 0;
    qint64 plantId = 0;
};
struct UpdateComment
{
    qint64 commentId = 0;
    QString content;
    std::optional<QString> newPhotoPath;
    bool removePhoto = false;
};
struct DeleteComment
{
    qint64 commentId = 0;
};
struct LoadUserComments
{
    QString userId;
};
struct LoadRecentComments
{
    int limit = 2;
};
using CommentEvent =
    std::variant<LoadComments, AddComment, UpdateComment, DeleteComment, LoadUserComments, LoadRecentComments>;

class CommentBloc final : public Bloc<CommentEvent, CommentState>
{
    Q_OBJECT

public:
    static constexpr int pageSize = 10;

    struct Dependencies
    {
        domain::CommentRepository *comments = nullptr;
        SnackbarMessengerCubit *snackbar = nullptr;
        // Records an activity (name, reference) for achievements.
        std::function<void(const QString &, const QString &)> logActivity;
        std::function<void()> refreshAchievements;
        domain::TextLookup translate;
    };

    explicit CommentBloc(Dependencies dependencies, QObject *parent = nullptr);

protected:
    QCoro::Task<> onEvent(CommentEvent event) override;

private:
    QCoro::Task<> load(LoadComments event);
    QCoro::Task<> addComment(AddComment event);
    QCoro::Task<> updateComment(UpdateComment event);
    QCoro::Task<> deleteComment(DeleteComment event);
    QCoro::Task<> loadUserComments(LoadUserComments event);
    QCoro::Task<> loadRecent(LoadRecentComments event);

    void emitLoaded();
    void failed(const QString &message, bool withSnackbar = true);
    void snackbar(const QString &text);

    Dependencies m_deps;
    int m_offset = 0;
    qint64 m_plantId = 0;
    bool m_lastPage = false;
    QList<domain::Comment> m_comments;
    QList<domain::Comment> m_userComments;
    QList<domain::Comment> m_recent;
    quint64 m_revision = 0;
};

} // namespace hortana::application
