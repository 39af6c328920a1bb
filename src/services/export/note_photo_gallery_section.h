// The report's note photo gallery: the photos of the garden's own notes, then one group per
// garden plant by display code, each under its label chip, up to 24 photos a group with
// their captions.
#pragma once

#include "domain/core/text_lookup.h"
#include "services/export/note_photo_loader.h"
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_section.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace hortana::services {

// One photo of the gallery: its path and the caption under it (none when empty).
struct GalleryTile
{
    QString path;
    QString caption;
};

// The notes with photos split into the garden's own and one list per garden plant, in order
// of first appearance; a link that is no whole number counts as the garden's.
struct GalleryGroups
{
    QList<domain::Note> garden;
    QList<std::pair<qint64, QList<domain::Note>>> plants;

    [[nodiscard]] static GalleryGroups of(const QList<domain::Note> &notes);
};

class NotePhotoGallerySection final : public pdf::PdfSection
{
public:
    // A photo's bytes from its path, none when it cannot be had.
    using PhotoLoader = std::function<QCoro::Task<std::optional<QByteArray>>(QString)>;

    static constexpr qsizetype kTilesPerGroup = 24;

    // `load` reads the photos (the report's order through `photos` and `assets` when not given).
    NotePhotoGallerySection(domain::TextLookup texts, pdf::AssetReader assets, NotePhotoSources photos,
                            PhotoLoader load = {});

    [[nodiscard]] QCoro::Task<pdf::SectionOutput> build(const pdf::ExportContext &context) override;

    // The group's first 24 photos, note by note.
    [[nodiscard]] static QList<GalleryTile> tilesOf(const QList<domain::Note> &notes);
    // The chip's text of a garden plant's group: "—" when the plant is gone, else its code,
    // three blanks and its name.
    [[nodiscard]] static QString plantLabel(const pdf::ExportContext &context, qint64 gardenPlantId);

private:
    [[nodiscard]] QString tr(const QString &key) const;
    // The photo ready to print, none when it did not load or is no picture.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadTile(QString path) const;
    [[nodiscard]] QCoro::Task<QList<pdf::ElementPtr>> renderGroup(QString label, QList<domain::Note> notes) const;

    domain::TextLookup m_texts;
    PhotoLoader m_load;
};

} // namespace hortana::services
