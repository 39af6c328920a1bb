// The comment edit dialog and the review dialog with their photos in real
// scenes: keeping, removing and replacing a photo, a photo picked from disk and
// compressed for real, and picks that fail or end after the dialog closed.
#include "support/ui_harness.h"

#include "app/navigation/snack_bar_queue.h"
#include "presentation/social/community_actions.h"
#include "presentation/core/snack_bars.h"
#include "presentation/core/user_photo_picker.h"
#include "services/images/image_compression_helper.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using hortana::presentation::CommunityActions;
using hortana::presentation::SnackBars;
using hortana::presentation::UserPhotoPicker;
using hortana::test::UiHarness;

namespace {

// A missing object and a missing "text" property both give an empty string, so a comparison with
// the expected text fails with a readable message instead of crashing on a null pointer.
QString textOf(const UiHarness &ui, const QString &name)
{
    QObject *object = ui.object(name);
    return object ? object->property("text").toString() : QString();
}

// An item that does not exist counts as not shown. For an existing item, isVisible() also takes
// its parents into account, so an item inside a hidden parent is not shown either.
bool shown(const UiHarness &ui, const QString &name)
{
    QQuickItem *item = ui.item(name);
    return item && item->isVisible();
}

// Lets the test decide when the picker answers.
class PickGate final : public QObject
{
    Q_OBJECT
signals:
    void chosen();
};

// Has no point where it waits, so the task is already finished when the picker receives it. The
// file is taken by value because a coroutine keeps its parameters in its own frame, independent of
// the lambda that called it.
QCoro::Task<std::optional<QString>> answer(std::optional<QString> file)
{
    co_return file;
}

// Stays suspended until the gate emits chosen(), so the gate must outlive the task. The signal is
// only noticed once the wait has begun: emit it after the click that starts the pick.
QCoro::Task<std::optional<QString>> answerWhenChosen(PickGate *gate, QString file)
{
    co_await qCoro(gate, &PickGate::chosen);
    co_return file;
}

// The co_return behind the throw is never reached, but it makes this function a coroutine. The
// exception is therefore kept in the task and comes out where the task is awaited, not out of the
// call to pick itself.
QCoro::Task<std::optional<QString>> pickerFails()
{
    throw std::runtime_error("picker broke");
    co_return std::nullopt;
}

// The comment dialog's picker has handled its answer (a file, none, or a failure).
bool pickAnswered(const UiHarness &ui)
{
    // Call this only after the click that starts a pick. "picking" is false before that too, so an
    // earlier call would return at once without having waited for anything.
    QObject *picker = ui.object(u"commentPhotoPicker"_qs);
    return picker && UiHarness::waitFor([picker] { return !picker->property("picking").toBool(); });
}

// The actions, the snack bars and the photo picker are installed through static calls and so are
// shared by the whole process. SetUp and TearDown frame each test, so that no backend with lambdas
// from one test is still in place in the next.
class NavPhotoDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CommunityActions::Backend backend;
        // The same id as "authorId" in the sample comment below, so the user in these scenes is
        // the comment's author.
        backend.userId = [] { return u"me"_qs; };
        CommunityActions::install(backend);
        // The fixture keeps its own pointer to the queue, which lets a test read through
        // queue->current() what the dialogs reported.
        SnackBars::install(queue, nullptr, nullptr);
        photo = m_dir.filePath(u"garden.jpg"_qs);
        // A large, busy photo, so the compression has work to do.
        QImage image(2400, 1800, QImage::Format_RGB32);
        QPainter painter(&image);
        // Paints 60 by 45 tiles. One tile to the right adds 280 to the hue and one tile down adds
        // 120, so neighbours differ strongly; the modulo keeps the hue within the 0 to 359 that
        // fromHsv accepts.
        for (int x = 0; x < image.width(); x += 40)
            for (int y = 0; y < image.height(); y += 40)
                painter.fillRect(x, y, 40, 40, QColor::fromHsv((x * 7 + y * 3) % 360, 200, 200));
        painter.end();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without its
        // source photo.
        ASSERT_TRUE(image.save(photo, "JPG", 100));
    }
    void TearDown() override
    {
        UserPhotoPicker::install(std::nullopt);
        CommunityActions::install(std::nullopt);
        SnackBars::install(nullptr, nullptr, nullptr);
    }

    // The picker hands `file` and the app's own compression works into the test folder.
    void pickerAnswers(std::optional<QString> file)
    {
        // Everything the two lambdas need is captured by value, because the installed backend is
        // used long after this method has returned. Install it before the click that starts a
        // pick. Calling it again replaces the backend, and mkpath also succeeds when the folder is
        // already there.
        UserPhotoPicker::Backend backend;
        backend.pick = [file] { return answer(file); };
        const QString temp = m_dir.filePath(u"compressed"_qs);
        QDir().mkpath(temp);
        backend.compress = [temp](const QString &source) {
            return hortana::services::ImageCompressionHelper(temp).compressUserPhoto(source);
        };
        UserPhotoPicker::install(backend);
    }

    // Loads the dialog as a popup, opens it and waits until "opened" is true, which Qt sets only
    // when the enter transition is over. gtest's ASSERT macros need a function returning void, so
    // a load error is recorded with ADD_FAILURE and reported to the caller as null.
    QObject *openDialog(UiHarness &ui, const QString &type, const QString &name, const QVariantMap &properties)
    {
        if (!ui.loadPopup(u"Hortana.Social"_qs, type, properties, {560, 800})) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return nullptr;
        }
        QObject *dialog = ui.object(name);
        QMetaObject::invokeMethod(dialog, "open");
        EXPECT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
        return dialog;
    }

    // gtest builds a new fixture object for each test, so the queue starts empty and an entry in
    // it comes from the running test.
    std::shared_ptr<hortana::app::SnackBarQueue> queue = std::make_shared<hortana::app::SnackBarQueue>();
    // Holds the source photo and the compressed copies, and removes them from disk when the
    // fixture is destroyed.
    QTemporaryDir m_dir;
    QString photo;
    // "imagePath" is what makes a comment have an existing photo in the dialog. The ids are
    // numbers here, as opposed to the plant id that the dialog is given directly as a string.
    QVariantMap comment{{u"id"_qs, 31}, {u"plantId"_qs, 7}, {u"text"_qs, u"Sweet and early."_qs},
                        {u"imagePath"_qs, u"me/31.jpg"_qs}, {u"authorId"_qs, u"me"_qs}};
};

} // namespace

TEST_F(NavPhotoDialogsTest, TheCommentsEditEntryOpensTheDialogWithItsTextAndPhoto)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPopup(u"Hortana.Social"_qs, u"CommentItem"_qs,
                             {{u"comment"_qs, comment},
                              {u"authorProfile"_qs, QVariantMap{{u"nickname"_qs, u"Kim"_qs}}},
                              {u"width"_qs, 520}},
                             {560, 800}))
        << ui.errors().join(u'\n').toStdString();
    QObject *item = ui.object(u"commentItem"_qs);
    // The test holds only a QObject pointer, so the signal is named as a string and looked up at
    // run time. The spy has to exist before the dialog saves, or the emission would be missed.
    QSignalSpy updates(item, SIGNAL(updateRequested(QVariant)));
    ASSERT_TRUE(ui.click(u"commentMenuButton"_qs));
    ASSERT_TRUE(ui.click(u"actionEdit"_qs));
    ASSERT_TRUE(ui.waitForItem(u"commentEditText"_qs));
    QObject *dialog = ui.object(u"addCommentDialog"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(dialog->property("title").toString(), u"Edit review");
    // The comment carries the number 7; the dialog has it as text.
    EXPECT_EQ(dialog->property("plantId").toString(), u"7");
    EXPECT_EQ(textOf(ui, u"commentEditText"_qs), u"Sweet and early.");
    EXPECT_TRUE(shown(ui, u"commentExistingPhoto"_qs));
    EXPECT_EQ(textOf(ui, u"commentAddPhoto"_qs), u"Replace photo");
    EXPECT_EQ(textOf(ui, u"commentEditSave"_qs), u"Save");
    ui.screenshot(u"comment_edit_dialog"_qs);

    // Removing the photo without picking a new one: the remove flag and no file.
    ASSERT_TRUE(ui.click(u"commentExistingPhotoRemove"_qs));
    EXPECT_FALSE(shown(ui, u"commentExistingPhoto"_qs));
    ASSERT_TRUE(ui.click(u"commentEditSave"_qs));
    // Checked without waiting, so the request must have gone out by the time the click returns.
    ASSERT_EQ(updates.size(), 1);
    const QVariantMap values = updates.first().first().toMap();
    EXPECT_EQ(values.value(u"commentId"_qs).toInt(), 31);
    EXPECT_EQ(values.value(u"text"_qs).toString(), u"Sweet and early.");
    EXPECT_TRUE(values.value(u"removeExistingPhoto"_qs).toBool());
    // A key that is absent gives an invalid QVariant. An empty string would be a valid one and
    // fail here, so "no new photo" must not be sent as an empty path.
    EXPECT_FALSE(values.value(u"photo"_qs).isValid());
}

TEST_F(NavPhotoDialogsTest, APickedPhotoIsCompressedShownAndSentWithoutTheRemoveFlag)
{
    pickerAnswers(photo);
    UiHarness ui;
    QObject *dialog = openDialog(ui, u"AddCommentDialog"_qs, u"addCommentDialog"_qs,
                                 {{u"plantId"_qs, u"7"_qs}, {u"comment"_qs, comment}});
    ASSERT_TRUE(dialog);
    QSignalSpy submitted(dialog, SIGNAL(submitted(QVariant)));
    ASSERT_TRUE(ui.click(u"commentAddPhoto"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"commentPickedPhoto"_qs); }));
    const QString picked = dialog->property("pickedPhoto").toString();
    // A different path shows that the dialog took the result of the compression and not the file
    // the picker handed over.
    EXPECT_NE(picked, photo);
    EXPECT_LE(QFileInfo(picked).size(), 350 * 1024);
    QImage compressed(picked);
    // The source is 2400 pixels wide, so this limit holds only when the picture was scaled down
    // and not merely saved at a lower quality.
    EXPECT_LE(std::max(compressed.width(), compressed.height()), 1024);
    // The picked photo and the still-shown existing one side by side.
    EXPECT_TRUE(shown(ui, u"commentExistingPhoto"_qs));
    // The image is loaded in its own time. Waiting for it shows that the picked file can really be
    // displayed, and keeps the screenshot from being taken too early.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return ui.item(u"commentPickedPhotoFile"_qs)->property("status").toInt() == 1; // Image.Ready
    }));
    ui.screenshot(u"comment_edit_dialog_picked"_qs);
    ASSERT_TRUE(ui.click(u"commentEditSave"_qs));
    ASSERT_EQ(submitted.size(), 1);
    const QVariantMap values = submitted.first().first().toMap();
    EXPECT_EQ(values.value(u"photo"_qs).toString(), picked);
    // Picking alone does not mark the old photo as removed. The review dialog test below removes
    // it first and then expects both the new file and the flag.
    EXPECT_FALSE(values.value(u"removeExistingPhoto"_qs).toBool());
}

TEST_F(NavPhotoDialogsTest, WithoutTextOrPhotoSavingShowsTheCheckAndSendsNothing)
{
    QVariantMap bare{{u"id"_qs, 32}, {u"text"_qs, QString()}, {u"authorId"_qs, u"me"_qs}};
    struct Case
    {
        QVariantMap comment;
        bool removeExisting;
    };
    // The same empty comment with a photo. Its button reads "Replace photo" until the photo is
    // removed, while the bare one offers "Add photo" from the start.
    QVariantMap withPhoto = bare;
    withPhoto.insert(u"imagePath"_qs, u"me/32.jpg"_qs);
    // A photo marked for removal is no photo: the comment would be left empty.
    const Case cases[] = {{bare, false}, {withPhoto, true}};
    for (const Case &c : cases) {
        // A new scene for each case, so the error text of the first cannot satisfy the check in
        // the second.
        UiHarness ui;
        QObject *dialog = openDialog(ui, u"AddCommentDialog"_qs, u"addCommentDialog"_qs,
                                     {{u"plantId"_qs, u"7"_qs}, {u"comment"_qs, c.comment}});
        ASSERT_TRUE(dialog);
        EXPECT_EQ(textOf(ui, u"commentAddPhoto"_qs), c.removeExisting ? u"Replace photo" : u"Add photo");
        if (c.removeExisting) {
            ASSERT_TRUE(ui.click(u"commentExistingPhotoRemove"_qs));
        }
        QSignalSpy submitted(dialog, SIGNAL(submitted(QVariant)));
        ASSERT_TRUE(ui.click(u"commentEditSave"_qs));
        EXPECT_EQ(submitted.size(), 0);
        // The refused save must leave the dialog open, so that the user can still add a text or a
        // photo.
        EXPECT_TRUE(dialog->property("opened").toBool());
        EXPECT_EQ(textOf(ui, u"commentEditError"_qs), u"Please enter a comment or add an image");
        if (!c.removeExisting)
            ui.screenshot(u"comment_edit_dialog_check"_qs);
    }
}

TEST_F(NavPhotoDialogsTest, PicksThatFailGiveNothingOrEndAfterTheDialogClosedAreDropped)
{
    QFile notAnImage(m_dir.filePath(u"notes.txt"_qs));
    ASSERT_TRUE(notAnImage.open(QIODevice::WriteOnly));
    notAnImage.write("no picture here");
    // Closing writes the buffered text to disk before the compression opens the file by its path.
    notAnImage.close();

    // A file the compression cannot read, a dismissed picker and a picker that throws.
    for (const std::optional<QString> &file : {std::optional<QString>(notAnImage.fileName()), std::optional<QString>()}) {
        pickerAnswers(file);
        UiHarness ui;
        QObject *dialog = openDialog(ui, u"AddCommentDialog"_qs, u"addCommentDialog"_qs,
                                     {{u"plantId"_qs, u"7"_qs}, {u"comment"_qs, comment}});
        ASSERT_TRUE(ui.click(u"commentAddPhoto"_qs));
        ASSERT_TRUE(pickAnswered(ui));
        EXPECT_EQ(dialog->property("pickedPhoto").toString(), QString());
        EXPECT_FALSE(shown(ui, u"commentPickedPhoto"_qs));
        // Neither case is reported to the user. This differs from a compression that throws, which
        // the review dialog test expects as a snack bar.
        EXPECT_FALSE(queue->current().has_value());
    }
    {
        UserPhotoPicker::Backend backend;
        backend.pick = [] { return pickerFails(); };
        backend.compress = [](const QString &) -> std::optional<QString> { return std::nullopt; };
        UserPhotoPicker::install(backend);
        UiHarness ui;
        QObject *dialog = openDialog(ui, u"AddCommentDialog"_qs, u"addCommentDialog"_qs,
                                     {{u"plantId"_qs, u"7"_qs}, {u"comment"_qs, comment}});
        ASSERT_TRUE(ui.click(u"commentAddPhoto"_qs));
        ASSERT_TRUE(pickAnswered(ui));
        EXPECT_EQ(dialog->property("pickedPhoto").toString(), QString());
        EXPECT_TRUE(dialog->property("opened").toBool());
        // After the failure the button has to work again, so that the user can try another pick.
        EXPECT_TRUE(ui.item(u"commentAddPhoto"_qs)->isEnabled());
    }

    // Declared before the harness and so destroyed after it, because the waiting pick refers to
    // the gate.
    PickGate gate;
    UserPhotoPicker::Backend late;
    const QString file = photo;
    late.pick = [&gate, file] { return answerWhenChosen(&gate, file); };
    // Hands the source back unchanged, so a late answer that was not dropped would show up as a
    // non-empty "pickedPhoto".
    late.compress = [](const QString &source) -> std::optional<QString> { return source; };
    UserPhotoPicker::install(late);
    UiHarness ui;
    QObject *dialog = openDialog(ui, u"AddCommentDialog"_qs, u"addCommentDialog"_qs,
                                 {{u"plantId"_qs, u"7"_qs}, {u"comment"_qs, comment}});
    ASSERT_TRUE(ui.click(u"commentAddPhoto"_qs));
    ASSERT_TRUE(ui.click(u"commentEditCancel"_qs));
    // The dialog must be completely gone before the gate opens; otherwise the answer could arrive
    // while it is still closing and test a different case.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
    emit gate.chosen();
    // Without this wait the check below could pass simply because the answer had not been handled
    // yet.
    ASSERT_TRUE(pickAnswered(ui));
    EXPECT_EQ(dialog->property("pickedPhoto").toString(), QString());
}

TEST_F(NavPhotoDialogsTest, TheReviewDialogPicksReplacesAndReportsAFailedCompression)
{
    pickerAnswers(photo);
    // Has no "medicinal" entry on purpose of the default checked below, while "edibility" is 8 and
    // must come back unchanged.
    QVariantMap review{{u"id"_qs, 40}, {u"ratingId"_qs, 9}, {u"text"_qs, u"Good fruit."_qs},
                       {u"imagePath"_qs, u"me/40.jpg"_qs}, {u"edibility"_qs, 8}, {u"otherUse"_qs, 3}};
    {
        UiHarness ui;
        QObject *dialog = openDialog(ui, u"AddReviewDialog"_qs, u"addReviewDialog"_qs,
                                     {{u"plantId"_qs, u"42"_qs}, {u"review"_qs, review}});
        ASSERT_TRUE(dialog);
        // The missing medicinal rating starts at 5.
        EXPECT_EQ(textOf(ui, u"ratingMedicinalValue"_qs), u"5/9");
        EXPECT_EQ(textOf(ui, u"reviewAddPhoto"_qs), u"Replace photo");
        // Removing first and picking afterwards must keep the removal: the save below carries the
        // new file together with the remove flag.
        ASSERT_TRUE(ui.click(u"reviewExistingPhotoRemove"_qs));
        ASSERT_TRUE(ui.click(u"reviewAddPhoto"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return shown(ui, u"reviewPickedPhoto"_qs); }));
        EXPECT_FALSE(shown(ui, u"reviewExistingPhoto"_qs));
        EXPECT_FALSE(dialog->property("busy").toBool());
        ui.screenshot(u"review_dialog_picked_photo"_qs);
        QSignalSpy submitted(dialog, SIGNAL(submitted(QVariant)));
        ASSERT_TRUE(ui.click(u"reviewSave"_qs));
        ASSERT_EQ(submitted.size(), 1);
        const QVariantMap values = submitted.first().first().toMap();
        EXPECT_EQ(values.value(u"reviewId"_qs).toInt(), 40);
        EXPECT_EQ(values.value(u"ratingId"_qs).toInt(), 9);
        EXPECT_EQ(values.value(u"photo"_qs).toString(), dialog->property("pickedPhoto").toString());
        EXPECT_TRUE(QFileInfo::exists(values.value(u"photo"_qs).toString()));
        EXPECT_TRUE(values.value(u"removeExistingPhoto"_qs).toBool());
        // The default is sent like a chosen value, although nobody touched that rating.
        EXPECT_EQ(values.value(u"medicinal"_qs).toDouble(), 5.0);
        EXPECT_EQ(values.value(u"edibility"_qs).toDouble(), 8.0);
    }

    UserPhotoPicker::Backend failing;
    failing.pick = [file = photo] { return answer(file); };
    // The return type must be written out. A body that only throws would give the lambda the type
    // void, which does not fit the backend's compress.
    failing.compress = [](const QString &) -> std::optional<QString> { throw std::runtime_error("disk full"); };
    UserPhotoPicker::install(failing);
    UiHarness ui;
    // No review is passed, so there is no existing photo and the button offers to add one.
    QObject *dialog = openDialog(ui, u"AddReviewDialog"_qs, u"addReviewDialog"_qs, {{u"plantId"_qs, u"42"_qs}});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(textOf(ui, u"reviewAddPhoto"_qs), u"Add photo");
    ASSERT_TRUE(ui.click(u"reviewAddPhoto"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return queue->current().has_value(); }));
    // The user sees the exception's own text behind the fixed prefix.
    EXPECT_EQ(queue->current()->text, u"Failed to process image: disk full");
    // A failed compression must release the dialog again, or the review could no longer be saved
    // without a photo.
    EXPECT_FALSE(dialog->property("busy").toBool());
    EXPECT_TRUE(ui.item(u"reviewSave"_qs)->isEnabled());
    EXPECT_FALSE(shown(ui, u"reviewPickedPhoto"_qs));
}

#include "photo_dialogs_test.moc"
