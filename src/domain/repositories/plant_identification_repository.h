// Identifying a plant from photos, and the user's identification allowance;
// failures are of the plant-identification family.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/core/result.h"
#include "domain/plant/plantnet_quota.h"

#include <QCoroTask>

#include <QByteArray>
#include <QList>

namespace hortana::domain {

// One photo to identify: JPEG bytes and the organ shown ("flower", "leaf",
// "fruit", "bark" or "auto").
struct IdentificationPhoto
{
    QByteArray jpeg;
    QString organ = QStringLiteral("flower");
};

// The identification service's answer map ("topResults", ...), unchanged. In
// a struct: a task of a result holding bare JSON cannot be awaited (g++ 12
// reads the awaiter's null check as a comparison with a JSON null).
struct IdentificationAnswer
{
    Json body;
};

class PlantIdentificationRepository
{
public:
    virtual ~PlantIdentificationRepository() = default;

    [[nodiscard]] virtual QCoro::Task<Result<IdentificationAnswer>> identifyPlant(QList<IdentificationPhoto> photos,
                                                                  QString userId) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<PlantnetQuota>> getQuota() = 0;
};

} // namespace hortana::domain
