// Turns three garden bloc states into feedback on whichever page is open: the
// plant-added snack bar, the failure snack bar with its details, and the
// celebration after a garden was created.
#pragma once

#include "app/navigation/snack_bar_queue.h"
#include "application/core/state_holder.h"
#include "application/garden/garden_state.h"

#include <QObject>

namespace hortana::app {

class GlobalLimitListener final : public QObject
{
    Q_OBJECT

public:
    // `gardens` is the garden bloc (or anything that emits its states).
    GlobalLimitListener(application::Cubit<application::GardenState> &gardens, SnackBarQueue &snackBars,
                        QObject *parent = nullptr);

signals:
    // A garden was created (every time, not only the first): the root shows its celebration.
    // `gardenType` is the type's stored name, empty for a garden without type.
    void gardenCreated(qint64 gardenId, const QString &gardenName, const QString &gardenType);

private:
    void onState();

    application::Cubit<application::GardenState> &m_gardens;
    SnackBarQueue &m_snackBars;
};

} // namespace hortana::app
