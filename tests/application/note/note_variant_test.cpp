// The note as pages and routes carry it comes back whole: links, task, photos and times,
// and an unreadable value gives nothing instead of a half-filled note.
#include "application/note/note_variant.h"

#include <gtest/gtest.h>

using hortana::application::noteFromVariant;
using hortana::application::noteToVariant;
using hortana::domain::Note;

namespace {

// The trailing Z in the text makes the result UTC. Text that does not parse would give an invalid
// date rather than an error.
QDateTime utc(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

// The fields are filled with values that are easy to damage: an emoji outside the basic plane,
// line breaks, and a time with 250 ms, which a conversion to whole seconds would lose.
Note fullNote()
{
    Note note;
    note.id = u"5a0f4c1e-8d51-4c5e-9b7e-2f1f0c3d9a10"_qs;
    note.userId = u"user-1"_qs;
    note.title = u"Tomaten 🍅 ausgeizen"_qs;
    note.note = u"**Jede** Woche\n\n- Triebe"_qs;
    note.createdAt = utc("2026-03-14T08:15:00.250Z");
    note.lastModified = utc("2026-03-15T10:00:00.000Z");
    note.pinned = true;
    note.isPublic = true;
    note.gardenId = u"12"_qs;
    note.gardenPlantId = u"340"_qs;
    note.plantId = u"77"_qs;
    note.userDisplayName = u"Ana"_qs;
    hortana::domain::NoteTask task;
    task.id = u"9"_qs;
    task.noteId = note.id;
    task.isDone = true;
    // A due date in local time and a reminder in UTC keep their own zones.
    task.dueDate = QDateTime(QDate(2026, 3, 14), QTime(0, 30), Qt::LocalTime);
    task.reminderDate = utc("2026-03-13T18:00:00.000Z");
    task.repeatInterval = hortana::domain::RepeatInterval::weekly;
    task.createdAt = utc("2026-03-14T08:15:00.000Z");
    // This stores a copy, so the task has to be complete before this line.
    note.task = task;
    for (int i = 0; i < 2; ++i) {
        hortana::domain::NotePhoto photo;
        photo.id = u"photo-%1"_qs.arg(i);
        photo.noteId = note.id;
        photo.photoPath = u"user-1/note-%1.jpg"_qs.arg(i);
        // One photo has a subtitle and the other does not, so a single note covers both cases.
        if (i == 0)
            photo.subtitle = u"Vorher"_qs;
        photo.uploadTime = utc("2026-03-14T08:16:00.000Z");
        photo.userId = note.userId;
        note.photos.append(photo);
    }
    return note;
}

TEST(NoteVariantTest, TheWholeNoteComesBack)
{
    const Note note = fullNote();
    const std::optional<Note> back = noteFromVariant(noteToVariant(note));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, note);
    // A missing subtitle must come back as missing, not as an empty text.
    EXPECT_FALSE(back->photos[1].subtitle.has_value());
    // Comparing two QDateTime values compares the moment and not the zone, so the equality above
    // would not notice a due date turned into UTC.
    EXPECT_EQ(back->task->dueDate->timeSpec(), Qt::LocalTime);
}

TEST(NoteVariantTest, ANoteWithoutTaskOrPhotosStaysWithout)
{
    Note note = fullNote();
    note.task.reset();
    note.photos.clear();
    note.title.reset();
    note.gardenPlantId.reset();
    const QVariantMap map = noteToVariant(note);
    // A missing task leaves its key out of the map altogether, instead of storing an empty value
    // under it.
    EXPECT_FALSE(map.contains(u"task"_qs));
    const std::optional<Note> back = noteFromVariant(map);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, note);
}

TEST(NoteVariantTest, UnreadableValuesGiveNothing)
{
    // Starting from a complete map leaves the removed id as the one possible reason for the
    // refusal. The date case below works the same way.
    QVariantMap withoutId = noteToVariant(fullNote());
    withoutId.remove(u"id"_qs);
    QVariantMap badDate = noteToVariant(fullNote());
    badDate.insert(u"created_at"_qs, u"yesterday"_qs);
    // In order: no value, an empty map, a value that is no map, a map without its id, and one
    // whose creation time cannot be parsed.
    const QList<QVariant> cases{QVariant(), QVariant(QVariantMap()), QVariant(u"note"_qs), withoutId, badDate};
    for (const QVariant &value : cases)
        EXPECT_FALSE(noteFromVariant(value).has_value()) << value.toString().toStdString();
}

} // namespace
