// Like figures of one public garden.
#pragma once

#include <QtGlobal>

namespace hortana::domain {

struct GardenLikeStats
{
    qint64 gardenId = 0;
    int likeCount = 0;
    bool likedByMe = false;
    bool isOwnGarden = false; // the garden belongs to the signed-in user

    [[nodiscard]] GardenLikeStats copyWith(int newLikeCount, bool newLikedByMe) const
    {
        return {gardenId, newLikeCount, newLikedByMe, isOwnGarden};
    }
};

} // namespace hortana::domain
