// Failures of operations on stored data (local database and cloud tables).
#pragma once

#include "domain/core/result.h"

namespace hortana::domain {

// Cases compare by identity: each occurrence is a new failure.
class DBFailure : public Failure
{
public:
    [[nodiscard]] static FailurePtr unexpected();
    [[nodiscard]] static FailurePtr unexpectedWithMessage(QString message);
};

HORTANA_FAILURE_CASE(UnexpectedFailure, DBFailure)
HORTANA_FAILURE_CASE(InsertFailure, DBFailure)
HORTANA_FAILURE_CASE(UpsertFailure, DBFailure)
HORTANA_FAILURE_CASE(DeleteFailure, DBFailure)
HORTANA_FAILURE_CASE(UpdateFailure, DBFailure)
HORTANA_FAILURE_CASE(EmptyDataFailure, DBFailure)
HORTANA_FAILURE_CASE(PlantNotFoundFailure, DBFailure)
HORTANA_FAILURE_CASE(NoInternetFailure, DBFailure)

// A DBFailure case that keeps a text.
class DBMessageFailure : public WithMessage<DBFailure>
{
protected:
    using WithMessage::WithMessage;
};

HORTANA_MESSAGE_FAILURE_CASE(UnexpectedWithMessageFailure, DBMessageFailure)
// The target row does not exist (usually remotely); the text says which.
HORTANA_MESSAGE_FAILURE_CASE(NotFoundFailure, DBMessageFailure)
// A write refused by a unique index (another row holds the value); the text is the service's.
HORTANA_MESSAGE_FAILURE_CASE(DuplicateValueFailure, DBMessageFailure)

inline FailurePtr DBFailure::unexpected()
{
    return std::make_shared<const UnexpectedFailure>();
}

inline FailurePtr DBFailure::unexpectedWithMessage(QString message)
{
    return std::make_shared<const UnexpectedWithMessageFailure>(std::move(message));
}

} // namespace hortana::domain
