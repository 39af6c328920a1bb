// Rebuilds queued operations from their stored type and payload, and gives each its
// merge key, by which a newer operation replaces a queued one.
#pragma once

#include "infrastructure/repositories/outbox/pending_operation.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace hortana::infrastructure {

// A type name the codec does not know; what() is "Unknown pending op type: <type>".
class UnknownPendingOpType final : public std::invalid_argument
{
public:
    explicit UnknownPendingOpType(const QString &type)
        : std::invalid_argument(("Unknown pending op type: " + type).toStdString())
    {
    }
};

class PendingOperationCodec final
{
public:
    // Throws UnknownPendingOpType, or MapReadError for a payload that cannot be read.
    [[nodiscard]] static std::shared_ptr<const PendingOperation> fromMap(const QString &type,
                                                                         const PendingOperation::Json &payload);
    [[nodiscard]] static std::optional<QString> dedupKey(const PendingOperation &operation);
};

} // namespace hortana::infrastructure
