// The export pages' GeoJSON action: a garden's plants, or one garden plant, written
// for desktop GIS programs, shown in a floating message and shared.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "services/export/export_screen.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <optional>

namespace hortana::services {
class ShareService;
}

namespace hortana::presentation {

class GeoJsonExportAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's garden {id, name}.
    Q_PROPERTY(QVariantMap garden MEMBER m_garden NOTIFY inputsChanged)
    // The route's garden plant, or undefined to export all of the garden's plants.
    Q_PROPERTY(QVariant gardenPlant MEMBER m_gardenPlant NOTIFY inputsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    struct Backend
    {
        // The garden with its plants as the app holds it; none when it is not loaded.
        std::function<std::optional<domain::Garden>(qint64 gardenId)> garden;
        std::function<services::ShareService *()> shares;
        std::function<QString()> documentsDir;
        std::function<void(services::ScreenMessage)> show;
        std::function<void(const QString &folder)> openFolder;
        domain::TextLookup texts;
    };
    // A test scene's backend; none: the app's again.
    static void install(std::optional<Backend> backend);

    explicit GeoJsonExportAction(QObject *parent = nullptr);

    [[nodiscard]] bool busy() const { return m_busy; }
    Q_INVOKABLE void run();
    QCoro::Task<std::optional<QString>> exportNow();

signals:
    void inputsChanged();
    void busyChanged();
    // The written file, or "" when nothing was written.
    void finished(const QString &path);

private:
    Backend m_backend;
    QVariantMap m_garden;
    QVariant m_gardenPlant;
    bool m_busy = false;
};

} // namespace hortana::presentation
