// The market's reach into the app.
#include "presentation/market/market_backend.h"

#include "application/user/user_cubit.h"
#include "domain/core/db_failure.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/market/market_repository_impl.h"
#include "presentation/core/app_state_access.h"
#include "services/geocoding/postal_code_geocoding_helper.h"

namespace hortana::presentation {

namespace {

// Gathers what the market's screens call into one struct of functions, wired to the app's services
// unless another backend has been installed. MarketBackend::current() returns a copy of the
// installed backend if there is one and otherwise wires up a new one on every call. A function
// whose service is absent stays empty, so callers test each one before calling it. The installed
// backend lives in a function-local static, shared by current() and install().
std::optional<MarketBackend> &installedMarketBackend()
{
    static std::optional<MarketBackend> backend;
    return backend;
}

// The lists read through a repository of the market's own over the cloud client, so that
// every load reads the blocked users afresh; one entry and the latest two through the
// container's.
MarketBackend appMarketBackend()
{
    MarketBackend built;
    const std::shared_ptr<infrastructure::CloudService> cloud = appService<infrastructure::CloudService>();
    const std::shared_ptr<domain::MarketRepository> shared = appService<domain::MarketRepository>();
    if (cloud) {
        // The repository is handed *cloud, not the shared pointer, so the deleter's copy of cloud
        // keeps the service alive until the repository is deleted.
        const auto own = std::shared_ptr<infrastructure::MarketRepositoryImpl>(
            new infrastructure::MarketRepositoryImpl(*cloud), [cloud](infrastructure::MarketRepositoryImpl *r) { delete r; });
        // This lambda is itself a coroutine, and its captures live in the closure, not in the
        // coroutine's frame. The MarketBackend holding it must therefore outlive the task, which
        // is why loadEntries keeps its copy in a local across the await. A source that matches
        // none of the names below loads all entries.
        built.load = [own, shared](QString source) -> QCoro::Task<MarketBackend::Entries> {
            if (source == u"latest") {
                if (shared)
                    co_return co_await shared->getLatestMarketEntries(2);
                co_return co_await own->getLatestMarketEntries(2);
            }
            if (source == u"offers" || source == u"requests")
                co_return co_await own->loadMarketEntriesWithUser(source == u"offers");
            if (source == u"eventOffers" || source == u"eventRequests")
                co_return co_await own->loadMarketEntriesWithUserOnlyEvents(source == u"eventOffers");
            co_return co_await own->loadAllEntries();
        };
        const std::shared_ptr<domain::MarketRepository> writer =
            shared ? shared : std::static_pointer_cast<domain::MarketRepository>(own);
        built.fetch = [writer](QString id) { return writer->fetchEntry(std::move(id)); };
        built.insert = [writer](domain::MarketEntry entry) { return writer->insertEntry(std::move(entry)); };
        built.update = [writer](domain::MarketEntry entry) { return writer->updateEntry(std::move(entry)); };
        built.remove = [writer](QString id) { return writer->deleteEntry(std::move(id)); };
        built.signedInId = [cloud] {
            const auto session = cloud->auth().currentSession();
            return session ? session->user.id : QString();
        };
    }
    // Held weakly, so a stored backend does not keep the cubit alive; once it is gone, user()
    // answers with no profile.
    const std::weak_ptr<application::UserCubit> users = appService<application::UserCubit>();
    built.user = [users]() -> std::optional<domain::CustomUser> {
        const auto cubit = users.lock();
        return cubit ? cubit->state().user : std::nullopt;
    };
    if (const auto geocoder = appService<services::PostalCodeGeocodingHelper>()) {
        built.geocode = [geocoder](QString country, QString postalCode) {
            return geocoder->resolve(std::move(country), std::move(postalCode));
        };
    }
    return built;
}

} // namespace

QString marketFailureText(const domain::FailurePtr &failure)
{
    // A failure with a message is tried first, because toString() is only the fallback; a null
    // failure gives an empty text.
    if (const auto *withMessage = domain::failureAs<domain::DBMessageFailure>(failure))
        return withMessage->message();
    return failure ? failure->toString() : QString();
}

MarketBackend MarketBackend::current()
{
    return installedMarketBackend() ? *installedMarketBackend() : appMarketBackend();
}

void MarketBackend::install(std::optional<MarketBackend> backend)
{
    // Passing nullopt removes the installed backend, and current() goes back to the app's
    // services.
    installedMarketBackend() = std::move(backend);
}

} // namespace hortana::presentation
