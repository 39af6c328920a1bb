// The first-time tour's answers and finish.
#include "presentation/onboarding/first_time_tour.h"

#include "application/preferences/user_preferences.h"
#include "domain/core/exception_text.h"
#include "domain/core/logger.h"
#include "domain/repositories/user_repository.h"
#include "presentation/core/app_state_access.h"
#include "presentation/profile/interest_options.h"

namespace hortana::presentation {

namespace {

// Collects a few answers and, on one finish, runs two chained coroutines over a replaceable set of
// backend functions. A tour copies its backend when it is constructed, from the installed one or
// from the app's services. finish() locks the answers and starts runTourFinish, which awaits the
// seen flag, emits closeRequested and then starts pushTourAnswers with copies, so the write no
// longer needs the tour object. Failures in either step are logged and do not reach the page.
std::optional<FirstTimeTour::Backend> &installedBackend()
{
    static std::optional<FirstTimeTour::Backend> backend;
    return backend;
}

FirstTimeTour::Backend appBackend()
{
    FirstTimeTour::Backend backend;
    // Held weakly, so a tour does not prolong the life of the preferences; they are looked up
    // again when the flag is stored.
    const std::weak_ptr<application::UserPreferences> preferences = appService<application::UserPreferences>();
    backend.storeSeen = [preferences]() -> QCoro::Task<> {
        const auto store = preferences.lock();
        // The exception ends up in runTourFinish's catch, so missing preferences are logged and
        // the page still closes.
        if (!store)
            throw std::runtime_error("no preferences");
        co_await store->setHasSeenNewTour(true);
    };
    backend.userId = appSessionUserId();
    // Without a repository `save` stays an empty function, which pushTourAnswers tests before it
    // calls it.
    if (const std::shared_ptr<domain::UserRepository> users = appService<domain::UserRepository>()) {
        backend.save = [users](QString userId, nlohmann::ordered_json columns) {
            return users->updateUserPartial(std::move(userId), std::move(columns));
        };
    }
    return backend;
}

// Runs after the page has closed and is awaited by nobody: it holds what it writes itself.
QCoro::Task<> pushTourAnswers(FirstTimeTour::Backend backend, bool allowPersonalLogging, QString heardFrom,
                              QStringList interests)
{
    const QString userId = backend.userId ? backend.userId() : QString();
    if (userId.isEmpty() || !backend.save)
        co_return;
    nlohmann::ordered_json columns = nlohmann::ordered_json::object();
    columns["allow_personal_logging"] = allowPersonalLogging;
    // No choice is written as JSON null, not as an empty string: "" gives null, "ads" gives "ads".
    columns["heard_from"] = heardFrom.isEmpty() ? nlohmann::ordered_json() : nlohmann::ordered_json(heardFrom.toStdString());
    // Made an array up front, so that no interests are written as [] and not as null.
    columns["interests"] = nlohmann::ordered_json::array();
    for (const QString &interest : interests)
        columns["interests"].push_back(interest.toStdString());
    QString error;
    try {
        const domain::UnitResult written = co_await backend.save(userId, std::move(columns));
        // A failed result may carry no error object; the fallback text keeps `error` non-empty, so
        // the failure is still logged below.
        if (!written)
            error = written.error() ? written.error()->toString() : QStringLiteral("no connection");
    } catch (...) {
        error = domain::exceptionText(std::current_exception());
    }
    if (!error.isEmpty())
        domain::trackLog(QStringLiteral("error"), QStringLiteral("Tour finish supabase update failed"), error);
}

} // namespace

// Stands outside the unnamed namespace because the header befriends this very function, which lets
// it read the tour's private members. The QPointer turns null if the tour is destroyed during the
// wait.
QCoro::Task<> runTourFinish(QPointer<FirstTimeTour> self)
{
    // The copy lives in the coroutine's frame: storeSeen may be a lambda coroutine that reads its
    // captures from the function object after resuming, and the tour's own copy can be gone by
    // then.
    const FirstTimeTour::Backend backend = self->m_backend;
    try {
        if (backend.storeSeen)
            co_await backend.storeSeen();
    } catch (...) {
        domain::trackLog(QStringLiteral("error"), QStringLiteral("setHasSeenNewTour failed"),
                         domain::exceptionText(std::current_exception()));
    }
    if (!self)
        co_return;
    // Copied before the signal, since a handler of closeRequested may destroy the tour; nothing
    // after the emit touches `self`.
    const bool allow = self->m_allowPersonalLogging;
    const QString heardFrom = self->m_heardFrom;
    const QStringList interests = self->m_interests;
    emit self->closeRequested();
    (void)pushTourAnswers(backend, allow, heardFrom, interests);
}

FirstTimeTour::FirstTimeTour(QObject *parent)
    : QObject(parent)
    , m_backend(installedBackend() ? *installedBackend() : appBackend())
{
}

void FirstTimeTour::install(std::optional<Backend> backend)
{
    // Tours that already exist keep the backend they copied; an empty optional brings later ones
    // back to the app's services.
    installedBackend() = std::move(backend);
}

QVariantList FirstTimeTour::heardFromOptions()
{
    static const std::pair<const char16_t *, const char16_t *> options[] = {
        {u"google", u"tHEARD_GOOGLE"},         {u"ads", u"tHEARD_ADS"},       {u"youtube", u"tHEARD_YOUTUBE"},
        {u"influencer", u"tHEARD_INFLUENCER"}, {u"friends", u"tHEARD_FRIENDS"}, {u"event", u"tHEARD_EVENT"},
        {u"other", u"tHEARD_OTHER"}};
    QVariantList list;
    for (const auto &[value, label] : options)
        list.append(QVariantMap{{u"value"_qs, QString::fromUtf16(value)}, {u"labelKey"_qs, QString::fromUtf16(label)}});
    return list;
}

QVariantList FirstTimeTour::interestOptions()
{
    QVariantList list;
    for (const UserOption &option : InterestOptions::all())
        list.append(QVariantMap{{u"value"_qs, option.key}, {u"labelKey"_qs, option.labelKey}});
    return list;
}

void FirstTimeTour::toggleLogging()
{
    // runTourFinish reads the answers only after its wait, so they must not change once the finish
    // has begun.
    if (m_finishing)
        return;
    m_allowPersonalLogging = !m_allowPersonalLogging;
    emit answersChanged();
}

void FirstTimeTour::chooseHeardFrom(const QString &value)
{
    if (m_finishing || value == m_heardFrom)
        return;
    m_heardFrom = value;
    emit answersChanged();
}

void FirstTimeTour::flipInterest(const QString &value)
{
    if (m_finishing)
        return;
    // removeOne reports whether it found the value, so a value is listed at most once. With [a,
    // b], flipping a gives [b], and flipping it again gives [b, a].
    if (!m_interests.removeOne(value))
        m_interests.append(value);
    emit answersChanged();
}

void FirstTimeTour::finish()
{
    if (m_finishing)
        return;
    // Set before the coroutine starts, because that runs at once up to its first real suspension
    // and may even emit closeRequested within this call.
    m_finishing = true;
    emit finishingChanged();
    (void)runTourFinish(this);
}

} // namespace hortana::presentation
