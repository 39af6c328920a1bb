// Failures of plant identification by photo.
#pragma once

#include "domain/core/result.h"

namespace hortana::domain {

// Cases compare by identity.
class PlantapiFailure : public WithMessage<Failure>
{
protected:
    using WithMessage::WithMessage;
};

// No usable answer, or any error of the identification or quota call.
HORTANA_MESSAGE_FAILURE_CASE(UnableToIdentify, PlantapiFailure)

// The identification service answered 429: its request limit is reached.
class ApiLimitExceeded final : public PlantapiFailure
{
public:
    explicit ApiLimitExceeded(QString message = QStringLiteral("API limit reached"))
        : PlantapiFailure(std::move(message))
    {
    }
    [[nodiscard]] QString className() const override { return QStringLiteral("ApiLimitExceeded"); }
};

// No connection. Used as one shared constant: see instance().
class NetworkFailure final : public PlantapiFailure
{
public:
    [[nodiscard]] static FailurePtr instance()
    {
        static const FailurePtr shared(new NetworkFailure());
        return shared;
    }
    [[nodiscard]] QString className() const override { return QStringLiteral("NetworkFailure"); }

private:
    NetworkFailure() : PlantapiFailure(QStringLiteral("No internet connection")) {}
};

} // namespace hortana::domain
