// Garden remote procedures the community pages call.
#pragma once

#include "infrastructure/cloud/cloud_service.h"

#include <QCoroTask>

namespace hortana::services {

class GardenRpcService final
{
public:
    explicit GardenRpcService(infrastructure::CloudService &cloud) : m_cloud(cloud) {}

    // Counts one view of a public garden; a failure is only logged.
    QCoro::Task<> incrementViews(qint64 gardenId);

private:
    infrastructure::CloudService &m_cloud;
};

} // namespace hortana::services
