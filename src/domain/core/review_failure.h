// Failures of reviews: one case without fields, identity equality.
#pragma once

#include "domain/core/result.h"

namespace hortana::domain::review {

class Failure : public domain::Failure
{
};

HORTANA_FAILURE_CASE(ServerFailure, review::Failure)

} // namespace hortana::domain::review
