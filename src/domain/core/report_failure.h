// Failures of content reports: a message, identity equality.
#pragma once

#include "domain/core/result.h"

namespace hortana::domain {

class ReportFailure : public WithMessage<Failure>
{
public:
    [[nodiscard]] QString toString() const override { return QStringLiteral("ReportFailure: ") + message(); }

protected:
    using WithMessage::WithMessage;
};

HORTANA_MESSAGE_FAILURE_CASE(ReportServerFailure, ReportFailure)
HORTANA_MESSAGE_FAILURE_CASE(ReportDatabaseFailure, ReportFailure)
HORTANA_MESSAGE_FAILURE_CASE(ReportValidationFailure, ReportFailure)
HORTANA_MESSAGE_FAILURE_CASE(ReportDuplicateFailure, ReportFailure)

} // namespace hortana::domain
