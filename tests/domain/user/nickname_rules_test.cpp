// The nickname rules, in their order, as a table.
#include "domain/user/nickname_rules.h"

#include <gtest/gtest.h>

using hortana::domain::nicknameRuleError;

TEST(NicknameRulesTest, TheFirstBrokenRuleGivesTheMessage)
{
    struct Case
    {
        QString nickname;
        std::optional<QString> check;
        QString message;  // empty: passes
    };
    const std::vector<Case> cases{
        {u" Ab.c_9 "_qs, std::nullopt, {}},
        {u"a-b"_qs, std::nullopt, {}},
        {u"   "_qs, std::nullopt, u"please_enter_nickname"_qs},
        {u"ab"_qs, std::nullopt, u"invalid_nickname_format"_qs},
        {QString(21, u'a'), std::nullopt, u"invalid_nickname_format"_qs},
        {QString(20, u'a'), std::nullopt, {}},
        {u"Jürgen"_qs, std::nullopt, u"invalid_nickname_format"_qs},
        {u"two words"_qs, std::nullopt, u"invalid_nickname_format"_qs},
        {u" UnKnown "_qs, std::nullopt, u"tNICKNAME_RESERVED"_qs},
        {u"unknown"_qs, u"nickname_already_taken"_qs, u"tNICKNAME_RESERVED"_qs},
        {u"gardener"_qs, u"nickname_already_taken"_qs, u"nickname_already_taken"_qs},
        {u"gardener"_qs, u"error_checking_nickname"_qs, u"error_checking_nickname"_qs},
        {u"ab"_qs, u"nickname_already_taken"_qs, u"invalid_nickname_format"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nicknameRuleError(c.nickname, c.check).value_or(QString()), c.message) << c.nickname.toStdString();
}
