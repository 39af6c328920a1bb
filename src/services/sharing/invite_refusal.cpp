// The message a refused invite acceptance shows.
#include "services/sharing/invite_refusal.h"

namespace hortana::services {

QString inviteRefusalKey(const QString &errorText)
{
    QString key = QStringLiteral("tERROR_ACCEPTING_INVITE");
    if (errorText.contains(u"expired"))
        key = QStringLiteral("tINVITE_EXPIRED");
    if (errorText.contains(u"already used"))
        key = QStringLiteral("tINVITE_ALREADY_USED");
    if (errorText.contains(u"own invite"))
        key = QStringLiteral("tCANNOT_ACCEPT_OWN_INVITE");
    return key;
}

} // namespace hortana::services
