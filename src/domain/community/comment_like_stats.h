// Like figures of one comment; a comment without figures has 0 likes, not liked.
#pragma once

#include <QtGlobal>

namespace hortana::domain {

struct CommentLikeStats
{
    qint64 commentId = 0;
    int likeCount = 0;
    bool likedByMe = false;

    [[nodiscard]] CommentLikeStats copyWith(int newLikeCount, bool newLikedByMe) const
    {
        return {commentId, newLikeCount, newLikedByMe};
    }
};

} // namespace hortana::domain
