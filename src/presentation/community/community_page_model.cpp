// The community page's rows and search.
#include "presentation/community/community_page_model.h"

#include "app/navigation/scheduler.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/public_garden/public_garden_repository_impl.h"
#include "presentation/community/community_garden_values.h"
#include "presentation/core/app_state_access.h"
#include "presentation/shared/installed_scheduler.h"

namespace hortana::presentation {

namespace {

using Gardens = QList<domain::PublicGardenWithUser>;

// Loads three independent rows of gardens and runs a debounced search, publishing both as values
// for QML. open() starts one coroutine per row, and each writes its own slot when its answer
// comes. A text change goes through changeSearch, the timer and startSearch to runCommunitySearch,
// where a generation number decides whether the answer still counts. The coroutines may outlast
// the page, so they check their QPointer before writing.
std::optional<CommunityPageModel::Sources> &installedPageSources()
{
    static std::optional<CommunityPageModel::Sources> sources;
    return sources;
}

InstalledScheduler &pageScheduler()
{
    static InstalledScheduler scheduler;
    return scheduler;
}

// One repository per page over the app's cloud client; the loads keep both alive.
CommunityPageModel::Sources pageCloudSources()
{
    CommunityPageModel::Sources sources;
    const std::shared_ptr<infrastructure::CloudService> cloud = appService<infrastructure::CloudService>();
    // Without a cloud the functions stay empty: the rows then end as "loaded" with no gardens, and
    // a search stays at "none".
    if (!cloud)
        return sources;
    // The repository is built on a reference to the cloud service, so its deleter holds a share of
    // it: the repository is deleted first, and the share is released after that.
    std::shared_ptr<infrastructure::PublicGardenRepositoryImpl> repository(
        new infrastructure::PublicGardenRepositoryImpl(*cloud),
        [cloud](infrastructure::PublicGardenRepositoryImpl *r) { delete r; });
    sources.newest = [repository] { return repository->loadNewestPublicGardens(); };
    sources.bestRated = [repository] { return repository->loadBestRatedPublicGardens(); };
    sources.random = [repository] { return repository->loadRandomPublicGardens(); };
    sources.search = [repository](QString text) { return repository->searchPublicGardens(std::move(text)); };
    return sources;
}

} // namespace

CommunityPageModel::CommunityPageModel(QObject *parent)
    : QObject(parent),
      m_sources(std::make_shared<const Sources>(installedPageSources() ? *installedPageSources() : pageCloudSources())),
      m_scheduler(pageScheduler().current())
{
}

CommunityPageModel::~CommunityPageModel()
{
    // Ticket 0 means that no timer is waiting.
    if (m_debounceTicket)
        m_scheduler->cancel(m_debounceTicket);
}

void CommunityPageModel::install(std::optional<Sources> sources, std::shared_ptr<app::Scheduler> scheduler)
{
    installedPageSources() = std::move(sources);
    pageScheduler().install(std::move(scheduler));
}

QVariantMap CommunityPageModel::rowValues(const Row &row)
{
    return {{u"state"_qs, row.state}, {u"gardens"_qs, row.gardens}, {u"errorText"_qs, row.errorText}};
}

// load is taken by value so that the function and what it captured stay in the coroutine frame
// until the answer comes, even if the page and its sources are gone.
QCoro::Task<> runCommunityRow(QPointer<CommunityPageModel> self, int row, CommunityPageModel::Load load)
{
    CommunityPageModel::Row result;
    if (load) {
        try {
            const Gardens gardens = co_await load();
            result.gardens = communityGardenCardList(gardens);
            result.state = u"loaded"_qs;
        } catch (const std::exception &error) {
            result.state = u"error"_qs;
            result.errorText = QString::fromUtf8(error.what());
            domain::logger.error(u"CommunityPage: a row of gardens failed"_qs, result.errorText);
        }
    } else {
        result.state = u"loaded"_qs;
    }
    if (!self)
        co_return;
    // The row is replaced as a whole, so its state, gardens and error text always belong to the
    // same answer.
    self->m_rows[row] = std::move(result);
    emit self->rowsChanged();
}

void CommunityPageModel::open()
{
    if (m_opened)
        return;
    m_opened = true;
    // Started together, each row fills in as its own answer comes.
    (void)runCommunityRow(this, 0, m_sources->newest);
    (void)runCommunityRow(this, 1, m_sources->bestRated);
    (void)runCommunityRow(this, 2, m_sources->random);
}

void CommunityPageModel::changeSearch(const QString &text)
{
    // Each change restarts the wait: with changes at 0, 200 and 300 ms, one search starts, at
    // about 650 ms.
    if (m_debounceTicket)
        m_scheduler->cancel(m_debounceTicket);
    const QString trimmed = text.trimmed();
    QPointer<CommunityPageModel> self(this);
    m_debounceTicket = m_scheduler->schedule(searchDebounceMs, [self, trimmed] {
        if (!self)
            return;
        // The timer has fired, so its ticket is forgotten before the search; otherwise the next
        // change or the destructor would cancel a spent ticket.
        self->m_debounceTicket = 0;
        self->startSearch(trimmed);
    });
}

void CommunityPageModel::startSearch(const QString &text)
{
    // Counted up for an empty text too, so clearing the search bar also discards the answer of a
    // search still running.
    const int generation = ++m_searchGeneration;
    m_searchResults.clear();
    m_searchErrorText.clear();
    // This check is also what lets runCommunitySearch call the search function without testing it.
    if (text.isEmpty() || !m_sources->search) {
        m_searchState = u"none"_qs;
        emit searchChanged();
        return;
    }
    m_searchState = u"loading"_qs;
    emit searchChanged();
    (void)runCommunitySearch(this, generation, m_sources, text);
}

QCoro::Task<> runCommunitySearch(QPointer<CommunityPageModel> self, int generation,
                                 std::shared_ptr<const CommunityPageModel::Sources> sources, QString text)
{
    QVariantList results;
    QString errorText;
    try {
        const Gardens gardens = co_await sources->search(text);
        results = communityGardenCardList(gardens);
    } catch (const std::exception &error) {
        errorText = QString::fromUtf8(error.what());
        domain::logger.error(u"CommunityPage: the search failed"_qs, errorText);
    }
    // A later search has started meanwhile: its answer is the one to show.
    if (!self || self->m_searchGeneration != generation)
        co_return;
    self->m_searchState = errorText.isEmpty() ? u"loaded"_qs : u"error"_qs;
    self->m_searchResults = std::move(results);
    self->m_searchErrorText = std::move(errorText);
    emit self->searchChanged();
}

} // namespace hortana::presentation
