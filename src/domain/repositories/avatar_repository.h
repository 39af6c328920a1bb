// Buying a custom avatar picture with Mossbits; never fails.
#pragma once

#include "domain/user/custom_avatar_result.h"

#include <QCoroTask>

namespace hortana::domain {

class AvatarRepository
{
public:
    virtual ~AvatarRepository() = default;

    [[nodiscard]] virtual QCoro::Task<CustomAvatarResult> purchaseAndSetCustomAvatar(QString imageFilePath,
                                                                                     QString userId) = 0;
};

} // namespace hortana::domain
