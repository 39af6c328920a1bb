// The own profile's record, hero figures and column-wise saves.
#include "presentation/profile/own_profile_model.h"

#include "app/startup/app_startup.h"
#include "application/auth/auth_bloc.h"
#include "application/garden/garden_bloc.h"
#include "application/preferences/user_preferences.h"
#include "application/user/user_cubit.h"
#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/repositories/avatar_repository.h"
#include "domain/repositories/referral_repository.h"
#include "domain/user/available_avatars.h"
#include "domain/repositories/user_repository.h"
#include "presentation/core/app_state_access.h"
#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/snack_bars.h"
#include "services/statistics/user_rank_progress.h"

namespace hortana::presentation {

namespace {

// Follows the sign-in state, loads the signed-in user's record and writes changed columns back.
// The constructor, auth signals and the retry timer all lead to authStateChanged(), which decides
// whether a load starts. Edits change a copy of the record and pass it through saveUser() to
// runOwnProfileSave(), which publishes and adopts the copy once the write succeeds. Saves and
// avatar purchases share m_saving and m_errorText. The coroutines hold the model through a
// QPointer and test it after their wait, since the model may be gone by then.
constexpr int retryPauseMs = 5000;

// The slot install() fills. Only the constructor reads it, so models that already exist keep the
// sources they started with.
std::optional<OwnProfileModel::Sources> &installedOwnProfileSources()
{
    static std::optional<OwnProfileModel::Sources> sources;
    return sources;
}

// Fills in a source for each service that is registered. The others stay empty, and the model
// tests a source before it uses it.
OwnProfileModel::Sources ownProfileAppSources()
{
    OwnProfileModel::Sources sources;
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup)
        return sources;
    auto &services = startup->services();
    if (services.isRegistered<application::AuthBloc>())
        sources.auth = services.get<application::AuthBloc>().get();
    if (services.isRegistered<domain::UserRepository>()) {
        // The lambdas share ownership, so the repository stays alive as long as a copy of one of
        // them does.
        std::shared_ptr<domain::UserRepository> users = services.get<domain::UserRepository>();
        sources.load = [users](QString id) { return users->getUserInformation(std::move(id)); };
        sources.save = [users](QString id, nlohmann::ordered_json columns) {
            return users->updateUserPartial(std::move(id), std::move(columns));
        };
    }
    if (services.isRegistered<application::UserCubit>()) {
        // Held weakly, so the model does not prolong the cubit's life; a publish after its end
        // does nothing.
        std::weak_ptr<application::UserCubit> cubit = services.get<application::UserCubit>();
        sources.publish = [cubit](const domain::CustomUser &user) {
            if (const auto c = cubit.lock())
                c->setUser(user);
        };
    }
    if (services.isRegistered<application::UserPreferences>()) {
        std::weak_ptr<application::UserPreferences> preferences = services.get<application::UserPreferences>();
        sources.storeCountry = [preferences](const QString &code) {
            if (const auto p = preferences.lock(); p && p->isInitialized())
                // Completes at once: the store writes synchronously.
                auto stored = p->setCountry(code);
        };
    }
    if (services.isRegistered<application::UserPreferences>()) {
        std::weak_ptr<application::UserPreferences> preferences = services.get<application::UserPreferences>();
        // Missing or uninitialized preferences read as false.
        sources.preferLatin = [preferences] {
            const auto p = preferences.lock();
            return p && p->isInitialized() && p->getPreferLatinName();
        };
        sources.setPreferLatin = [preferences](bool prefer) {
            if (const auto p = preferences.lock(); p && p->isInitialized())
                // Completes at once: the store writes synchronously.
                auto stored = p->setPreferLatinName(prefer);
        };
    }
    if (services.isRegistered<application::GardenBloc>()) {
        std::weak_ptr<application::GardenBloc> bloc = services.get<application::GardenBloc>();
        sources.gardens = [bloc]() -> std::optional<QList<domain::Garden>> {
            const auto b = bloc.lock();
            // nullopt means that no list is loaded, which differs from a loaded list without
            // gardens.
            const auto *list = b ? std::get_if<application::GardenListLoaded>(&b->state()) : nullptr;
            if (!list)
                return std::nullopt;
            return list->gardens;
        };
    }
    if (services.isRegistered<domain::ReferralRepository>()) {
        std::shared_ptr<domain::ReferralRepository> referrals = services.get<domain::ReferralRepository>();
        sources.referredBy = [referrals] { return referrals->getMyReferredByInfo(); };
    }
    if (services.isRegistered<domain::AvatarRepository>()) {
        std::shared_ptr<domain::AvatarRepository> avatars = services.get<domain::AvatarRepository>();
        sources.purchaseAvatar = [avatars](QString file, QString userId) {
            return avatars->purchaseAndSetCustomAvatar(std::move(file), std::move(userId));
        };
    }
    sources.notify = [](const QString &text) {
        app::SnackBar bar;
        bar.text = text;
        bar.durationMs = 3000;
        bar.background = u"#2E7D32"_qs;
        SnackBars::queue()->show(std::move(bar));
    };
    sources.warn = [](const QString &text) {
        app::SnackBar bar;
        bar.text = text;
        bar.durationMs = 3000;
        bar.tone = app::SnackBar::Tone::error;
        SnackBars::queue()->show(std::move(bar));
    };
    return sources;
}

QString failureText(const domain::FailurePtr &failure)
{
    // A failure with its own message shows that message; others fall back to toString(), and a
    // null failure gives an empty text.
    if (const auto *withMessage = dynamic_cast<const domain::DBMessageFailure *>(failure.get()))
        return withMessage->message();
    return failure ? failure->toString() : QString();
}

} // namespace

QCoro::Task<> runOwnProfileLoad(QPointer<OwnProfileModel> self, QString userId)
{
    // A local copy keeps the lambda and the repository it captures alive through the wait, even if
    // the model is destroyed meanwhile.
    auto load = self->m_sources.load;
    std::optional<domain::CustomUser> user;
    if (load) {
        auto task = load(userId);
        user = co_await std::move(task);
    }
    if (!self)
        co_return;
    // Cleared ahead of the early returns below, because authStateChanged() starts no load while it
    // is set.
    self->m_loading = false;
    // The user may have changed or signed out during the wait; this answer must not become the
    // shown record then.
    if (self->m_userId != userId || self->m_state != u"loading"_qs)
        co_return;
    // A missing load source ends here too. The state stays "loading" through the pause, and the
    // timer then leads back to authStateChanged().
    if (!user) {
        self->m_retry.start();
        co_return;
    }
    self->m_user = std::move(user);
    self->setState(u"loaded"_qs);
    emit self->userChanged();
    if (!self->m_referralAsked && self->m_sources.referredBy) {
        // Set before the request goes out, so later loads in this model do not repeat it, whatever
        // the answer.
        self->m_referralAsked = true;
        runReferredByLoad(self);
    }
    self->maybePromptForNickname();
}

QCoro::Task<> runAvatarPurchase(QPointer<OwnProfileModel> self, QString file)
{
    auto purchase = self->m_sources.purchaseAvatar;
    // buyAvatar() has checked m_user, and a QCoro task starts running within the call, so the id
    // can be read here. After the wait m_user is tested again.
    const domain::CustomAvatarResult result = co_await purchase(file, self->m_user->id);
    if (!self)
        co_return;
    const domain::TextLookup texts = appTexts();
    const auto warn = [&](const QString &text) {
        if (self->m_sources.warn)
            self->m_sources.warn(text);
    };
    if (const auto *bought = std::get_if<domain::CustomAvatarSuccess>(&result); bought && self->m_user) {
        // The cloud stored avatar and balance already: nothing is written again.
        domain::CustomUser updated = *self->m_user;
        updated.avatarUrl = bought->avatarUrl;
        updated.mossbits = bought->newBalance;
        self->m_user = updated;
        emit self->userChanged();
        if (self->m_sources.publish)
            self->m_sources.publish(updated);
        if (self->m_sources.notify)
            self->m_sources.notify(texts(u"tCUSTOM_AVATAR_SUCCESS"_qs, {{u"spent"_qs, bought->mossbitsSpent}}));
    } else if (const auto *poor = std::get_if<domain::CustomAvatarInsufficientMossbits>(&result)) {
        warn(texts(u"tCUSTOM_AVATAR_NEED_MORE"_qs, {{u"current"_qs, poor->balance}, {u"required"_qs, poor->required}}));
    } else if (std::holds_alternative<domain::CustomAvatarRankTooLow>(result)) {
        warn(texts(u"tCUSTOM_AVATAR_LOCKED"_qs, {}));
    } else {
        // Only this alternative carries a text. It goes to the log, while the user sees a general
        // message.
        const auto *error = std::get_if<domain::CustomAvatarError>(&result);
        domain::trackLog(u"error"_qs, u"custom avatar purchase failed"_qs, error ? error->error : QString());
        warn(texts(u"tCUSTOM_AVATAR_ERROR"_qs, {}));
    }
    // Success and refusal both end here; buyAvatar() refuses new purchases until the flag is
    // cleared.
    self->m_saving = false;
    emit self->savingChanged();
}

QCoro::Task<> runReferredByLoad(QPointer<OwnProfileModel> self)
{
    auto load = self->m_sources.referredBy;
    const std::optional<domain::ReferredByInfo> info = co_await load();
    // No answer leaves the referral card as it was, without a retry.
    if (!self || !info)
        co_return;
    self->m_referral = OwnProfileModel::referralCard(*info, appTexts());
    emit self->referralChanged();
}

QCoro::Task<> runOwnProfileSave(QPointer<OwnProfileModel> self, domain::CustomUser updated,
                                nlohmann::ordered_json columns)
{
    auto save = self->m_sources.save;
    // Starts out as a failure, so a missing save source is reported like a failed write.
    domain::UnitResult written = std::unexpected(domain::DBFailure::unexpectedWithMessage(u"no connection"_qs));
    if (save) {
        // Only the named columns are sent; the full record in `updated` is for the model and the
        // other listeners.
        auto task = save(updated.id, std::move(columns));
        written = co_await std::move(task);
    }
    if (!self)
        co_return;
    if (written) {
        // Has to come before the move below, which leaves `updated` without its contents.
        if (self->m_sources.publish)
            self->m_sources.publish(updated);
        self->m_user = std::move(updated);
        emit self->userChanged();
        if (self->m_sources.notify)
            self->m_sources.notify(appTexts()(u"profile_updated"_qs, {}));
    } else {
        // m_user is not touched on failure, so an edit that was not adopted beforehand leaves the
        // old values showing.
        self->m_errorText = u"Fehler beim Speichern: "_qs + failureText(written.error());
        domain::trackLog(u"error"_qs, u"profile save failed"_qs, failureText(written.error()));
    }
    self->m_saving = false;
    emit self->savingChanged();
}

// Installed sources replace the app's as a whole; nothing is merged, so a function left empty
// there stays empty.
OwnProfileModel::OwnProfileModel(QObject *parent)
    : QObject(parent),
      m_sources(installedOwnProfileSources() ? *installedOwnProfileSources() : ownProfileAppSources())
{
    // A single-shot timer is already inactive when timeout is emitted. The isActive() test in
    // authStateChanged() therefore lets the retry through.
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryPauseMs);
    connect(&m_retry, &QTimer::timeout, this, &OwnProfileModel::authStateChanged);
    // authStateChanged() dereferences auth without a test, so construction must stop here without
    // one.
    if (!m_sources.auth) {
        setState(u"signedOut"_qs);
        return;
    }
    // Connected before the event is added, so an immediate answer is not missed. The direct call
    // at the end picks up a state that auth already holds.
    connect(m_sources.auth, &application::StateHolder::stateChanged, this, &OwnProfileModel::authStateChanged);
    m_sources.auth->add(application::AuthenticatedUserIDRequestedEvent{});
    authStateChanged();
}

void OwnProfileModel::install(std::optional<Sources> sources)
{
    installedOwnProfileSources() = std::move(sources);
}

// Case is ignored, and the "_extern" variants look like their plain roles. A role matching none of
// the names, an empty one included, gets the admin style, so a new role needs a branch of its own.
OwnProfileModel::RoleStyle OwnProfileModel::roleStyle(const QString &role)
{
    // Written as 0xAARRGGBB. QColor::fromRgba() in profileView() keeps the alpha byte, so without
    // the leading FF the colour would be fully transparent.
    constexpr quint32 grey700 = 0xFF616161;
    constexpr quint32 blue800 = 0xFF1565C0;
    constexpr quint32 amber700 = 0xFFFFA000;
    const QString lower = role.toLower();
    if (lower == u"free"_qs)
        return {u"role_free"_qs, grey700};
    if (lower == u"starter"_qs || lower == u"starter_extern"_qs)
        return {u"role_starter"_qs, blue800};
    if (lower == u"premium"_qs || lower == u"premium_extern"_qs)
        return {u"role_premium"_qs, amber700};
    if (lower == u"business"_qs || lower == u"business_extern"_qs)
        return {u"role_business"_qs, amber700};
    return {u"role_admin"_qs, blue800};
}

void OwnProfileModel::setState(const QString &state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

// Maps the auth state to the model's own state and starts a load where one is needed. It can be
// called repeatedly: a record already held for this user is reused, and a running load or waiting
// retry is not doubled.
void OwnProfileModel::authStateChanged()
{
    const auto *signedIn = std::get_if<application::AuthenticatedUserID>(&m_sources.auth->state());
    if (std::holds_alternative<application::AuthCheckInProgress>(m_sources.auth->state())) {
        setState(u"checking"_qs);
        return;
    }
    if (!signedIn) {
        // A retry still waiting would have no user to load for.
        m_retry.stop();
        setState(u"signedOut"_qs);
        return;
    }
    // Signing out leaves m_user in place, so the same user signing in again goes straight to
    // "loaded".
    if (m_user && m_userId == signedIn->id) {
        setState(u"loaded"_qs);
        return;
    }
    m_userId = signedIn->id;
    setState(u"loading"_qs);
    // A waiting retry calls this method again and then loads whichever id m_userId holds at that
    // moment.
    if (m_loading || m_retry.isActive())
        return;
    m_loading = true;
    runOwnProfileLoad(QPointer<OwnProfileModel>(this), m_userId);
}

QVariantMap OwnProfileModel::user() const
{
    return m_user ? profileView(*m_user, appTexts()) : QVariantMap();
}

// Flattens the record for QML. Optional fields that are unset become an empty text or list, so the
// view needs no null tests.
QVariantMap OwnProfileModel::profileView(const domain::CustomUser &user, const domain::TextLookup &texts)
{
    // Rank colour, glow, text and hint all derive from this one figure and so agree with each
    // other.
    const qint64 minutes = user.usageTime;
    const RoleStyle role = roleStyle(user.role);
    return {{u"id"_qs, user.id},
            {u"email"_qs, user.email.value_or(QString())},
            {u"role"_qs, user.role},
            {u"bio"_qs, user.bio.value_or(QString())},
            {u"interests"_qs, user.interests.value_or(QStringList())},
            {u"mossbits"_qs, user.mossbits},
            {u"allowPersonalLogging"_qs, user.allowPersonalLogging},
            {u"displayName"_qs, user.displayName()},
            {u"avatarUrl"_qs, user.avatarUrl.value_or(QString())},
            {u"country"_qs, user.locationCountry.value_or(QString())},
            {u"rankColor"_qs, QColor::fromRgba(services::getUserRankColor(minutes))},
            {u"rankGlow"_qs, services::rankHasGlow(minutes)},
            {u"rankText"_qs, services::getUserRankStringPlusEmoji(minutes, texts)},
            {u"nextRankHint"_qs, services::getNextRankHint(minutes, texts)},
            {u"roleLabel"_qs, texts(role.label, {})},
            {u"roleColor"_qs, QColor::fromRgba(role.color)}};
}

void OwnProfileModel::pickCountry(const QString &code)
{
    if (!m_user || code.isEmpty())
        return;
    // Stored locally ahead of the cloud write and not taken back if that write fails.
    if (m_sources.storeCountry)
        m_sources.storeCountry(code);
    domain::CustomUser updated = *m_user;
    updated.locationCountry = code;
    saveUser(updated, {{"location_country", code.toStdString()}});
}

// With a nickname, the title names the person and the code gets its own line. Without one, the
// code line moves up into the title and its own line stays empty, so the code is not shown twice.
// A bonus of 0 gives an empty bonus line.
QVariantMap OwnProfileModel::referralCard(const domain::ReferredByInfo &info, const domain::TextLookup &texts)
{
    const QString nickname = info.nickname.value_or(QString());
    const QString codeLine = texts(u"tREFERRED_WITH_CODE"_qs, {{u"code"_qs, info.referrerCode}});
    return {{u"title"_qs, nickname.isEmpty() ? codeLine : texts(u"tREFERRED_BY_NAME"_qs, {{u"name"_qs, nickname}})},
            {u"codeLine"_qs, nickname.isEmpty() ? QString() : codeLine},
            {u"bonusLine"_qs, info.mossbitsAwardedReferred > 0
                                  ? texts(u"tREFERRAL_BONUS_RECEIVED"_qs, {{u"amount"_qs, info.mossbitsAwardedReferred}})
                                  : QString()}};
}

QString OwnProfileModel::bioRuleError(const QString &bio)
{
    // size() counts UTF-16 units, so many emoji count as two. A text of exactly bioLimit units
    // passes.
    return bio.size() > bioLimit ? u"tBIO_TOO_LONG"_qs : QString();
}

QString OwnProfileModel::bioError(const QString &bio) const
{
    const QString key = bioRuleError(bio);
    return key.isEmpty() ? QString() : appTexts()(key, {});
}

// True means that a save was started, not that it succeeded; the outcome arrives later through
// runOwnProfileSave().
bool OwnProfileModel::saveDetails(const QString &bio, const QStringList &interests)
{
    // The limit applies to the text before trimming, so spaces at the ends count towards it
    // although they are not stored.
    if (!m_user || !bioRuleError(bio).isEmpty())
        return false;
    domain::CustomUser updated = *m_user;
    updated.bio = bio.trimmed();
    updated.interests = interests;
    // Made an array explicitly: a default JSON value is null, and clearing all interests would
    // then write null instead of [].
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const QString &key : interests)
        keys.push_back(key.toStdString());
    saveUser(updated, {{"bio", updated.bio->toStdString()}, {"interests", keys}});
    return true;
}

bool OwnProfileModel::preferLatin() const
{
    return m_sources.preferLatin && m_sources.preferLatin();
}

void OwnProfileModel::setPreferLatin(bool prefer)
{
    if (prefer == preferLatin() || !m_sources.setPreferLatin)
        return;
    // preferLatin() reads the store afresh on each call, so the write has to precede the signal.
    m_sources.setPreferLatin(prefer);
    emit preferLatinChanged();
}

void OwnProfileModel::signOut()
{
    // Only sends the event; the model's state follows when auth reports its new state.
    if (m_sources.auth)
        m_sources.auth->add(application::SignOutPressedEvent{});
}

// Adds up plants over all loaded gardens: two gardens with 3 and 4 plants give 2 and 7. A list
// that is not loaded gives 0 and 0, just like an empty one.
QVariantMap OwnProfileModel::deletionCounts() const
{
    int gardens = 0;
    int plants = 0;
    if (const auto loaded = m_sources.gardens ? m_sources.gardens() : std::nullopt) {
        gardens = int(loaded->size());
        for (const domain::Garden &garden : *loaded)
            plants += int(garden.gardenPlants().size());
    }
    return {{u"gardens"_qs, gardens}, {u"plants"_qs, plants}};
}

void OwnProfileModel::deleteAccount()
{
    if (m_sources.auth)
        m_sources.auth->add(application::DeleteAccountRequested{});
}

// Usage time is tested before the balance, so a user short of both sees only the locked text. Both
// limits are inclusive: exactly customAvatarMinMinutes with exactly customAvatarPrice is "open".
QVariantMap OwnProfileModel::customAvatarTile(qint64 usageMinutes, qint64 balance, const domain::TextLookup &texts)
{
    const QString price = QString::number(domain::customAvatarPrice);
    if (usageMinutes < domain::customAvatarMinMinutes)
        return {{u"state"_qs, u"locked"_qs}, {u"text"_qs, texts(u"tCUSTOM_AVATAR_LOCKED"_qs, {})}};
    if (balance < domain::customAvatarPrice)
        return {{u"state"_qs, u"needMore"_qs},
                {u"text"_qs, texts(u"tCUSTOM_AVATAR_NEED_MORE"_qs, {{u"current"_qs, balance}, {u"required"_qs, price}})}};
    return {{u"state"_qs, u"open"_qs}, {u"text"_qs, texts(u"tCUSTOM_AVATAR_COST"_qs, {{u"price"_qs, price}})}};
}

QVariantList OwnProfileModel::avatarOptions() const
{
    QVariantList options;
    if (!m_user)
        return options;
    const domain::TextLookup texts = appTexts();
    // The label key is built from the option's name, so a new option also needs a text under
    // "tUSAGE_TIME_" plus that name.
    for (const domain::AvatarOption &option : domain::getAvailableAvatars(m_user->usageTime))
        options.append(QVariantMap{{u"name"_qs, option.name},
                                   {u"label"_qs, texts(u"tUSAGE_TIME_"_qs + option.name, {})},
                                   {u"picture"_qs, option.picture}});
    return options;
}

QVariantMap OwnProfileModel::ownPictureTile() const
{
    return m_user ? customAvatarTile(m_user->usageTime, m_user->mossbits, appTexts()) : QVariantMap();
}

void OwnProfileModel::pickAvatar(const QString &picture)
{
    if (!m_user || picture.isEmpty())
        return;
    domain::CustomUser updated = *m_user;
    updated.avatarUrl = picture;
    // Shown before it is stored; a failed save keeps it shown and says why.
    m_user = updated;
    // A successful save assigns the same copy and emits this signal a second time.
    emit userChanged();
    saveUser(updated, {{"avatar_url", picture.toStdString()}});
}

void OwnProfileModel::buyAvatar(const QString &file)
{
    // The m_saving test keeps a second click from paying twice, and holds a purchase back while a
    // save runs.
    if (!m_user || file.isEmpty() || m_saving || !m_sources.purchaseAvatar)
        return;
    m_saving = true;
    m_errorText.clear();
    emit savingChanged();
    runAvatarPurchase(QPointer<OwnProfileModel>(this), file);
}

bool OwnProfileModel::needsNickname(const domain::CustomUser &user)
{
    // Trimmed before the test, so " unknown " counts as missing. The comparison is case-sensitive,
    // so "Unknown" counts as a real nickname.
    const QString nickname = user.nickname.value_or(QString()).trimmed();
    return nickname.isEmpty() || nickname == u"unknown";
}

void OwnProfileModel::maybePromptForNickname()
{
    if (m_nicknamePrompted || !m_user || !needsNickname(*m_user))
        return;
    // Remembered for the model's lifetime, so a dismissed prompt does not return with a later
    // load.
    m_nicknamePrompted = true;
    emit nicknamePromptRequested();
}

// Only brings the held record in line with the given value and publishes it; nothing is written to
// the cloud here.
void OwnProfileModel::personalLoggingSaved(bool allow)
{
    if (!m_user)
        return;
    m_user->allowPersonalLogging = allow;
    emit userChanged();
    if (m_sources.publish)
        m_sources.publish(*m_user);
}

// Blank text is ignored, and the trimmed form is both sent and kept. Whether the name is taken is
// not asked here.
void OwnProfileModel::saveNickname(const QString &nickname)
{
    if (!m_user || nickname.trimmed().isEmpty())
        return;
    domain::CustomUser updated = *m_user;
    updated.nickname = nickname.trimmed();
    saveUser(updated, {{"nickname", updated.nickname->toStdString()}});
}

// `updated` and `columns` must describe the same change: the cloud receives only the columns,
// while the model adopts the whole record after success. The coroutine takes both by value, so
// callers may pass locals that end before the write does.
void OwnProfileModel::saveUser(const domain::CustomUser &updated, nlohmann::ordered_json columns)
{
    m_saving = true;
    m_errorText.clear();
    emit savingChanged();
    runOwnProfileSave(QPointer<OwnProfileModel>(this), updated, std::move(columns));
}

} // namespace hortana::presentation
