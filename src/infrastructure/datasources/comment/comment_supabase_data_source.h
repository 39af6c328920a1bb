// Plant comments in the cloud table "comments" and their photos in the bucket
// "comment-image". Every operation throws on failure.
#pragma once

#include "domain/user/custom_user.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/models/comment/comment_model.h"

#include <QList>

#include <functional>
#include <optional>

namespace hortana::infrastructure {

class CommentSupabaseDataSource final
{
public:
    // The signed-in user's record as the app holds it (none before it is loaded).
    using UserRecord = std::function<std::optional<domain::CustomUser>()>;

    static inline const QString Table = QStringLiteral("comments");
    static inline const QString Bucket = QStringLiteral("comment-image");
    static inline const QString WithAuthor = QStringLiteral("*, users!user_id(nickname)");

    explicit CommentSupabaseDataSource(CloudService &cloud, UserRecord userRecord = {});

    // Ten comments from `offset`, newest first, without reviews and without
    // the authors the acting user blocked.
    [[nodiscard]] QCoro::Task<QList<CommentModel>> getCommentsByPlantId(qint64 plantId, int offset);
    // The newest comments and reviews on any plant, blocked authors left out.
    [[nodiscard]] QCoro::Task<QList<CommentModel>> getRecentComment(int limit);
    // Stored in the acting user's name, whatever the comment says.
    [[nodiscard]] QCoro::Task<CommentModel> addComment(CommentModel comment);
    // Only the acting user's own comment, unless the user is an administrator;
    // the author never changes.
    [[nodiscard]] QCoro::Task<CommentModel> updateComment(CommentModel comment);
    [[nodiscard]] QCoro::Task<> deleteComment(qint64 commentId);
    // Gives the object path "comment-images/<ms>_<user id>.jpg".
    [[nodiscard]] QCoro::Task<QString> uploadCommentImage(QString imageFilePath);
    // An empty path sends nothing.
    [[nodiscard]] QCoro::Task<> deleteCommentImage(QString objectPath);

    // The acting user's id: the held record's, else the session's; none when neither.
    [[nodiscard]] std::optional<QString> actingUserId() const;
    [[nodiscard]] CloudService &cloud() const { return m_cloud; }

    // The photo path of an upload by `userId` at `epochMillis`.
    [[nodiscard]] static QString imagePath(qint64 epochMillis, const QString &userId);
    // The filter that hides blocked authors: none, "neq" for one, "not.in" for several.
    static void hideAuthors(CloudQuery &query, const QStringList &blockedIds);

private:
    [[nodiscard]] QString requireUserId() const;
    [[nodiscard]] bool isAdmin() const;
    [[nodiscard]] QCoro::Task<QStringList> blockedIds(QString userId);

    CloudService &m_cloud;
    UserRecord m_userRecord;
};

} // namespace hortana::infrastructure
