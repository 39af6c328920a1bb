// The signed-in user's own profile: who is signed in (from the authentication state), the
// user's record read once per page, the hero's figures and saves that write only the
// columns a change edits.
#pragma once

#include "domain/core/result.h"
#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "domain/referral/referred_by_info.h"
#include "domain/user/custom_avatar_result.h"
#include "domain/user/custom_user.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace hortana::application {
class AuthBloc;
}

namespace hortana::presentation {

class OwnProfileModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "checking" (the authentication state is asked), "signedOut" (any state but a signed-in
    // user), "loading" (the record is read) or "loaded".
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    // {id, email, role, mossbits, allowPersonalLogging, bio, interests, displayName, avatarUrl, country, rankColor, rankGlow, rankText, nextRankHint,
    //  roleLabel, roleColor}; empty until the record is loaded.
    Q_PROPERTY(QVariantMap user READ user NOTIFY userChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY savingChanged)
    // Latin plant names before common ones; stored at once, apart from the details' save.
    Q_PROPERTY(bool preferLatin READ preferLatin WRITE setPreferLatin NOTIFY preferLatinChanged)
    // Who invited the user: {title, codeLine, bonusLine} (the last two may be ""); empty while
    // the answer is out, when it failed and when nobody invited the user.
    Q_PROPERTY(QVariantMap referral READ referral NOTIFY referralChanged)

public:
    struct Sources
    {
        application::AuthBloc *auth = nullptr;
        std::function<QCoro::Task<std::optional<domain::CustomUser>>(QString userId)> load;
        std::function<QCoro::Task<domain::UnitResult>(QString userId, nlohmann::ordered_json columns)> save;
        // The user as the rest of the app knows it, after a save.
        std::function<void(const domain::CustomUser &)> publish;
        std::function<void(const QString &code)> storeCountry;
        std::function<void(const QString &text)> notify;
        // A failure's message, on the error colour.
        std::function<void(const QString &text)> warn;
        // Uploads the picture, buys it as the avatar and removes the upload on a refusal.
        std::function<QCoro::Task<domain::CustomAvatarResult>(QString file, QString userId)> purchaseAvatar;
        std::function<bool()> preferLatin;
        std::function<void(bool)> setPreferLatin;
        // The loaded gardens, none until they are loaded.
        std::function<std::optional<QList<domain::Garden>>()> gardens;
        // Who invited the signed-in user; none when nobody did or the answer failed.
        std::function<QCoro::Task<std::optional<domain::ReferredByInfo>>()> referredBy;
    };
    static constexpr int bioLimit = 199;
    struct RoleStyle
    {
        QString label;
        quint32 color = 0;
        bool operator==(const RoleStyle &) const = default;
    };

    explicit OwnProfileModel(QObject *parent = nullptr);
    static void install(std::optional<Sources> sources);

    // The pill of a role, any capitalisation; unknown roles (admins among them) share one.
    [[nodiscard]] static RoleStyle roleStyle(const QString &role);

    // What the page shows of `user` (the keys of `user`).
    [[nodiscard]] static QVariantMap profileView(const domain::CustomUser &user, const domain::TextLookup &texts);

    // The referral card's lines for `info`: named by the inviter's nickname when there is one,
    // else by the code; the code below a named line; the welcome bonus when above 0.
    [[nodiscard]] static QVariantMap referralCard(const domain::ReferredByInfo &info, const domain::TextLookup &texts);

    // The own-picture tile for a use and a balance: {state: "locked" | "open" | "needMore", text}.
    [[nodiscard]] static QVariantMap customAvatarTile(qint64 usageMinutes, qint64 balance, const domain::TextLookup &texts);

    // "tBIO_TOO_LONG" past the limit, counted as typed (blanks at the ends too); else "".
    [[nodiscard]] static QString bioRuleError(const QString &bio);

    [[nodiscard]] QString state() const { return m_state; }
    [[nodiscard]] QVariantMap user() const;
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QVariantMap referral() const { return m_referral; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] bool preferLatin() const;
    void setPreferLatin(bool prefer);

    // The translated rule error of a biography, "" when it passes.
    [[nodiscard]] Q_INVOKABLE QString bioError(const QString &bio) const;
    // Saves the trimmed biography and the interests; a biography past the limit saves nothing.
    Q_INVOKABLE bool saveDetails(const QString &bio, const QStringList &interests);

    // Makes the picked country the home country and the preferred one.
    Q_INVOKABLE void pickCountry(const QString &code);
    Q_INVOKABLE void signOut();
    // {gardens, plants} of the loaded gardens; 0 and 0 before they are loaded.
    [[nodiscard]] Q_INVOKABLE QVariantMap deletionCounts() const;
    // Asks for the account's deletion; a deletion that succeeds signs out.
    Q_INVOKABLE void deleteAccount();
    // [{name, label, picture}] of the ready-made avatars the user's use has unlocked.
    [[nodiscard]] Q_INVOKABLE QVariantList avatarOptions() const;
    [[nodiscard]] Q_INVOKABLE QVariantMap ownPictureTile() const;
    // Shows a ready-made avatar at once and stores it.
    Q_INVOKABLE void pickAvatar(const QString &picture);
    // Buys the picture at `file` as the avatar; the cloud charges and sets it.
    Q_INVOKABLE void buyAvatar(const QString &file);
    // The consent to personal logging the dialog stored: the page and the app hold it from now on.
    Q_INVOKABLE void personalLoggingSaved(bool allow);
    // Stores the nickname the user chose when asked for one.
    Q_INVOKABLE void saveNickname(const QString &nickname);

    // A nickname the page asks to replace: none, blanks, or exactly the placeholder "unknown".
    [[nodiscard]] static bool needsNickname(const domain::CustomUser &user);

    // Writes `columns` (the changed ones) of `updated`; the other columns stay as the server holds them.
    void saveUser(const domain::CustomUser &updated, nlohmann::ordered_json columns);

signals:
    void stateChanged();
    void userChanged();
    void savingChanged();
    void preferLatinChanged();
    void referralChanged();
    // The record has no usable nickname: the page asks for one, at most once.
    void nicknamePromptRequested();

private:
    friend QCoro::Task<> runOwnProfileLoad(QPointer<OwnProfileModel> self, QString userId);
    friend QCoro::Task<> runAvatarPurchase(QPointer<OwnProfileModel> self, QString file);
    friend QCoro::Task<> runReferredByLoad(QPointer<OwnProfileModel> self);
    friend QCoro::Task<> runOwnProfileSave(QPointer<OwnProfileModel> self, domain::CustomUser updated,
                                           nlohmann::ordered_json columns);
    void authStateChanged();
    void setState(const QString &state);
    void maybePromptForNickname();

    Sources m_sources;
    QString m_state = QStringLiteral("checking");
    QString m_userId;
    std::optional<domain::CustomUser> m_user;
    bool m_loading = false;
    bool m_saving = false;
    QString m_errorText;
    bool m_nicknamePrompted = false;
    // Asked once per page, the first time the profile shows.
    bool m_referralAsked = false;
    QVariantMap m_referral;
    // A failed read is tried again after a pause, not at once: offline that would be a storm.
    QTimer m_retry;
};

} // namespace hortana::presentation
