// What the export page of one garden plant does: its link (copied, or opened in the
// browser), the PDF QR sheet and profile with the notes and events the profile asks for,
// and the plant as a one-row CSV file.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_plant_event.h"
#include "domain/note/note.h"
#include "presentation/core/app_state_access.h"
#include "presentation/garden_export/export_messages.h"
#include "services/export/garden_plant_pdf_exporter.h"
#include "services/photos/note_photo_downloads.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace hortana::app {
class Scheduler;
}

namespace hortana::services {
class CsvScreen;
}

namespace hortana::presentation {

class GardenPlantExportActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's garden {id, name} and garden plant (its map form with "plant").
    Q_PROPERTY(QVariantMap garden MEMBER m_garden NOTIFY inputsChanged)
    Q_PROPERTY(QVariant gardenPlant MEMBER m_gardenPlant NOTIFY inputsChanged)
    // The plant's public link; empty for a plant without id.
    Q_PROPERTY(QString link READ link NOTIFY inputsChanged)
    Q_PROPERTY(QString plantName READ plantName NOTIFY inputsChanged)

public:
    struct Backend
    {
        // The garden with its plants as the app holds it; none when it is not loaded.
        std::function<std::optional<domain::Garden>(qint64 gardenId)> garden;
        ExportMessageScreen::Outlets outlets;
        NoteBlocAccess notes;
        std::function<void(application::NoteEvent)> sendNote;
        std::shared_ptr<app::Scheduler> scheduler;
        // The events of a garden plant, newest first; none when they cannot be read.
        std::function<QCoro::Task<std::optional<QList<domain::GardenPlantEvent>>>(qint64 gardenPlantId)> events;
        // Writes the plants as a CSV file and reports it on the screen.
        std::function<QCoro::Task<std::optional<QString>>(QList<domain::GardenPlant>, domain::Garden, services::CsvScreen &)>
            csv;
        std::function<void(const QString &text)> copyToClipboard;
        // Opens an http(s) address: none when it opened, else why not (a message key).
        std::function<std::optional<QString>(const QString &address)> openUrl;
        std::function<QNetworkAccessManager *()> network;
        services::SignUrl sign;
        // The folders note photos may be read from.
        QStringList photoFolders;
        QString webBase;
        QString documentsDir;
        domain::TextLookup texts;
        QString localeName;
    };
    // A test scene's backend; none: the app's again.
    static void install(std::optional<Backend> backend);

    explicit GardenPlantExportActions(QObject *parent = nullptr);

    [[nodiscard]] QString link() const;
    [[nodiscard]] QString plantName() const;

    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void openLink();
    Q_INVOKABLE void exportQrSheet();
    // `sections` as the options dialog names them: "usage", "cultivation",
    // "gardenPlantFacts", "events", "userNotes".
    Q_INVOKABLE void exportProfile(const QStringList &sections);
    Q_INVOKABLE void exportCsv();

    // The same, awaitable; the written file or none.
    QCoro::Task<std::optional<QString>> exportPdf(services::GardenPlantPdfMode mode,
                                                  services::GardenPlantPdfSections sections = {});
    // The notes linked to this garden plant, from the note bloc (loaded when it holds
    // none, waited for at most 5 s); and its events. Failures give none.
    QCoro::Task<QList<domain::Note>> loadNotesForPlant();
    QCoro::Task<QList<domain::GardenPlantEvent>> loadEventsForPlant();

signals:
    void inputsChanged();
    // A PDF was written while the page is shown: the result dialog opens it.
    void pdfWritten(const QString &path);
    // The last export started has ended (for the page's tests and its busy look).
    void exportFinished(const QString &path);

private:
    [[nodiscard]] std::optional<domain::GardenPlant> plant() const;
    [[nodiscard]] domain::Garden gardenOf() const;
    [[nodiscard]] QString tr(const QString &key) const;

    Backend m_backend;
    QVariantMap m_garden;
    QVariant m_gardenPlant;
};

} // namespace hortana::presentation
