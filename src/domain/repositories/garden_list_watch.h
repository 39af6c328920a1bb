// One subscription to a watched list of gardens; deleting it ends it.
#pragma once

#include "domain/garden/garden.h"

#include <QList>
#include <QObject>

namespace hortana::domain {

class GardenListWatch : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // A fresh list after every change of what the watch reads.
    void gardensChanged(const QList<hortana::domain::Garden> &gardens);
};

} // namespace hortana::domain
