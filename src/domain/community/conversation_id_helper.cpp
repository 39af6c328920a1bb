// The id both users of a direct conversation arrive at from their two ids.
#include "domain/community/conversation_id_helper.h"

#include <QUuid>

namespace hortana::domain {

QString ConversationIdHelper::generate(const QString &userA, const QString &userB)
{
    // Sorted by UTF-16 code unit, as QString's operator< compares.
    const bool inOrder = userA < userB;
    const QString name = (inOrder ? userA : userB) + u'_' + (inOrder ? userB : userA);
    return QUuid::createUuidV5(QUuid(), name.toUtf8()).toString(QUuid::WithoutBraces);
}

} // namespace hortana::domain
