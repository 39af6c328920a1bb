// The e-mail login sheet: its field messages as a table, the outcome of a
// sign-in, the reset mail and the one-time code that opens the reset page.
#include "app/router/app_router.h"
#include "application/auth/auth_helper.h"
#include "domain/core/auth_failure.h"
#include "infrastructure/repositories/auth/auth_repository.h"
#include "presentation/accounts/login_sheet_controller.h"
#include "support/await_task.h"
#include "support/fake_auth_repository.h"
#include "support/fake_cloud_auth.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using hortana::presentation::LoginSheetController;
using hortana::test::FakeCloudAuth;

namespace {

// Stands in for the repository that sends reset mails: it keeps the addresses asked for and can be
// told to fail. Tests read the list to see whether a mail was requested and for whom.
class ResetRecordingAuthRepository final : public hortana::test::FakeAuthRepository
{
public:
    QCoro::Task<hortana::domain::UnitResult> sendPasswordResetEmail(QString email) override
    {
        // The address is recorded before the failure switch is looked at, so a refused request is
        // in the list too.
        resets << email;
        if (failReset)
            co_return hortana::domain::fail<hortana::domain::auth::ServerFailure>();
        co_return hortana::domain::unit;
    }

    QStringList resets;
    // Read at each call, so a test can let one request succeed and the next one fail.
    bool failReset = false;
};

// Builds a real LoginSheetController and AuthHelper over fakes for each test. A test calls one of
// the sheet's AndWait tasks, runs it to its end with awaitTask, then reads the sheet's properties,
// the fakes' records and the router.
class LoginSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test starts with the sign-in page as the only one on the stack, so a page opened
        // later shows up as a new top and a greater depth.
        router.replaceAll({hortana::app::routes::signIn()});
        // The helper gets a Navigation with nothing filled in, so it has no link to this router.
        helper = std::make_unique<hortana::application::AuthHelper>(&auth, hortana::application::AuthHelper::Navigation{});
        LoginSheetController::Dependencies deps;
        deps.authHelper = helper.get();
        deps.auth = &auth;
        deps.authRepository = &repository;
        deps.router = &router;
        // Collects the message keys as they are passed on, not translated texts. Nothing empties
        // the list during a test.
        deps.showError = [this](const QString &key) { shown << key; };
        sheet = std::make_unique<LoginSheetController>(deps);
    }

    FakeCloudAuth auth;
    ResetRecordingAuthRepository repository;
    // The guard's condition is fixed to true, so it does not depend on the fake having a session.
    hortana::app::AppRouter router{hortana::app::AuthGuard([] { return true; })};
    // The order of these members matters: the sheet holds a plain pointer to the helper, and the
    // helper one to auth. Members are destroyed in reverse, so the sheet goes first, then the
    // helper, then auth.
    std::unique_ptr<hortana::application::AuthHelper> helper;
    std::unique_ptr<LoginSheetController> sheet;
    QStringList shown;
};

} // namespace

TEST(LoginSheetValidationTest, FieldMessages)
{
    struct Case
    {
        const char *email;
        // The expected message key, empty when the address is accepted.
        const char *emailMessage;
    };
    // Refused are an address without a dot in its domain, one with a digit in its ending and one
    // with a space inside. Spaces around the address and capitals are accepted here, whereas the
    // registration form refuses surrounding spaces.
    for (const Case &c : {Case{"", "please_enter_email"}, Case{"a@b", "invalid_email_format"},
                          Case{"a@b.d3", "invalid_email_format"}, Case{"a b@c.de", "invalid_email_format"},
                          Case{" A@B.DE ", ""}, Case{"x.y+z@sub.garden.de", ""}}) {
        EXPECT_EQ(LoginSheetController::validateEmail(QString::fromUtf8(c.email)), QString::fromUtf8(c.emailMessage))
            << c.email;
    }
    struct PasswordCase
    {
        const char *password;
        const char *message;
    };
    // Three characters are too short and four are enough. Four spaces pass as well, so the
    // password is not trimmed before it is measured.
    for (const PasswordCase &c : {PasswordCase{"", "please_enter_password"}, PasswordCase{"abc", "short_password"},
                                  PasswordCase{"abcd", ""}, PasswordCase{"    ", ""}}) {
        EXPECT_EQ(LoginSheetController::validatePassword(QString::fromUtf8(c.password)), QString::fromUtf8(c.message))
            << c.password;
    }
}

TEST_F(LoginSheetTest, InvalidFieldsSendNothing)
{
    // Both fields are wrong, and both messages must be set by the one attempt: the check does not
    // stop at the e-mail.
    hortana::test::awaitTask(sheet->signInAndWait(u"a@b"_qs, u"abc"_qs));
    EXPECT_EQ(sheet->emailError(), u"invalid_email_format");
    EXPECT_EQ(sheet->passwordError(), u"short_password");
    EXPECT_TRUE(auth.calls.isEmpty());
    // The refused address is not kept. A later request for a reset mail uses the kept address, so
    // it must never be one that failed validation.
    EXPECT_TRUE(sheet->email().isEmpty());
}

TEST_F(LoginSheetTest, ForgotPasswordBeforeAnyAttemptAsksForTheEmailFirst)
{
    // A spy counts only what is emitted after it is created, so it comes before the call. With no
    // address kept from an attempt, the sheet emits this signal and sends no request.
    QSignalSpy first(sheet.get(), &LoginSheetController::needsEmailFirst);
    hortana::test::awaitTask(sheet->forgotPasswordAndWait());
    EXPECT_EQ(first.count(), 1);
    EXPECT_TRUE(repository.resets.isEmpty());
}

TEST_F(LoginSheetTest, AWrongPasswordShowsTheCombinationMessageUntilTyping)
{
    // The fake knows the address in lower case and without spaces, while the attempt below types
    // it with both spaces and capitals.
    auth.accounts.insert(u"a@b.de"_qs, u"right-password"_qs);
    hortana::test::awaitTask(sheet->signInAndWait(u" A@B.DE "_qs, u"wrong"_qs));
    EXPECT_EQ(sheet->errorKey(), u"invalid_email_and_password_combination");
    // Comparing the whole list shows that exactly one request was sent, with the address already
    // cleaned up.
    EXPECT_EQ(auth.calls, QStringList{u"signIn:a@b.de"_qs});
    sheet->clearError();
    EXPECT_TRUE(sheet->errorKey().isEmpty());

    // The reset mail goes to the address as validated, trimmed and lower-cased.
    QSignalSpy sent(sheet.get(), &LoginSheetController::resetSent);
    hortana::test::awaitTask(sheet->forgotPasswordAndWait());
    EXPECT_EQ(repository.resets, QStringList{u"a@b.de"_qs});
    EXPECT_EQ(sent.count(), 1);

    QSignalSpy failed(sheet.get(), &LoginSheetController::resetFailed);
    // The same address is used again, but the repository now answers with a failure, which must
    // come out as resetFailed.
    repository.failReset = true;
    hortana::test::awaitTask(sheet->forgotPasswordAndWait());
    EXPECT_EQ(failed.count(), 1);
}

TEST_F(LoginSheetTest, ARightPasswordSignsInAndClosesTheSheet)
{
    // The password has four characters, the fewest the sheet lets through.
    auth.accounts.insert(u"a@b.de"_qs, u"abcd"_qs);
    QSignalSpy signedIn(sheet.get(), &LoginSheetController::signedIn);
    hortana::test::awaitTask(sheet->signInAndWait(u"a@b.de"_qs, u"abcd"_qs));
    EXPECT_EQ(signedIn.count(), 1);
    EXPECT_TRUE(sheet->errorKey().isEmpty());
    // The helper's mark for a running login must be down again once the task has ended.
    EXPECT_FALSE(helper->loginInProgress());
}

TEST_F(LoginSheetTest, TheMailedCodeOpensTheResetPageWithTheNewSessionsToken)
{
    auth.accounts.insert(u"a@b.de"_qs, u"abcd"_qs);
    // This attempt is meant to fail. It is needed because the code is checked together with the
    // address the sheet kept from it, and xxxx is just long enough to be sent.
    hortana::test::awaitTask(sheet->signInAndWait(u"a@b.de"_qs, u"xxxx"_qs));

    // A refused code: "invalid_token", nothing opens.
    hortana::test::awaitTask(sheet->verifyCodeAndWait(u" 123456 "_qs));
    // The code was typed with spaces around it and is sent without them. The fake refuses it
    // because recoveryAnswer has not been set yet.
    EXPECT_TRUE(auth.calls.contains(u"verify:a@b.de:123456"_qs));
    EXPECT_EQ(shown, QStringList{u"invalid_token"_qs});
    EXPECT_EQ(router.topRouteName(), u"SignInRoute");

    // An empty field does nothing more.
    hortana::test::awaitTask(sheet->verifyCodeAndWait(u"  "_qs));
    // Still one, the request from the refused code: a field with only spaces is empty after
    // trimming and is not sent.
    EXPECT_EQ(auth.calls.filter(u"verify:"_qs).size(), 1);

    // From here on the fake answers a code with this session.
    auth.recoveryAnswer = FakeCloudAuth::sessionOf(u"a@b.de"_qs);
    hortana::test::awaitTask(sheet->verifyCodeAndWait(u"654321"_qs));
    // Asserted because the next line reads the arguments of the top page, which make sense only if
    // it is the reset page.
    ASSERT_EQ(router.topRouteName(), u"ResetPasswordRoute");
    // The token comes from the session that the code opened, and the reset page receives it as a
    // route argument.
    EXPECT_EQ(router.stack().last().args.value(u"accessToken"_qs).toString(), u"access-a@b.de");
    EXPECT_EQ(router.depth(), 2) << "the sheet's page stays underneath";
}
