// Failures of notes and comments: a message, equal when the messages are.
#pragma once

#include "domain/core/result.h"

namespace hortana::domain::note {

class Failure : public WithMessage<domain::Failure>
{
public:
    [[nodiscard]] bool equals(const domain::Failure &other) const override
    {
        const auto *same = dynamic_cast<const note::Failure *>(&other);
        return same && same->className() == className() && same->message() == message();
    }

protected:
    using WithMessage::WithMessage;
};

HORTANA_MESSAGE_FAILURE_CASE(ServerFailure, note::Failure)

} // namespace hortana::domain::note
