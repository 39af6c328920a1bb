// Listing a user's stored fields.
#include "presentation/profile/user_information.h"

#include "app/startup/app_startup.h"
#include "domain/repositories/user_repository.h"

namespace hortana::presentation {

namespace {

// Reads a user's stored record through a replaceable loader and turns it into "key: value" lines.
// A loader installed in the static slot here wins over the one built from the app's services, and
// each object copies its choice once at construction, so an install reaches only objects created
// later. Setting a user id resets the object to loading and starts the read, whose answer is then
// listed or reported as missing.
std::optional<UserInformationText::Loader> &installedLoader()
{
    static std::optional<UserInformationText::Loader> loader;
    return loader;
}

// Empty when the app or the repository is not there; the load then ends as "missing" without
// reading anything.
UserInformationText::Loader appLoader()
{
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup || !startup->services().isRegistered<domain::UserRepository>())
        return {};
    std::shared_ptr<domain::UserRepository> users = startup->services().get<domain::UserRepository>();
    return [users](QString id) { return users->getUserInformation(std::move(id)); };
}

// Text stays unquoted, also inside arrays, which recurse: ["a", 2] becomes [a, 2]. Other values
// are written as compact JSON.
QString plainText(const nlohmann::ordered_json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_array()) {
        QStringList items;
        for (const auto &item : value)
            items.append(plainText(item));
        return u"["_qs + items.join(u", "_qs) + u"]"_qs;
    }
    return QString::fromStdString(value.dump());
}

} // namespace

QStringList buildUserInfo(const nlohmann::ordered_json &map)
{
    static const char *const keys[] = {
        "id",           "first_name",  "last_name",     "email",           "nickname",        "role",
        "registered_on", "last_login", "last_seen",     "avatar_url",      "usage_time",      "app_version",
        "interests",    "report_count", "language_code", "push_opt_in",    "onboarding_done", "location_country",
        "bio",          "referral_code", "referred_by",  "played_games",    "mossbits",        "device_info"};
    QStringList lines;
    if (!map.is_object())
        return lines;
    for (const char *key : keys) {
        const auto found = map.find(key);
        // Zero, false and an empty array still count as content: a count of 0 gives "mossbits: 0".
        if (found == map.end() || found->is_null() || (found->is_string() && found->get<std::string>().empty()))
            continue;
        lines.append(QString::fromLatin1(key) + u": "_qs + plainText(*found));
    }
    return lines;
}

QCoro::Task<> runUserInformationLoad(QPointer<UserInformationText> self, QString userId)
{
    std::optional<domain::CustomUser> user;
    if (self->m_load) {
        auto task = self->m_load(userId);
        user = co_await std::move(task);
    }
    // During the wait the object may have been deleted, which clears the pointer, or given another
    // id, which makes this answer stale.
    if (!self || self->m_userId != userId)
        co_return;
    self->m_state = user ? u"loaded"_qs : u"missing"_qs;
    self->m_lines = user ? buildUserInfo(user->toMap()) : QStringList();
    emit self->changed();
}

UserInformationText::UserInformationText(QObject *parent)
    : QObject(parent), m_load(installedLoader() ? *installedLoader() : appLoader())
{
}

void UserInformationText::install(std::optional<Loader> loader)
{
    installedLoader() = std::move(loader);
}

void UserInformationText::setUserId(const QString &userId)
{
    if (userId == m_userId)
        return;
    // Stored before the read starts, because the coroutine compares its answer's id with this one.
    m_userId = userId;
    emit userIdChanged();
    m_state = u"loading"_qs;
    m_lines.clear();
    emit changed();
    runUserInformationLoad(QPointer<UserInformationText>(this), userId);
}

} // namespace hortana::presentation
