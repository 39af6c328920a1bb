// The registration form: its field messages and the terms as tables, the
// live e-mail check with answers out of order, the outcome table, and the
// referral code kept for later.
#include "application/auth/signupform_bloc.h"
#include "domain/core/auth_failure.h"
#include "infrastructure/preferences/key_value_store.h"
#include "infrastructure/repositories/auth/auth_repository.h"
#include "presentation/accounts/register_controller.h"
#include "services/referral/pending_referral_service.h"
#include "support/await_task.h"
#include "support/fake_auth_repository.h"
#include "support/fake_cloud_auth.h"
#include "support/ui_harness.h"
#include "support/zero_timers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QCoroTimer>
#include <QTimer>

using hortana::presentation::RegisterController;
using hortana::test::FakeCloudAuth;
using hortana::test::UiHarness;

namespace {

// Answers e-mail checks when the test says so, in any order.
class DeferredAuthRepository final : public hortana::test::FakeAuthRepository
{
public:
    // Logs the question first, then answers in one of two ways. Normally it answers at once with a
    // failure or with whether the address is taken. When deferred is set, it holds the answer
    // until the test releases that address.
    QCoro::Task<hortana::domain::Result<bool>> checkEmailExists(QString email) override
    {
        asked << email;
        if (!deferred) {
            answered << email;
            if (failing.contains(email))
                co_return hortana::domain::fail<hortana::domain::auth::AuthServerFailure>();
            co_return taken.contains(email);
        }
        // Waits until release(email).
        while (!released.contains(email)) {
            // The wait is a short timer awaited again and again. Each round gives control back to
            // the event loop, so other checks and the test itself can go on while this answer is
            // held.
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(5);
            co_await timer;
        }
        // Logged just before the return, so the list follows the order in which answers are given,
        // which may differ from the order in asked.
        answered << email;
        co_return taken.contains(email);
    }

    // Every check in the order it was asked, repeated addresses included. A test can tell from its
    // size whether an edit caused a request.
    QStringList asked;
    // The checks answered, in the order of their answers (the caller takes each in as it comes).
    QStringList answered;
    QStringList taken;
    // Looked at only when answers are not deferred.
    QStringList failing;
    // Addresses are never taken off this list, so a later check of a released address is answered
    // without waiting.
    QStringList released;
    bool deferred = false;
};

// Runs a real RegisterController and SignupformBloc over a fake service and a repository whose
// answers can be held back. A test edits or submits, waits with settled(), then reads the field
// messages, the recorded callbacks and the fake's requests.
class RegisterControllerTest : public ::testing::Test
{
protected:
    void SetUp() override { rebuild(); }

    // Gives the test a fresh form and controller. The fakes, the pending referral code and the
    // recorded messages stay as they were, so a test that loops has to clear what it compares, and
    // has to accept the terms again.
    void rebuild()
    {
        RegisterController::Dependencies deps;
        deps.authRepository = &repository;
        // The fixture shares the form with the controller so that settled() can ask whether it is
        // still busy.
        form = std::make_shared<hortana::application::SignupformBloc>(&auth);
        deps.signupForm = form;
        deps.pendingReferral = pending;
        deps.showSuccess = [this](const QString &key) { successes << key; };
        deps.showError = [this](const QString &key) { errors << key; };
        deps.openVerification = [this](const QString &email, const QString &password) {
            verification = {email, password};
        };
        controller = std::make_unique<RegisterController>(deps);
    }
    // Every e-mail check answered and the form's submission handled, and what they queued
    // delivered.
    [[nodiscard]] bool settled()
    {
        // The two conditions are waited for first, and only then come the zero timers: an answer
        // that has just been given may still have queued work. If nothing was asked, the sizes are
        // equal at zero and that part holds at once. The result is false on a timeout, so callers
        // assert it.
        return UiHarness::waitFor([this] { return repository.answered.size() == repository.asked.size() && !form->isBusy(); })
               && hortana::test::earlierZeroTimersFired();
    }

    // Declared before the store because the store's path is built from it. Being destroyed later,
    // the directory also outlasts the store.
    QTemporaryDir dir;
    hortana::infrastructure::KeyValueStore store{dir.filePath(u"p.json"_qs)};
    // Created once per test and passed to each controller that rebuild() makes, so a code kept by
    // one is there for the next.
    std::shared_ptr<hortana::services::PendingReferralService> pending =
        std::make_shared<hortana::services::PendingReferralService>(store);
    FakeCloudAuth auth;
    DeferredAuthRepository repository;
    std::shared_ptr<hortana::application::SignupformBloc> form;
    std::unique_ptr<RegisterController> controller;
    QStringList successes;
    QStringList errors;
    // Stays empty until the controller asks for the verification page, which lets a test tell that
    // it never did. rebuild() does not reset it.
    std::optional<std::pair<QString, QString>> verification;
};

} // namespace

TEST_F(RegisterControllerTest, WithoutTheTermsOnlyTheirMessageShows)
{
    // All the fields are empty too, but the terms are looked at first and end the submission
    // before the fields are validated.
    controller->submit(QString(), QString(), QString());
    EXPECT_EQ(errors, QStringList{u"please_accept_terms"_qs});
    EXPECT_TRUE(controller->emailError().isEmpty()) << "the fields are not validated";
    EXPECT_TRUE(controller->passwordError().isEmpty());
    EXPECT_TRUE(auth.calls.isEmpty());
}

TEST_F(RegisterControllerTest, FieldMessagesAsATable)
{
    struct Case
    {
        const char *email;
        const char *password;
        const char *emailMessage;
        const char *passwordMessage;
    };
    controller->setTermsAccepted(true);
    // Unlike the login sheet, this form refuses an address with a space before or after it. The
    // password needs six characters, so abcde fails. The last row shows that an apostrophe and a
    // plus sign are allowed in an address.
    for (const Case &c : {Case{"", "", "please_enter_email", "please_enter_password"},
                          Case{"a@b.c.de", "abcde", "invalid_email_format", "short_password"},
                          Case{" a@b.de", "abcdef", "invalid_email_format", ""},
                          Case{"a@b.de ", "abcdef", "invalid_email_format", ""},
                          Case{"a@b", "abcdef", "invalid_email_format", ""},
                          Case{"o'neil+hedge@garden.de", "abcdef", "", ""}}) {
        // The fake service outlives the rebuild, so its log would still hold the requests of
        // earlier rows.
        auth.calls.clear();
        rebuild();
        controller->setTermsAccepted(true);
        controller->submit(QString::fromUtf8(c.email), QString::fromUtf8(c.password), QString());
        // The messages are read before anything is waited for: submit() must have set them by the
        // time it returns.
        EXPECT_EQ(controller->emailError(), QString::fromUtf8(c.emailMessage)) << c.email;
        EXPECT_EQ(controller->passwordError(), QString::fromUtf8(c.passwordMessage)) << c.password;
        // A row is valid when it expects no message at all. That holds only for the last row,
        // which must send one sign-up, and every other row must send none.
        const bool valid = QByteArray(c.emailMessage).isEmpty() && QByteArray(c.passwordMessage).isEmpty();
        // Counting the sign-ups earlier could miss one that was still on its way.
        ASSERT_TRUE(settled());
        EXPECT_EQ(auth.calls.filter(u"signUp:"_qs).size(), valid ? 1 : 0) << c.email;
    }
}

TEST_F(RegisterControllerTest, ATakenAddressShowsWhileTypingAndBlocks)
{
    repository.taken << u"taken@garden.de"_qs;
    // Typed before the e-mail, so that the password already has a fault to show when the answer
    // for the address arrives.
    controller->passwordEdited(u"abc"_qs);
    controller->emailEdited(u"taken@garden.de"_qs);
    ASSERT_TRUE(settled());
    EXPECT_EQ(controller->emailError(), u"email_already_taken");
    EXPECT_EQ(controller->passwordError(), u"short_password") << "every field shows its message with the answer";
    controller->setTermsAccepted(true);
    // The password is long enough this time, so the taken address is the one thing left to stop
    // the sign-up.
    controller->submit(u"taken@garden.de"_qs, u"abcdef"_qs, QString());
    EXPECT_EQ(controller->emailError(), u"email_already_taken");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(auth.calls.filter(u"signUp:"_qs).isEmpty());

    // A check that fails blocks as well; it never counts as free.
    repository.failing << u"new@garden.de"_qs;
    controller->emailEdited(u"new@garden.de"_qs);
    ASSERT_TRUE(settled());
    EXPECT_EQ(controller->emailError(), u"error_checking_email");
    // Typing in the password field asks nothing.
    const qsizetype asked = repository.asked.size();
    // The count is compared right after the edit: a password change must not start another check
    // of the address.
    controller->passwordEdited(u"abcdefg"_qs);
    EXPECT_EQ(repository.asked.size(), asked);
}

TEST_F(RegisterControllerTest, AnAnswerForAnEarlierTextIsDropped)
{
    repository.deferred = true;
    repository.taken << u"a@garden.de"_qs;
    controller->emailEdited(u"a@garden.de"_qs);
    // The address changes before the first check has been answered, so two checks are now open.
    controller->emailEdited(u"ab@garden.de"_qs);
    // The answer for the current text comes first, the stale one after it.
    repository.released << u"ab@garden.de"_qs;
    ASSERT_TRUE(UiHarness::waitFor([this] { return repository.answered.contains(u"ab@garden.de"_qs); }));
    EXPECT_TRUE(controller->emailError().isEmpty());
    repository.released << u"a@garden.de"_qs;
    ASSERT_TRUE(settled());
    EXPECT_TRUE(controller->emailError().isEmpty()) << "the taken answer belongs to a text no longer typed";
    // Each edit asked exactly once, in the order of typing. The extra parentheses keep the comma
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(repository.asked, (QStringList{u"a@garden.de"_qs, u"ab@garden.de"_qs}));
}

TEST_F(RegisterControllerTest, TheOutcomeTableInItsOrder)
{
    namespace failures = hortana::domain::auth;
    struct Case
    {
        hortana::domain::FailurePtr failure;
        const char *message;
    };
    // Pairs each failure type with its message key by calling the mapping directly, without a
    // form. The loop further down reaches three of these keys through a whole submission.
    const std::vector<Case> cases{
        {std::make_shared<const failures::EmailAlreadyInUseFailure>(), "email_already_in_use"},
        {std::make_shared<const failures::WeakPasswordFailure>(), "weak_password"},
        {std::make_shared<const failures::ServerFailure>(), "error_server"},
        {std::make_shared<const failures::AuthUnknownFailure>(), "auth_error"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RegisterController::outcomeMessage(c.failure), QString::fromUtf8(c.message));

    // Through the form state: the service's refusal by its words.
    for (const auto &[refusal, message] : std::vector<std::pair<QString, QString>>{
             {u"User already registered"_qs, u"email_already_in_use"_qs},
             {u"Password should be at least 6 characters."_qs, u"weak_password"_qs},
             {u"Database error"_qs, u"error_server"_qs}}) {
        // The recorded errors survive the rebuild, and the comparison is with the full list, so
        // each refusal starts with an empty one.
        errors.clear();
        // The form and password are valid, so the refusal can come only from the service. Its text
        // has to be turned into the right failure: "User already registered", for example, ends as
        // email_already_in_use.
        auth.signUpError = refusal;
        rebuild();
        controller->setTermsAccepted(true);
        controller->submit(u"n@garden.de"_qs, u"abcdef"_qs, QString());
        ASSERT_TRUE(settled());
        EXPECT_EQ(errors, QStringList{message}) << refusal.toStdString();
        // A refused sign-up must not open the verification page. The value is never reset, so this
        // covers the earlier rows too.
        EXPECT_FALSE(verification);
    }
}

TEST_F(RegisterControllerTest, SuccessKeepsTheReferralCodeAndOpensTheVerificationPage)
{
    // The code is stored before the rebuild, so the controller under test is created with a code
    // already waiting.
    pending->set(u"OLD1"_qs);
    rebuild();
    EXPECT_EQ(controller->pendingReferralCode(), u"OLD1");
    controller->setTermsAccepted(true);
    // The typed code is trimmed and put in capitals, and the result, ABC12, replaces the OLD1 that
    // was waiting.
    controller->submit(u"n@garden.de"_qs, u"abcdef"_qs, u" abc12 "_qs);
    ASSERT_TRUE(settled());
    EXPECT_EQ(successes, QStringList{u"check_email_to_confirm_account"_qs});
    EXPECT_EQ(pending->get(), u"ABC12"_qs);
    // Asserted because the next lines read the address and the password from it.
    ASSERT_TRUE(verification);
    EXPECT_EQ(verification->first, u"n@garden.de");
    EXPECT_EQ(verification->second, u"abcdef");
    // The fallback is false, so the check fails when the entry is missing as well as when it is
    // false.
    EXPECT_TRUE(auth.lastSignUpMetadata.value("needs_onboarding", false));

    // An empty field leaves the pending code as it was.
    rebuild();
    controller->setTermsAccepted(true);
    // Two spaces count as an empty field. The sign-up still goes through, and ABC12 from the first
    // submission must remain.
    controller->submit(u"m@garden.de"_qs, u"abcdef"_qs, u"  "_qs);
    ASSERT_TRUE(settled());
    EXPECT_EQ(pending->get(), u"ABC12"_qs);
}
