// Like figures of the comments on screen, with optimistic toggles.
#pragma once

#include "application/core/state_holder.h"
#include "domain/community/comment_like_stats.h"
#include "domain/repositories/comment_like_repository.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace hortana::application {

struct CommentLikesState
{
    QHash<qint64, domain::CommentLikeStats> stats;
    QString currentUserId;

    bool operator==(const CommentLikesState &other) const;
};

class CommentLikesCubit final : public Cubit<CommentLikesState>
{
    Q_OBJECT

public:
    // `userId` gives the signed-in user's id, empty when nobody is signed in.
    CommentLikesCubit(domain::CommentLikeRepository *likes, std::function<QString()> userId,
                      QObject *parent = nullptr);

    [[nodiscard]] QString userId() const { return m_userId ? m_userId() : QString(); }
    // Figures read with their comments; a like being written keeps its figures.
    void setStats(domain::CommentLikeStats figures);
    // Loads the figures of the ids not yet known.
    QCoro::Task<> ensureLoaded(QList<qint64> commentIds);
    // Flips the user's like at once and puts it back when the write fails.
    QCoro::Task<> toggle(QString authorId, qint64 commentId);

private:
    domain::CommentLikeRepository *m_likes;
    std::function<QString()> m_userId;
    QSet<qint64> m_running;
};

} // namespace hortana::application
