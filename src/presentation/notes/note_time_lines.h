// The "made" and "changed" lines under a note, in the user's locale and local time.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/note/note.h"

#include <QString>

namespace hortana::presentation {

struct NoteTimeLines
{
    QString created;
    // Empty unless the note was changed after it was made.
    QString edited;
};

[[nodiscard]] NoteTimeLines noteTimeLines(const domain::Note &note, const domain::TextLookup &texts,
                                          const QString &localeName);

} // namespace hortana::presentation
