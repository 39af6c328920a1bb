// Why a news feed could not be read: the text is no feed, the request timed
// out, or the request failed on its way (a client, socket or aborted request).
#pragma once

#include "domain/core/result.h"

namespace hortana::domain {

class FeedFailure : public WithMessage<Failure>
{
protected:
    using WithMessage::WithMessage;
};

HORTANA_MESSAGE_FAILURE_CASE(FeedFormatFailure, FeedFailure)
HORTANA_MESSAGE_FAILURE_CASE(FeedTimeoutFailure, FeedFailure)
HORTANA_MESSAGE_FAILURE_CASE(FeedRequestFailure, FeedFailure)

} // namespace hortana::domain
