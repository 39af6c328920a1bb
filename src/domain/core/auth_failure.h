// Failures of sign-in and registration (identity equality, no fields).
#pragma once

#include "domain/core/result.h"

// Other families also have a case named ServerFailure, hence the namespace.
namespace hortana::domain::auth {

class AuthFailure : public Failure
{
};

HORTANA_FAILURE_CASE(AuthServerFailure, AuthFailure)
HORTANA_FAILURE_CASE(AuthUnknownFailure, AuthFailure)
HORTANA_FAILURE_CASE(WeakPasswordFailure, AuthFailure)
HORTANA_FAILURE_CASE(EmailAlreadyInUseFailure, AuthFailure)
HORTANA_FAILURE_CASE(ServerFailure, AuthFailure)

} // namespace hortana::domain::auth
