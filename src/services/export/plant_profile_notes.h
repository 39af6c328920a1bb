// The notes section of a garden plant's profile PDF: the notes newest first, short ones
// as cards two to a line and long ones across the width, each with title, date, its
// Markdown and its photos.
#pragma once

#include "domain/note/note.h"
#include "services/export/plant_profile_blocks.h"
#include "services/export/note_photo_loader.h"
#include "services/pdf/pdf_asset_loader.h"
#include "services/pdf/pdf_layout.h"

#include <QCoroTask>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

class QNetworkAccessManager;

namespace hortana::services {

// Note photo id to its picture in file form, made small by `notePhotoForPrint`; a photo
// missing here is not drawn.
using NotePhotoMap = QHash<QString, QByteArray>;

// The photo at the size a profile prints it (its shorter side at most 460 px, 110 pt at
// 300 dpi) as JPEG, or PNG when it has transparency; none for bytes that are no picture.
// Eighty phone photos held decoded would take more than half a gigabyte.
[[nodiscard]] std::optional<QByteArray> notePhotoForPrint(const QByteArray &bytes);
// The same with the shorter side at most `side` pixels, upright.
[[nodiscard]] std::optional<QByteArray> encodedForPrint(const QByteArray &bytes, int side);

inline constexpr qsizetype kLongNoteLength = 1100;
inline constexpr qsizetype kLongNoteLineBreaks = 24;
// Two cards and their gap fill the width of an A4 page with 36 pt margins.
inline constexpr double kNoteCardWidth = 255.5;

// Longer than 1100 UTF-16 units or more than 24 line breaks: drawn across the width.
[[nodiscard]] bool isLongNote(const domain::Note &note);

// The order the section draws: runs of short notes as one group of cards, each long
// note on its own, newest first throughout.
struct NoteCardGroup
{
    QList<domain::Note> notes;
};
using NoteSectionItem = std::variant<NoteCardGroup, domain::Note>;
[[nodiscard]] QList<NoteSectionItem> noteSectionItems(QList<domain::Note> notes);

// The section's header and blocks, for content `width` points wide. A short note whose
// card would be taller than `maxCardHeight` (one page, as a card cannot be split) is
// drawn across the width instead, where its lines and photos may flow over pages.
[[nodiscard]] QList<pdf::ElementPtr> profileNotesBlock(const QList<domain::Note> &notes, const NotePhotoMap &photos,
                                                       const PlantProfileTexts &texts, double width,
                                                       const pdf::Theme &theme, double maxCardHeight);

} // namespace hortana::services
