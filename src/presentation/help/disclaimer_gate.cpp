// The plant information's disclaimer.
#include "presentation/help/disclaimer_gate.h"

#include "application/auth/auth_bloc.h"
#include "domain/core/logger.h"
#include "domain/repositories/user_repository.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/app_state_access.h"

namespace hortana::presentation {

namespace {

// Combines a stored acceptance flag with the reported user id to decide whether a page is covered,
// and writes an acceptance to the local store and the user's record. A gate copies its sources
// when it is built, from the installed set or else from the app's services, so install() reaches
// only gates built later. The constructor subscribes to id reports, reads the current id, then
// asks for a new report. covering() stays false until check() has read the store. accept() passes
// copies to a coroutine that writes first and touches the gate last, if it still lives.
std::optional<DisclaimerGate::Sources> &installedDisclaimerSources()
{
    static std::optional<DisclaimerGate::Sources> sources;
    return sources;
}

DisclaimerGate::Sources appDisclaimerSources()
{
    DisclaimerGate::Sources sources;
    if (const auto store = appService<infrastructure::KeyValueStore>())
        sources.store = store.get();
    if (const auto bloc = appService<application::AuthBloc>()) {
        // The callbacks hold the bloc weakly, so a gate does not prolong its life; once it is gone
        // the id reads as empty and covering() is false.
        std::weak_ptr<application::AuthBloc> weak = bloc;
        sources.requestUserId = [weak] {
            if (const auto b = weak.lock())
                b->add(application::AuthenticatedUserIDRequestedEvent{});
        };
        sources.userId = [weak] {
            const auto b = weak.lock();
            const auto *signedIn = b ? std::get_if<application::AuthenticatedUserID>(&b->state()) : nullptr;
            return signedIn ? signedIn->id : QString();
        };
        sources.onUserIdChanged = [weak](QObject *context, std::function<void()> changed) {
            (void)stateListener(weak)(context, std::move(changed));
        };
    }
    if (const auto users = appService<domain::UserRepository>()) {
        sources.save = [users](QString userId, nlohmann::ordered_json columns) {
            return users->updateUserPartial(std::move(userId), std::move(columns));
        };
    }
    return sources;
}

} // namespace

DisclaimerGate::DisclaimerGate(QObject *parent)
    : QObject(parent), m_sources(installedDisclaimerSources() ? *installedDisclaimerSources() : appDisclaimerSources())
{
    // Subscribed before the request below, so that a report sent during that call is not missed.
    if (m_sources.onUserIdChanged)
        m_sources.onUserIdChanged(this, [this] {
            // Kept for accept(); covering() asks the source itself.
            if (m_sources.userId)
                m_userId = m_sources.userId();
            emit changed();
        });
    if (m_sources.userId)
        m_userId = m_sources.userId();
    if (m_sources.requestUserId)
        m_sources.requestUserId();
}

void DisclaimerGate::install(std::optional<Sources> sources)
{
    installedDisclaimerSources() = std::move(sources);
}

bool DisclaimerGate::covering() const
{
    // Before check(), m_accepted is false only because nothing was read; m_read keeps the
    // disclaimer from showing on that.
    return m_read && !m_accepted && m_sources.userId && !m_sources.userId().isEmpty();
}

void DisclaimerGate::check()
{
    m_accepted = m_sources.store && m_sources.store->getBool(QString::fromLatin1(acceptedKey)).value_or(false);
    m_read = true;
    emit changed();
}

// Everything is passed by value because the gate may be destroyed while the save is awaited.
QCoro::Task<> runAccept(QPointer<DisclaimerGate> self, DisclaimerGate::Sources sources, QString userId)
{
    if (sources.store)
        (void)sources.store->setBool(QString::fromLatin1(DisclaimerGate::acceptedKey), true);
    if (!userId.isEmpty() && sources.save) {
        nlohmann::ordered_json columns = nlohmann::ordered_json::object();
        columns[std::string("onboarding_done")] = true;
        const domain::UnitResult saved = co_await sources.save(userId, std::move(columns));
        // The acceptance stands on this installation whatever the record says.
        if (!saved)
            domain::logger.error(u"Error updating onboarding_done, "_qs + (saved.error() ? saved.error()->toString() : u"no answer"_qs));
    }
    if (!self)
        co_return;
    self->m_accepted = true;
    emit self->changed();
}

void DisclaimerGate::accept()
{
    runAccept(QPointer<DisclaimerGate>(this), m_sources, m_userId);
}

} // namespace hortana::presentation
