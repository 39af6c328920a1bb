// The garden report of a 500-plant garden with every section kind (20 events a plant, 100
// tasks, two dashboard pictures, a vision row, a photo for half of its 120 catalogue plants
// and ten note photos of the garden): its time, peak resident memory and longest event-loop
// stall, beside a baseline that draws as many pages of the same texts and pictures with a
// bare QPdfWriter and QPainter, without layout or probe. Each runs in a process of its own,
// so neither's memory counts for the other. "--sections KIND,KIND" measures those alone.
// Goal: at most 3 times the baseline's time and 2 times its memory, no stall over 50 ms.
// Then the plant portraits of 100 species (half with a photo, every third with two
// exemplars and a note), each page laid out alone first, against the same pages built
// without that probe in the same process. Goal: at most 2.2 times the unprobed run, under 5 s.
#include "app/lifecycle/heap_tuning.h"
#include "services/export/garden_pdf_exporter.h"
#include "services/export/map_snapshot_service.h"
#include "services/export/plant_portraits_section.h"
#include "services/pdf/pdf_fonts.h"

#include <QApplication>
#include <QBuffer>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

using namespace hortana;

namespace {

// Measures report export by running itself as child processes and comparing the figures they
// print. The parent starts a child that fills a garden in memory, exports it and prints one line;
// the page count parsed from that line tells a second child how many pages to draw as the
// baseline. A third child times the portraits with and without their probe and prints its own
// verdict. The printed line is thus the interface between parent and child, and an exit code other
// than 0 stops the run.
constexpr int plantCount = 500;
constexpr int eventsPerPlant = 20;
constexpr int taskCount = 100;
constexpr int cataloguePlants = 120;
constexpr int notePhotoCount = 10;

// On Linux this is the process's highest resident size so far, in kB. It does not fall when memory
// is freed, so the moment of reading decides what is included.
long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A phone photo's proportions, as the JPEG a camera gives.
QByteArray photoJpeg(int seed)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    // The seed turns the hue so that pictures differ: seed 1 gives 37, seed 10 gives 370 % 360 =
    // 10.
    image.fill(QColor::fromHsv(seed * 37 % 360, 160, 200));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 9));
    for (int x = 0; x < 1600; x += 80)
        painter.drawLine(x, 0, 1600 - x, 1200);
    // Painting is finished before the image is encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// Two by three in shape, close to the 413 × 620 box into which the baseline draws it.
QByteArray dashboardPng(QColor colour)
{
    QImage image(1200, 1800, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    for (int y = 0; y < 1800; y += 60)
        painter.drawLine(0, y, 1200, 1800 - y);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes;
}

// The longest gap between ticks of a 5-ms timer while `run` goes on the event loop.
struct StallWatch
{
    // A tick can be delivered only when the event loop is free, so a step that blocks for 70 ms
    // shows up as a gap of at least about that length. An undisturbed loop gives about 5 ms.
    QTimer ticks;
    QElapsedTimer since;
    qint64 longestMs = 0;
    StallWatch()
    {
        ticks.setInterval(5);
        // The lambda holds `this`, so the watch must stay where it was built while the timer runs.
        QObject::connect(&ticks, &QTimer::timeout, [this] {
            // restart() returns the time since the last tick and begins the next gap in one call.
            longestMs = std::max(longestMs, since.restart());
        });
        since.start();
        ticks.start();
    }
};

// Stores the pictures, fills garden, events and notes, then exports on a running event loop and
// prints the figures. Returns 2 when the input cannot be stored, 3 when the export gives no path
// and 4 when the written file cannot be opened.
int runReport(const QList<services::ExportSectionKind> &kinds)
{
    QTemporaryDir folder;
    services::MapSnapshotService snapshots(folder.filePath(u"snapshots"_qs));
    QStringList snapshotIds;
    for (const QColor colour : {QColor(Qt::darkGreen), QColor(Qt::darkBlue)}) {
        services::MapSnapshotInput input;
        input.gardenId = 7;
        input.name = u"Dashboard"_qs;
        input.source = services::SnapshotSource::dashboard;
        input.png = dashboardPng(colour);
        // Waits on a nested event loop. This happens before the clock and the stall watch exist,
        // so storing pictures is in neither figure.
        const auto stored = QCoro::waitFor(snapshots.add(input));
        if (!stored)
            return 2;
        snapshotIds.append(stored->id);
    }

    domain::Garden::Fields g;
    g.id = 7;
    g.name = u"Großer Waldgarten"_qs;
    g.location = u"Kassel"_qs;
    g.hardinessZone = 7;
    g.size = 4200;
    QHash<qint64, QList<domain::GardenPlantEvent>> events;
    static const QStringList types{u"blossom_start"_qs, u"blossom_end"_qs, u"fruit_start"_qs, u"fruit_end"_qs,
                                   u"pruning"_qs,       u"watering"_qs,    u"mulch"_qs};
    for (int i = 1; i <= plantCount; ++i) {
        domain::GardenPlant::Fields f;
        f.id = i;
        f.gardenId = 7;
        domain::PlantArgs args;
        // Half the catalogue plants have a photo; the others' cards draw their placeholder.
        if (i % cataloguePlants % 2 == 0)
            args.image_card_url = QStringList{u"https://photos.test/%1.jpg"_qs.arg(i % cataloguePlants)};
        // The catalogue plant repeats every 120 plants and the category every 6. As 120 is a
        // multiple of 6, plants sharing a catalogue id agree on the category: plants 5 and 125 are
        // both F.
        args.category = QString(QChar(u'A' + i % 6));
        f.plant = domain::Plant(1000 + i % cataloguePlants, u"Pflanze %1"_qs.arg(i % cataloguePlants),
                                u"Species %1"_qs.arg(i % cataloguePlants), args);
        f.variant = u"Sorte %1"_qs.arg(i % 7);
        g.gardenPlants.append(domain::GardenPlant(f));
        // Event ids stay unique because a plant has fewer than 100 events: event 4 of plant 3 is
        // 304, dated 8 July 2024. Months run from 3 to 10 and days from 1 to 27, so each date is
        // valid. Every third event, from the first on, carries a note.
        for (int e = 0; e < eventsPerPlant; ++e)
            events[i].append(domain::GardenPlantEvent(
                i * 100 + e, i, types[e % types.size()],
                QDateTime(QDate(2020 + e % 5, 3 + e % 8, 1 + (i + e) % 27), QTime(9, 0)).toUTC(),
                e % 3 == 0 ? std::optional(u"Beobachtung %1 an Pflanze %2"_qs.arg(e).arg(i)) : std::nullopt));
    }
    QList<domain::Note> notes;
    for (int t = 0; t < taskCount; ++t) {
        domain::Note note;
        note.id = u"task-%1"_qs.arg(t);
        note.title = u"Aufgabe %1"_qs.arg(t);
        note.note = u"Mulch nachlegen und gießen"_qs;
        note.createdAt = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addDays(t);
        note.gardenId = u"7"_qs;
        // Every fifth plant gets a task, from 1 up to 1 + 99 * 5 = 496, so each id belongs to a
        // plant of the garden.
        note.gardenPlantId = QString::number(1 + t * 5);
        domain::NoteTask task;
        task.isDone = t % 2 == 0;
        task.dueDate = QDateTime(QDate(2024, 6, 1), QTime(8, 0)).addDays(t);
        note.task = task;
        notes.append(note);
    }

    // The garden's own photos, as files in the app's folder.
    domain::Note album;
    album.id = u"album"_qs;
    album.title = u"Rundgang"_qs;
    album.createdAt = QDateTime(QDate(2024, 5, 1), QTime(8, 0));
    album.gardenId = u"7"_qs;
    for (int p = 0; p < notePhotoCount; ++p) {
        // The files lie in the folder handed to the section environment as a local photo folder
        // below.
        QFile photo(folder.filePath(u"photo%1.jpg"_qs.arg(p)));
        if (!photo.open(QIODevice::WriteOnly))
            return 2;
        photo.write(photoJpeg(p));
        album.photos.append(domain::NotePhoto{.id = u"photo%1"_qs.arg(p), .noteId = album.id, .photoPath = photo.fileName()});
    }
    notes.append(album);
    const QByteArray plantPhoto = photoJpeg(99);

    services::GardenPdfExportEnvironment env;
    env.sections.notePhotos.localFolders = {folder.path()};
    // Answers at once from memory, so no network time is measured. The bytes are still JPEG, as a
    // download would give them.
    env.plantImage = [plantPhoto](QString url) -> QCoro::Task<std::optional<QByteArray>> {
        if (url.isEmpty())
            co_return std::nullopt;
        co_return plantPhoto;
    };
    env.locale = QLocale(u"de_DE"_qs);
    env.documentsDir = folder.path();
    // Keys stand in for translated texts.
    env.sections.texts = [](const QString &key, const QVariantMap &) { return key; };
    env.sections.visionRows = [](qint64) -> QCoro::Task<std::optional<domain::Json>> {
        co_return domain::Json{{"vision", "Ein essbarer Wald für die Nachbarschaft"},
                               {"existing_elements", {"Teich", "Hecke", "Kompost"}},
                               {"desired_elements", {"Hühner", "Bienen"}},
                               {"weight_self_sufficiency", 5}, {"weight_creativity", 3}, {"weight_learning", 4},
                               {"visibility", 3}, {"character", 5}, {"style", 2}, {"time_now", 4}, {"time_future", 8}};
    };
    // Captured by reference: the service lives in this function until the event loop has returned.
    env.snapshots = [&snapshots](qint64 gardenId) { return snapshots.list(gardenId); };
    const services::ExportConfig config = services::ExportConfig::forProfile(services::ExportProfile::custom)
                                              .copyWith({.sections = kinds,
                                                         .selectedSnapshotIds = snapshotIds});

    QElapsedTimer clock;
    std::optional<QString> path;
    qint64 elapsedMs = 0;
    StallWatch stalls;
    const domain::Garden garden(g);
    // Starts the export from inside the event loop. The stall timer can then tick between its
    // steps, and the quit() at its end finds a loop to leave even if the export finishes without
    // suspending.
    QTimer::singleShot(0, [&] {
        clock.start();
        // A coroutine lambda without captures: the lambda object is gone after this statement,
        // while parameters are copied into the coroutine's frame and last until it ends. The
        // pointers lead to locals of runReport, which stay alive because exec() returns only after
        // quit().
        [](auto *path, auto *elapsedMs, auto *clock, domain::Garden garden, services::ExportConfig config,
           services::GardenPdfExportEnvironment env, QHash<qint64, QList<domain::GardenPlantEvent>> events,
           QList<domain::Note> notes) -> QCoro::Task<> {
            *path = co_await services::exportGardenToPDF(garden, config, env, events, notes);
            *elapsedMs = clock->elapsed();
            QCoreApplication::quit();
        }(&path, &elapsedMs, &clock, garden, config, env, events, notes);
    });
    QCoreApplication::exec();
    // The gap since the last tick has no tick to close it, so it is added by hand.
    stalls.longestMs = std::max(stalls.longestMs, stalls.since.elapsed());
    // Before the file is read back to count its pages, which the baseline does not do.
    const long peakKb = peakResidentKb();
    if (!path)
        return 3;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return 4;
    const QByteArray bytes = file.readAll();
    // The character after "/Page" is part of each pattern, so the "/Type /Pages" nodes of the page
    // tree are not counted.
    const qsizetype pages = bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ") +
                            bytes.count("/Type /Page/");
    // runChild reads the numbers back from this line; its units and order have to match the
    // pattern there.
    std::printf("report %lld ms %ld kB %lld ms-stall %lld pages, %lld kB of PDF\n", static_cast<long long>(elapsedMs),
                peakKb, static_cast<long long>(stalls.longestMs), static_cast<long long>(pages),
                static_cast<long long>(bytes.size() / 1024));
    return 0;
}

// Draws on the calling thread without running an event loop, so the stall timer does not tick and
// the stall figure is the whole run. The parent compares just time and memory.
int runBaseline(int pages)
{
    QTemporaryDir folder;
    const QImage green = QImage::fromData(dashboardPng(Qt::darkGreen));
    const QImage blue = QImage::fromData(dashboardPng(Qt::darkBlue));
    // The header's note photos and the cards' plant photo as files give them: decoded while drawn.
    QList<QByteArray> photos;
    for (int p = 0; p < 6; ++p)
        photos.append(photoJpeg(p));
    const QByteArray plantJpeg = photoJpeg(99);
    StallWatch stalls;
    QElapsedTimer clock;
    clock.start();
    {
        // The inner block ends the painter and then the writer, so finishing the file is part of
        // the time read after it.
        QPdfWriter writer(folder.filePath(u"baseline.pdf"_qs));
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dots per inch one unit is a point, so the positions below are in points.
        writer.setResolution(72);
        QPainter painter(&writer);
        QImage plantPhoto;
        QFont font(u"Lato"_qs);
        font.setPointSizeF(10);
        painter.setFont(font);
        for (int page = 0; page < pages; ++page) {
            // The writer already starts on a first page.
            if (page > 0)
                writer.newPage();
            // The first two pages hold one dashboard picture each and no text.
            if (page < 2) {
                painter.drawImage(QRectF(57, 80, 413, 620), page == 0 ? green : blue);
                continue;
            }
            if (page == 2)
                for (int p = 0; p < photos.size(); ++p)
                    painter.drawImage(QRectF(57 + p * 80, 60, 76, 76), QImage::fromData(photos[p]));
            // Decoded once, on the first page that draws cards, and reused on pages 13, 23 and so
            // on.
            if (page == 3)
                plantPhoto = QImage::fromData(plantJpeg);
            // Sixteen cards in two columns of eight: card 5 is drawn at x = 297, y = 240.
            if (page % 10 == 3)
                for (int card = 0; card < 16; ++card)
                    painter.drawImage(QRectF(57 + card % 2 * 240, 60 + card / 2 * 90, 60, 60), plantPhoto);
            for (int line = 0; line < 48; ++line)
                painter.drawText(QPointF(57, 70 + line * 15),
                                 u"01.05.2024 – 10.05.2024  Blütezeit   A-Md-%1 · Pflanze %2 · \"Sorte %3\"   ·   10 Blühtage"_qs
                                     .arg(line)
                                     .arg(page)
                                     .arg(line % 7));
        }
    }
    stalls.longestMs = std::max(stalls.longestMs, stalls.since.elapsed());
    std::printf("baseline %lld ms %ld kB %lld ms-stall %d pages\n", static_cast<long long>(clock.elapsed()),
                peakResidentKb(), static_cast<long long>(stalls.longestMs), pages);
    return 0;
}

// The portraits' section built and written: with the section's own probe, or with none.
qint64 portraitsMs(const services::pdf::ExportContext &context, bool probed, int *pages)
{
    // Does nothing when called, which takes the trial layout out of the run. An empty Probe, by
    // contrast, leaves the section to use its own.
    services::PlantPortraitsSection::Probe none = [](const QList<services::pdf::ElementPtr> &) {};
    services::PlantPortraitsSection section({[](const QString &key, const QVariantMap &) { return key; }, 2026,
                                             u"https://hortana.test"_qs},
                                            services::pdf::readResourceAsset, probed ? services::PlantPortraitsSection::Probe{} : none);
    QElapsedTimer clock;
    clock.start();
    // The time covers building the section, laying it out and writing the PDF, since the clock
    // started before the build and is read after toBytes(). No bytes written gives -1 in place of
    // a time.
    const services::pdf::SectionOutput output = QCoro::waitFor(section.build(context));
    services::pdf::PdfDocument document(services::pdf::PageFormat::a4(), services::pdf::buildPdfTheme());
    for (const services::pdf::SectionGroup &group : output.groups)
        document.addRun({group.elements, {}});
    const QByteArray written = document.toBytes();
    *pages = document.pageCount();
    return written.isEmpty() ? -1 : clock.elapsed();
}

// Fills one context, then times the same portraits twice. Returns 6 when a run wrote nothing or
// the page counts differ, because the two times would not compare the same work.
int runPortraits()
{
    constexpr int species = 100;
    domain::Garden::Fields g;
    g.id = 7;
    g.name = u"Porträtgarten"_qs;
    // Made with a garden that has no plants yet; the filled one replaces it after the loop.
    services::pdf::ExportContext context{domain::Garden(g), services::ExportConfig::forProfile(services::ExportProfile::custom)
                                                               .copyWith({.includeUserNotes = true})};
    qint64 id = 0;
    for (int i = 0; i < species; ++i) {
        domain::PlantArgs args;
        args.category = QString(QChar(u'A' + i % 6));
        args.edible_parts = u"[Fruit, Seed]"_qs;
        args.edibility_rating_zd = 1 + i % 5;
        args.cultivation_text = u"Sonniger Standort, humoser Boden, im Frühjahr schneiden."_qs;
        const domain::Plant plant(2000 + i, u"Art %1"_qs.arg(i), u"Species %1"_qs.arg(i), args);
        // Species 0, 3, 6 and so on up to 99 get two exemplars, which makes 134 plants for 100
        // species.
        for (int copy = 0; copy < (i % 3 == 0 ? 2 : 1); ++copy) {
            domain::GardenPlant::Fields f;
            f.id = ++id;
            f.gardenId = 7;
            f.plant = plant;
            f.germYear = 2018;
            f.diameter = 2.5;
            g.gardenPlants.append(domain::GardenPlant(f));
            // Keyed by the garden plant's id. Species 3 is in category D, so its exemplars are
            // D-S3-1 and D-S3-2.
            context.displayCodes.insert(id, u"%1-S%2-%3"_qs.arg(args.category).arg(i).arg(copy + 1));
            // The note hangs on the second exemplar, so species with one exemplar have none.
            if (copy == 1) {
                domain::Note note;
                note.gardenPlantId = QString::number(id);
                note.title = u"Schnitt"_qs;
                note.note = u"Die Krone ausgelichtet."_qs;
                context.notes.append(note);
            }
        }
        // Keyed by the catalogue id, the same 2000 + i as the plant above.
        if (i % 2 == 0)
            context.plantImages.insert(2000 + i, photoJpeg(i));
    }
    context.garden = domain::Garden(g);
    int probedPages = 0;
    int plainPages = 0;
    // Unprobed first, so that the fonts and the rating icons are warm for both alike.
    const qint64 plain = portraitsMs(context, false, &plainPages);
    const qint64 probed = portraitsMs(context, true, &probedPages);
    if (plain < 0 || probed < 0 || plainPages != probedPages)
        return 6;
    // A plain run that rounds to 0 ms gives the ratio 0 instead of a division by zero.
    const double ratio = plain > 0 ? double(probed) / double(plain) : 0;
    std::printf("portraits of %d species, %d pages: %lld ms probed, %lld ms without the probe (%.2f x, goal <= 2.2, "
                "under 5000 ms): %s\n",
                species, probedPages, static_cast<long long>(probed), static_cast<long long>(plain), ratio,
                ratio <= 2.2 && probed < 5000 ? "met" : "NOT met");
    return 0;
}

// What a child reported. `ok` stays false until a line was read, so zeros from a failed child are
// not taken for measurements.
struct Figures
{
    double ms = 0;
    double kb = 0;
    double stallMs = 0;
    int pages = 0;
    bool ok = false;
};

// Runs this same program in the given mode and waits up to ten minutes. A timeout, a non-zero exit
// code or output that does not fit the pattern gives figures with `ok` false.
Figures runChild(const QStringList &arguments)
{
    QProcess child;
    // Errors go straight to the terminal, while standard output is kept for parsing.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    Figures figures;
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        std::printf("%s failed (exit %d)\n", qPrintable(arguments.join(u' ')), child.exitCode());
        return figures;
    }
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    // The pattern leaves out the leading word, so it fits report and baseline alike: "baseline 800
    // ms 90000 kB 800 ms-stall 60 pages" gives 800, 90000, 800 and 60.
    const QRegularExpressionMatch m =
        QRegularExpression(u"(\\d+) ms (\\d+) kB (\\d+) ms-stall (\\d+) pages"_qs).match(out);
    if (!m.hasMatch())
        return figures;
    std::printf("%s", qPrintable(out));
    return {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toInt(), true};
}

} // namespace

// With a mode flag this process does that one measurement; without one it is the parent that
// starts the others. A missed goal is printed and does not change the exit code.
int main(int argc, char **argv)
{
    // The heap as the app sets it up.
    app::tuneHeapForLargeBatches();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && args[1] == u"--report") {
        if (!services::pdf::initializePdfFonts())
            return 5;
        // "--report KIND,KIND": only those sections, to see what each costs.
        QList<services::ExportSectionKind> kinds;
        // A missing argument reads as an empty string and gives no keys. Keys that are not known
        // are dropped, and if no kind is left, the full set is measured.
        for (const QString &key : args.value(2).split(u',', Qt::SkipEmptyParts))
            if (const auto kind = services::ExportSectionKindX::fromKey(key))
                kinds.append(*kind);
        return runReport(kinds.isEmpty() ? services::ExportSectionKindX::all() : kinds);
    }
    if (args.size() > 1 && args[1] == u"--portraits") {
        if (!services::pdf::initializePdfFonts())
            return 5;
        return runPortraits();
    }
    if (args.size() > 2 && args[1] == u"--baseline") {
        (void)services::pdf::initializePdfFonts();
        return runBaseline(args[2].toInt());
    }
    // "--sections KIND,KIND" measures those sections alone, against their own baseline.
    const qsizetype sectionsAt = args.indexOf(u"--sections"_qs);
    // Index 0 is the program's path, so a flag that was found has an index above 0. Without it an
    // empty list is passed on, which means the full set.
    const Figures report = runChild({u"--report"_qs, sectionsAt > 0 ? args.value(sectionsAt + 1) : QString()});
    if (!report.ok)
        return 1;
    // Runs after the report because it needs that report's page count; fewer sections thus give a
    // shorter baseline too.
    const Figures baseline = runChild({u"--baseline"_qs, QString::number(report.pages)});
    if (!baseline.ok)
        return 1;
    const double timeRatio = baseline.ms > 0 ? report.ms / baseline.ms : 0;
    const double memoryRatio = baseline.kb > 0 ? report.kb / baseline.kb : 0;
    // The verdict needs the three goals together: 2.4 times the time and 1.5 times the memory with
    // a stall of 60 ms is still "NOT met".
    std::printf("garden report of %d plants, %d pages: %.0f ms (%.2f x baseline, goal <= 3), %.0f kB peak (%.2f x "
                "baseline, goal <= 2), longest stall %.0f ms (goal <= 50): %s\n",
                plantCount, report.pages, report.ms, timeRatio, report.kb, memoryRatio, report.stallMs,
                timeRatio <= 3 && memoryRatio <= 2 && report.stallMs <= 50 ? "met" : "NOT met");
    QProcess portraits;
    // This child's output is not parsed, so it goes directly to the terminal.
    portraits.setProcessChannelMode(QProcess::ForwardedChannels);
    portraits.start(QCoreApplication::applicationFilePath(), {u"--portraits"_qs});
    if (!portraits.waitForFinished(600000) || portraits.exitCode() != 0)
        return 1;
    return 0;
}
