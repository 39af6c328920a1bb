// Failures of building a garden value from text that names no coded value.
#pragma once

#include "domain/core/result.h"

namespace hortana::domain {

class GardenValueFailure : public WithMessage<Failure>
{
protected:
    using WithMessage::WithMessage;
};

// A text names no value of a coded enum ("Invalid PlantLayer: U").
HORTANA_MESSAGE_FAILURE_CASE(InvalidValueFailure, GardenValueFailure)

} // namespace hortana::domain
