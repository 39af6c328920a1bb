// The password pages' logic with a fake service: the fallback page's code,
// the change page's rules, and the new-password form's length.
#include "app/router/app_router.h"
#include "presentation/accounts/password_controller.h"
#include "support/await_task.h"
#include "support/fake_cloud_auth.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using hortana::presentation::PasswordController;
using hortana::test::FakeCloudAuth;

namespace {

// Builds a PasswordController over the fake service and a real router for each test. The tests run
// its tasks to the end, then compare the messages shown, the requests the fake logged and the page
// on top.
class PasswordControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starting on the change page makes both outcomes visible: a refusal leaves this route on
        // top, and a success replaces it with another.
        router.replaceAll({hortana::app::PageRouteInfo{u"ChangePasswordRoute"_qs, {}}});
        PasswordController::Dependencies deps;
        deps.auth = &auth;
        deps.router = &router;
        // Errors, successes and plain texts all go into the one list. The tests therefore check
        // which messages came and in what order, but not through which of the three callbacks.
        deps.showError = [this](const QString &key) { shown << key; };
        deps.showSuccess = [this](const QString &key) { shown << key; };
        deps.showText = [this](const QString &text) { shown << text; };
        controller = std::make_unique<PasswordController>(deps);
    }

    FakeCloudAuth auth;
    hortana::app::AppRouter router{hortana::app::AuthGuard([] { return true; })};
    std::unique_ptr<PasswordController> controller;
    QStringList shown;
};

} // namespace

TEST_F(PasswordControllerTest, TheFormTakesSixCharactersOrMore)
{
    // Five characters are refused and six accepted, which fixes the limit from both sides.
    EXPECT_FALSE(PasswordController::acceptable(u"abcde"_qs));
    EXPECT_TRUE(PasswordController::acceptable(u"abcdef"_qs));
    // The update task takes the password directly and reports the refusal through its result.
    EXPECT_FALSE(hortana::test::awaitTask(controller->updatePasswordAndWait(u"abcde"_qs)));
}

TEST_F(PasswordControllerTest, TheFallbackCodeNeedsBothFieldsAndIsTrimmed)
{
    // One empty field is enough to stop the attempt, even though a code was given.
    hortana::test::awaitTask(controller->verifyRecoveryAndWait(QString(), u"123"_qs));
    EXPECT_EQ(shown, QStringList{u"tFillAllFields"_qs});
    EXPECT_TRUE(auth.calls.isEmpty()) << "no request";

    shown.clear();
    // Both fields are filled now, so the attempt goes on to the service. With no recoveryAnswer
    // set the code is refused, and the controller stays unverified.
    hortana::test::awaitTask(controller->verifyRecoveryAndWait(u"a@b.de"_qs, u" 123456 "_qs));
    EXPECT_EQ(shown, QStringList{u"invalid_token"_qs});
    EXPECT_FALSE(controller->verified());

    shown.clear();
    auth.recoveryAnswer = FakeCloudAuth::sessionOf(u"a@b.de"_qs);
    // Here the address has spaces around it as well as the code, and both are sent without them.
    hortana::test::awaitTask(controller->verifyRecoveryAndWait(u" a@b.de "_qs, u" 123456 "_qs));
    EXPECT_TRUE(auth.calls.contains(u"verify:a@b.de:123456"_qs));
    EXPECT_TRUE(controller->verified());
    EXPECT_EQ(shown, QStringList{u"tOtpLoginSuccess"_qs});
}

TEST_F(PasswordControllerTest, ChangeRulesBeforeAnythingIsSent)
{
    struct Case
    {
        const char *next;
        const char *confirmation;
        const char *message;
    };
    // The three rows are an empty new password, a confirmation of spaces only, which counts as
    // empty, and two passwords that differ in their last letter.
    for (const Case &c : {Case{"", "abcdef", "tFillAllFields"}, Case{"abcdef", "  ", "tFillAllFields"},
                          Case{"abcdef", "abcdeg", "passwords_do_not_match"}}) {
        // The list grows over the whole test, and the comparison below is with the full list, so
        // each row has to start empty.
        shown.clear();
        EXPECT_FALSE(hortana::test::awaitTask(
            controller->changePasswordAndWait(u"old"_qs, QString::fromUtf8(c.next), QString::fromUtf8(c.confirmation))));
        EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.message)}) << c.next << "/" << c.confirmation;
    }
    // Checked once after the loop: none of the three rows reached the service.
    EXPECT_TRUE(auth.calls.isEmpty());

    // Equal but for surrounding spaces: they count as equal; a wrong current password is refused.
    auth.accounts.insert(u"me@x.de"_qs, u"right-one"_qs);
    // The form has no e-mail field, so the session tells whose password is to be changed. The
    // account added above holds the current password it is checked against.
    auth.setSession(FakeCloudAuth::sessionOf(u"me@x.de"_qs));
    shown.clear();
    // The trailing space does not make the two new passwords differ, so the attempt gets as far as
    // the current password and fails there.
    EXPECT_FALSE(hortana::test::awaitTask(controller->changePasswordAndWait(u"wrong"_qs, u"newpass "_qs, u"newpass"_qs)));
    EXPECT_EQ(shown, QStringList{u"auth_error"_qs});
    EXPECT_EQ(router.topRouteName(), u"ChangePasswordRoute");

    shown.clear();
    EXPECT_TRUE(hortana::test::awaitTask(controller->changePasswordAndWait(u"right-one"_qs, u"newpass "_qs, u"newpass"_qs)));
    EXPECT_EQ(shown, QStringList{u"password_changed_successfully"_qs});
    // Only the successful change leaves the page: the same call with the wrong current password
    // stayed on it.
    EXPECT_EQ(router.topRouteName(), u"HomeRoute");
}

TEST_F(PasswordControllerTest, TheRecoveryOfTheChangePageNeedsASession)
{
    // Without a session there is no address to send the mail to, so the controller emits
    // needsEmailFirst.
    QSignalSpy first(controller.get(), &PasswordController::needsEmailFirst);
    hortana::test::awaitTask(controller->forgotPasswordAndWait());
    EXPECT_EQ(first.count(), 1);

    // The call takes no address. Once a session is set, its e-mail is used, as the logged request
    // shows.
    auth.setSession(FakeCloudAuth::sessionOf(u"me@x.de"_qs));
    QSignalSpy sent(controller.get(), &PasswordController::resetSent);
    hortana::test::awaitTask(controller->forgotPasswordAndWait());
    EXPECT_EQ(sent.count(), 1);
    EXPECT_TRUE(auth.calls.contains(u"reset:me@x.de"_qs));
}
