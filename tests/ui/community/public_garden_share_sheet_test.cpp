// The share sheet of a public garden in a real scene: its link for garden 42 as text in the
// first accent colour and as a QR code that decodes to the same link, copying (twice, and
// by a tap on the link) with the sheet left open, and sharing through a recording share
// and through the app's own desktop share and its e-mail.
#include "app/navigation/snack_bar_queue.h"
#include "app/theme/app_theme.h"
#include "presentation/community/public_garden_share_model.h"
#include "presentation/core/share_sheet.h"
#include "presentation/core/snack_bars.h"
#include "services/sharing/share_service.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using hortana::presentation::PublicGardenShareModel;
using hortana::presentation::ShareSheet;
using hortana::presentation::SnackBars;
using hortana::services::ShareRequest;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

// Opens the sheet inside a loaded QML page, clicks it and compares what comes out at its edges:
// item properties, screenshot pixels, clipboard texts, share requests and opened URLs. SetUp
// installs shared backends whose callbacks write into the fixture's lists; open() then builds the
// page over them, and a test that needs another share service calls use() before open(). Snack
// bars run through a queue on a fake scheduler, so a test moves them on by advancing time. The
// installed callbacks point into the fixture, so TearDown removes them before it goes.
constexpr auto webBase = "https://garden.example";

class RecordingShares final : public hortana::services::ShareService
{
public:
    QCoro::Task<void> share(ShareRequest request) override
    {
        // Recorded before the throw, so a failing share still counts as one request and the test
        // can wait for it as for a successful one.
        requests.append(request);
        if (fail)
            throw std::runtime_error("no share target");
        // This keyword makes the function a coroutine, so the exception above is kept in the task
        // and reaches whoever awaits it, not the plain call.
        co_return;
    }
    QList<ShareRequest> requests;
    bool fail = false;
};

class PublicGardenShareSheetTest : public ::testing::Test
{
protected:
    // The recorder is connected before the queue is installed, so it also catches the first bar.
    // The lambda skips a change that leaves no current bar.
    void SetUp() override
    {
        queue = std::make_shared<hortana::app::SnackBarQueue>(scheduler);
        QObject::connect(queue.get(), &hortana::app::SnackBarQueue::currentChanged, queue.get(), [this] {
            if (queue->current())
                snackBars.append({queue->current()->text, queue->current()->durationMs});
        });
        SnackBars::install(queue, nullptr, nullptr);
        use(&recording);
    }
    // Also clears the brightness that open() forces and the ShareSheet backend that the desktop
    // test installs, so neither reaches the next test.
    void TearDown() override
    {
        PublicGardenShareModel::install(std::nullopt);
        hortana::app::AppTheme::instance().setForcedDark(std::nullopt);
        SnackBars::install(nullptr, nullptr, nullptr);
        ShareSheet::install(nullptr, std::nullopt);
    }

    // Replaces the backend that SetUp installed. The lambda keeps the bare pointer and owns
    // nothing, so the service must live until TearDown or the next install.
    void use(hortana::services::ShareService *shares)
    {
        PublicGardenShareModel::Backend backend;
        backend.webBase = QString::fromLatin1(webBase);
        backend.shares = [shares] { return shares; };
        backend.copy = [this](const QString &text) { clipboard.append(text); };
        PublicGardenShareModel::install(backend);
    }

    // The sheet for garden 42 named `name`, open and settled.
    QObject *open(UiHarness &ui, const QString &name, bool dark = false)
    {
        // Set before the page loads, so the sheet is built in the wanted brightness; false forces
        // light, whereas an empty value lifts the override.
        hortana::app::AppTheme::instance().setForcedDark(dark);
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {600, 800}))
            return nullptr;
        QString error;
        // The name goes unescaped into a QML string literal, so names passed here must hold no
        // double quote or backslash.
        QQuickItem *host = statsui::place(ui,
                                          QStringLiteral("import QtQuick\n"
                                                         "import Hortana.Core\nimport Hortana.Community\n"
                                                         "Item { anchors.fill: parent\n"
                                                         "  ShareSheetHost { anchors.fill: parent }\n"
                                                         "  PublicGardenShareSheet { gardenId: 42; gardenName: \"%1\" }\n}\n")
                                              .arg(name)
                                              .toUtf8(),
                                          &error);
        // An EXPECT because ASSERT macros need a void function; failures after this show as a null
        // sheet, which callers assert on.
        EXPECT_TRUE(host) << error.toStdString();
        QObject *sheet = ui.object(u"publicGardenShareSheet"_qs);
        if (!sheet)
            return nullptr;
        QMetaObject::invokeMethod(sheet, "open");
        EXPECT_TRUE(ui.settlePopups());
        return sheet;
    }

    std::shared_ptr<hortana::test::FakeScheduler> scheduler = std::make_shared<hortana::test::FakeScheduler>();
    std::shared_ptr<hortana::app::SnackBarQueue> queue;
    // Text and duration in milliseconds, taken when a bar becomes the current one, not when it is
    // queued.
    QList<std::pair<QString, int>> snackBars;
    QStringList clipboard;
    RecordingShares recording;
};

// The QR code of the screenshot, read by zbarimg.
QString decodedQr(const QString &screenshot)
{
    QProcess zbar;
    // Raw output leaves out the prefix naming the code type, so the result can be compared with
    // the bare link.
    zbar.start(u"zbarimg"_qs, {u"--quiet"_qs, u"--raw"_qs, screenshot});
    // False when the program does not start as well as after 20 s. The empty result never equals a
    // link, so the caller's comparison fails.
    if (!zbar.waitForFinished(20000))
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace

TEST_F(PublicGardenShareSheetTest, TheLinkIsTheWebAddressAsTextInTheFirstAccentAndAsAQrCode)
{
    // Checked first, so a missing tool fails with this hint and not as a wrong QR code later.
    ASSERT_FALSE(QStandardPaths::findExecutable(u"zbarimg"_qs).isEmpty()) << "scripts/setup installs zbar-tools";
    const QString link = QString::fromLatin1(webBase) + u"/publicgarden/42"_qs;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        UiHarness ui;
        QObject *sheet = open(ui, u"Obstwiese"_qs, dark);
        ASSERT_TRUE(sheet);
        QQuickItem *text = statsui::findItem(ui, u"shareGardenLink"_qs);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->property("text").toString(), link);
        EXPECT_EQ(text->property("color").value<QColor>(), dark ? QColor(0xE3, 0xC7, 0x6E) : QColor(0x16, 0x3A, 0x1D));
        // This is the text the item was given to encode; the screenshot further down proves that
        // the drawn code can be read.
        EXPECT_EQ(statsui::findItem(ui, u"shareGardenQrCode"_qs)->property("text").toString(), link);
        EXPECT_EQ(statsui::findItem(ui, u"shareGardenName"_qs)->property("text").toString(), u"Obstwiese");
        const QString shot = ui.screenshot(dark ? u"community/public_garden_share_dark"_qs
                                                : u"community/public_garden_share_light"_qs);
        ASSERT_FALSE(shot.isEmpty());
        EXPECT_EQ(decodedQr(shot), link);
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(PublicGardenShareSheetTest, CopyingTwiceSaysSoTwiceAndTheSheetStaysOpen)
{
    const QString link = QString::fromLatin1(webBase) + u"/publicgarden/42"_qs;
    UiHarness ui;
    QObject *sheet = open(ui, u"Obstwiese"_qs);
    ASSERT_TRUE(sheet);
    // All three clicks come before time advances, so the later bars have to wait in the queue
    // while the clipboard fills.
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"shareGardenCopy"_qs)));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"shareGardenCopy"_qs)));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"shareGardenLink"_qs)));
    // Each bar ends after its 2 s, so the next one shows.
    for (int i = 0; i < 3; ++i)
        scheduler->advance(2000);
    // Three bars with the same text must stay three; were equal texts merged, this would time out.
    ASSERT_TRUE(UiHarness::waitFor([&] { return snackBars.size() == 3; }));
    for (const auto &[text, duration] : snackBars) {
        EXPECT_EQ(text, u"Link copied"_qs);
        EXPECT_EQ(duration, 2000);
    }
    EXPECT_EQ(clipboard, (QStringList{link, link, link}));
    EXPECT_TRUE(sheet->property("opened").toBool()) << "copying leaves the sheet open";
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(PublicGardenShareSheetTest, ShareHandsTheNameAndLinkWithTheNameAsSubject)
{
    const QString link = QString::fromLatin1(webBase) + u"/publicgarden/42"_qs;
    const struct
    {
        const char *name;
        QString gardenName;
        bool fails;
        QString text;
    } cases[] = {
        {"a named garden", u"Obstwiese"_qs, false, u"Obstwiese\n"_qs + link},
        {"an unnamed garden starts with the line break", QString(), false, u"\n"_qs + link},
        {"a failing share leaves the sheet open", u"Obstwiese"_qs, true, u"Obstwiese\n"_qs + link},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture outlives the passes of this loop. An old request would already satisfy the
        // wait for size 1, or push the count to 2.
        recording.requests.clear();
        recording.fail = c.fails;
        UiHarness ui;
        QObject *sheet = open(ui, c.gardenName);
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(ui.click(statsui::findItem(ui, u"shareGardenShare"_qs)));
        ASSERT_TRUE(UiHarness::waitFor([&] { return recording.requests.size() == 1; }));
        EXPECT_EQ(recording.requests[0], (ShareRequest{{}, c.text, c.gardenName}));
        // Holds for the failing case too, and the error list below must stay empty, so the
        // exception may not surface as a QML error.
        EXPECT_TRUE(sheet->property("opened").toBool());
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

TEST_F(PublicGardenShareSheetTest, TheDesktopShareShowsItsDialogWhoseMailHoldsSubjectAndBody)
{
    const auto desktop = std::make_shared<hortana::services::DesktopShareService>();
    QList<QUrl> opened;
    ShareSheet::Backend backend;
    // Answers at once that no folder was picked; this test takes the mail route.
    backend.pickFolder = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    // Keeps the URL for the checks below, so no mail program starts.
    backend.openUrl = [&opened](const QUrl &url) { opened.append(url); };
    backend.copy = [this](const QString &text) { clipboard.append(text); };
    // The dialog side and the garden's model get the same service object; a request handed to one
    // must be the one the other shows.
    ShareSheet::install(desktop, backend);
    use(desktop.get());

    UiHarness ui;
    // The ampersand separates fields in a URL query. Unescaped, the subject would end after "Obst
    // "; as %26 it stays part of the value.
    QObject *sheet = open(ui, u"Obst & Wiese"_qs);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"shareGardenShare"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"shareDialog"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    ui.screenshot(u"community/public_garden_share_dialog"_qs);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"shareDialogMail"_qs)));
    ASSERT_EQ(opened.size(), 1);
    const QUrl mail = opened.first();
    EXPECT_EQ(mail.scheme(), u"mailto");
    EXPECT_FALSE(mail.toString(QUrl::FullyEncoded).contains(u' ')) << "percent-encoded";
    // The query is split at raw ampersands first and decoded per value afterwards, so
    // "Obst%20%26%20Wiese" comes back whole.
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(u"subject"_qs, QUrl::FullyDecoded), u"Obst & Wiese");
    EXPECT_EQ(query.queryItemValue(u"body"_qs, QUrl::FullyDecoded),
              u"Obst & Wiese\n"_qs + QString::fromLatin1(webBase) + u"/publicgarden/42"_qs);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"shareDialogClose"_qs)));
    // Closing the dialog must also finish the request in the service, which happens
    // asynchronously, hence the wait.
    EXPECT_TRUE(UiHarness::waitFor([&] { return !desktop->pending().has_value(); }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
