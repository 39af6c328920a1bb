// The report's note photo gallery.
#include "services/export/note_photo_gallery_section.h"

#include "services/export/report_style.h"

#include <algorithm>
#include <vector>

namespace hortana::services {

using namespace pdf;

namespace {

// Builds the report's photo gallery: a title, then one group of tiles for the garden's own notes
// and one for each linked plant. The notes are split by GalleryGroups::of, the plant groups
// sorted, and renderGroup awaited for one group after another. It cuts a group to tiles with
// tilesOf, starts their loads together and lays out what arrives. Each load runs the reader held
// in m_load and then the conversion for print; a photo that fails at either step leaves no tile,
// and a group left without tiles shows a hint instead.
constexpr double kGalleryTileWidth = 158;
constexpr double kGalleryPhotoHeight = 118;
const QColor galleryChipGrey(0xEE, 0xEE, 0xEE);
const QColor galleryHintGrey(0x75, 0x75, 0x75);

std::optional<qint64> galleryPlantIdOf(const domain::Note &note)
{
    // A missing link and an empty one are treated alike: the note belongs to the garden.
    const QString link = note.gardenPlantId.value_or(QString());
    if (link.isEmpty())
        return std::nullopt;
    // The flag tells a failed parse from a real 0, since toLongLong returns 0 for text such as
    // "12a" or a number out of range.
    bool whole = false;
    const qint64 id = link.toLongLong(&whole);
    return whole ? std::optional<qint64>(id) : std::nullopt;
}

ElementPtr galleryLabelChip(const QString &label)
{
    BoxStyle chip;
    chip.fill = galleryChipGrey;
    chip.radius = 3;
    chip.padding = QMarginsF(6, 3, 6, 3);
    return box(text(label, reportText(12, true)), chip);
}

ElementPtr galleryTile(const QByteArray &photo, const QString &caption)
{
    QList<ElementPtr> parts{encodedImage(photo, {.width = kGalleryTileWidth, .height = kGalleryPhotoHeight, .fit = ImageFit::cover,
                                                 .radius = 4})};
    if (!caption.isEmpty()) {
        TextStyle style = reportText(8);
        style.maxLines = 2;
        parts << spacer(2) << text(caption, style);
    }
    BoxStyle slot;
    // The extra 6 points match the right padding, so the gap to the next tile belongs to the tile
    // itself.
    slot.width = kGalleryTileWidth + 6;
    slot.padding = QMarginsF(0, 0, 6, 6);
    return box(column(parts), slot);
}

} // namespace

GalleryGroups GalleryGroups::of(const QList<domain::Note> &notes)
{
    GalleryGroups groups;
    for (const domain::Note &note : notes) {
        if (note.photos.isEmpty())
            continue;
        const std::optional<qint64> id = galleryPlantIdOf(note);
        if (!id) {
            groups.garden.append(note);
            continue;
        }
        // A linear search keeps the groups in order of first appearance: links 7, 3, 7 give group
        // 7 with two notes, then group 3 with one.
        auto group = std::find_if(groups.plants.begin(), groups.plants.end(),
                                  [&id](const auto &entry) { return entry.first == *id; });
        if (group == groups.plants.end())
            groups.plants.append({*id, {note}});
        else
            group->second.append(note);
    }
    return groups;
}

NotePhotoGallerySection::NotePhotoGallerySection(domain::TextLookup texts, AssetReader assets, NotePhotoSources photos,
                                                 PhotoLoader load)
    : m_texts(std::move(texts))
    , m_load(std::move(load))
{
    // A given loader replaces the whole default, and `photos` and `assets` then go unused.
    // Otherwise the lambda owns both, so it outlives the constructor's arguments.
    if (!m_load) {
        m_load = [assets = assets ? std::move(assets) : AssetReader(readResourceAsset),
                  photos = std::move(photos)](QString path) {
            // The captures are const here, so each call copies them and every load has its own
            // sources.
            return loadReportNotePhoto(std::move(path), photos, assets, ReportPhotoUse::gallery);
        };
    }
}

QString NotePhotoGallerySection::tr(const QString &key) const
{
    return m_texts ? m_texts(key, {}) : key;
}

QList<GalleryTile> NotePhotoGallerySection::tilesOf(const QList<domain::Note> &notes)
{
    QList<GalleryTile> tiles;
    for (const domain::Note &note : notes)
        for (const domain::NotePhoto &photo : note.photos) {
            // Tested before each photo, so the cut may fall inside a note: notes with 20 and 10
            // photos give 20 + 4 tiles. The limit counts photos listed, not loaded; a failed one
            // is not replaced by the 25th.
            if (tiles.size() >= kTilesPerGroup)
                return tiles;
            // A subtitle that is set wins even when empty, which leaves the tile without a
            // caption; the note's title stands in only when there is no subtitle.
            tiles.append({photo.photoPath, photo.subtitle ? *photo.subtitle : note.title.value_or(QString())});
        }
    return tiles;
}

QString NotePhotoGallerySection::plantLabel(const ExportContext &context, qint64 gardenPlantId)
{
    const QList<domain::GardenPlant> &plants = context.garden.gardenPlants();
    const auto plant = std::find_if(plants.cbegin(), plants.cend(), [gardenPlantId](const domain::GardenPlant &p) {
        return p.fields().id == gardenPlantId;
    });
    if (plant == plants.cend())
        return u"—"_qs;
    const domain::Plant &species = plant->plant();
    const QString name = species.name_common().isEmpty() ? species.name_latin() : species.name_common();
    // The plant was found by its id, so the fallback -1 is not reached. A plant without a code is
    // labelled by its name alone.
    const auto code = context.displayCodes.constFind(plant->fields().id.value_or(-1));
    return code == context.displayCodes.cend() ? name : *code + u"   "_qs + name;
}

QCoro::Task<std::optional<QByteArray>> NotePhotoGallerySection::loadTile(QString path) const
{
    std::optional<QByteArray> bytes = co_await m_load(std::move(path));
    if (!bytes)
        co_return std::nullopt;
    QByteArray loaded = std::move(*bytes);
    co_return co_await notePhotoForPrintOffThread(std::move(loaded));
}

QCoro::Task<QList<ElementPtr>> NotePhotoGallerySection::renderGroup(QString label, QList<domain::Note> notes) const
{
    QList<ElementPtr> elements{galleryLabelChip(label), spacer(4)};
    const QList<GalleryTile> tiles = tilesOf(notes);
    // Every load starts at once (a task runs until it first waits); they are then awaited in
    // tile order, which keeps the tiles' order whichever finishes first.
    std::vector<QCoro::Task<std::optional<QByteArray>>> loads;
    loads.reserve(tiles.size());
    for (const GalleryTile &photo : tiles) {
        QString path = photo.path;
        loads.push_back(loadTile(std::move(path)));
    }
    QList<ElementPtr> shown;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        // There is one load per tile, so index i fits both lists and a caption stays with its
        // photo when an earlier one fails.
        std::optional<QByteArray> photo = co_await loads[i];
        if (photo)
            shown.append(galleryTile(*photo, tiles[qsizetype(i)].caption));
    }
    if (shown.isEmpty())
        elements << text(tr(u"tNO_USER_PHOTOS_HINT"_qs), reportText(9, false, galleryHintGrey)) << spacer(8);
    else
        elements << wrap(shown) << spacer(10);
    co_return elements;
}

// `context` is held by reference across the waits, so the caller must keep it alive until the task
// has finished.
QCoro::Task<SectionOutput> NotePhotoGallerySection::build(const ExportContext &context)
{
    GalleryGroups groups = GalleryGroups::of(context.notes);
    SectionOutput output;
    const QString title = tr(u"tEXPORT_SECTION_NOTE_PHOTO_GALLERY"_qs);
    // Notes without photos never enter a group, so two empty lists mean there is no photo to show
    // at all.
    if (groups.garden.isEmpty() && groups.plants.isEmpty()) {
        output.elements << text(title, reportText(14, true)) << spacer(6) << amberHintBox(tr(u"tNO_USER_PHOTOS_HINT"_qs));
        co_return output;
    }
    output.elements << text(title, reportText(16, true)) << spacer(8);
    if (!groups.garden.isEmpty()) {
        QString label = tr(u"tMYGARDEN"_qs) + u": "_qs + context.garden.name();
        output.elements << co_await renderGroup(std::move(label), std::move(groups.garden));
    }
    // By display code as text, a plant without one first; equal codes keep their order.
    auto codeOf = [&context](qint64 id) { return context.displayCodes.value(id); };
    // Compared as text, "A10" comes before "A2".
    std::stable_sort(groups.plants.begin(), groups.plants.end(),
                     [&codeOf](const auto &a, const auto &b) { return codeOf(a.first) < codeOf(b.first); });
    // Awaiting each group before the next begins keeps at most 24 of this section's loads running
    // at once.
    for (auto &[id, notes] : groups.plants) {
        QString label = plantLabel(context, id);
        output.elements << co_await renderGroup(std::move(label), std::move(notes));
    }
    co_return output;
}

} // namespace hortana::services
