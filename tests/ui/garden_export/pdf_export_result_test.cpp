// The "PDF saved" dialog as a user meets it after an export: where the file is, Close,
// Open (only a PDF of the export folder goes to the desktop), Share (the dialog is gone
// before the share shows), and the red message instead when the file has vanished.
#include "app/navigation/snack_bar_helper.h"
#include "app/platform/url_opener.h"
#include "presentation/garden_export/pdf_export_result.h"
#include "services/sharing/share_service.h"
#include "support/ui_harness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using hortana::presentation::PdfExportResult;
using hortana::services::ScreenMessage;
using hortana::test::UiHarness;

namespace {

// Records each share with whether the dialog was still open when it came.
class DialogShares final : public hortana::services::ShareService
{
public:
    QCoro::Task<void> share(hortana::services::ShareRequest request) override
    {
        requests.append(request);
        // With dialog unset this records false, just as it does for a closed dialog, so SetUp must
        // set the pointer before a test relies on the list.
        dialogOpenAtShare.append(dialog && dialog->property("opened").toBool());
        co_return;
    }
    QObject *dialog = nullptr;
    QList<hortana::services::ShareRequest> requests;
    QList<bool> dialogOpenAtShare;
};

// The file is flushed and closed when the local QFile goes out of scope, so callers find it
// complete on disk. A failed open ends only this helper, not the calling test.
void writeFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
}

// The members are wired to each other by raw pointers and by lambdas that hold this. ui is
// declared after the recorders and is therefore destroyed before them.
class PdfExportResultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(exportFolder());
        pdf = QDir(exportFolder()).filePath(u"Mein_Garten_report.pdf"_qs);
        writeFile(pdf);
        PdfExportResult::Backend backend;
        backend.shares = [this]() -> hortana::services::ShareService * { return &shares; };
        backend.show = [this](ScreenMessage message) { messages.append(std::move(message)); };
        backend.exportFolder = [this] { return exportFolder(); };
        PdfExportResult::install(backend);
        hortana::app::UrlOpener::setLauncher([this](const QUrl &url) {
            launched.append(url);
            return true;
        });
        ASSERT_TRUE(ui.loadPopup(u"Hortana.GardenExport"_qs, u"PdfExportResultDialog"_qs, {}, {800, 600}))
            << ui.errors().join(u'\n').toStdString();
        dialog = ui.window()->property("page").value<QObject *>();
        ASSERT_TRUE(dialog);
        shares.dialog = dialog;
    }
    // Both hooks are static and hold lambdas that capture this fixture, so they are cleared here;
    // left in place, they would point to a destroyed object during the next test. GoogleTest runs
    // TearDown even after a fatal failure in SetUp.
    void TearDown() override
    {
        hortana::app::UrlOpener::setLauncher({});
        PdfExportResult::install(std::nullopt);
    }

    [[nodiscard]] QString exportFolder() const { return QDir(documents.path()).filePath(u"exports"_qs); }

    // The method is called by name, with QVariant in and out. If the call itself fails, shown
    // stays invalid and reads as false, which looks the same as a refused file.
    bool showResult(const QString &path)
    {
        QVariant shown;
        QMetaObject::invokeMethod(dialog, "showResult", Q_RETURN_ARG(QVariant, shown), Q_ARG(QVariant, path));
        return shown.toBool();
    }

    // Shows the dialog for the written PDF and presses one of its buttons.
    void press(const char *button)
    {
        // These assertions return from press only; the calling test goes on, so its own
        // expectations still run after a failed step.
        ASSERT_TRUE(showResult(pdf));
        ASSERT_TRUE(ui.waitForPopup(u"pdfExportResultDialog"_qs));
        ASSERT_TRUE(ui.settlePopups());
        ASSERT_TRUE(ui.click(QString::fromLatin1(button)));
        ASSERT_TRUE(UiHarness::waitFor([this] { return !dialog->property("visible").toBool(); }));
    }

    QTemporaryDir documents;
    QString pdf;
    DialogShares shares;
    QList<ScreenMessage> messages;
    QList<QUrl> launched;
    UiHarness ui;
    QObject *dialog = nullptr;
};

TEST_F(PdfExportResultTest, TheDialogShowsWhereTheFileIsAndCloseDoesNothingElse)
{
    ASSERT_TRUE(showResult(pdf));
    ASSERT_TRUE(ui.waitForPopup(u"pdfExportResultDialog"_qs));
    ASSERT_TRUE(ui.settlePopups());
    ui.screenshot(u"pdf_export_result_dialog"_qs);
    EXPECT_EQ(dialog->property("title").toString(), hortana::app::translated(u"tPDF_SUCCESSFULLY_SAVED"_qs));
    QQuickItem *path = ui.item(u"pdfExportResultPath"_qs);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->property("text").toString(), pdf);
    EXPECT_EQ(path->property("font").value<QFont>().pointSize(), 12);
    ASSERT_TRUE(ui.click(u"pdfExportResultClose"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return !dialog->property("visible").toBool(); }));
    EXPECT_TRUE(launched.isEmpty());
    EXPECT_TRUE(shares.requests.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PdfExportResultTest, AFileThatVanishedGivesTheRedMessageAndNoDialog)
{
    ASSERT_TRUE(QFile::remove(pdf));
    EXPECT_FALSE(showResult(pdf));
    EXPECT_FALSE(dialog->property("visible").toBool());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, hortana::app::translated(u"tERROR_WHILE_SAVING_FILE"_qs));
    EXPECT_EQ(messages[0].color, hortana::services::MessageColor::red);
    EXPECT_EQ(messages[0].durationMs, 3000);
}

TEST_F(PdfExportResultTest, OpenHandsTheWrittenPdfToTheDesktop)
{
    press("pdfExportResultOpen");
    // The expected URL is built from the canonical path, so the test also holds where the
    // temporary folder is reached through a symbolic link.
    EXPECT_EQ(launched, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(pdf).canonicalFilePath())});
}

TEST_F(PdfExportResultTest, ShareClosesTheDialogBeforeTheShareShows)
{
    press("pdfExportResultShare");
    // The dialog's closing in press does not yet mean that the share has come, so its arrival is
    // waited for separately.
    ASSERT_TRUE(UiHarness::waitFor([this] { return !shares.requests.isEmpty(); }));
    EXPECT_EQ(shares.requests[0].files, QStringList{pdf});
    EXPECT_EQ(shares.dialogOpenAtShare, QList<bool>{false});
}

TEST_F(PdfExportResultTest, OnlyAPdfOfTheExportFolderIsOpened)
{
    const QString outside = QDir(documents.path()).filePath(u"elsewhere.pdf"_qs);
    writeFile(outside);
    const QString script = QDir(exportFolder()).filePath(u"run.sh"_qs);
    // The script gets the same PDF header as the real file, so its content does not tell them
    // apart; its name does.
    writeFile(script);
    const QString link = QDir(exportFolder()).filePath(u"link.pdf"_qs);
    // The link's own path lies in the export folder and ends in .pdf, but its target lies outside,
    // so a check of the path text alone would let it through.
    ASSERT_TRUE(QFile::link(outside, link));
    QDir().mkpath(QDir(exportFolder()).filePath(u"folder.pdf"_qs));
    struct Case
    {
        QString file;
        bool opened;
    };
    // Only the first row may launch. The second starts with the export folder's path, yet ../
    // leads out of it; the folder and the missing name end in .pdf without being a file.
    const Case cases[] = {
        {pdf, true},
        {QDir(exportFolder()).filePath(u"../elsewhere.pdf"_qs), false},
        {outside, false},
        {script, false},
        {link, false},
        {QDir(exportFolder()).filePath(u"folder.pdf"_qs), false},
        {QDir(exportFolder()).filePath(u"missing.pdf"_qs), false},
        {QString(), false},
    };
    for (const Case &c : cases) {
        // Cleared for each row, so the count below is that row's launches alone: 1 or 0.
        launched.clear();
        EXPECT_EQ(hortana::app::openExportedPdfSafe(c.file, exportFolder()), c.opened) << c.file.toStdString();
        EXPECT_EQ(launched.size(), c.opened ? 1 : 0) << c.file.toStdString();
    }
}

} // namespace
