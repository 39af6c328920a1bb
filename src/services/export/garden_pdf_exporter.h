// A garden as an A4 PDF report of the sections its configuration lists, in that order:
// each section, or each group of one, a run of pages of its own with a footer naming the
// garden, the run and the page; the file goes to the export folder.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant_event.h"
#include "domain/note/note.h"
#include "services/export/export_config.h"
#include "services/export/export_screen.h"
#include "services/export/map_snapshot_service.h"
#include "services/export/section_factory.h"
#include "services/pdf/pdf_layout.h"

#include <QCoroTask>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace hortana::services {

// What an export needs besides its inputs.
struct GardenPdfExportEnvironment
{
    // The screen of the page that started the export; it outlives the page.
    std::shared_ptr<ExportScreen> screen;
    // Whether that page is still shown: the export's messages and its dialog need it.
    std::function<bool()> mounted;
    // The page's locale.
    QLocale locale;
    QString documentsDir;
    SectionServices sections;
    // The section of a kind; none: `SectionFactory`'s.
    std::function<std::unique_ptr<pdf::PdfSection>(ExportSectionKind)> sectionFor;
    // A catalogue plant's photo by its address; none when it does not load.
    std::function<QCoro::Task<std::optional<QByteArray>>(QString url)> plantImage;
    // The garden's stored snapshots, newest first.
    std::function<QList<GardenMapSnapshot>(qint64 gardenId)> snapshots;
    // Offers the written file to open or share.
    std::function<QCoro::Task<void>(QString path)> showResult;
    // How far the export is, from 0 to 1, told on the thread that started it.
    std::function<void(double done)> progress;
    // Stops the export at its next step, as the waiting message's action does: no file is
    // written, and the page says so.
    std::stop_token cancel;
};

// Writes the report; the file's path, or none when nothing was written (nothing to render,
// or a failure, both told on the page).
[[nodiscard]] QCoro::Task<std::optional<QString>> exportGardenToPDF(
    domain::Garden garden, ExportConfig config, GardenPdfExportEnvironment environment,
    QHash<qint64, QList<domain::GardenPlantEvent>> eventsByGardenPlant, QList<domain::Note> notes);

// Every run of characters other than A-Z, a-z, 0-9, "_" and "-" as one "_".
[[nodiscard]] QString safeReportFileName(const QString &text);
// The footer of one page: garden and run on the left, the product in the middle and
// "Seite n/N" on the right.
[[nodiscard]] pdf::ElementPtr pageFooter(const QString &gardenName, int pageNumber, const QString &runTitle,
                                         int pageCount);

} // namespace hortana::services
