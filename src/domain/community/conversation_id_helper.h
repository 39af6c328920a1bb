// The id both users of a direct conversation arrive at from their two ids.
#pragma once

#include <QString>

namespace hortana::domain {

class ConversationIdHelper final
{
public:
    // The two ids sorted, joined by "_", as a name-based UUID (version 5) in
    // the nil namespace, lower case without braces. The cloud checks the same.
    [[nodiscard]] static QString generate(const QString &userA, const QString &userB);
};

} // namespace hortana::domain
