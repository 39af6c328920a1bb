// The report's plant portraits.
#include "services/export/plant_portraits_section.h"

#include "domain/core/logger.h"
#include "domain/plant/growth_model.h"
#include "services/export/plant_profile_blocks.h"
#include "services/export/plant_profile_notes.h"
#include "services/export/print_photo_pool.h"
#include "services/export/report_style.h"
#include "services/export/report_text.h"
#include "services/pdf/pdf_plant_qr.h"
#include "services/text/locale_format.h"

#include <QIODevice>
#include <QCoro/QCoroFuture>
#include <QLocale>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace hortana::services {

using namespace pdf;

namespace {

// The placeholder and the rating chips are laid out with the same two sizes as the photo, so the
// three must change together.
constexpr double kPortraitPhotoWidth = 300;
constexpr double kPortraitPhotoHeight = 180;
// The photo's shorter side as a 4:3 photo covering 300 × 180 prints it (225 pt) at 300 dpi.
constexpr int kPortraitPhotoPixels = 940;
const QColor portraitLatinGrey(0x42, 0x42, 0x42);
const QColor rangeGreen(0x2E, 0x7D, 0x32);
const QColor exemplarBadgeGreen(0x38, 0x8E, 0x3C);
const QColor tableHeaderGrey(0xEE, 0xEE, 0xEE);
// The exemplar table's columns: code, variant, age, status, size, notes.
constexpr int kColumnWeights[] = {4, 4, 2, 3, 4, 3};

// Missing, zero, negative and non-finite sizes all become none, which lets formatSize() try one
// source after the other.
std::optional<double> positiveSize(const std::optional<double> &value)
{
    return value && std::isfinite(*value) && *value > 0 ? value : std::nullopt;
}

std::optional<double> positiveSize(const std::optional<domain::Number> &value)
{
    // The explicit optional<double> selects the overload above; without it the call would have to
    // choose between the two overloads by conversion.
    return value ? positiveSize(std::optional<double>(value->toDouble())) : std::nullopt;
}

// One decimal: 2.36 prints as "2.4m".
QString sizeInMetres(double value)
{
    return QString::number(value, 'f', 1) + u'm';
}

std::optional<QString> exemplarCode(const ExportContext &context, const domain::GardenPlant &plant)
{
    const auto code = context.displayCodes.constFind(plant.id().value_or(-1));
    if (code == context.displayCodes.cend() || code->isEmpty())
        return std::nullopt;
    return *code;
}

ElementPtr portraitBadge(const QString &label, double size, const QColor &fill, double radius, QMarginsF padding)
{
    BoxStyle style;
    style.fill = fill;
    style.radius = radius;
    style.padding = padding;
    return box(text(label, reportText(size, true, Qt::white)), style);
}

// The first text that is not blank, untrimmed.
std::optional<QString> firstNonBlank(const QList<std::optional<QString>> &texts)
{
    for (const std::optional<QString> &text : texts)
        if (text && !text->trimmed().isEmpty())
            return text;
    return std::nullopt;
}

} // namespace

namespace {

// Takes what is written and keeps none of it.
class DiscardingDevice final : public QIODevice
{
public:
    // The device opens itself, so it is ready for writing when the PDF writer is constructed on
    // it.
    DiscardingDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Reporting the full length as written tells the writer that the data went through; a smaller
    // number would look like a failed write.
    qint64 writeData(const char *, qint64 length) override { return length; }
};

} // namespace

// One scratch PDF that every species page of a build is written into, each laid out alone
// first: writing them into one file embeds the fonts once instead of once a page. What it
// writes is thrown away as it comes; a hundred photo pages held would take tens of megabytes.
class PlantPortraitsSection::ScratchPdf final
{
public:
    // The page size, margins and resolution are set before the painter begins, because beginning
    // starts the first page with them. Whether begin() worked is checked in write().
    ScratchPdf()
    {
        m_writer.setPageSize(QPageSize(QPageSize::A4));
        m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // One device unit a point, as the document paints.
        m_writer.setResolution(72);
        m_painter.begin(&m_writer);
    }
    ~ScratchPdf() { m_painter.end(); }
    // The writer holds the address of this object's own device, so a copy would point into another
    // object.
    ScratchPdf(const ScratchPdf &) = delete;
    ScratchPdf &operator=(const ScratchPdf &) = delete;

    // Throws `LayoutOverflow` for what cannot be laid out on A4 with margins of 20 mm.
    void write(const QList<ElementPtr> &page)
    {
        // Each call lays its elements out in a document of its own, numbered from page 0, while
        // the writer and painter carry on from the call before.
        PdfDocument document(PageFormat::a4(), buildPdfTheme());
        document.addRun({page, {}});
        if (!m_painter.isActive())
            throw std::runtime_error("the scratch PDF could not be written");
        for (int i = 0; i < document.pageCount(); ++i) {
            // The painter's begin() has already opened the first page, so newPage() is needed only
            // from the second on. The count runs across calls: a species of two pages followed by
            // one of a single page calls newPage() twice.
            if (m_pages++ > 0)
                m_writer.newPage();
            document.paintPage(m_painter, i);
        }
    }

private:
    // The order of these members matters: the writer needs the device and the painter needs the
    // writer. They are destroyed in reverse, the painter first.
    DiscardingDevice m_discarded;
    QPdfWriter m_writer{&m_discarded};
    QPainter m_painter;
    int m_pages = 0;
};

// An empty asset reader becomes the resource reader, while an empty probe stays empty: build()
// takes that as the sign to use its own scratch PDF.
PlantPortraitsSection::PlantPortraitsSection(PlantCardTexts texts, AssetReader assets, Probe probe)
    : m_texts(std::move(texts))
    , m_assets(assets ? std::move(assets) : AssetReader(readResourceAsset))
    , m_probe(std::move(probe))
{
}

// An unknown key is not replaced here. groupTitle() and formatMoreInfo() compare the result with
// the key to find out that a text is missing.
QString PlantPortraitsSection::tr(const QString &key) const
{
    return m_texts.texts ? m_texts.texts(key, {}) : key;
}

bool PlantPortraitsSection::isAvailable(const ExportContext &context) const
{
    return !context.garden.gardenPlants().isEmpty();
}

// Tries a single page in a scratch PDF of its own and passes on what write() throws. build()
// shares one scratch PDF between its pages instead.
void PlantPortraitsSection::probePage(const QList<ElementPtr> &page)
{
    ScratchPdf scratch;
    scratch.write(page);
}

// The list is taken by value, so the caller's order stays as it was. Codes are compared as text.
// Exemplars without a code compare as empty and come first, in garden order, so one of them can
// become the page's lead.
QList<domain::GardenPlant> PlantPortraitsSection::exemplarsInCodeOrder(QList<domain::GardenPlant> plants,
                                                                      const QHash<qint64, QString> &codes)
{
    std::stable_sort(plants.begin(), plants.end(), [&codes](const domain::GardenPlant &a, const domain::GardenPlant &b) {
        return codes.value(a.id().value_or(-1)) < codes.value(b.id().value_or(-1));
    });
    return plants;
}

// Expects the codes in order, since it looks only at the two ends: "A1", "A2", "A5" gives "A1  …
// A5", and gaps are not shown.
QString PlantPortraitsSection::codeRange(const QStringList &codes)
{
    if (codes.isEmpty())
        return {};
    if (codes.size() == 1)
        return codes.first();
    return codes.first() + u"  …  "_qs + codes.last();
}

// When the layer has no text of its own, the title is put together from the key and the general
// word for a layer: key "S" and the word "Layer" give "S-Layer".
QString PlantPortraitsSection::groupTitle(const QString &key) const
{
    const QString layerKey = u"tLAYER_"_qs + key;
    const QString title = tr(layerKey);
    return title.isEmpty() || title == layerKey ? key + u'-' + tr(u"tLAYER"_qs) : title;
}

// Estimates the height from age and width through the growth model. There is no estimate without a
// positive age and a positive, finite width.
std::optional<double> PlantPortraitsSection::estimatedHeight(const domain::GardenPlant &exemplar) const
{
    const std::optional<qint64> age = exemplar.gpAge(m_texts.currentYear);
    const domain::GardenPlant::Fields &f = exemplar.fields();
    std::optional<double> width = f.diameter;
    // The maximum width stands in only when no diameter is recorded. formatSize() asks in the
    // other order, because it prints the maximum where there is one.
    if (!width && f.maxWidth)
        width = f.maxWidth->toDouble();
    if (!age || *age <= 0 || !positiveSize(width))
        return std::nullopt;
    try {
        const double height = domain::GrowthModel::estimatedHeightFromGP(int(*age), exemplar.plant(), *width);
        return std::isfinite(height) ? std::optional<double>(height) : std::nullopt;
    } catch (const std::exception &error) {
        // A failed estimate costs only this one value: the size cell then shows "?" and the
        // species keeps its page.
        domain::logger.debug(u"Height estimate failed for "_qs + exemplar.plant().name_latin() + u": "_qs +
                             QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

// The width is the maximum width, else the diameter. The height is the maximum height, else the
// recorded height, else the estimate, which is marked with "~". An exemplar 2 m wide with an
// estimate of 3.5 m gives "2.0m / ~3.5m"; one without sizes gives "? / ?".
QString PlantPortraitsSection::formatSize(const domain::GardenPlant &exemplar) const
{
    const domain::GardenPlant::Fields &f = exemplar.fields();
    QString width = u"?"_qs;
    if (const std::optional<double> maxWidth = positiveSize(f.maxWidth))
        width = sizeInMetres(*maxWidth);
    else if (const std::optional<double> diameter = positiveSize(f.diameter))
        width = sizeInMetres(*diameter);
    QString height = u"?"_qs;
    if (const std::optional<double> maxHeight = positiveSize(f.maxHeight))
        height = sizeInMetres(*maxHeight);
    else if (const std::optional<double> measured = positiveSize(f.height))
        height = sizeInMetres(*measured);
    else if (const std::optional<double> estimate = estimatedHeight(exemplar))
        height = u'~' + sizeInMetres(*estimate);
    return width + u" / "_qs + height;
}

// Turns the free-form JSON object of an exemplar into one line of "label: value" parts. Anything
// but an object gives an empty text, and exemplarTable() then adds no line.
QString PlantPortraitsSection::formatMoreInfo(const std::optional<domain::Json> &moreInfo) const
{
    if (!moreInfo || !moreInfo->is_object())
        return {};
    QStringList parts;
    for (const auto &[key, value] : moreInfo->items()) {
        if (value.is_null())
            continue;
        // Strings are taken as they are, because dump() would put them in quotes. Other values are
        // printed as JSON: 3 as "3", true as "true".
        const QString text = (value.is_string() ? QString::fromStdString(value.get<std::string>())
                                                : QString::fromStdString(value.dump()))
                                 .trimmed();
        if (text.isEmpty())
            continue;
        const QString name = QString::fromStdString(key);
        // A name "soil type" asks for the text "tSOIL_TYPE". Where there is none, the name is
        // printed as it was entered.
        const QString labelKey = u't' + name.toUpper().replace(u' ', u'_');
        const QString label = tr(labelKey);
        parts << (label.isEmpty() || label == labelKey ? name : label) + u": "_qs + text;
    }
    return parts.join(u" · "_qs);
}

QList<domain::Note> PlantPortraitsSection::notesOf(const ExportContext &context, const domain::GardenPlant &exemplar)
{
    // An exemplar without id has no notes: the garden's own notes have no link either.
    QList<domain::Note> notes;
    if (!exemplar.id())
        return notes;
    // Notes name their plant by its id as text, so the number is converted once and compared as
    // text.
    const QString id = QString::number(*exemplar.id());
    for (const domain::Note &note : context.notes)
        if (note.gardenPlantId == id)
            notes.append(note);
    return notes;
}

// The six cells of an exemplar's row, in the order of the headings in exemplarTable() and of
// kColumnWeights. A change to one of the three needs the same change in the others.
QStringList PlantPortraitsSection::exemplarCells(const ExportContext &context, const domain::GardenPlant &exemplar) const
{
    const domain::GardenPlant::Fields &f = exemplar.fields();
    QString code = exemplarCode(context, exemplar).value_or(u"—"_qs);
    if (f.copies >= 2)
        code += u"  ×"_qs + QString::number(f.copies);
    const QString variant = f.variant.value_or(QString()).trimmed();
    const std::optional<qint64> age = exemplar.gpAge(m_texts.currentYear);
    const qint64 ageMax = exemplar.plant().age_max();
    // Age over maximum age, for example "12/80". An unknown age, or a maximum below 1, prints as
    // "?".
    const QString ages = (age ? QString::number(*age) : u"?"_qs) + u'/' +
                         (ageMax < 1 ? u"?"_qs : QString::number(ageMax));
    const PlantProfileTexts texts{m_texts.texts};
    const qsizetype notes = notesOf(context, exemplar).size();
    // None is a dash, one takes the singular word, more take the plural.
    const QString noteCount = notes == 0   ? u"—"_qs
                              : notes == 1 ? u"1 "_qs + tr(u"tNOTE"_qs)
                                           : QString::number(notes) + u' ' + tr(u"tNOTES"_qs);
    return {code, variant.isEmpty() ? u"—"_qs : variant, ages, profileStatusLabel(f.plantStatus, texts),
            formatSize(exemplar), noteCount};
}

ElementPtr PlantPortraitsSection::exemplarTable(const ExportContext &context,
                                                const QList<domain::GardenPlant> &exemplars) const
{
    // Headings and exemplars go through the same function, so the same weights keep their columns
    // in line. It reads one weight for each cell and must not be given more cells than
    // kColumnWeights has entries.
    auto tableRow = [](const QStringList &cells, bool bold, QMarginsF padding, QColor fill) {
        QList<RowItem> items;
        for (qsizetype i = 0; i < cells.size(); ++i)
            items.append({text(cells[i], reportText(10, bold)), kColumnWeights[i]});
        BoxStyle style;
        style.padding = padding;
        style.fill = fill;
        style.expand = true;
        return box(row(items, 0), style);
    };
    QList<ElementPtr> rows{tableRow({tr(u"tDISPLAY_CODE"_qs), tr(u"tVARIANT"_qs), tr(u"tAGE"_qs), tr(u"tSTATUS"_qs),
                                     tr(u"tWIDTH"_qs) + u" / "_qs + tr(u"tHEIGHT"_qs), tr(u"tNOTES"_qs)},
                                    true, QMarginsF(4, 3, 4, 3), tableHeaderGrey)};
    for (const domain::GardenPlant &exemplar : exemplars) {
        rows << tableRow(exemplarCells(context, exemplar), false, QMarginsF(4, 2, 4, 2), Qt::transparent);
        const QString more = formatMoreInfo(exemplar.fields().moreInfo);
        // The extra information gets a line of its own below the exemplar's row, outside the
        // columns, so a long text is not squeezed into a cell.
        if (!more.isEmpty()) {
            BoxStyle line;
            line.padding = QMarginsF(4, 0, 4, 4);
            rows << box(text(more, reportText(8, false, reportGrey)), line);
        }
    }
    return column(rows, 0, CrossAlign::center);
}

// The heading shows the code, age and variant that tell the exemplars apart, followed by the notes
// the caller has already gathered. An unknown age is left out here, where the table prints "?".
QList<ElementPtr> PlantPortraitsSection::exemplarDetails(const ExportContext &context,
                                                         const domain::GardenPlant &exemplar,
                                                         const QList<domain::Note> &notes) const
{
    QList<RowItem> heading{{portraitBadge(exemplarCode(context, exemplar).value_or(u"?"_qs), 10, exemplarBadgeGreen, 4, QMarginsF(6, 2, 6, 2))},
                           {spacer(0, 8)}};
    if (const std::optional<qint64> age = exemplar.gpAge(m_texts.currentYear))
        heading << RowItem{text(QString::number(*age) + tr(u"tAGESUFFIX"_qs), reportText(10))};
    if (const QString variant = exemplar.fields().variant.value_or(QString()).trimmed(); !variant.isEmpty())
        heading << RowItem{spacer(0, 8)} << RowItem{text(u'"' + variant + u'"', reportText(10))};
    QList<ElementPtr> elements{spacer(6), row(heading, 0, CrossAlign::center), spacer(4)};
    for (const domain::Note &note : notes) {
        // Title, body and date are tested one by one, so a note with only some of them prints just
        // those, without blank lines of text.
        if (const QString title = note.title.value_or(QString()).trimmed(); !title.isEmpty())
            elements << text(title, reportText(10, true));
        if (const QString body = note.note.value_or(QString()).trimmed(); !body.isEmpty())
            elements << text(body, reportText(10));
        // The time is converted to local time before formatting, so the day printed is the
        // reader's and not that of another time zone.
        if (note.lastModified)
            elements << text(LocaleFormat::format(note.lastModified->toLocalTime(), u"yMd"_qs, QLocale().name()),
                             reportText(8, false, reportGrey));
        elements << spacer(4);
    }
    return elements;
}

// A blank body gives an empty list, so its title does not stand alone on the page and callers can
// append the result without a test.
QList<ElementPtr> PlantPortraitsSection::textBlock(const QString &titleKey, const std::optional<QString> &body) const
{
    const QString trimmed = body.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return {};
    return {spacer(6), text(tr(titleKey), reportText(11, true)), spacer(2), text(trimmed, reportText(10))};
}

ElementPtr PlantPortraitsSection::speciesHeader(const domain::Plant &plant, const QString &range, qsizetype count) const
{
    TextStyle name = reportText(20, true);
    // The serif family comes first; the fallback families behind it supply characters it does not
    // have.
    name.families = QStringList{PdfFonts::shared().merriweather} + pdfFontFallback();
    // An empty category has no first character; its plants are grouped under "U".
    const QString layer = plant.category().isEmpty() ? u"U"_qs : plant.category().left(1);
    QStringList meta{tr(u"tLAYER"_qs) + u": "_qs + layer};
    if (!plant.growtype().isEmpty())
        meta << tr(u"tGROWTYPE"_qs) + u": "_qs + plant.growtype();
    // One exemplar takes the singular word, as in "1 × …". The count is of garden plants, not of
    // their copies.
    meta << QString::number(count) + u" × "_qs + tr(count < 2 ? u"tEXEMPLAR"_qs : u"tEXEMPLARS"_qs);
    QList<RowItem> items{{column({text(plant.name_common(), name), text(plant.name_latin(), reportText(13, false, portraitLatinGrey)),
                                  spacer(2), text(meta.join(u" · "_qs), reportText(10, false, reportGrey))}),
                          1}};
    // Without codes the range is empty, and the names then have the row to themselves.
    if (!range.isEmpty())
        items << RowItem{portraitBadge(range, 12, rangeGreen, 6, QMarginsF(10, 5, 10, 5))};
    return row(items, 0, CrossAlign::start);
}

// Lays out one species from top to bottom: photo with rating chips, QR code, names, exemplar
// table, the text blocks the configuration asks for, then notes. The exemplars must share one
// catalogue plant and come in code order, since the first supplies the QR code and the range is
// read from both ends.
QList<ElementPtr> PlantPortraitsSection::speciesPage(const ExportContext &context, const SpeciesPageInput &input,
                                                     FeatureAssetCache &cache) const
{
    const QList<domain::GardenPlant> &exemplars = input.exemplars;
    // first() below needs an element. build() makes no empty species, and it would catch this
    // error and skip the page.
    if (exemplars.isEmpty())
        throw std::invalid_argument("a species without exemplars");
    const domain::GardenPlant &lead = exemplars.first();
    const domain::Plant &plant = lead.plant();
    const ExportConfig &config = context.config;

    ElementPtr base;
    if (input.photo) {
        BoxStyle frame;
        frame.width = kPortraitPhotoWidth;
        frame.height = kPortraitPhotoHeight;
        frame.fill = tableHeaderGrey;
        frame.radius = 6;
        base = box(encodedImage(*input.photo,
                                {.width = kPortraitPhotoWidth, .height = kPortraitPhotoHeight, .fit = ImageFit::cover}),
                   frame);
    } else {
        // The height comes before the width in this call. The default corner radius of 6 matches
        // the frame of a real photo.
        base = buildPdfPlantPlaceholder(plant, input.mandala, kPortraitPhotoHeight, kPortraitPhotoWidth);
    }
    ElementPtr photo = withRatingChips(base, QSizeF(kPortraitPhotoWidth, kPortraitPhotoHeight), profileRatingChips(plant, cache));
    QList<ElementPtr> page;
    // One QR code stands for the page, and it belongs to the lead exemplar, so that exemplar's
    // code is printed under it.
    if (config.includePlantQrCodes() && lead.id()) {
        QList<ElementPtr> qr{buildPdfPlantQrMini(context.qrLogo, *lead.id(), 90, m_texts.webBase)};
        if (const std::optional<QString> code = exemplarCode(context, lead))
            qr << spacer(3) << text(*code, reportText(8, false, reportGrey));
        page << row({{photo}, {spacer(0, 12)}, {column(qr, 0, CrossAlign::center)}}, 0, CrossAlign::start);
    } else {
        page << photo;
    }
    // Only exemplars with a code enter the range, while the count in the header includes them all.
    QStringList codes;
    bool anyCode = false;
    for (const domain::GardenPlant &exemplar : exemplars)
        if (const std::optional<QString> code = exemplarCode(context, exemplar)) {
            codes << *code;
            anyCode = true;
        }
    page << spacer(8) << speciesHeader(plant, codeRange(codes), exemplars.size()) << spacer(4)
         << rule(0.5, QColor(0xBD, 0xBD, 0xBD)) << spacer(6);
    // A single exemplar without a code gets no table; two or more get one even when none has a
    // code.
    if (exemplars.size() > 1 || anyCode)
        page << text(tr(u"tEXEMPLARS"_qs), reportText(11, true)) << spacer(3) << exemplarTable(context, exemplars)
             << spacer(10);
    if (config.includeUsageBlocks()) {
        const PlantProfileTexts texts{m_texts.texts};
        page << profileUsageElements(profileUsageBlocks(plant, cache, texts, config.skipEmptyUsageBlocks()));
    }
    // One description at most: the specialty text, or the other text when the first is blank.
    if (config.includeDescriptionText())
        page << textBlock(u"tDESCRIPTION"_qs, firstNonBlank({plant.specialty_text(), plant.other_text()}));
    if (config.includeCareBlocks())
        page << textBlock(u"tCULTIVATION"_qs, plant.cultivation_text())
             << textBlock(u"tPROPAGATION"_qs, plant.propagation_text());
    qsizetype withNotes = 0;
    bool detailsTitled = false;
    for (const domain::GardenPlant &exemplar : exemplars) {
        const QList<domain::Note> notes = notesOf(context, exemplar);
        if (notes.isEmpty())
            continue;
        ++withNotes;
        if (!config.includeUserNotes())
            continue;
        // The heading is added at the first exemplar whose notes are printed, so a page without
        // printed notes does not carry it.
        if (!detailsTitled) {
            page << spacer(10) << text(tr(u"tEXEMPLAR_DETAILS"_qs), reportText(12, true)) << spacer(4);
            detailsTitled = true;
        }
        page << exemplarDetails(context, exemplar, notes);
    }
    // The closing line appears only when some exemplars have notes and others do not: with notes
    // on 2 of 5 it reads "+ 3" and the text for exemplars without notes.
    if (withNotes > 0 && withNotes < exemplars.size())
        page << spacer(4)
             << text(u"+ "_qs + QString::number(exemplars.size() - withNotes) + u' ' + tr(u"tEXEMPLARS_WITHOUT_NOTES"_qs),
                     reportText(9, false, reportGrey));
    return page;
}

// Groups the garden plants by species, sorts the species into layers, queues their photos, then
// makes and probes the pages on a worker. `context` is held by reference and must live until the
// task is done.
QCoro::Task<SectionOutput> PlantPortraitsSection::build(const ExportContext &context)
{
    if (!isAvailable(context))
        co_return SectionOutput{};
    // Species by catalogue plant in order of first appearance, each in garden order.
    QList<QList<domain::GardenPlant>> species;
    // Holds positions in `species`, which stay valid while the list grows; pointers to its
    // elements might not.
    QHash<qint64, qsizetype> speciesIndex;
    for (const domain::GardenPlant &plant : context.garden.gardenPlants()) {
        const qint64 id = plant.plant().plantId();
        const auto known = speciesIndex.constFind(id);
        if (known == speciesIndex.cend()) {
            speciesIndex.insert(id, species.size());
            species.append({plant});
        } else {
            species[*known].append(plant);
        }
    }

    // Layers in key order, each's species by Latin name: the order the pages are made in.
    QMap<QString, QList<QList<domain::GardenPlant>>> layers;
    // The first plant decides the layer for its species, since all plants in the list share one
    // catalogue plant.
    for (const QList<domain::GardenPlant> &plants : std::as_const(species))
        layers[reportLayerKey(plants.first())].append(plants);
    for (QList<QList<domain::GardenPlant>> &members : layers)
        std::stable_sort(members.begin(), members.end(), [](const auto &a, const auto &b) {
            return a.first().plant().name_latin() < b.first().plant().name_latin();
        });

    // Each photo encoded once at its printed size, queued in page order so that the pages
    // find theirs made while the ones before are laid out. Kept encoded, decoded only while
    // a page is painted: a hundred photos held decoded would take hundreds of megabytes.
    QHash<qint64, QFuture<std::optional<QByteArray>>> photos;
    for (const QList<QList<domain::GardenPlant>> &members : std::as_const(layers))
        for (const QList<domain::GardenPlant> &plants : members) {
            // Each species occurs once in `layers`, so no check for an earlier job is needed.
            const qint64 id = plants.first().plant().plantId();
            const auto photo = context.plantImages.constFind(id);
            if (photo != context.plantImages.cend() && photo->has_value())
                photos.insert(id, QtConcurrent::run(&printPhotoPool(), [bytes = **photo] {
                                  return encodedForPrint(bytes, kPortraitPhotoPixels);
                              }));
        }

    // The pages are made and probed on a worker, the window drawing meanwhile.
    auto compose = [this, &context, &layers, &photos]() -> SectionOutput {
        // The scratch PDF exists only when no probe was given. It is created, used and closed
        // within this worker task.
        std::optional<ScratchPdf> scratch;
        if (!m_probe)
            scratch.emplace();
        FeatureAssetCache cache([this](const QString &path) { return m_assets(u":/"_qs + path); });
        cache.warmupRatings();
        QHash<QString, std::optional<QImage>> mandalas;
        // Loads a background when a species without a photo first needs it. Failures are
        // remembered as none, so a bad path is read only once.
        auto mandalaOf = [&cache, &mandalas](const domain::Plant &plant) {
            const QString path = plant.getMandalaBgImg();
            if (!mandalas.contains(path)) {
                const std::optional<QByteArray> bytes = cache.loadPath(path);
                const QImage picture = bytes ? QImage::fromData(*bytes) : QImage();
                mandalas.insert(path, picture.isNull() ? std::nullopt : std::optional<QImage>(picture));
            }
            return mandalas.value(path);
        };

        SectionOutput output;
        int rendered = 0;
        int skipped = 0;
        qsizetype total = 0;
        for (auto layer = layers.cbegin(); layer != layers.cend(); ++layer) {
            const QList<QList<domain::GardenPlant>> &members = layer.value();
            QList<ElementPtr> elements;
            // Counts the pages accepted in this layer, while `rendered` and `skipped` run across
            // the layers.
            int accepted = 0;
            for (const QList<domain::GardenPlant> &plants : std::as_const(members)) {
                const domain::Plant &plant = plants.first().plant();
                QList<ElementPtr> page;
                // Building is kept apart from probing so that the log tells which of the two
                // failed. Either way only this species is left out, and the loop goes on.
                try {
                    SpeciesPageInput input{exemplarsInCodeOrder(plants, context.displayCodes), std::nullopt, std::nullopt};
                    // A photo that is no picture prints the placeholder, as no photo does.
                    if (const auto photo = photos.constFind(plant.plantId()); photo != photos.cend())
                        input.photo = photo->result();
                    // The background is looked up only when there is no printable photo, which
                    // saves decoding it for the other species.
                    if (!input.photo)
                        input.mandala = mandalaOf(plant);
                    page = speciesPage(context, input, cache);
                } catch (const std::exception &error) {
                    ++skipped;
                    domain::logger.debug(u"Species build failed for "_qs + plant.name_latin() + u": "_qs +
                                         QString::fromUtf8(error.what()));
                    continue;
                }
                // The page is tried before anything is added to `elements`, so a species that
                // cannot be laid out leaves neither content nor a page break behind.
                try {
                    if (m_probe)
                        m_probe(page);
                    else
                        scratch->write(page);
                } catch (const std::exception &error) {
                    ++skipped;
                    domain::logger.debug(u"Skipping species \""_qs + plant.name_latin() + u"\" — probe failed: "_qs +
                                         QString::fromUtf8(error.what()));
                    continue;
                }
                // Counting accepted pages rather than positions keeps breaks strictly between
                // pages: if the first of three species is skipped, the second starts without a
                // break and the third gets one.
                if (accepted > 0)
                    elements << pageBreak();
                elements << page;
                ++accepted;
                ++rendered;
            }
            // A layer whose species were all skipped adds no group, so its title does not appear
            // over nothing.
            if (!elements.isEmpty())
                output.groups.append({groupTitle(layer.key()), elements});
            // Skipped species are included, so rendered and skipped add up to this total in the
            // log line.
            total += members.size();
        }
        domain::logger.debug(u"Plant portraits: %1 species rendered, %2 skipped (of %3) across %4 layer-groups"_qs
                                 .arg(rendered)
                                 .arg(skipped)
                                 .arg(total)
                                 .arg(output.groups.size()));
        return output;
    };
    // `layers` and `photos` belong to this coroutine and are used by reference on the worker;
    // waiting here keeps them alive until it returns.
    SectionOutput output = co_await offUiThread(std::move(compose));
    co_return output;
}

} // namespace hortana::services
