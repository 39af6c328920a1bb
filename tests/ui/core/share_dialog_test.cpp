// The desktop share as a user meets it: the dialog opens with the text already copied,
// saves the files into the folder picked and opens it, offers the e-mail, and ends the
// share when it closes.
#include "app/navigation/snack_bar_queue.h"
#include "presentation/core/share_sheet.h"
#include "presentation/core/snack_bars.h"
#include "services/sharing/share_service.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

using hortana::presentation::ShareSheet;
using hortana::presentation::SnackBars;
using hortana::services::DesktopShareService;
using hortana::services::ShareRequest;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

class ShareDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShareSheet::Backend backend;
        backend.pickFolder = [this]() -> QCoro::Task<std::optional<QString>> { co_return target.path(); };
        backend.openUrl = [this](const QUrl &url) { opened.append(url); };
        backend.copy = [this](const QString &text) { copied.append(text); };
        ShareSheet::install(service, backend);
        QFile image(source.filePath(u"shared_garden_image.jpg"_qs));
        ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        image.write("JPEG");
        image.close();
        QFile summary(source.filePath(u"garden_summary.txt"_qs));
        ASSERT_TRUE(summary.open(QIODevice::WriteOnly));
        summary.write("text");
    }
    void TearDown() override { ShareSheet::install(nullptr, std::nullopt); }

    std::shared_ptr<DesktopShareService> service = std::make_shared<DesktopShareService>();
    QTemporaryDir source;
    QTemporaryDir target;
    QList<QUrl> opened;
    QStringList copied;
    UiHarness ui;
};

} // namespace

TEST_F(ShareDialogTest, TheDialogCopiesSavesMailsAndEndsTheShare)
{
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {900, 700}));
    QString error;
    ASSERT_NE(statsui::place(ui, "import QtQuick\nimport Hortana.Core\nShareSheetHost { anchors.fill: parent }\n", &error),
              nullptr)
        << error.toStdString();
    const ShareRequest request{{source.filePath(u"shared_garden_image.jpg"_qs), source.filePath(u"garden_summary.txt"_qs)},
                               u"In my garden A & B I have:\n🌳 1 trees"_qs,
                               u"My garden on Hortana"_qs};
    QCoro::Task<void> sharing = service->share(request);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"shareDialog"_qs) != nullptr; }));
    EXPECT_EQ(copied, QStringList{request.text}) << "the text is copied as the dialog opens";
    ui.screenshot(u"share_dialog"_qs);

    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"shareDialogSave"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened.first(), QUrl::fromLocalFile(target.path()));
    EXPECT_TRUE(QFile::exists(QDir(target.path()).filePath(u"shared_garden_image.jpg"_qs)));
    EXPECT_TRUE(QFile::exists(QDir(target.path()).filePath(u"garden_summary.txt"_qs)));

    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"shareDialogMail"_qs)));
    ASSERT_EQ(opened.size(), 2);
    const QUrl mail = opened.last();
    EXPECT_EQ(mail.scheme(), u"mailto"_qs);
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(u"subject"_qs, QUrl::FullyDecoded), request.subject);
    EXPECT_EQ(query.queryItemValue(u"body"_qs, QUrl::FullyDecoded), request.text) << "an ampersand stays in the body";

    EXPECT_FALSE(sharing.isReady());
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"shareDialogClose"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return sharing.isReady(); }));
    EXPECT_FALSE(service->pending().has_value());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(ShareDialogTest, SavingIntoAMissingFolderFailsWithoutOpeningIt)
{
    QString error;
    EXPECT_FALSE(DesktopShareService::saveFiles({source.filePath(u"garden_summary.txt"_qs)},
                                                target.filePath(u"nowhere"_qs), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(DesktopShareService::saveFiles({source.filePath(u"missing.jpg"_qs)}, target.path(), &error));
}

// The desktop's folder picker is a window of its own; while it is open the share may end
// (its dialog closed under it). The files chosen are still saved into the folder picked,
// and the bar says where they went; a folder that cannot take them says so instead.
TEST_F(ShareDialogTest, SaveFilesWritesIntoThePickedFolderEvenWhenTheShareEndedMeanwhileAndSaysWhere)
{
    QString picked;
    ShareSheet::Backend backend;
    // The dialog closes while the picker is open, as a press beside it does.
    backend.pickFolder = [this, &picked]() -> QCoro::Task<std::optional<QString>> {
        if (QObject *dialog = ui.openPopup(u"shareDialog"_qs))
            QMetaObject::invokeMethod(dialog, "close");
        co_return picked;
    };
    backend.openUrl = [this](const QUrl &url) { opened.append(url); };
    backend.copy = [this](const QString &text) { copied.append(text); };
    ShareSheet::install(service, backend);
    const auto bars = std::make_shared<hortana::app::SnackBarQueue>();
    SnackBars::install(bars, nullptr, nullptr);
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {900, 700}));
    QString error;
    ASSERT_NE(statsui::place(ui,
                             "import QtQuick\nimport Hortana.Core\nItem { anchors.fill: parent\n"
                             "ShareSheetHost { anchors.fill: parent }\nSnackBarHost {} }\n",
                             &error),
              nullptr)
        << error.toStdString();
    struct Case
    {
        const char *what;
        QString folder;
        QString message;
        bool written;
    };
    const std::vector<Case> cases{
        {"a folder that exists", target.path(),
         u"The files were saved in "_qs + QDir::toNativeSeparators(target.path()) + u"."_qs, true},
        {"a folder gone meanwhile", target.filePath(u"gone"_qs), u"The files could not be saved."_qs, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        bars->hideCurrent(true);
        picked = c.folder;
        QCoro::Task<void> sharing =
            service->share({{source.filePath(u"shared_garden_image.jpg"_qs)}, u"Positions"_qs, u"My garden"_qs});
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"shareDialog"_qs) != nullptr; }));
        ASSERT_TRUE(ui.click(statsui::findItem(ui, u"shareDialogSave"_qs)));
        EXPECT_TRUE(UiHarness::waitFor([&] { return sharing.isReady(); })) << "the share ended while the folder was asked for";
        EXPECT_TRUE(UiHarness::waitFor([&] { return bars->current() && bars->current()->text == c.message; }))
            << (bars->current() ? bars->current()->text.toStdString() : std::string("no bar"));
        ui.screenshot(c.written ? u"share_saved_after_end"_qs : u"share_not_saved"_qs);
        EXPECT_EQ(QFile::exists(QDir(c.folder).filePath(u"shared_garden_image.jpg"_qs)), c.written);
        EXPECT_EQ(opened.size(), c.written ? 1 : 0);
        EXPECT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"shareDialog"_qs) == nullptr; }));
    }
    SnackBars::install(nullptr, nullptr, nullptr);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
