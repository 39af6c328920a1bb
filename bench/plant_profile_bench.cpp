// A garden plant's profile PDF with every section, 40 notes and 80 note photos (1600 ×
// 1200 JPEGs from the app's folder), beside the baseline of a bare QPdfWriter/QPainter
// loop that reads the same photos and draws them and the same texts onto A4 pages.
// Each run is a process of its own (this program again), so memory one run leaves with
// the allocator does not hide the next run's: it prints the time and the peak resident
// memory the work takes above what the process held before it (the kernel's peak is
// reset first). Medians of five runs each, taken in turns. Goal: at most 3 times the
// baseline's time and 2 times its memory.
#include "services/export/garden_plant_pdf_exporter.h"
#include "services/pdf/pdf_fonts.h"

#include <QCoroTask>
#include <QCoro/QCoroFuture>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

namespace services = hortana::services;
using namespace hortana::domain;

constexpr int noteCount = 40;
constexpr int photosPerNote = 2;
constexpr int runs = 5;

// A field of the proc file's line "<name>: <n> kB", in kB.
qint64 statusKb(const char *name)
{
    QFile file(u"/proc/self/status"_qs);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(qstrlen(name) + 1).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Resets the kernel's peak resident size to the present one.
void resetPeak()
{
    QFile file(u"/proc/self/clear_refs"_qs);
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

struct Figures
{
    double ms = 0;
    double peakMb = 0;
};

template <class Work>
Figures measure(Work work)
{
    resetPeak();
    const qint64 before = statusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    work();
    Figures figures;
    figures.ms = double(timer.nsecsElapsed()) / 1e6;
    figures.peakMb = double(statusKb("VmHWM:") - before) / 1024;
    return figures;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString noteText(int i)
{
    return u"## Week %1\n- **Mulched** the tree with straw\n- Watered _twice_, 20 litres\n"
           "Blossoms counted: about %2 on the south side, fewer on the north."_qs.arg(i).arg(40 + i);
}

QList<QString> writePhotos(const QString &folder)
{
    QList<QString> paths;
    for (int i = 0; i < noteCount * photosPerNote; ++i) {
        QImage image(1600, 1200, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 1600, 1200);
        gradient.setColorAt(0, QColor::fromHsv((i * 37) % 360, 160, 200));
        gradient.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 90));
        painter.fillRect(image.rect(), gradient);
        for (int leaf = 0; leaf < 60; ++leaf) {
            painter.setBrush(QColor::fromHsv(90 + leaf % 40, 200, 80 + leaf * 2));
            painter.drawEllipse(QPointF((leaf * 263 + i * 31) % 1600, (leaf * 151 + i * 17) % 1200), 70, 40);
        }
        painter.end();
        const QString path = QDir(folder).filePath(u"photo_%1.jpg"_qs.arg(i));
        image.save(path, "JPEG", 85);
        paths << path;
    }
    return paths;
}

GardenPlant profilePlant()
{
    PlantArgs args;
    args.edible_text = u"The fruit is eaten fresh, baked or dried; the juice keeps for a year."_qs;
    args.edible_parts = u"[Fruit, Seed]"_qs;
    args.medicine_text = u"The bark was used against fever."_qs;
    args.medicine_use = u"[fever, intestinal]"_qs;
    args.cultivation_text = u"Full sun, deep and moist soil; prune in late winter."_qs;
    args.propagation_text = u"Grafted onto a seedling stock."_qs;
    args.edibility_rating_zd = 4;
    args.overall_rating_zd = 4;
    GardenPlant::Fields f;
    f.id = 12;
    f.gardenId = 3;
    f.plant = Plant(42, u"Apple"_qs, u"Malus domestica"_qs, args);
    f.germYear = 2018;
    f.diameter = 4.5;
    return GardenPlant(f);
}

QList<Note> profileNotes(const QList<QString> &photos)
{
    QList<Note> notes;
    for (int i = 0; i < noteCount; ++i) {
        Note note;
        note.id = QString::number(i);
        note.title = u"Visit %1"_qs.arg(i);
        note.note = noteText(i);
        note.createdAt = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC).addDays(i);
        note.gardenPlantId = u"12"_qs;
        for (int p = 0; p < photosPerNote; ++p) {
            const int at = i * photosPerNote + p;
            note.photos << NotePhoto{u"photo%1"_qs.arg(at), note.id, photos[at], {}, {}, {}};
        }
        notes << note;
    }
    return notes;
}

// The same photos and texts straight onto pages, in the profile's fonts, sizes and
// weights: its header, then per note the title, date, text and two photos at 110 pt, and
// the footer of each page; as many notes to a page as fit.
void baseline(const QList<Note> &notes, const QString &out)
{
    QFile file(out);
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter(&writer);
    // Points to the writer's units; fonts in points need no scaling.
    const double unit = writer.logicalDpiX() / 72.0;
    auto rect = [unit](double x, double y, double w, double h) { return QRectF(x * unit, y * unit, w * unit, h * unit); };
    const QStringList families = services::pdf::buildPdfTheme().families;
    auto write = [&](double x, double y, double width, const QString &text, double size, bool bold = false, bool italic = false) {
        QFont font;
        font.setFamilies(families);
        font.setPointSizeF(size);
        font.setBold(bold);
        font.setItalic(italic);
        painter.setFont(font);
        painter.drawText(rect(x, y, width, 200), Qt::TextWordWrap, text);
    };
    int page = 1;
    auto footer = [&] { write(36, 800, 523, QString::number(page) + u" / 7"_qs, 9); };
    write(36, 36, 400, u"Apple"_qs, 22, true);
    write(36, 64, 400, u"Malus domestica"_qs, 13, false, true);
    write(36, 82, 400, u"tIN Orchard"_qs, 12);
    write(36, 100, 100, u"#12"_qs, 10, true);
    write(480, 120, 80, u"https://hortana.example/gp/12"_qs, 6);
    write(380, 140, 180, u"tGP_PROFILE_SECTION_GARDEN_FACTS"_qs, 12, true);
    write(380, 160, 180, u"tAGE"_qs, 8, true);
    write(380, 170, 180, u"8 tYEARS"_qs, 11);
    write(36, 360, 523, u"tGP_PROFILE_SECTION_USAGE"_qs, 14, true);
    write(36, 380, 523, u"The fruit is eaten fresh, baked or dried; the juice keeps for a year."_qs, 10);
    write(36, 400, 523, u"tCULTIVATION"_qs, 12, true);
    double y = 440;
    for (const Note &note : notes) {
        if (y > 640) {
            footer();
            writer.newPage();
            ++page;
            y = 36;
        }
        write(36, y, 400, note.title.value_or(QString()), 11, true);
        write(480, y, 80, u"Jan 1, 2026"_qs, 8);
        write(36, y + 14, 523, *note.note, 10);
        y += 78;
        double x = 36;
        for (const NotePhoto &photo : note.photos) {
            const QImage image(photo.photoPath);
            painter.drawImage(rect(x, y, 110, 110), image);
            x += 116;
        }
        y += 116;
    }
    footer();
    painter.end();
}

QList<QString> photoPaths(const QString &folder)
{
    QList<QString> paths;
    for (int i = 0; i < noteCount * photosPerNote; ++i)
        paths << QDir(folder).filePath(u"photo_%1.jpg"_qs.arg(i));
    return paths;
}

// One run of `phase` ("baseline" or "profile") on the photos in `folder`: "<ms> <MB> <pages>".
int runPhase(const QString &phase, const QString &folder)
{
    if (!services::pdf::initializePdfFonts()) {
        std::fprintf(stderr, "the PDF fonts do not load\n");
        return 1;
    }
    const QList<Note> notes = profileNotes(photoPaths(folder));
    const GardenPlant plant = profilePlant();
    Garden::Fields g;
    g.id = 3;
    g.name = u"Orchard"_qs;
    g.gardenPlants = {plant};
    const Garden garden(g);
    QList<GardenPlantEvent> events;
    for (int i = 0; i < 20; ++i)
        events << GardenPlantEvent(i, 12, i % 2 ? u"pruning"_qs : u"blossom_start"_qs,
                                   QDateTime(QDate(2025, 1, 1), QTime(9, 0), Qt::UTC).addDays(i * 9), u"As every year"_qs);
    services::GardenPlantPdfEnvironment environment;
    environment.notePhotos.localFolders = {folder};
    environment.texts.lookup = [](const QString &key, const QVariantMap &) { return key; };
    environment.texts.currentYear = 2026;
    environment.webBase = u"https://hortana.example"_qs;
    environment.documentsDir = folder;
    services::GardenPlantPdfOptions options;
    options.profileSections = {services::GardenPlantPdfProfileSection::usage, services::GardenPlantPdfProfileSection::cultivation,
                               services::GardenPlantPdfProfileSection::gardenPlantFacts,
                               services::GardenPlantPdfProfileSection::events, services::GardenPlantPdfProfileSection::userNotes};
    options.eventsForPlant = events;
    options.notesForPlant = notes;

    QString written = QDir(folder).filePath(u"baseline.pdf"_qs);
    Figures figures;
    if (phase == u"baseline") {
        figures = measure([&] { baseline(notes, written); });
    } else {
        std::optional<QString> path;
        figures = measure([&] {
            path = QCoro::waitFor(services::exportGardenPlantToPdf(environment, garden, plant,
                                                                   services::GardenPlantPdfMode::profileWithSmallQr, options));
        });
        if (!path) {
            std::fprintf(stderr, "the profile was not written\n");
            return 1;
        }
        written = *path;
    }
    QFile file(written);
    file.open(QIODevice::ReadOnly);
    const int pages = int(file.readAll().count("/Type /Page\n"));
    file.remove();
    std::printf("%.3f %.3f %d\n", figures.ms, figures.peakMb, pages);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments[1] == u"--phase")
        return runPhase(arguments[2], arguments[3]);

    QTemporaryDir folder;
    (void)writePhotos(folder.path());
    std::vector<double> baseMs, baseMb, profileMs, profileMb;
    int pages = 0;
    for (int run = 0; run < runs; ++run) {
        for (const QString &phase : {u"baseline"_qs, u"profile"_qs}) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(app.applicationFilePath(), {u"--phase"_qs, phase, folder.path()});
            if (!child.waitForFinished(300000) || child.exitCode() != 0) {
                std::fprintf(stderr, "the %s run failed\n", qPrintable(phase));
                return 1;
            }
            const QStringList figures = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u' ');
            if (figures.size() != 3)
                return 1;
            (phase == u"baseline" ? baseMs : profileMs).push_back(figures[0].toDouble());
            (phase == u"baseline" ? baseMb : profileMb).push_back(figures[1].toDouble());
            if (phase == u"profile")
                pages = figures[2].toInt();
        }
    }
    const double timeRatio = median(profileMs) / median(baseMs);
    const double memoryRatio = median(profileMb) / std::max(1.0, median(baseMb));
    std::printf("plant profile: %d notes, %d photos of 1600 x 1200, %d pages\n", noteCount, noteCount * photosPerNote, pages);
    std::printf("%-28s %10s %14s\n", "", "time ms", "peak RSS MB");
    std::printf("%-28s %10.1f %14.1f\n", "baseline (QPdfWriter loop)", median(baseMs), median(baseMb));
    std::printf("%-28s %10.1f %14.1f\n", "profile export", median(profileMs), median(profileMb));
    std::printf("ratio (goal <= 3 time, <= 2 memory) %6.2f %10.2f  %s\n", timeRatio, memoryRatio,
                timeRatio <= 3 && memoryRatio <= 2 ? "met" : "NOT MET");
    return 0;
}
