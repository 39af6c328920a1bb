// The garden export page's PDF report: gathers what the exporter cannot read from the
// garden itself (the notes of the garden, waited for a bounded time, and its plants'
// events, asked all at once) and runs the export with the options the dialog gave. The
// export goes on when the page is left; it then only skips its messages and dialog.
#pragma once

#include "domain/core/result.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_plant_event.h"
#include "domain/note/note.h"
#include "presentation/core/app_state_access.h"
#include "services/export/export_config.h"
#include "services/export/export_screen.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {
class Scheduler;
}

namespace hortana::presentation {

class ExportConfigManagerModel;

class GardenPdfExportAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's garden {id, name}.
    Q_PROPERTY(QVariantMap garden MEMBER m_garden NOTIFY gardenChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // How far the running export is, from 0 to 1.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    // The ids up to which the cloud holds a plant's events: a larger id is a plant of this
    // device only, whose events are read from the device.
    static constexpr qint64 largestCloudId = 2'147'483'647;
    static constexpr int eventLimit = 200;

    using Events = QHash<qint64, QList<domain::GardenPlantEvent>>;
    struct Backend
    {
        std::function<std::optional<domain::Garden>(qint64 gardenId)> garden;
        NoteBlocAccess notes;
        std::function<void(application::NoteEvent)> sendNote;
        std::shared_ptr<app::Scheduler> scheduler;
        // A plant's events, newest first: limit, offset, and whether the cloud's are read first.
        std::function<QCoro::Task<domain::Result<QList<domain::GardenPlantEvent>>>(qint64 gardenPlantId, int limit,
                                                                                   int offset, bool fromCloud)>
            events;
        // Writes the report; `mounted` says whether the page is still shown, `written` opens
        // the result dialog, `progress` is told how far it is. The path, or none.
        std::function<QCoro::Task<std::optional<QString>>(
            domain::Garden garden, services::ExportConfig config, Events events, QList<domain::Note> notes,
            std::function<bool()> mounted, std::function<void(QString path)> written,
            std::function<void(double done)> progress)>
            exportPdf;
    };
    // A test scene's backend; none: the app's again.
    static void install(std::optional<Backend> backend);

    explicit GardenPdfExportAction(QObject *parent = nullptr);

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] double progress() const { return m_progress; }
    // Runs the report with the dialog's configuration.
    Q_INVOKABLE void run(hortana::presentation::ExportConfigManagerModel *options);
    QCoro::Task<std::optional<QString>> exportNow(services::ExportConfig config);

    // The events of every plant with an id, asked all at once; a failing plant has none.
    [[nodiscard]] static QCoro::Task<Events> eventsOf(QList<domain::GardenPlant> plants, Backend backend);

signals:
    void gardenChanged();
    void busyChanged();
    void progressChanged();
    // The report is written and the page still shown: the result dialog opens for it.
    void written(const QString &path);
    // The export ended: the written file, or "".
    void finished(const QString &path);

private:
    Backend m_backend;
    QVariantMap m_garden;
    bool m_busy = false;
    double m_progress = 0;
};

} // namespace hortana::presentation
