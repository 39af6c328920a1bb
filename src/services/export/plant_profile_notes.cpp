// The notes section of a garden plant's profile PDF and its photos.
#include "services/export/plant_profile_notes.h"

#include "domain/core/logger.h"
#include "services/export/note_markdown.h"
#include "services/pdf/pdf_layout_p.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace hortana::services {

namespace pc = profile_colors;

namespace {

// The step from one card to the next is this plus kNoteCardWidth, 267.5 pt. On a 523 pt content
// width `cardLines` gets (523 + 12) / 267.5 = 2 exactly, so a gap even slightly larger would leave
// one card to a line.
constexpr double cardGap = 12;

// Keeps the order of the note's own photo list and skips ids the map lacks, so a note whose photos
// are all missing is drawn like one without photos.
QList<QByteArray> photosOf(const domain::Note &note, const NotePhotoMap &photos)
{
    QList<QByteArray> images;
    for (const domain::NotePhoto &photo : note.photos) {
        if (const auto it = photos.constFind(photo.id); it != photos.cend())
            images.append(*it);
    }
    return images;
}

pdf::ElementPtr square(const QByteArray &photo, double side)
{
    return pdf::encodedImage(photo, {.width = side, .height = side, .fit = pdf::ImageFit::cover, .radius = 4});
}

// The squares in lines that fit `width`, each line its own block so a page may end
// between them.
QList<pdf::ElementPtr> photoLines(const QList<QByteArray> &images, double side, double gap, double width)
{
    // n squares take n * side + (n - 1) * gap, hence the gap added to the width: (523 + 6) / (110
    // + 6) = 4.56 gives 4 to a line. At least 1 keeps the loop advancing when not even one square
    // fits.
    const qsizetype perLine = std::max<qsizetype>(1, qsizetype(std::floor((width + gap) / (side + gap))));
    QList<pdf::ElementPtr> lines;
    for (qsizetype at = 0; at < images.size(); at += perLine) {
        if (at > 0)
            lines << pdf::spacer(gap);
        QList<pdf::RowItem> line;
        for (qsizetype i = at; i < std::min(images.size(), at + perLine); ++i) {
            if (i > at)
                line << pdf::RowItem{pdf::spacer(0, gap)};
            line << pdf::RowItem{square(images[i], side)};
        }
        lines << pdf::row(line);
    }
    return lines;
}

pdf::ElementPtr headerRow(const domain::Note &note, const PlantProfileTexts &texts)
{
    const QString title = note.title.value_or(QString()).trimmed();
    // A note without a title still gets a first item, so the date stays the second item of the
    // row.
    const pdf::ElementPtr titleText = title.isEmpty() ? pdf::spacer(0) : pdf::text(title, {.fontSize = 11, .bold = true});
    return pdf::row({{titleText, 1}, {pdf::text(texts.formatDate(note.createdAt), {.fontSize = 8, .color = pc::midGrey})}});
}

// A missing note and one of blanks only both come back empty, which the callers take as the sign
// to leave the text out.
QString trimmedText(const domain::Note &note)
{
    return note.note.value_or(QString()).trimmed();
}

// Returns its parts as separate blocks, unlike `noteCard`, which packs the same content into a
// single element.
QList<pdf::ElementPtr> fullWidthNote(const domain::Note &note, const NotePhotoMap &photos,
                                     const PlantProfileTexts &texts, double width)
{
    QList<pdf::ElementPtr> blocks{headerRow(note, texts), pdf::spacer(4)};
    if (const QString text = trimmedText(note); !text.isEmpty())
        blocks << renderMarkdown(text);
    if (const QList<QByteArray> images = photosOf(note, photos); !images.isEmpty())
        blocks << pdf::spacer(6) << photoLines(images, 110, 6, width);
    blocks << pdf::spacer(12);
    return blocks;
}

pdf::ElementPtr noteCard(const domain::Note &note, const NotePhotoMap &photos, const PlantProfileTexts &texts)
{
    QList<pdf::ElementPtr> content{headerRow(note, texts)};
    if (const QString text = trimmedText(note); !text.isEmpty())
        content << pdf::spacer(4) << renderMarkdown(text);
    if (const QList<QByteArray> images = photosOf(note, photos); !images.isEmpty()) {
        QList<pdf::ElementPtr> squares;
        for (const QByteArray &image : images)
            squares << square(image, 72);
        content << pdf::spacer(6) << pdf::wrap(squares, 4, 4);
    }
    pdf::BoxStyle style;
    style.width = kNoteCardWidth;
    style.fill = pc::lightGrey;
    style.radius = 6;
    style.padding = QMarginsF(8, 8, 8, 8);
    return pdf::box(pdf::column(content, 0, pdf::CrossAlign::stretch), style);
}

// Cards side by side, as many to a line as fit, 12 pt apart both ways, then 12 pt.
QList<pdf::ElementPtr> cardLines(const QList<pdf::ElementPtr> &cards, double width)
{
    const qsizetype perLine = std::max<qsizetype>(1, qsizetype(std::floor((width + cardGap) / (kNoteCardWidth + cardGap))));
    QList<pdf::ElementPtr> lines;
    for (qsizetype at = 0; at < cards.size(); at += perLine) {
        if (at > 0)
            lines << pdf::spacer(cardGap);
        QList<pdf::RowItem> line;
        for (qsizetype i = at; i < std::min(cards.size(), at + perLine); ++i) {
            if (i > at)
                line << pdf::RowItem{pdf::spacer(0, cardGap)};
            line << pdf::RowItem{cards[i]};
        }
        lines << pdf::row(line);
    }
    // Sets the group off from whatever follows it, be it a full-width note or the next section.
    lines << pdf::spacer(cardGap);
    return lines;
}

// The picture upright, its shorter side made at most `side` pixels; a null image for bytes
// that are no picture.
QImage decodedForPrint(const QByteArray &bytes, int side)
{
    QByteArray source = bytes;
    QBuffer input(&source);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Scaling while reading spares holding the full picture: with `side` 460, 4000 × 3000 is read
    // as 613 × 460. The size is the stored one, before the upright turn, which doesn't matter as
    // the target is a square. Smaller pictures are not enlarged, and one whose size the reader
    // can't tell beforehand is read in full.
    if (size.isValid() && std::min(size.width(), size.height()) > side)
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

} // namespace

std::optional<QByteArray> encodedForPrint(const QByteArray &bytes, int side)
{
    const QImage image = decodedForPrint(bytes, side);
    if (image.isNull())
        return std::nullopt;
    QByteArray printed;
    QBuffer output(&printed);
    output.open(QIODevice::WriteOnly);
    // JPEG has no transparency, so pictures with an alpha channel go to PNG. A failed save gives
    // no photo rather than half-written bytes.
    if (!(image.hasAlphaChannel() ? image.save(&output, "PNG") : image.save(&output, "JPEG", 88)))
        return std::nullopt;
    // The buffer grew by doubling; a report holds every photo until it is written.
    printed.squeeze();
    return printed;
}

std::optional<QByteArray> notePhotoForPrint(const QByteArray &bytes)
{
    // 110 pt at 300 dpi is 110 / 72 * 300 = 458.3 pixels, rounded up. The 72 pt squares of the
    // cards need only 300, so the same bytes serve both forms of a note.
    constexpr int printSide = 460;
    return encodedForPrint(bytes, printSide);
}

bool isLongNote(const domain::Note &note)
{
    // Counts the text untrimmed, so blank lines at its ends count too. Exactly 1100 units or 24
    // line breaks is still short.
    const QString text = note.note.value_or(QString());
    return text.size() > kLongNoteLength || text.count(u'\n') > kLongNoteLineBreaks;
}

QList<NoteSectionItem> noteSectionItems(QList<domain::Note> notes)
{
    // Stable, so notes created at the same moment keep the order they were given in.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const domain::Note &a, const domain::Note &b) { return a.createdAt > b.createdAt; });
    QList<NoteSectionItem> items;
    NoteCardGroup pending;
    auto flush = [&] {
        // The exchange hands the group over and leaves `pending` empty for the next run. The check
        // keeps a group without notes out when long notes follow each other or start the list.
        if (!pending.notes.isEmpty())
            items.append(std::exchange(pending, {}));
    };
    for (const domain::Note &note : notes) {
        if (isLongNote(note)) {
            // The short notes gathered so far are newer than this one and must go in first: short
            // A, short B, long C, short D becomes {A, B}, C, {D}.
            flush();
            items.append(note);
        } else {
            pending.notes.append(note);
        }
    }
    // Without this the short notes after the last long one would be lost.
    flush();
    return items;
}

QList<pdf::ElementPtr> profileNotesBlock(const QList<domain::Note> &notes, const NotePhotoMap &photos,
                                         const PlantProfileTexts &texts, double width, const pdf::Theme &theme,
                                         double maxCardHeight)
{
    QList<pdf::ElementPtr> blocks{profileSectionHeader(texts.tr(u"tGP_PROFILE_SECTION_NOTES"_qs))};
    const pdf::LayoutContext context{theme};
    for (const NoteSectionItem &item : noteSectionItems(notes)) {
        if (const auto *group = std::get_if<NoteCardGroup>(&item)) {
            QList<pdf::ElementPtr> cards;
            for (const domain::Note &note : group->notes) {
                pdf::ElementPtr card = noteCard(note, photos, texts);
                // Laid out here only to learn its height, so `theme` has to be the one the pages
                // are drawn with, or the measured height may not hold there.
                if (card->layout(context, width)->size().height() <= maxCardHeight) {
                    cards << card;
                    continue;
                }
                // Cards collected before a too tall note are newer, so their lines are written out
                // first. With cards A, B, tall C and D, the blocks are the line of A and B, C
                // across the width, then D in a new line.
                if (!cards.isEmpty())
                    blocks << cardLines(std::exchange(cards, {}), width);
                blocks << fullWidthNote(note, photos, texts, width);
            }
            if (!cards.isEmpty())
                blocks << cardLines(cards, width);
        } else {
            blocks << fullWidthNote(std::get<domain::Note>(item), photos, texts, width);
        }
    }
    return blocks;
}

} // namespace hortana::services
