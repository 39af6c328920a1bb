// The notes page against the local cloud, with the real note repository and bloc: a swiped
// note asks first; "Cancel" sends nothing; a confirmed delete takes the row out at once and
// reaches the cloud only when the undo offer ends, so "Undo" keeps the note, its photo rows
// and its stored picture, and a reload meanwhile does not bring the row back;
// without "Undo" all of them are gone. A pin moves a note up at once and reaches the cloud.
#include "ui_cloud/notes/note_edit_fixture.h"

#include "presentation/core/snack_bars.h"
#include "presentation/notes/notes_list_model.h"

#include <QUuid>

namespace application = hortana::application;
namespace domain = hortana::domain;
using hortana::presentation::NotesListModel;
using hortana::test::UiHarness;

namespace {

// The note editor's device and bloc (`notes`), the page's events in `sent`, its clock and
// snack bars on the fake scheduler.
class NotesListCloudTest : public hortana::test::notesui::NoteEditScene
{
protected:
    void SetUp() override
    {
        NoteEditScene::SetUp();
        bloc = notes;
        snackBars = std::make_shared<hortana::app::SnackBarQueue>(scheduler);
        hortana::presentation::SnackBars::install(snackBars, nullptr, nullptr);
        NotesListModel::Sources s;
        const std::weak_ptr<application::NoteBloc> weak = bloc;
        s.notes.state = [weak]() -> application::NoteState {
            const auto b = weak.lock();
            return b ? b->state() : application::NoteState{};
        };
        s.notes.onState = hortana::presentation::stateListener(weak);
        s.sendNote = [this, weak](application::NoteEvent event) {
            sent.append(event);
            if (const auto b = weak.lock())
                b->add(std::move(event));
        };
        s.onLoadFinished = [weak](QObject *context, std::function<void()> finished) {
            const auto b = weak.lock();
            return b ? QObject::connect(b.get(), &application::NoteBloc::loadFinished, context, std::move(finished))
                     : QMetaObject::Connection();
        };
        s.snackBars = snackBars;
        s.texts = [this](const QString &key, const QVariantMap &args) {
            return ui ? ui->localization().translations().text(key, args) : key;
        };
        s.localeName = [] { return u"de"_qs; };
        s.scheduler = scheduler;
        NotesListModel::install(s);
    }
    void TearDown() override
    {
        ui.reset();
        NotesListModel::install(std::nullopt);
        hortana::presentation::SnackBars::install(nullptr, nullptr, nullptr);
        NoteEditScene::TearDown();
    }

    // A note with one photo, stored through the bloc; its cloud id.
    QString storeNoteWithPhoto(const QString &title)
    {
        domain::Note note;
        note.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        note.userId = userId();
        note.title = title;
        note.createdAt = QDateTime::currentDateTime();
        QFile file(m_dir.filePath(title + u".jpeg"_qs));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xFF\xD8\xFF\xE0 not much of a jpeg", 24));
        file.close();
        bloc->add(application::AddNoteRequested{note, file.fileName(), std::nullopt, std::nullopt, {}});
        EXPECT_TRUE(settle(*bloc, 30000));
        return sqlValue(u"SELECT id FROM public.notes WHERE user_id = '%1' AND title = '%2'"_qs.arg(m_user.id, title));
    }
    // What the cloud holds of the note: its row, its task, its photo rows and stored pictures.
    struct Held
    {
        qint64 notes, tasks, photos, pictures;
        bool operator==(const Held &) const = default;
    };
    Held held(const QString &cloudId) const
    {
        const auto count = [this](const QString &query) { return sqlValue(query).toLongLong(); };
        return {count(u"SELECT count(*) FROM public.notes WHERE id = %1"_qs.arg(cloudId)),
                count(u"SELECT count(*) FROM public.\"noteTasks\" WHERE note_id = %1"_qs.arg(cloudId)),
                count(u"SELECT count(*) FROM public.\"notesPhotos\" WHERE note_id = %1"_qs.arg(cloudId)),
                count(u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'note-photo' AND name IN "
                      "(SELECT photo_path FROM public.\"notesPhotos\" WHERE note_id = %1)"_qs.arg(cloudId))};
    }
    [[nodiscard]] qint64 picturesOf(const QStringList &paths) const
    {
        qint64 total = 0;
        for (const QString &path : paths)
            total += sqlValue(u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'note-photo' AND name = '%1'"_qs
                                  .arg(path))
                         .toLongLong();
        return total;
    }
    QString rowName(const QString &cloudId) const { return u"noteRow_"_qs + cloudId; }
    // Swipes the row towards its start, as a finger does, until the dialog asks.
    void swipeAway(const QString &cloudId)
    {
        QQuickItem *row = ui->item(rowName(cloudId));
        ASSERT_NE(row, nullptr);
        const QPoint from = row->mapToScene(QPointF(row->width() - 30, row->height() / 2)).toPoint();
        hortana::test::statsui::dragPointer(*ui, from, from - QPoint(int(row->width() * 0.7), 0), 24);
        ASSERT_NE(ui->waitForPopup(u"deleteNoteDialog"_qs), nullptr);
        ASSERT_TRUE(ui->settlePopups());
    }
    int deletesSent() const { return int(sentOf<application::DeleteNoteRequested>().size()); }
    void openPage()
    {
        ui.reset();
        ui = std::make_unique<UiHarness>(u"de"_qs);
        ASSERT_TRUE(ui->loadPage(u"Hortana.Notes"_qs, u"NotesListPage"_qs, {}, {1280, 800}))
            << ui->errors().join(u'\n').toStdString();
        model = ui->window()->findChild<NotesListModel *>();
        ASSERT_NE(model, nullptr);
    }
    bool listed(const QString &cloudId) const
    {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->data(model->index(row), NotesListModel::IdRole).toString() == cloudId)
                return true;
        return false;
    }

    std::shared_ptr<application::NoteBloc> bloc;
    std::shared_ptr<hortana::app::SnackBarQueue> snackBars;
    NotesListModel *model = nullptr;
};

} // namespace

TEST_F(NotesListCloudTest, UndoLosesNothingAndWithoutItEverythingIsGone)
{
    signIn(u"notes-undo"_qs);
    // The notes page lists notes without a task: the note, its photo row and its picture.
    const QString id = storeNoteWithPhoto(u"Compost"_qs);
    ASSERT_FALSE(id.isEmpty());
    const Held noteWhole{1, 0, 1, 1};
    ASSERT_EQ(held(id), noteWhole);
    const QStringList paths{sqlValue(u"SELECT photo_path FROM public.\"notesPhotos\" WHERE note_id = %1"_qs.arg(id))};

    openPage();
    ASSERT_TRUE(UiHarness::waitFor([&] { return listed(id) && ui->item(rowName(id)); }, 30000));
    ASSERT_TRUE(settle(*bloc, 30000));

    // "Cancel": the row comes back and nothing is sent.
    swipeAway(id);
    ASSERT_TRUE(ui->click(hortana::test::statsui::findItem(*ui, u"confirmDeleteNo"_qs)));
    ASSERT_TRUE(ui->settlePopups());
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *row = ui->item(rowName(id));
        return row && row->property("swipe").value<QObject *>()->property("position").toReal() == 0;
    }));
    EXPECT_TRUE(listed(id));
    EXPECT_EQ(deletesSent(), 0);

    // Confirmed: out of the list at once, the undo offered, nothing sent yet.
    swipeAway(id);
    ASSERT_TRUE(ui->click(hortana::test::statsui::findItem(*ui, u"confirmDeleteYes"_qs)));
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_FALSE(listed(id));
    ASSERT_TRUE(snackBars->current().has_value());
    EXPECT_EQ(snackBars->current()->text, ui->localization().translations().text(u"tNOTE_DELETED"_qs));
    EXPECT_EQ(deletesSent(), 0);
    // A reload during the offer does not bring the row back.
    model->refresh();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !model->refreshing(); }, 30000));
    EXPECT_FALSE(listed(id));
    scheduler->advance(2000);
    // "Undo": back in the list, nothing sent, all of it still in the cloud.
    snackBars->triggerAction();
    EXPECT_TRUE(listed(id));
    EXPECT_EQ(deletesSent(), 0);
    scheduler->advance(5000);
    ASSERT_TRUE(settle(*bloc, 30000));
    EXPECT_EQ(deletesSent(), 0);
    EXPECT_EQ(held(id), noteWhole);
    EXPECT_EQ(picturesOf(paths), 1);

    // Without "Undo": sent once the message has run its 3 s, and then gone from the cloud.
    swipeAway(id);
    ASSERT_TRUE(ui->click(hortana::test::statsui::findItem(*ui, u"confirmDeleteYes"_qs)));
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_FALSE(listed(id));
    scheduler->advance(NotesListModel::undoMs - 1);
    EXPECT_EQ(deletesSent(), 0);
    scheduler->advance(1);
    EXPECT_EQ(deletesSent(), 1);
    ASSERT_TRUE(UiHarness::waitFor([&] { return held(id).notes == 0; }, 30000));
    ASSERT_TRUE(settle(*bloc, 30000));
    EXPECT_EQ(held(id), (Held{0, 0, 0, 0}));
    EXPECT_EQ(picturesOf(paths), 0) << "the stored picture goes with the note";
    EXPECT_FALSE(listed(id));
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(NotesListCloudTest, AnotherMessageOrLeavingThePageEndsTheUndoOffer)
{
    signIn(u"notes-undo-end"_qs);
    const QString first = storeNoteWithPhoto(u"First"_qs);
    const QString second = storeNoteWithPhoto(u"Second"_qs);
    openPage();
    ASSERT_TRUE(UiHarness::waitFor([&] { return listed(first) && listed(second) && ui->item(rowName(second)); }, 30000));
    ASSERT_TRUE(settle(*bloc, 30000));

    // A second delete's message replaces the first's: the first delete goes out then.
    model->deleteNote(first);
    EXPECT_EQ(deletesSent(), 0);
    model->deleteNote(second);
    EXPECT_EQ(deletesSent(), 1);
    // Leaving the page ends the second offer, and its message goes with the page.
    const QString undo = tr("tUNDO");
    ui.reset();
    EXPECT_EQ(deletesSent(), 2);
    EXPECT_FALSE(snackBars->current().has_value() &&
                 snackBars->current()->actionLabel == undo) << "no undo left for a page that is gone";
    ASSERT_TRUE(UiHarness::waitFor([&] { return held(first).notes == 0 && held(second).notes == 0; }, 30000));
}

TEST_F(NotesListCloudTest, APinMovesTheNoteUpAtOnceAndReachesTheCloud)
{
    signIn(u"notes-pin"_qs);
    const QString older = storeNoteWithPhoto(u"Older"_qs);
    const QString newer = storeNoteWithPhoto(u"Newer"_qs);
    openPage();
    ASSERT_TRUE(UiHarness::waitFor([&] { return listed(older) && listed(newer) && ui->item(rowName(older)); }, 30000));
    ASSERT_TRUE(settle(*bloc, 30000));
    const auto order = [&] {
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids.append(model->data(model->index(row), NotesListModel::IdRole).toString());
        return ids;
    };
    ASSERT_EQ(order(), (QStringList{newer, older}));

    // A long press on the older note, "Pin note": on top before the cloud has answered.
    QQuickItem *row = ui->item(rowName(older));
    const QPoint centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    QTest::mousePress(ui->window(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(UiHarness::waitFor([&] { return anyItem(u"notePinEntry"_qs) != nullptr; }));
    QTest::mouseRelease(ui->window(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(ui->settlePopups());
    ASSERT_TRUE(ui->click(anyItem(u"notePinEntry"_qs)));
    EXPECT_EQ(order(), (QStringList{older, newer}));
    ASSERT_TRUE(UiHarness::waitFor(
        [&] { return sqlValue(u"SELECT pinned FROM public.notes WHERE id = %1"_qs.arg(older)) == u"t"; }, 30000));
    ASSERT_TRUE(settle(*bloc, 30000));
    EXPECT_EQ(order(), (QStringList{older, newer})) << "the reload keeps it on top";
    EXPECT_EQ(held(older), (Held{1, 0, 1, 1})) << "pinning loses none of its photos";
}
