// A client's notes tab against the local cloud: untitled notes, the change time in UTC,
// a new note at the head, an edit that reloads the list in update order and may clear a
// title, an edit of two blank fields that changes nothing, long content cut to three
// lines, and a failed delete that says so.
#include "ui_cloud/clients/client_records_scene.h"

using hortana::test::UiHarness;

namespace {

class ClientNotesTabCloudTest : public hortana::test::ClientRecordsScene
{
protected:
    bool openTab(const QString &clientId, QSize size = {1000, 700})
    {
        if (!ui.loadPage(u"Hortana.Clients"_qs, u"ClientNotesTab"_qs, {{u"clientId"_qs, clientId}}, size)) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        return loaded();
    }
    bool loaded() const
    {
        return UiHarness::waitFor([&] { return !model()->property("loading").toBool(); });
    }
    QObject *model() const { return ui.item(u"clientNotesTab"_qs)->property("model").value<QObject *>(); }
    QStringList shownTitles() const
    {
        QStringList titles;
        for (QQuickItem *card : ui.items(u"clientNote"_qs))
            titles.append(UiHarness::visualChild(card, u"clientNoteTitle"_qs)->property("text").toString());
        return titles;
    }
    QString note(const QString &clientId, const QString &title, const QString &content)
    {
        const auto text = [](const QString &value) {
            return value.isNull() ? u"NULL"_qs : u"'"_qs + QString(value).replace(u"'"_qs, u"''"_qs) + u"'"_qs;
        };
        return sqlValue(u"INSERT INTO client_notes (client_id, user_id, title, content) VALUES ('%1', '%2', %3, %4) "
                        "RETURNING id"_qs.arg(clientId, m_user.id, text(title), text(content)));
    }
    void setUpdated(const QString &noteId, const QString &time)
    {
        // Past the trigger that renews the time on every update, for this one statement.
        sql(u"BEGIN; SET LOCAL session_replication_role = replica; "
            "UPDATE client_notes SET updated_at = '%1' WHERE id = '%2'; COMMIT;"_qs.arg(time, noteId));
    }
    // Opens the editor of the note card at `index` (or a new one for -1), replaces the fields and saves.
    void edit(int index, const QString &title, const QString &content)
    {
        if (index < 0)
            ASSERT_TRUE(ui.click(u"clientNotesAdd"_qs));
        else
            ASSERT_TRUE(ui.click(ui.items(u"clientNote"_qs).value(index)));
        ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"clientNoteTitleField"_qs) != nullptr; }));
        ASSERT_TRUE(ui.settlePopups());
        QQuickItem *titleField = find(u"clientNoteTitleField"_qs);
        QQuickItem *contentField = find(u"clientNoteContentField"_qs);
        titleField->setProperty("text", QString());
        contentField->setProperty("text", QString());
        if (!title.isEmpty()) {
            ASSERT_TRUE(ui.type(titleField, title));
        }
        if (!content.isEmpty()) {
            ASSERT_TRUE(ui.type(contentField, content));
        }
        ASSERT_TRUE(ui.click(find(u"recordDialogSave"_qs)));
        ASSERT_TRUE(ui.settlePopups());
    }
};

} // namespace

TEST_F(ClientNotesTabCloudTest, NotesShowUntitledTheirUtcChangeTimeAndFollowEdits)
{
    useLocale("de_DE.UTF-8");
    const QString client = clientNamed(u"Anna"_qs);
    const QString older = note(client, QString(), u"Boden lehmig"_qs);
    const QString newer = note(client, u""_qs, u"eins\nzwei\ndrei\nvier\nfünf"_qs);
    const QString titled = note(client, u"Besuch"_qs, QString());
    setUpdated(older, u"2026-03-12T10:00:00+00:00"_qs);
    setUpdated(newer, u"2026-03-13T10:00:00+00:00"_qs);
    setUpdated(titled, u"2026-03-14T23:30:00+02:00"_qs);
    ASSERT_TRUE(openTab(client));
    EXPECT_EQ(shownTitles(), (QStringList{u"Besuch"_qs, u"Untitled"_qs, u"Untitled"_qs}));
    const QList<QQuickItem *> cards = ui.items(u"clientNote"_qs);
    // The change time as the cloud holds it, in UTC.
    EXPECT_EQ(UiHarness::visualChild(cards[0], u"clientNoteUpdated"_qs)->property("text").toString(),
              u"14.3.2026 21:30"_qs);
    EXPECT_FALSE(UiHarness::visualChild(cards[0], u"clientNoteContent"_qs)->isVisible());
    QQuickItem *cut = UiHarness::visualChild(cards[1], u"clientNoteContent"_qs);
    EXPECT_EQ(cut->property("lineCount").toInt(), 3);
    EXPECT_EQ(cut->property("text").toString(), u"eins\nzwei\ndrei…"_qs);
    ui.screenshot(u"client_notes_tab_de"_qs);

    // A new note stays at the head, whatever its time.
    edit(-1, u"Neu"_qs, QString());
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownTitles().size() == 4; }));
    EXPECT_EQ(shownTitles().first(), u"Neu"_qs);

    // Editing the oldest and clearing its title stores no title; the list loads again,
    // the note now first by its change time.
    edit(3, QString(), u"Boden sandig"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return sqlValue(u"SELECT content FROM client_notes WHERE id = '%1'"_qs.arg(older)) == u"Boden sandig"_qs;
    }));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(sqlValue(u"SELECT title IS NULL FROM client_notes WHERE id = '%1'"_qs.arg(older)), u"t"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] {
        const QVariantList notes = model()->property("notes").toList();
        return !notes.isEmpty() && notes.first().toMap().value(u"id"_qs) == older;
    }));
    EXPECT_EQ(shownTitles().first(), u"Untitled"_qs);

    // Both fields cleared: nothing changes.
    edit(1, QString(), QString());
    EXPECT_EQ(sqlValue(u"SELECT title FROM client_notes WHERE title = 'Neu' AND client_id = '%1'"_qs.arg(client)),
              u"Neu"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM client_notes WHERE client_id = '%1'"_qs.arg(client)), u"4"_qs);
}

TEST_F(ClientNotesTabCloudTest, DeletesAfterAskingAndSaysWhenItFailed)
{
    const QString client = clientNamed(u"Anna"_qs);
    const QString only = note(client, u"Weg damit"_qs, QString());
    ASSERT_TRUE(openTab(client, {420, 800}));
    ASSERT_TRUE(ui.click(UiHarness::visualChild(ui.items(u"clientNote"_qs).value(0), u"clientNoteMenuButton"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"clientNoteMenu"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(find(u"clientNoteDelete"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"clientNoteConfirmDelete"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(find(u"confirmDeleteYes"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownTitles().isEmpty(); }));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM client_notes WHERE id = '%1'"_qs.arg(only)), u"0"_qs);
    EXPECT_TRUE(ui.item(u"clientNotesEmpty"_qs)->isVisible());

    // The cloud refuses a delete it cannot read ("not a note id"): the tab says so.
    m_snackTexts.clear();
    QMetaObject::invokeMethod(model(), "remove", Q_ARG(QString, u"not a note id"_qs));
    EXPECT_TRUE(snackShown(u"The changes could not be saved"_qs));
}
