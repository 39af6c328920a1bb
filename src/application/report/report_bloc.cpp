// The report bloc.
#include "application/report/report_bloc.h"

#include "domain/core/report_failure.h"

#include <exception>

namespace hortana::application {

namespace {

// Runs one use case per report event and publishes the outcome as states. onEvent picks the
// handler; each handler emits ReportLoading, awaits its use case and then emits a success, a list
// or a failure. A failure returned in the result goes through failureState, while a thrown
// exception is caught and goes through this function, so both end as a ReportFailureState.
ReportFailureState unexpected(const std::exception_ptr &error)
{
    // Stays as the text when the thrown object does not derive from std::exception.
    QString text = u"unknown error"_qs;
    try {
        // Rethrowing is how the type behind an exception_ptr can be told apart.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
    }
    return ReportFailureState{std::make_shared<const domain::ReportServerFailure>(u"Unexpected error: "_qs + text)};
}

// A failure of another family still reaches the screen as a report failure.
ReportFailureState failureState(const domain::FailurePtr &failure)
{
    // A report failure is passed on as it is, so message() can still use its own text; of another
    // failure only the name is kept.
    if (domain::isFailure<domain::ReportFailure>(failure))
        return ReportFailureState{failure};
    return ReportFailureState{
        std::make_shared<const domain::ReportServerFailure>(u"Unexpected error: "_qs + failureName(failure))};
}

} // namespace

QString ReportFailureState::message() const
{
    if (const auto *report = domain::failureAs<domain::ReportFailure>(failure))
        return report->message();
    return failureName(failure);
}

// The three use cases work on the same repository; the pointer is not moved, because each later
// initialiser still needs it.
ReportBloc::ReportBloc(std::shared_ptr<domain::UserContentReportRepository> reports, QObject *parent)
    : Bloc(ReportInitial{}, parent)
    , m_add(reports)
    , m_getAll(reports)
    , m_updateStatus(reports)
{
}

QCoro::Task<> ReportBloc::onEvent(ReportEvent event)
{
    // The pointer stays good across the co_await, since the event is a by-value parameter and
    // lives in the coroutine frame.
    if (auto *add = std::get_if<AddReport>(&event))
        co_await addReport(add->report);
    else if (std::holds_alternative<FetchAllReports>(event))
        co_await fetchAll();
    else {
        // Takes the one alternative left. A fourth event type without its own branch would make
        // std::get throw here.
        const auto &update = std::get<UpdateReportStatus>(event);
        co_await updateStatus(update.reportId, update.status);
    }
}

QCoro::Task<> ReportBloc::addReport(domain::UserContentReport report)
{
    emitState(ReportLoading{});
    std::exception_ptr error;
    try {
        const domain::UnitResult added = co_await m_add.call(std::move(report));
        if (!added)
            emitState(failureState(added.error()));
        else
            emitState(ReportSuccess{u"Report submitted successfully"_qs});
        // Skips the emit at the end, which is meant for exceptions only.
        co_return;
    } catch (...) {
        // Keeps the exception alive beyond the handler, so the failure state is emitted after it
        // has ended.
        error = std::current_exception();
    }
    emitState(unexpected(error));
}

QCoro::Task<> ReportBloc::fetchAll()
{
    emitState(ReportLoading{});
    std::exception_ptr error;
    try {
        const domain::Result<QList<domain::UserContentReport>> reports = co_await m_getAll.call(boardLimit);
        if (!reports)
            emitState(failureState(reports.error()));
        else
            emitState(ReportsLoaded{*reports});
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    emitState(unexpected(error));
}

QCoro::Task<> ReportBloc::updateStatus(qint64 reportId, QString status)
{
    emitState(ReportLoading{});
    std::exception_ptr error;
    try {
        const domain::UnitResult updated = co_await m_updateStatus.call(reportId, std::move(status));
        if (!updated)
            emitState(failureState(updated.error()));
        else
            emitState(ReportSuccess{u"Report status updated successfully"_qs});
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    emitState(unexpected(error));
}

} // namespace hortana::application
