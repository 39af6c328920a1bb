// The onboarding profile's logic: the nickname checked by its rules and for
// being free while typing, the home country, the biography, and entering the
// app, which writes only those three, clears the onboarding mark and applies
// a pending referral code.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class AuthRepository;
class KeyValueStore;
}
namespace hortana::domain {
class ReferralRepository;
class UserRepository;
}
namespace hortana::application {
class AuthHelper;
}
namespace hortana::services {
class PendingReferralService;
}

namespace hortana::presentation {

class ProfilingControllerWithNickname : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The signed-in user whose record the page completes (its "id").
    Q_PROPERTY(QVariantMap user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(QString nicknameError READ nicknameError NOTIFY nicknameErrorChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    Q_PROPERTY(QString countryCode READ countryCode NOTIFY countryChanged)
    Q_PROPERTY(QString countryName READ countryName NOTIFY countryChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)

public:
    struct Dependencies
    {
        infrastructure::AuthRepository *authRepository = nullptr;
        domain::UserRepository *users = nullptr;
        infrastructure::KeyValueStore *preferences = nullptr;
        application::AuthHelper *authHelper = nullptr;
        std::shared_ptr<services::PendingReferralService> pendingReferral;
        domain::ReferralRepository *referrals = nullptr;
        std::function<void(const QString &key)> showError;
        std::function<void(const QString &key)> showSuccess;
        // Puts the home page in place of this one.
        std::function<void()> enterHome;
        // Ends the session and shows the sign-in page alone.
        std::function<void()> backToLogin;
    };

    explicit ProfilingControllerWithNickname(QObject *parent = nullptr);
    ProfilingControllerWithNickname(Dependencies deps, QObject *parent = nullptr);

    [[nodiscard]] QVariantMap user() const { return m_user; }
    void setUser(const QVariantMap &user);
    [[nodiscard]] QString nicknameError() const { return m_fieldError; }
    [[nodiscard]] bool checking() const { return m_checksRunning > 0; }
    [[nodiscard]] QString countryCode() const { return m_countryCode; }
    [[nodiscard]] QString countryName() const { return m_countryName; }
    [[nodiscard]] bool submitting() const { return m_submitting; }

    // The nickname field's message for `text`, or empty; the last check's answer counts.
    [[nodiscard]] Q_INVOKABLE QString validateNickname(const QString &text) const;

    Q_INVOKABLE void nicknameEdited(const QString &text);
    Q_INVOKABLE void setCountry(const QString &code, const QString &name);
    Q_INVOKABLE void bioEdited(const QString &text);
    Q_INVOKABLE void enterApp();
    Q_INVOKABLE void backToLogin();

    QCoro::Task<> checkNicknameUnique(QString nickname);
    QCoro::Task<> enterAppAndWait();

signals:
    void userChanged();
    void nicknameErrorChanged();
    void checkingChanged();
    void countryChanged();
    void submittingChanged();
    // Reading or writing the record failed: the page offers support and the way back.
    void enterAppFailed();

private:
    void showFieldMessage();
    void setSubmitting(bool submitting);

    Dependencies m_deps;
    QVariantMap m_user;
    QString m_nickname;
    QString m_bio;
    QString m_countryCode;
    QString m_countryName;
    // The answer of the last uniqueness check for the current nickname.
    std::optional<QString> m_checkError;
    QString m_fieldError;
    int m_checksRunning = 0;
    bool m_submitting = false;
};

} // namespace hortana::presentation
