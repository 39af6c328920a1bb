// Filing content reports, and the administrators' report board. App-wide.
#pragma once

#include "application/core/state_holder.h"
#include "domain/community/user_content_report.h"
#include "domain/usecases/add_report_use_case.h"
#include "domain/usecases/get_all_reports_use_case.h"
#include "domain/usecases/update_report_status_use_case.h"

#include <variant>

namespace hortana::application {

// Defines what goes into the report bloc and what comes out of it. The bloc starts in
// ReportInitial; an event leads to ReportLoading and then to ReportSuccess, ReportsLoaded or
// ReportFailureState. Only FetchAllReports ends in ReportsLoaded, and no other state carries the
// list, so after a status update the board has to be fetched again.
struct ReportInitial
{
    bool operator==(const ReportInitial &) const = default;
};
struct ReportLoading
{
    bool operator==(const ReportLoading &) const = default;
};
struct ReportSuccess
{
    QString message;
    bool operator==(const ReportSuccess &) const = default;
};
struct ReportsLoaded
{
    QList<domain::UserContentReport> reports;
    bool operator==(const ReportsLoaded &) const = default;
};
// Holds a case of the report failure family.
struct ReportFailureState
{
    domain::FailurePtr failure;
    // The report failure's own message, or the failure's name when it belongs to another family.
    [[nodiscard]] QString message() const;
    bool operator==(const ReportFailureState &) const = default;
};
using ReportState = std::variant<ReportInitial, ReportLoading, ReportSuccess, ReportsLoaded, ReportFailureState>;

struct AddReport
{
    domain::UserContentReport report;
};
struct FetchAllReports
{
};
struct UpdateReportStatus
{
    qint64 reportId = 0;
    QString status;
};
using ReportEvent = std::variant<AddReport, FetchAllReports, UpdateReportStatus>;

class ReportBloc final : public Bloc<ReportEvent, ReportState>
{
    Q_OBJECT

public:
    // Passed to the use case with every fetch of the board.
    static constexpr int boardLimit = 50;

    explicit ReportBloc(std::shared_ptr<domain::UserContentReportRepository> reports, QObject *parent = nullptr);

protected:
    QCoro::Task<> onEvent(ReportEvent event) override;

private:
    // The handlers take their arguments by value: they suspend, and a reference could outlive what
    // it points to.
    QCoro::Task<> addReport(domain::UserContentReport report);
    QCoro::Task<> fetchAll();
    QCoro::Task<> updateStatus(qint64 reportId, QString status);

    domain::AddReportUseCase m_add;
    domain::GetAllReportsUseCase m_getAll;
    domain::UpdateReportStatusUseCase m_updateStatus;
};

} // namespace hortana::application
