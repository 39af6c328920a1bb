// What the garden page's card of one note shows.
#include "presentation/notes/note_item_model.h"

#include "application/note/note_variant.h"
#include "presentation/core/app_state_access.h"
#include "presentation/notes/note_time_lines.h"
#include "services/text/locale_format.h"

namespace hortana::presentation {

// Holds the note twice, as the map it was given and as the domain note parsed from it, and works
// out every text and list from the parsed one at each read. setNote writes both together, so they
// stay in step, and a single changed() makes bindings read all properties again. An equal map
// returns early, with no new parse and no signal. Without a parsed note the texts and lists are
// empty.
void NoteItemModel::setNote(const QVariantMap &note)
{
    if (note == m_map)
        return;
    m_map = note;
    m_note = application::noteFromVariant(note);
    emit changed();
}

QString NoteItemModel::title() const
{
    if (!m_note)
        return QString();
    return m_note->title ? *m_note->title : appTexts()(u"tNO_TITLE"_qs, {});
}

QString NoteItemModel::kind() const
{
    // A task wins over photos: an open task with pictures is "taskOpen", not "photos".
    if (hasTask())
        return done() ? u"taskDone"_qs : u"taskOpen"_qs;
    return m_note && !m_note->photos.isEmpty() ? u"photos"_qs : u"text"_qs;
}

QString NoteItemModel::previewOf(const QString &text)
{
    // Exactly 100 characters pass uncut; 101 become the first 100 plus the dots, 103 in all.
    return text.size() > previewCharacters ? text.left(previewCharacters) + u"..."_qs : text;
}

QString NoteItemModel::preview() const
{
    return m_note ? previewOf(m_note->note.value_or(QString())) : QString();
}

QString NoteItemModel::dueLine() const
{
    // hasTask() also proves that m_note is set, which the dereferences below rely on.
    if (!hasTask() || !m_note->task->dueDate)
        return QString();
    // The day of the user's own calendar, as the note's page shows it: a task due at half
    // past midnight is due that day, not the UTC day before.
    return appTexts()(u"tDUE_DATE"_qs, {}) + u": "_qs
        + services::LocaleFormat::format(m_note->task->dueDate->toLocalTime(), u"yMMMd"_qs, appLocaleName()());
}

QString NoteItemModel::createdLine() const
{
    return m_note ? noteTimeLines(*m_note, appTexts(), appLocaleName()()).created : QString();
}

QString NoteItemModel::editedLine() const
{
    return m_note ? noteTimeLines(*m_note, appTexts(), appLocaleName()()).edited : QString();
}

QStringList NoteItemModel::photoIds() const
{
    QStringList ids;
    if (m_note) {
        for (const domain::NotePhoto &photo : m_note->photos)
            ids.append(photo.id);
    }
    return ids;
}

QStringList NoteItemModel::photoPaths() const
{
    QStringList paths;
    if (m_note) {
        for (const domain::NotePhoto &photo : m_note->photos)
            paths.append(photo.photoPath);
    }
    return paths;
}

} // namespace hortana::presentation
