// What the garden report's sections share: what they are given (one context per
// export), what they give back (one run, or several titled ones), and the section itself.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant_event.h"
#include "domain/note/note.h"
#include "services/export/export_config.h"
#include "services/export/map_snapshot_service.h"
#include "services/pdf/pdf_layout.h"

#include <QCoroTask>
#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QString>

#include <exception>
#include <optional>
#include <type_traits>

namespace hortana::services::pdf {

// Made once per export, never changed after.
struct ExportContext
{
    domain::Garden garden;
    ExportConfig config;
    // The page's locale: the language the sections print in.
    QLocale locale;
    // The chosen snapshots of the garden, newest first.
    QList<GardenMapSnapshot> snapshots;
    // Catalogue plant id to its photo (none where it did not load); filled only for the
    // plant cards and portraits.
    QHash<qint64, std::optional<QByteArray>> plantImages;
    QList<domain::Note> notes;
    // Garden plant id to its events; only plants with events have an entry.
    QHash<qint64, QList<domain::GardenPlantEvent>> eventsByGardenPlant;
    // Garden plant id to its display code.
    QHash<qint64, QString> displayCodes;
    // The logo of QR codes, when they are printed and it loaded.
    std::optional<QImage> qrLogo;
};

struct SectionGroup
{
    QString title;
    QList<ElementPtr> elements;
};

// One run of `elements`, or, when there are groups, one run per group; neither: the
// section has nothing to show.
struct SectionOutput
{
    QList<ElementPtr> elements;
    QList<SectionGroup> groups;

    [[nodiscard]] bool isEmpty() const { return elements.isEmpty() && groups.isEmpty(); }
};

// A section of the report, made fresh for each kind in each export; it may keep state
// between its own calls.
class PdfSection
{
public:
    virtual ~PdfSection() = default;

    [[nodiscard]] virtual QCoro::Task<SectionOutput> build(const ExportContext &context) = 0;
    // Whether the section can be part of the report for this context; the export
    // options leave out those that cannot.
    [[nodiscard]] virtual bool isAvailable(const ExportContext &context) const
    {
        (void)context;
        return true;
    }
};

// Runs `work` on a worker thread and resumes on the calling thread with what it gives, or
// rethrows what it threw: the heavy part of a section's build, so that the window goes on
// drawing meanwhile. `work` only reads what it is given (the context, its section's fields
// and texts looked up from a lookup that any thread may use).
template <class Work>
[[nodiscard]] QCoro::Task<std::invoke_result_t<Work>> offUiThread(Work work)
{
    using Result = std::invoke_result_t<Work>;
    std::exception_ptr error;
    auto guarded = [&work, &error]() -> std::optional<Result> {
        try {
            return work();
        } catch (...) {
            error = std::current_exception();
            return std::nullopt;
        }
    };
    // Named: a temporary awaited in a coroutine does not survive GCC 12.
    QFuture<std::optional<Result>> running = QtConcurrent::run(std::move(guarded));
    std::optional<Result> result = co_await running;
    if (error)
        std::rethrow_exception(error);
    co_return std::move(*result);
}

} // namespace hortana::services::pdf
