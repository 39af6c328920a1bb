// The nickname rules.
#include "domain/user/nickname_rules.h"

#include <QRegularExpression>

namespace hortana::domain {

bool nicknameHasCheckableForm(const QString &nickname)
{
    static const QRegularExpression format(u"^[a-zA-Z0-9._-]{3,20}$"_qs);
    return format.match(nickname.trimmed()).hasMatch();
}

std::optional<QString> nicknameCheckError(const Result<bool> &taken)
{
    if (!taken.has_value())
        return u"error_checking_nickname"_qs;
    if (*taken)
        return u"nickname_already_taken"_qs;
    return std::nullopt;
}

std::optional<QString> nicknameRuleError(const QString &value, const std::optional<QString> &checkError)
{
    const QString nickname = value.trimmed();
    if (nickname.isEmpty())
        return u"please_enter_nickname"_qs;
    if (!nicknameHasCheckableForm(nickname))
        return u"invalid_nickname_format"_qs;
    if (nickname.toLower() == u"unknown")
        return u"tNICKNAME_RESERVED"_qs;
    if (checkError && !checkError->isEmpty())
        return checkError;
    return std::nullopt;
}

} // namespace hortana::domain
