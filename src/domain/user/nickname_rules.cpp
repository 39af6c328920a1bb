// The nickname rules.
#include "domain/user/nickname_rules.h"

#include <QRegularExpression>

namespace hortana::domain {

std::optional<QString> nicknameRuleError(const QString &value, const std::optional<QString> &checkError)
{
    static const QRegularExpression format(u"^[a-zA-Z0-9._-]{3,20}$"_qs);
    const QString nickname = value.trimmed();
    if (nickname.isEmpty())
        return u"please_enter_nickname"_qs;
    if (!format.match(nickname).hasMatch())
        return u"invalid_nickname_format"_qs;
    if (nickname.toLower() == u"unknown")
        return u"tNICKNAME_RESERVED"_qs;
    if (checkError && !checkError->isEmpty())
        return checkError;
    return std::nullopt;
}

} // namespace hortana::domain
