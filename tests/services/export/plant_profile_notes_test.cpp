// How the profile PDF lays out a plant's notes: which notes are long (past 1100 UTF-16
// units or 24 line breaks), and how runs of short ones between long ones form their own
// groups of cards, newest first.
#include "services/export/plant_profile_notes.h"

#include <gtest/gtest.h>

namespace {

using hortana::domain::Note;
using hortana::services::isLongNote;
using hortana::services::NoteCardGroup;
using hortana::services::noteSectionItems;

Note noteOf(const QString &id, const QString &text, int dayOfMay)
{
    Note note;
    note.id = id;
    note.note = text;
    note.createdAt = QDateTime(QDate(2026, 5, dayOfMay), QTime(8, 0), Qt::UTC);
    return note;
}

// "[a b] c": a group of cards a and b, then the long note c.
QString layoutOf(const QList<Note> &notes)
{
    QStringList parts;
    for (const auto &item : noteSectionItems(notes)) {
        if (const auto *group = std::get_if<NoteCardGroup>(&item)) {
            QStringList ids;
            for (const Note &note : group->notes)
                ids << note.id;
            parts << u"["_qs + ids.join(u' ') + u"]"_qs;
        } else {
            parts << std::get<Note>(item).id;
        }
    }
    return parts.join(u' ');
}

TEST(PlantProfileNotesTest, LongNotesAreThosePastTheLimits)
{
    struct Case
    {
        QString text;
        bool isLong;
    };
    const Case cases[] = {
        {QString(1101, u'x'), true},
        {QString(1100, u'x'), false},
        {QString(25, u'\n'), true},
        {QString(24, u'\n') + QString(1076, u'x'), false},
        // UTF-16 units: an emoji counts twice.
        {QString(1099, u'x') + u"🍎"_qs, true},
        {QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isLongNote(noteOf(u"n"_qs, c.text, 1)), c.isLong) << c.text.size() << " units, " << c.text.count(u'\n') << " breaks";
    Note untitledEmpty;
    untitledEmpty.note = std::nullopt;
    EXPECT_FALSE(isLongNote(untitledEmpty));
}

TEST(PlantProfileNotesTest, ShortNotesBetweenLongOnesFormTheirOwnGroupsNewestFirst)
{
    const QString longText(1200, u'x');
    struct Case
    {
        QList<Note> notes;
        QString layout;
    };
    const Case cases[] = {
        {{noteOf(u"may3"_qs, u"a"_qs, 3), noteOf(u"may1"_qs, u"b"_qs, 1), noteOf(u"may2"_qs, u"c"_qs, 2)}, u"[may3 may2 may1]"_qs},
        {{noteOf(u"may3"_qs, u"a"_qs, 3), noteOf(u"may1"_qs, u"b"_qs, 1), noteOf(u"may2"_qs, longText, 2)}, u"[may3] may2 [may1]"_qs},
        {{noteOf(u"may3"_qs, longText, 3), noteOf(u"may2"_qs, longText, 2)}, u"may3 may2"_qs},
        {{}, u""_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(layoutOf(c.notes), c.layout);
}

} // namespace
