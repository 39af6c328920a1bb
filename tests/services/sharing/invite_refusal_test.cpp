// The message a refused invite acceptance shows, chosen from the back end's text.
#include "services/sharing/invite_refusal.h"

#include <gtest/gtest.h>

using hortana::services::inviteRefusalKey;

TEST(SvcInviteRefusalTest, TheLastMatchingWordDecides)
{
    struct Case
    {
        QString error;
        QString key;
    };
    const Case cases[] = {
        {u"Invite expired"_qs, u"tINVITE_EXPIRED"_qs},
        {u"Invite already used"_qs, u"tINVITE_ALREADY_USED"_qs},
        {u"You cannot accept your own invite"_qs, u"tCANNOT_ACCEPT_OWN_INVITE"_qs},
        {u"expired, and it is your own invite"_qs, u"tCANNOT_ACCEPT_OWN_INVITE"_qs},
        {u"expired and already used"_qs, u"tINVITE_ALREADY_USED"_qs},
        {u"Invite EXPIRED"_qs, u"tERROR_ACCEPTING_INVITE"_qs}, // case counts
        {u"Invite not found"_qs, u"tERROR_ACCEPTING_INVITE"_qs},
        {u"accept_garden_invite returned empty"_qs, u"tERROR_ACCEPTING_INVITE"_qs},
        {u""_qs, u"tERROR_ACCEPTING_INVITE"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        EXPECT_EQ(inviteRefusalKey(c.error), c.key);
    }
}
