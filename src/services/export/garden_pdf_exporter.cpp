// The garden report's exporter.
#include "services/export/garden_pdf_exporter.h"

#include "domain/core/logger.h"
#include "domain/garden/display_code_helper.h"
#include "services/export/file_export_helper.h"
#include "services/pdf/pdf_asset_loader.h"
#include "services/pdf/pdf_fonts.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTimer>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <QSet>


namespace hortana::services {

using namespace pdf;

namespace {

struct SectionRun
{
    ExportSectionKind kind;
    QString title;
    QList<ElementPtr> elements;
};

struct RenderedReport
{
    QByteArray bytes;
    // The debug lines of runs that lost their footer, the error lines of runs left out.
    QStringList withoutFooter;
    QList<std::pair<QString, QString>> skipped;
    // Set when the document could not be rendered at all.
    QString error;
};

// Each run probed with its footer in a throwaway document, then laid out in the report
// (without the footer when the probe failed, left out when that fails too).
RenderedReport renderReport(const QList<SectionRun> &runs, const Theme &theme, const QString &gardenName)
{
    RenderedReport rendered;
    try {
        PdfDocument document(PageFormat::a4(), theme);
        for (const SectionRun &run : runs) {
            const auto footer = [gardenName, title = run.title](int page, int count) {
                return pageFooter(gardenName, page, title, count);
            };
            bool withFooter = true;
            try {
                PdfDocument probe(PageFormat::a4(), theme);
                probe.addRun({run.elements, footer});
                (void)probe.toBytes();
            } catch (const std::exception &error) {
                withFooter = false;
                rendered.withoutFooter.append(u"Section "_qs + ExportSectionKindX::persistKey(run.kind) +
                                              u" does not fit with its footer: "_qs + QString::fromUtf8(error.what()));
            }
            try {
                document.addRun({run.elements, withFooter ? std::function<ElementPtr(int, int)>(footer) : nullptr});
            } catch (const std::exception &error) {
                rendered.skipped.append({u"Section ExportSectionKind."_qs + ExportSectionKindX::persistKey(run.kind) +
                                             u" failed to render, skipping: "_qs + QString::fromUtf8(error.what()),
                                         QString::fromUtf8(error.what())});
            }
        }
        rendered.bytes = document.toBytes(gardenName);
    } catch (const std::exception &error) {
        rendered.error = QString::fromUtf8(error.what());
    } catch (...) {
        rendered.error = u"the report could not be rendered"_qs;
    }
    return rendered;
}

} // namespace

QString safeReportFileName(const QString &text)
{
    static const QRegularExpression unsafe(u"[^A-Za-z0-9_\\-]+"_qs);
    QString name = text;
    return name.replace(unsafe, u"_"_qs);
}

ElementPtr pageFooter(const QString &gardenName, int pageNumber, const QString &runTitle, int pageCount)
{
    TextStyle left;
    left.fontSize = 9;
    left.color = QColor(97, 97, 97);
    TextStyle centre;
    centre.fontSize = 9;
    centre.bold = true;
    centre.color = QColor(66, 66, 66);
    centre.alignment = Qt::AlignHCenter;
    TextStyle right = left;
    right.alignment = Qt::AlignRight;
    right.singleLine = true;
    return column({spacer(6),
                   row({{text(gardenName + u"  —  "_qs + runTitle, left), 1},
                        {text(u"Hortana-App"_qs, centre), 1},
                        {text(u"Seite %1/%2"_qs.arg(pageNumber).arg(pageCount), right), 1}})});
}

QCoro::Task<std::optional<QString>> exportGardenToPDF(domain::Garden garden, ExportConfig config,
                                                      GardenPdfExportEnvironment env,
                                                      QHash<qint64, QList<domain::GardenPlantEvent>> eventsByGardenPlant,
                                                      QList<domain::Note> notes)
{
    const auto mounted = [&env] { return !env.mounted || env.mounted(); };
    const auto tr = [&env](const QString &key) { return env.sections.texts ? env.sections.texts(key, {}) : key; };
    const auto show = [&](QString text, MessageColor color, int durationMs) {
        if (env.screen && mounted())
            env.screen->showMessage({std::move(text), color, durationMs, {}, {}});
    };

    if (const std::expected<void, QString> fonts = initializePdfFonts(); !fonts) {
        domain::logger.error(u"PDF export failed: "_qs + fonts.error());
        show(tr(u"tERROR_WHILE_SAVING_FILE"_qs) + u": "_qs + fonts.error(), MessageColor::red, 4000);
        co_return std::nullopt;
    }
    // Taken down whenever the export ends, also when its page is gone by then.
    std::function<void()> dismissWaiting = [] {};
    if (env.screen && mounted())
        dismissWaiting = env.screen->showUntilDismissed(
            {tr(u"tWAIT_FOR_PDF_EXPORT"_qs), MessageColor::blue, waitingMessageMs, {}, {}});

    std::optional<QString> written;
    std::optional<QString> failure;
    try {
        ExportContext context{garden, config, env.locale, {}, {}, notes, eventsByGardenPlant, {}, std::nullopt};
        context.displayCodes = domain::DisplayCodeHelper::computeAll(garden.gardenPlants());

        const QList<ExportSectionKind> &kinds = config.sections();
        if (kinds.contains(ExportSectionKind::plantCards) || kinds.contains(ExportSectionKind::plantPortraits)) {
            for (const domain::GardenPlant &plant : garden.gardenPlants()) {
                const qint64 plantId = plant.plant().plantId();
                if (context.plantImages.contains(plantId))
                    continue;
                std::optional<QByteArray> picture;
                // Named before the call: a temporary handed to a coroutine does not survive GCC 12.
                QString url = plant.plant().getPriorityImageUrl();
                if (env.plantImage)
                    picture = co_await env.plantImage(std::move(url));
                context.plantImages.insert(plantId, std::move(picture));
            }
        }

        if (garden.id() && env.snapshots) {
            const QStringList &selected = config.selectedSnapshotIds();
            for (const GardenMapSnapshot &snapshot : env.snapshots(*garden.id()))
                if (selected.contains(snapshot.id))
                    context.snapshots.append(snapshot);
        }

        if (config.includePlantQrCodes()) {
            if (const std::expected<QByteArray, QString> logo = loadPdfLogo(env.sections.assets); logo) {
                const QImage image = QImage::fromData(*logo);
                if (!image.isNull())
                    context.qrLogo = image;
            }
        }

        QList<SectionRun> runs;
        for (const ExportSectionKind kind : kinds) {
            const std::unique_ptr<PdfSection> section =
                env.sectionFor ? env.sectionFor(kind) : SectionFactory::build(kind, env.sections);
            if (!section)
                continue;
            SectionOutput output;
            try {
                output = co_await section->build(context);
            } catch (const std::exception &error) {
                domain::logger.debug(u"Section "_qs + ExportSectionKindX::persistKey(kind) + u" left out: "_qs +
                                     QString::fromUtf8(error.what()));
                continue;
            } catch (...) {
                domain::logger.debug(u"Section "_qs + ExportSectionKindX::persistKey(kind) + u" left out"_qs);
                continue;
            }
            // Back to the event loop between sections, so that the window draws while a large
            // garden's sections are built.
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            const QString title = tr(ExportSectionKindX::titleKey(kind));
            if (!output.groups.isEmpty()) {
                for (const SectionGroup &group : std::as_const(output.groups))
                    if (!group.elements.isEmpty())
                        runs.append({kind, title + u"  ·  "_qs + group.title, group.elements});
            } else if (!output.elements.isEmpty()) {
                runs.append({kind, title, output.elements});
            }
        }

        if (runs.isEmpty()) {
            dismissWaiting();
            show(tr(u"tEXPORT_NOTHING_TO_RENDER"_qs), MessageColor::orange, 4000);
            co_return std::nullopt;
        }

        // Laid out and rendered on a worker thread, so that the window goes on drawing; the
        // elements are only read there. What it has to log is logged back here.
        QFuture<RenderedReport> rendering =
            QtConcurrent::run([runs = std::move(runs), theme = buildPdfTheme(), gardenName = garden.name()] {
                return renderReport(runs, theme, gardenName);
            });
        const RenderedReport rendered = co_await rendering;
        for (const QString &line : rendered.withoutFooter)
            domain::logger.debug(line);
        for (const auto &[line, error] : rendered.skipped)
            domain::logger.error(line, error);
        if (!rendered.error.isEmpty())
            throw std::runtime_error(rendered.error.toStdString());
        const QByteArray &bytes = rendered.bytes;
        const QString folder = FileExportHelper::getExportFolder(env.documentsDir);
        QString base = safeReportFileName(garden.name());
        // A name of no usable character at all still gives a visible file.
        if (base.isEmpty())
            base = u"garden"_qs;
        const std::expected<QString, QString> path = FileExportHelper::writeNewFile(base + u".pdf"_qs, folder, bytes);
        if (!path)
            throw std::runtime_error(path.error().toStdString());
        written = *path;
        dismissWaiting();
        if (mounted() && env.showResult)
        {
            QString shownPath = *path;
            co_await env.showResult(std::move(shownPath), bytes);
        }
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = u"unknown error"_qs;
    }
    if (failure) {
        const QString error = *failure;
        domain::logger.error(u"PDF export failed: "_qs + error, error);
        dismissWaiting();
        show(tr(u"tERROR_WHILE_SAVING_FILE"_qs) + u": "_qs + error, MessageColor::red, 4000);
    }
    co_return written;
}

} // namespace hortana::services
