// Content reports and blocking.
#include "presentation/social/community_actions.h"
#include "presentation/shared/shared_singleton.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/startup/app_startup.h"
#include "domain/core/db_failure.h"
#include "domain/repositories/user_block_repository.h"
#include "domain/repositories/user_content_report_repository.h"
#include "domain/usecases/add_report_use_case.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/snack_bars.h"

namespace hortana::presentation {

namespace {

// The block flow's messages go to the app's one snack bar queue, whichever page started it.
void announce(CommunityActions *actions, const QString &text)
{
    app::SnackBar bar;
    bar.text = text;
    SnackBars::queue()->show(std::move(bar));
    // The same text also goes out as a signal, for listeners that do not watch the queue.
    emit actions->notice(text);
}

// No value means the app's services are used. An installed backend with empty members still counts
// as installed and does not fall back to them.
std::optional<CommunityActions::Backend> &installedBackend()
{
    static std::optional<CommunityActions::Backend> backend;
    return backend;
}

// Flattens the repository's result into a success flag and a text to show. The repository is taken
// by value, so the coroutine's frame keeps it alive during the request.
QCoro::Task<std::pair<bool, QString>> blockThrough(std::shared_ptr<domain::UserBlockRepository> blocks,
                                                   QString blockedId, bool alsoReport, bool spam)
{
    const domain::UnitResult blocked = co_await blocks->blockUser(blockedId, alsoReport, spam);
    if (blocked)
        co_return std::pair(true, QString());
    // This kind of failure carries a message that is shown as it is; others are shown through
    // toString().
    const auto *refusal = dynamic_cast<const domain::UnexpectedWithMessageFailure *>(blocked.error().get());
    co_return std::pair(false, refusal ? refusal->message() : blocked.error()->toString());
}

// The app's report and block repositories, so that a block or a report made
// here follows the same rules as everywhere else.
CommunityActions::Backend backend()
{
    // Looked up anew on each call, so services registered later and a newly installed backend take
    // effect without a restart.
    if (installedBackend())
        return *installedBackend();
    CommunityActions::Backend built;
    app::AppStartup *startup = app::AppStartup::instance();
    // Without a cloud the backend stays empty: no user, no report store and no block function,
    // which the callers each check for.
    if (!startup || !startup->services().isRegistered<infrastructure::CloudService>())
        return built;
    app::ServiceLocator &services = startup->services();
    std::shared_ptr<infrastructure::CloudService> cloud = services.get<infrastructure::CloudService>();
    // A function instead of a stored id, so each call reads the current session and follows a
    // sign-in or sign-out. It also holds a share of the cloud.
    built.userId = [cloud] {
        const auto session = cloud->auth().currentSession();
        return session ? session->user.id : QString();
    };
    // Reports and blocking are filled independently; one may be present without the other.
    if (services.isRegistered<domain::UserContentReportRepository>())
        built.reports = services.get<domain::UserContentReportRepository>();
    if (services.isRegistered<domain::UserBlockRepository>()) {
        built.block = [blocks = services.get<domain::UserBlockRepository>()](QString blockedId, bool alsoReport, bool spam) {
            // The lambda is no coroutine itself but hands its capture on as a parameter. A
            // coroutine lambda would read its captures from the closure after resuming, when that
            // might be gone.
            return blockThrough(blocks, std::move(blockedId), alsoReport, spam);
        };
    }
    return built;
}

} // namespace

// Checks, stores and reports the outcome, both as a signal and as the returned flag. An empty
// `refusal` means success throughout, so each failing branch has to put a text in it.
QCoro::Task<bool> fileReport(QPointer<CommunityActions> self, CommunityActions::Backend backend,
                             domain::UserContentReport report)
{
    QString refusal;
    if (const auto invalid = report.getValidationError()) {
        refusal = *invalid;
    } else if (!backend.reports) {
        refusal = u"No report store"_qs;
    } else {
        // Lives in the coroutine's frame, so the use case outlasts the wait for its result.
        domain::AddReportUseCase add(backend.reports);
        const domain::UnitResult result = co_await add.call(report);
        if (!result)
            refusal = result.error() ? result.error()->toString() : u"Report refused"_qs;
    }
    // With the object gone the signals are skipped, but the caller still learns whether the report
    // was stored.
    if (!self)
        co_return refusal.isEmpty();
    if (refusal.isEmpty())
        emit self->reportFiled();
    else
        emit self->reportRefused(refusal);
    co_return refusal.isEmpty();
}

QCoro::Task<> runBlock(QPointer<CommunityActions> self, CommunityActions::Backend backend, QString contentId,
                       QString contentType, QString blockedId, bool spam, bool alsoReport)
{
    // Nothing can be blocked without a block function; the flow ends without a message.
    if (!backend.block)
        co_return;
    const auto [ok, message] = co_await backend.block(blockedId, alsoReport, spam);
    if (!self)
        co_return;
    if (!ok) {
        announce(self, message);
        co_return;
    }
    // Told before a report is tried: the block stands even if the report is refused afterwards.
    announce(self, app::translated(u"tUSER_BLOCKED_SUCCESS"_qs));
    // A content report needs a content id: a block from a profile files none.
    if (!alsoReport || contentId.isEmpty())
        co_return;
    // Read after the block has finished. If the session has ended by then the id is empty,
    // composeReport() gives nothing and no report is filed.
    const QString reporter = backend.userId ? backend.userId() : QString();
    if (auto report = CommunityActions::composeReport(reporter, blockedId, contentType, contentId,
                                                      QString::fromLatin1(CommunityActions::blockReportReason))) {
        // "Reported" only once the report is stored; a refusal is told by reportRefused().
        const bool filed = co_await fileReport(self, backend, *report);
        // Checked again, since the object may have been destroyed while the report was being
        // stored.
        if (self && filed)
            announce(self, app::translated(u"tUSER_REPORTED"_qs));
    }
}

CommunityActions &CommunityActions::instance()
{
    // Created on first use and not deleted here, so the reference handed out stays valid until the
    // process ends.
    static auto *actions = new CommunityActions();
    return *actions;
}

CommunityActions *CommunityActions::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<CommunityActions>(engine);
}

void CommunityActions::install(std::optional<Backend> backend)
{
    // The backend is in place before the signal, so bindings that re-read userId() get the new
    // user.
    installedBackend() = std::move(backend);
    emit instance().userChanged();
}

QString CommunityActions::userId() const
{
    const Backend current = backend();
    return current.userId ? current.userId() : QString();
}

// Builds the report without sending it, and gives none when the reason, reporter or author is
// missing. Content type and id are taken unchecked; getValidationError() judges the whole report
// in fileReport().
std::optional<domain::UserContentReport> CommunityActions::composeReport(const QString &reporterId,
                                                                         const QString &authorId,
                                                                         const QString &contentType,
                                                                         const QString &contentId,
                                                                         const QString &answer,
                                                                         const QString &details)
{
    // The reason is trimmed before the test: " spam " becomes "spam", and blanks alone count as no
    // reason. The details are kept as typed.
    const QString reason = answer.trimmed();
    if (reason.isEmpty() || reporterId.isEmpty() || authorId.isEmpty())
        return std::nullopt;
    domain::UserContentReport report;
    report.userId = reporterId;
    report.targetUserId = authorId;
    report.contentType = contentType;
    report.contentId = contentId;
    report.reason = reason;
    if (!details.isEmpty())
        report.additionalDetails = details;
    report.createdAt = QDateTime::currentDateTime();
    return report;
}

// True means a report was composed and handed on, not that it was stored; that outcome comes
// through reportFiled() or reportRefused(). The coroutine starts at once, so a report that fails
// validation emits reportRefused() before this returns.
bool CommunityActions::reportContent(const QString &contentType, const QString &contentId, const QString &authorId,
                                     const QString &answer, const QString &details)
{
    const Backend current = backend();
    auto report = composeReport(current.userId ? current.userId() : QString(), authorId, contentType, contentId, answer,
                                details);
    if (!report)
        return false;
    (void)fileReport(QPointer<CommunityActions>(this), current, *report);
    return true;
}

// Gives the text to show when the target is the signed-in user, and an empty one otherwise. An
// empty id is not refused, so a missing user is not mistaken for a block of oneself.
QString CommunityActions::blockRefusal(const QString &blockedId) const
{
    return !blockedId.isEmpty() && blockedId == userId() ? u"You cannot block yourself"_qs : QString();
}

void CommunityActions::blockUser(const QString &contentId, const QString &contentType, const QString &blockedId,
                                 bool markAsSpam, bool alsoReport)
{
    const Backend current = backend();
    // The function is tested before it is called, since calling an empty std::function throws. A
    // missing user or a block of oneself ends here without a message; blockRefusal() supplies the
    // text for the latter.
    if (!current.userId || current.userId().isEmpty() || !blockRefusal(blockedId).isEmpty())
        return;
    (void)runBlock(QPointer<CommunityActions>(this), current, contentId, contentType, blockedId, markAsSpam, alsoReport);
}

} // namespace hortana::presentation
