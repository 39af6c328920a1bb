// The "made" and "changed" lines under a note.
#include "presentation/notes/note_time_lines.h"

#include "services/text/locale_format.h"

namespace hortana::presentation {

// Builds the two lines from a note's times, each a label and the local date and time. The edited
// line is filled only when the last change is strictly later than the creation; equal times leave
// it empty.
NoteTimeLines noteTimeLines(const domain::Note &note, const domain::TextLookup &texts, const QString &localeName)
{
    const auto line = [&](const QString &key, const QDateTime &time) {
        return (texts ? texts(key, {}) : key) + u" :  "_qs
            + services::LocaleFormat::dateAndTime(time.toLocalTime(), localeName);
    };
    NoteTimeLines lines;
    lines.created = line(u"tCREATED_AT"_qs, note.createdAt);
    if (note.lastModified && *note.lastModified > note.createdAt)
        lines.edited = line(u"tLASTEDITON"_qs, *note.lastModified);
    return lines;
}

} // namespace hortana::presentation
