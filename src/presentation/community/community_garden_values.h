// What a community garden card shows of a public garden, as a map for QML.
#pragma once

#include "domain/community/public_garden_with_user.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

// {gardenId, name, coverPath, typeName, typeIcon, zoneColor, countryCode, postalCode,
//  ownerNickname, plantCount, speciesCount, layerCount, awardCount, viewsCount, likesCount}.
[[nodiscard]] QVariantMap communityGardenCardValues(const domain::PublicGardenWithUser &garden);
[[nodiscard]] QVariantList communityGardenCardList(const QList<domain::PublicGardenWithUser> &gardens);

} // namespace hortana::presentation
