// One garden plant as a PDF: a QR sheet (one page, the large QR card of the plant's
// link) or a plant profile (header with a small QR code, photo and ratings, garden
// facts, uses, cultivation, events and notes, as the user chose), written into the
// exports folder under a name that never overwrites an earlier export.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "domain/garden/garden_plant_event.h"
#include "domain/note/note.h"
#include "services/export/export_screen.h"
#include "services/export/plant_profile_blocks.h"
#include "services/export/plant_profile_notes.h"
#include "services/pdf/pdf_fonts.h"

#include <QCoroTask>

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>

class QNetworkAccessManager;

namespace hortana::services {

enum class GardenPlantPdfMode { qrFullPage, profileWithSmallQr };

// In the order the options dialog lists them.
enum class GardenPlantPdfProfileSection { usage, cultivation, gardenPlantFacts, events, userNotes };
using GardenPlantPdfSections = std::set<GardenPlantPdfProfileSection>;

[[nodiscard]] inline GardenPlantPdfSections defaultProfileSections()
{
    return {GardenPlantPdfProfileSection::usage, GardenPlantPdfProfileSection::cultivation};
}

struct GardenPlantPdfOptions
{
    // Loaded by the caller and printed as given (newest first on the page).
    QList<domain::GardenPlantEvent> eventsForPlant;
    QList<domain::Note> notesForPlant;
    GardenPlantPdfSections profileSections = defaultProfileSections();
};

// What an export needs of the app around it.
struct GardenPlantPdfEnvironment
{
    // The messages; it outlives the page that started the export.
    std::shared_ptr<ExportScreen> screen;
    // Whether that page is still shown: no message and no dialog once it is gone.
    std::function<bool()> mounted;
    // Opens the result dialog for the written file.
    std::function<void(const QString &path, const QByteArray &bytes)> showResult;
    QNetworkAccessManager *network = nullptr;
    NotePhotoSources notePhotos;
    PlantProfileTexts texts;
    // The product's web address the QR codes link under.
    QString webBase;
    // The app's documents folder, which holds "exports".
    QString documentsDir;
    pdf::AssetReader assets = pdf::readResourceAsset;
};

// Only backslash, slash, colon, asterisk, question mark, double quote, less-than,
// greater-than and vertical bar, then spaces, become "_"; all else stays.
[[nodiscard]] QString gardenPlantPdfSafeFileName(const QString &name);

// Exports `gardenPlant` and reports every outcome through the environment: the waiting
// message while it works, then the result dialog, or the red error (a file already
// written stays). A garden plant without an id exports nothing and says nothing. The
// written path, none when nothing was written.
[[nodiscard]] QCoro::Task<std::optional<QString>> exportGardenPlantToPdf(GardenPlantPdfEnvironment environment,
                                                                        domain::Garden garden,
                                                                        domain::GardenPlant gardenPlant,
                                                                        GardenPlantPdfMode mode,
                                                                        GardenPlantPdfOptions options = {});

} // namespace hortana::services
