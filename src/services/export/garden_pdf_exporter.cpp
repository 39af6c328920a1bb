// The garden report's exporter.
#include "services/export/garden_pdf_exporter.h"

#include "domain/core/logger.h"
#include "domain/garden/display_code_helper.h"
#include "services/export/file_export_helper.h"
#include "services/pdf/pdf_asset_loader.h"
#include "services/pdf/pdf_fonts.h"

#include <QCoro/QCoroFuture>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <QFile>
#include <QSet>
#include <QThreadPool>

#include <algorithm>
#include <stop_token>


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
    // The written file; empty when none was written.
    QString path;
    // The debug lines of runs that lost their footer, the error lines of runs left out.
    QStringList withoutFooter;
    QList<std::pair<QString, QString>> skipped;
    // Set when the report could not be written at all.
    QString error;
    bool cancelled = false;
};

// Tells `progress` on the thread of `context`, from any thread.
void tellProgress(QObject *context, const std::function<void(double)> &progress, double done)
{
    if (progress)
        QMetaObject::invokeMethod(context, [progress, done] { progress(done); }, Qt::QueuedConnection);
}

// Share of the progress that building the sections and laying their runs out take; writing
// the file takes the rest.
constexpr double layoutShare = 0.5;

// The report's document, given the runs of each section as soon as the section is built, so
// that they are laid out while the next sections are built and their elements let go then;
// written at the end. Lives on one worker thread at a time.
class ReportRenderer final
{
public:
    ReportRenderer(Theme theme, QString gardenName)
        : m_document(PageFormat::a4(), std::move(theme))
        , m_gardenName(std::move(gardenName))
    {
    }

    // Each run laid out with its footer, or without it when it does not fit so, or left out
    // when that fails too.
    void add(QList<SectionRun> runs, const std::stop_token &cancel)
    {
        for (SectionRun &run : runs) {
            if (cancel.stop_requested() || !m_rendered.error.isEmpty())
                return;
            const auto footer = [gardenName = m_gardenName, title = run.title](int page, int count) {
                return pageFooter(gardenName, page, title, count);
            };
            // A run that does not fit leaves the document as it was, so it is tried again
            // there without the footer: its pages lay out once, with their real numbers.
            try {
                m_document.addRun({run.elements, footer});
            } catch (const std::exception &error) {
                m_rendered.withoutFooter.append(u"Section "_qs + ExportSectionKindX::persistKey(run.kind) +
                                                u" does not fit with its footer: "_qs + QString::fromUtf8(error.what()));
                try {
                    m_document.addRun({run.elements, nullptr});
                } catch (const std::exception &again) {
                    m_rendered.skipped.append({u"Section ExportSectionKind."_qs + ExportSectionKindX::persistKey(run.kind) +
                                                   u" failed to render, skipping: "_qs + QString::fromUtf8(again.what()),
                                               QString::fromUtf8(again.what())});
                }
            } catch (...) {
                m_rendered.error = u"the report could not be rendered"_qs;
                return;
            }
            // The document keeps the laid-out run only: the elements go now, not at the end.
            run.elements.clear();
        }
    }

    // The document written to a new file in `folder`.
    RenderedReport write(const QString &folder, const QString &fileName, const std::stop_token &cancel)
    {
        if (cancel.stop_requested()) {
            m_rendered.cancelled = true;
            return m_rendered;
        }
        if (!m_rendered.error.isEmpty())
            return m_rendered;
        try {
            const std::expected<QString, QString> path = FileExportHelper::writeNewFile(
                fileName, folder, [&](QFile &file) { return m_document.writeTo(file, m_gardenName); });
            if (!path)
                m_rendered.error = path.error();
            else
                m_rendered.path = *path;
        } catch (const std::exception &error) {
            m_rendered.error = QString::fromUtf8(error.what());
        } catch (...) {
            m_rendered.error = u"the report could not be rendered"_qs;
        }
        return m_rendered;
    }

private:
    PdfDocument m_document;
    QString m_gardenName;
    RenderedReport m_rendered;
};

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
    const auto progress = [&env](double done) {
        if (env.progress)
            env.progress(done);
    };

    if (const std::expected<void, QString> fonts = initializePdfFonts(); !fonts) {
        domain::logger.error(u"PDF export failed: "_qs + fonts.error());
        show(tr(u"tERROR_WHILE_SAVING_FILE"_qs) + u": "_qs + fonts.error(), MessageColor::red, 4000);
        co_return std::nullopt;
    }
    // The waiting message's action stops the export, as does the caller's own stop source.
    const auto stop = std::make_shared<std::stop_source>();
    std::optional<std::stop_callback<std::function<void()>>> forwarded;
    if (env.cancel.stop_possible())
        forwarded.emplace(env.cancel, std::function<void()>([stop] { stop->request_stop(); }));
    const std::stop_token cancel = stop->get_token();
    // Taken down whenever the export ends, also when its page is gone by then.
    std::function<void()> dismissWaiting = [] {};
    if (env.screen && mounted())
        dismissWaiting = env.screen->showUntilDismissed({tr(u"tWAIT_FOR_PDF_EXPORT"_qs), MessageColor::blue,
                                                         waitingMessageMs, tr(u"tCANCEL"_qs),
                                                         [weak = std::weak_ptr<std::stop_source>(stop)] {
                                                             if (const auto held = weak.lock())
                                                                 held->request_stop();
                                                         }});
    const auto cancelled = [&]() -> std::optional<QString> {
        dismissWaiting();
        show(tr(u"tEXPORT_CANCELLED"_qs), MessageColor::orange, 4000);
        return std::nullopt;
    };

    std::optional<QString> written;
    std::optional<QString> failure;
    try {
        ExportContext context{garden, config, env.locale, {}, {}, notes, eventsByGardenPlant, {}, std::nullopt};
        context.displayCodes = domain::DisplayCodeHelper::computeAll(garden.gardenPlants());

        const QList<ExportSectionKind> &kinds = config.sections();
        if (kinds.contains(ExportSectionKind::plantCards) || kinds.contains(ExportSectionKind::plantPortraits)) {
            for (const domain::GardenPlant &plant : garden.gardenPlants()) {
                if (cancel.stop_requested())
                    co_return cancelled();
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

        // Progress only ever rises, though runs are laid out on the worker while the next
        // section is built here.
        double shown = 0;
        const auto advance = [&progress, &shown](double done) {
            shown = std::max(shown, done);
            progress(shown);
        };
        // Declared before the worker, which it outlives: what the worker tells is posted to it.
        QObject progressContext;
        const std::function<void(double)> laidProgress = [advance](double done) { advance(done); };
        const auto renderer = std::make_shared<ReportRenderer>(buildPdfTheme(), garden.name());
        // The runs are laid out and the file written on one worker, in the order given.
        QThreadPool worker;
        worker.setMaxThreadCount(1);
        qsizetype runCount = 0;
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            if (cancel.stop_requested()) {
                // The worker ends what it has at its next run; waited for here, not on its
                // pool's end, so that the window goes on drawing meanwhile.
                QFuture<void> drained = QtConcurrent::run(&worker, [] {});
                co_await drained;
                co_return cancelled();
            }
            const ExportSectionKind kind = kinds[i];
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
            const double sliceEnd = layoutShare * double(i + 1) / double(kinds.size());
            advance(sliceEnd - layoutShare * 0.5 / double(kinds.size()));
            const QString title = tr(ExportSectionKindX::titleKey(kind));
            QList<SectionRun> runs;
            if (!output.groups.isEmpty()) {
                for (const SectionGroup &group : std::as_const(output.groups))
                    if (!group.elements.isEmpty())
                        runs.append({kind, title + u"  ·  "_qs + group.title, group.elements});
            } else if (!output.elements.isEmpty()) {
                runs.append({kind, title, output.elements});
            }
            // Handed over whole: the section's elements live only as long as the worker needs them.
            output = SectionOutput{};
            if (runs.isEmpty())
                continue;
            runCount += runs.size();
            (void)QtConcurrent::run(&worker, [renderer, runs = std::move(runs), cancel, laidProgress,
                                              context = &progressContext, sliceEnd]() mutable {
                renderer->add(std::move(runs), cancel);
                tellProgress(context, laidProgress, sliceEnd);
            });
        }

        if (runCount == 0) {
            dismissWaiting();
            show(tr(u"tEXPORT_NOTHING_TO_RENDER"_qs), MessageColor::orange, 4000);
            co_return std::nullopt;
        }

        const QString folder = FileExportHelper::getExportFolder(env.documentsDir);
        QString base = safeReportFileName(garden.name());
        // A name of no usable character at all still gives a visible file.
        if (base.isEmpty())
            base = u"garden"_qs;
        // Written on the worker once every run is laid out, so that the window goes on drawing;
        // what it has to log is logged back here.
        QFuture<RenderedReport> rendering =
            QtConcurrent::run(&worker, [renderer, folder, fileName = base + u".pdf"_qs, cancel] {
                return renderer->write(folder, fileName, cancel);
            });
        const RenderedReport rendered = co_await rendering;
        for (const QString &line : rendered.withoutFooter)
            domain::logger.debug(line);
        for (const auto &[line, error] : rendered.skipped)
            domain::logger.error(line, error);
        if (rendered.cancelled)
            co_return cancelled();
        if (!rendered.error.isEmpty())
            throw std::runtime_error(rendered.error.toStdString());
        progress(1);
        written = rendered.path;
        dismissWaiting();
        if (mounted() && env.showResult)
        {
            QString shownPath = rendered.path;
            co_await env.showResult(std::move(shownPath));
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
