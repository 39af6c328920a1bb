// The CSV buttons of the garden export page: the garden's plants written to a CSV file,
// and plants read from a picked CSV file added to the garden one by one through the
// garden bloc. One run at a time: both buttons wait while one runs.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "presentation/core/app_state_access.h"
#include "services/export/export_screen.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::domain {
class PlantRepository;
}
namespace hortana::services {
class FilePicker;
}

namespace hortana::presentation {

class GardenPlantCsvAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's garden {id, name}.
    Q_PROPERTY(QVariantMap garden MEMBER m_garden NOTIFY gardenChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    struct Backend
    {
        GardenBlocAccess gardens;
        std::function<domain::PlantRepository *()> plants;
        std::function<std::shared_ptr<services::FilePicker>()> picker;
        std::function<QString()> documentsDir;
        std::function<void(services::ScreenMessage)> show;
        std::function<void(const QString &folder)> openFolder;
        domain::TextLookup texts;
    };
    // A test scene's backend; none: the app's again.
    static void install(std::optional<Backend> backend);

    explicit GardenPlantCsvAction(QObject *parent = nullptr);

    [[nodiscard]] bool busy() const { return m_busy; }
    Q_INVOKABLE void exportCsv();
    Q_INVOKABLE void importCsv();

signals:
    void gardenChanged();
    void busyChanged();
    // A run ended.
    void finished();

private:
    QCoro::Task<> exportNow();
    QCoro::Task<> importNow();
    [[nodiscard]] std::optional<domain::Garden> heldGarden() const;
    void setBusy(bool busy);

    Backend m_backend;
    QVariantMap m_garden;
    bool m_busy = false;
};

} // namespace hortana::presentation
