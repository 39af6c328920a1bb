// Exporting one garden plant as a QR sheet or a plant profile PDF.
#include "services/export/garden_plant_pdf_exporter.h"

#include "domain/core/logger.h"
#include "domain/garden/display_code_helper.h"
#include "services/export/file_export_helper.h"
#include "services/pdf/pdf_asset_loader.h"
#include "services/pdf/pdf_plant_qr.h"
#include "services/sharing/share_links.h"

#include <QImage>

#include <stdexcept>

namespace hortana::services {

namespace pc = profile_colors;
using Section = GardenPlantPdfProfileSection;

namespace {

// In points; the same margin applies to the QR sheet and the profile.
constexpr double pageMargin = 36;

// Folds both failures, a loader error and bytes that do not decode, into none. The logo and the
// banner come through here, so a missing one leaves the PDF without that picture instead of ending
// the export.
std::optional<QImage> imageOf(const std::expected<QByteArray, QString> &bytes)
{
    if (!bytes)
        return std::nullopt;
    QImage image = QImage::fromData(*bytes);
    if (image.isNull())
        return std::nullopt;
    return image;
}

pdf::ElementPtr badge(const QString &text, const QColor &background, const QColor &color)
{
    pdf::BoxStyle style;
    style.fill = background;
    style.radius = 3;
    style.padding = QMarginsF(6, 2, 6, 2);
    return pdf::box(pdf::text(text, {.fontSize = 10, .bold = true, .color = color}), style);
}

// Working state of one export, filled step by step by `exportGardenPlantToPdf`. The references
// point at that coroutine's own parameters, so a Profile must not outlive the call. The QR sheet
// uses only `displayCode` and `logo`; `content()` reads the other fields too and must run after
// they are set.
struct Profile
{
    const domain::Garden &garden;
    const domain::GardenPlant &gardenPlant;
    const GardenPlantPdfOptions &options;
    const GardenPlantPdfEnvironment &environment;
    QString displayCode;
    std::optional<QImage> logo;
    QList<UsageBlock> usage;
    pdf::ElementPtr photo;
    NotePhotoMap notePhotos;
    double width = 0;
    pdf::Theme theme;
    // A page's height above the footer.
    double maxCardHeight = 0;

    [[nodiscard]] bool has(Section section) const { return options.profileSections.contains(section); }
    [[nodiscard]] QString tr(const QString &key) const { return environment.texts.tr(key); }

    // Dereferences the plant's id without a check; the caller has already returned when there is
    // none.
    [[nodiscard]] pdf::ElementPtr header() const
    {
        const domain::Plant &plant = gardenPlant.plant();
        QList<pdf::ElementPtr> names{pdf::text(plant.name_common(), {.fontSize = 22, .bold = true})};
        if (!plant.name_latin().isEmpty())
            names << pdf::text(plant.name_latin(), {.fontSize = 13, .italic = true, .color = pc::darkGrey});
        // Trimmed, so a variant of spaces counts as none. If tIN reads "in", variant "Red" in
        // garden "Home" gives "Red in Home", and no variant gives "in Home".
        const QString variant = gardenPlant.fields().variant.value_or(QString()).trimmed();
        const QString inGarden = tr(u"tIN"_qs) + u' ' + garden.name();
        names << pdf::text(variant.isEmpty() ? inGarden : variant + u' ' + inGarden, {.fontSize = 12, .color = pc::darkGrey})
              << pdf::spacer(6);
        QList<pdf::RowItem> badges;
        // The gap is added together with the code badge, so without a code the id badge starts at
        // the left edge.
        if (!displayCode.isEmpty())
            badges << pdf::RowItem{badge(displayCode, pc::green, Qt::white)} << pdf::RowItem{pdf::spacer(0, 6)};
        badges << pdf::RowItem{badge(u"#"_qs + QString::number(*gardenPlant.id()), pc::grey, Qt::black)};
        names << pdf::row(badges);

        // Built from the same id and web base as the small QR code below, so the printed address
        // and the code belong together; change both or neither.
        const QString link = GardenPlantDeepLink::urlFor(environment.webBase, *gardenPlant.id());
        pdf::BoxStyle linkBox;
        // As wide as the QR code above it, so the link stays centred under the code.
        linkBox.width = 80;
        // At most two lines of 6 pt text.
        linkBox.height = 15;
        linkBox.alignment = Qt::AlignHCenter | Qt::AlignTop;
        const pdf::ElementPtr code = pdf::column(
            {pdf::buildPdfPlantQrMini(logo, *gardenPlant.id(), 80, environment.webBase), pdf::spacer(2),
             pdf::box(pdf::text(link, {.fontSize = 6, .color = pc::midGrey, .alignment = Qt::AlignHCenter}), linkBox)},
            0, pdf::CrossAlign::center);
        return pdf::row({{pdf::column(names), 1}, {pdf::spacer(0, 12)}, {code}});
    }

    // The page order is fixed here, not by the order of the chosen set. Header and photo are
    // printed regardless of the choice; the optional blocks after the photo row need to be chosen
    // and to have data, so no heading stands over nothing.
    [[nodiscard]] QList<pdf::ElementPtr> content() const
    {
        QList<pdf::ElementPtr> items{header(), pdf::spacer(12), pdf::rule(0.5, pc::borderGrey), pdf::spacer(12)};
        QList<pdf::RowItem> photoRow{{photo}};
        // The facts share the photo's row; when they are not chosen, the photo stands there alone.
        if (has(Section::gardenPlantFacts))
            photoRow << pdf::RowItem{pdf::spacer(0, 16)} << pdf::RowItem{profileFactsColumn(gardenPlant, environment.texts), 1};
        items << pdf::row(photoRow) << pdf::spacer(14);
        if (has(Section::usage) && !usage.isEmpty())
            items << profileSectionHeader(tr(u"tGP_PROFILE_SECTION_USAGE"_qs)) << profileUsageElements(usage) << pdf::spacer(4);
        if (has(Section::cultivation)) {
            if (const QList<CultivationText> texts = profileCultivationTexts(gardenPlant.plant(), environment.texts);
                !texts.isEmpty())
                items << profileSectionHeader(tr(u"tGP_PROFILE_SECTION_CULTIVATION"_qs)) << profileCultivationElements(texts);
        }
        if (has(Section::events) && !options.eventsForPlant.isEmpty())
            items << pdf::spacer(10) << profileEventsBlock(options.eventsForPlant, environment.texts);
        // Photos that could not be loaded or prepared are absent from `notePhotos`. Width, theme
        // and card height must be set by now, as the notes block is built from them.
        if (has(Section::userNotes) && !options.notesForPlant.isEmpty())
            items << pdf::spacer(10)
                  << profileNotesBlock(options.notesForPlant, notePhotos, environment.texts, width, theme, maxCardHeight);
        return items;
    }
};

// The returned function owns the banner, because the run calls it while pages are rendered, after
// this function has returned. Page 2 of 5 reads "2 / 5".
std::function<pdf::ElementPtr(int, int)> profileFooter(std::optional<QImage> banner)
{
    return [banner = std::move(banner)](int page, int count) {
        // Without a banner an empty space of the same 96 pt keeps the row's layout.
        const pdf::ElementPtr left = banner ? pdf::image(*banner, {.width = 96}) : pdf::spacer(0, 96);
        const pdf::ElementPtr number = pdf::text(u"%1 / %2"_qs.arg(page).arg(count), {.fontSize = 9, .color = pc::midGrey});
        return pdf::column({pdf::spacer(8), pdf::row({{left}, {pdf::spacer(0), 1}, {number}}, 0, pdf::CrossAlign::center)},
                           0, pdf::CrossAlign::stretch);
    };
}

} // namespace

// Replaces one character by one, so the length stays and neighbours are not merged: "Apfel:
// rot/gelb" becomes "Apfel__rot_gelb".
QString gardenPlantPdfSafeFileName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (QStringView(u"\\/:*?\"<>|").contains(c) || c == u' ')
            c = u'_';
    }
    return safe;
}

// The parameters are taken by value because the coroutine suspends while photos load, and
// references into the caller could be gone when it resumes. Loading the photos is the only part
// that waits; building, writing and reporting then run without a pause. Failures are thrown inside
// and end in the one catch block.
QCoro::Task<std::optional<QString>> exportGardenPlantToPdf(GardenPlantPdfEnvironment environment, domain::Garden garden,
                                                          domain::GardenPlant gardenPlant, GardenPlantPdfMode mode,
                                                          GardenPlantPdfOptions options)
{
    // Comes first because each later use of the id dereferences it unchecked.
    if (!gardenPlant.id())
        co_return std::nullopt;
    // A missing callback counts as still shown. It is asked anew before each message, since the
    // page can close while photos load.
    auto mounted = [&environment] { return !environment.mounted || environment.mounted(); };
    const std::shared_ptr<ExportScreen> screen = environment.screen;
    // Starts as a function that does nothing, so success and failure can both call it whether or
    // not a waiting message was shown.
    std::function<void()> dismissWaiting = [] {};
    // Lives outside the try block so that the path survives an exception thrown after the file was
    // written.
    std::optional<QString> written;
    try {
        if (const std::expected<void, QString> fonts = pdf::initializePdfFonts(); !fonts)
            throw std::runtime_error(fonts.error().toStdString());
        if (screen && mounted()) {
            dismissWaiting = screen->showUntilDismissed(
                {environment.texts.tr(u"tWAIT_FOR_PDF_EXPORT"_qs), MessageColor::blue, waitingMessageMs, {}, {}});
        }
        const bool profile = mode == GardenPlantPdfMode::profileWithSmallQr;
        const domain::Plant &plant = gardenPlant.plant();
        Profile content{garden, gardenPlant, options, environment};
        content.displayCode = domain::DisplayCodeHelper::forPlant(gardenPlant, garden.gardenPlants());

        // Stays empty for the QR sheet, without a network or when loading fails; the photo block
        // receives it either way.
        std::optional<QByteArray> photoBytes;
        if (profile && environment.network) {
            // Named before the call: a temporary handed to a coroutine does not survive GCC 12.
            QString photoUrl = plant.getPriorityImageUrl();
            photoBytes = co_await pdf::loadPlantImage(*environment.network, std::move(photoUrl));
        }
        if (profile && content.has(Section::userNotes)) {
            // One at a time, so one export never floods a host.
            for (const domain::Note &note : options.notesForPlant) {
                for (const domain::NotePhoto &notePhoto : note.photos) {
                    // A photo that does not load, or cannot be prepared for print, is skipped; the
                    // note and the export go on without it.
                    const std::optional<QByteArray> bytes = co_await loadNotePhoto(notePhoto.photoPath, environment.notePhotos);
                    if (!bytes)
                        continue;
                    if (std::optional<QByteArray> printed = notePhotoForPrint(*bytes))
                        content.notePhotos.insert(notePhoto.id, std::move(*printed));
                }
            }
        }
        content.logo = imageOf(pdf::loadPdfLogo(environment.assets));
        // The sheet's code is 320 pt, its logo box 0.3 of it; the profile's 80 pt.
        if (content.logo)
            content.logo = forPrint(*content.logo, profile ? 24 : 96);
        std::optional<QImage> banner;
        if (profile)
            banner = imageOf(pdf::loadPdfBanner(environment.assets));
        // 96 is also the width `profileFooter` draws the banner at; change the two together.
        if (banner)
            banner = forPrint(*banner, 96);

        const pdf::PageFormat format = pdf::PageFormat::a4(pageMargin);
        content.width = format.contentWidth();
        content.theme = pdf::buildPdfTheme();
        // The footer takes 8 pt and the banner's height, well under 60 pt.
        content.maxCardHeight = format.contentHeight() - 60;
        pdf::Run run;
        if (profile) {
            // One cache serves the photo block and the usage blocks, and the ratings are loaded
            // into it before either is built.
            FeatureAssetCache cache;
            cache.warmupRatings();
            content.photo = profilePhotoBlock(plant, photoBytes, cache, environment.texts);
            if (content.has(Section::usage))
                content.usage = profileUsageBlocks(plant, cache, environment.texts);
            // Only now, as it reads the photo, usage, note photos and sizes set above.
            run.content = content.content();
            run.footer = profileFooter(std::move(banner));
        } else {
            // The sheet takes the logo and display code from `content`, but is a single card
            // without a footer.
            pdf::PlantQrCard card;
            card.logo = content.logo;
            card.label = environment.texts.tr(u"tLABEL"_qs);
            card.displayCode = content.displayCode;
            card.gardenName = garden.name();
            card.gardenPlantId = *gardenPlant.id();
            card.idLabel = environment.texts.tr(u"tID"_qs);
            card.plantName = plant.name_common();
            card.hint = environment.texts.tr(u"tGP_QR_SCAN_HINT"_qs);
            card.variant = gardenPlant.fields().variant;
            card.webBase = environment.webBase;
            run.content = {pdf::buildPdfPlantQrFullPageCard(card)};
        }
        pdf::PdfDocument document(format, content.theme);
        document.addRun(std::move(run));
        const QByteArray bytes = document.toBytes(plant.name_common());

        // The name is cleaned as a whole, and the ending keeps the two modes apart: "Rote Rose"
        // with id 12 gives "Rote_Rose_12_profile.pdf" or "Rote_Rose_12_qr.pdf".
        const QString name = gardenPlantPdfSafeFileName(plant.name_common() + u'_' + QString::number(*gardenPlant.id())
                                                        + (profile ? u"_profile.pdf"_qs : u"_qr.pdf"_qs));
        // Use the returned path from here on, not `name`: the file may have been given another
        // name to spare an earlier export.
        const std::expected<QString, QString> path =
            FileExportHelper::writeNewFile(name, FileExportHelper::getExportFolder(environment.documentsDir), bytes);
        if (!path)
            throw std::runtime_error(path.error().toStdString());
        // Set before the dialog opens, so a failure there still returns the path.
        written = *path;
        dismissWaiting();
        if (mounted() && environment.showResult)
            environment.showResult(*path, bytes);
        co_return written;
    } catch (const std::exception &error) {
        // `toStdString` wrote UTF-8 above, so reading it back as UTF-8 keeps umlauts intact.
        const QString text = QString::fromUtf8(error.what());
        // Logged even when the page is gone and no message can be shown.
        domain::logger.error(u"Single-plant PDF export failed: "_qs, text);
        dismissWaiting();
        if (screen && mounted()) {
            screen->showMessage({environment.texts.tr(u"tERROR_WHILE_SAVING_FILE"_qs) + u": "_qs + text, MessageColor::red,
                                 4000, {}, {}});
        }
    }
    // Reached only after a failure: none if it came before the file was written, otherwise the
    // path.
    co_return written;
}

} // namespace hortana::services
