// The avatar options of a user.
#include "domain/user/available_avatars.h"

#include "domain/user/user_rank.h"

namespace hortana::domain {

QList<AvatarOption> getAvailableAvatars(qint64 usageMinutes)
{
    QList<AvatarOption> options{{u"Orchadist"_qs, u"assets/icons/avatar_orchadist.jpg"_qs},
                                {u"Permaculturist"_qs, u"assets/icons/avatar_permaculturist.jpg"_qs},
                                {u"Herbal Witch"_qs, u"assets/icons/avatar_herbalwitch.jpg"_qs},
                                {u"Architect"_qs, u"assets/icons/avatar_architect.jpg"_qs}};
    const std::optional<UserRank> current = getCurrentUserRank(usageMinutes);
    if (!current)
        return options;
    for (const UserRank &rank : userRanks()) {
        options.append({rank.name, rank.image()});
        if (rank.name == current->name)
            break;
    }
    return options;
}

} // namespace hortana::domain
