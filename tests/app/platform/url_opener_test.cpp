// The safe URL opener: web and mail addresses reach the desktop, anything else
// is refused with "invalid_url"; a desktop that cannot open one says so.
#include "app/platform/app_info.h"
#include "app/platform/url_opener.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using hortana::app::UrlOpener;

namespace {

// Replaces the launcher with one that records the address and answers as the test wants, so no
// browser or mail program starts.
class UrlOpenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UrlOpener::setLauncher([this](const QUrl &url) {
            opened << url.toString();
            return desktopOpens;
        });
    }
    // The launcher holds a pointer to this fixture and is not tied to its lifetime, so it has to
    // be taken out before the fixture goes away.
    void TearDown() override { UrlOpener::setLauncher({}); }

    QStringList opened;
    bool desktopOpens = true;
};

} // namespace

TEST_F(UrlOpenerTest, OpensOnlyWebAndMailAddresses)
{
    struct Case
    {
        const char *address;
        const char *message;  // "" opened
    };
    for (const Case &c : {Case{"https://hortana.example/tutorials", ""}, Case{" http://127.0.0.1:5000/x ", ""},
                          Case{"mailto:help@hortana.example?subject=Support-Anfrage", ""},
                          // A message the user addresses in the mail program.
                          Case{"mailto:?subject=Apple&body=https%3A%2F%2Fhortana.example%2Fplants%2Fmalus", ""},
                          Case{"file:///etc/passwd", "invalid_url"}, Case{"javascript:alert(1)", "invalid_url"},
                          Case{"hortana://gp/1", "invalid_url"}, Case{"https://", "invalid_url"},
                          Case{"mailto:", "invalid_url"}, Case{"", "invalid_url"}, Case{"/home/user/x", "invalid_url"}}) {
        opened.clear();
        const auto message = hortana::app::openUrlSafe(QString::fromUtf8(c.address));
        EXPECT_EQ(message.value_or(QString()), QString::fromUtf8(c.message)) << c.address;
        // The comparison above treats no message and an empty message alike; this one does not. It
        // also shows that a refused address never reaches the launcher.
        EXPECT_EQ(opened.size(), message ? 0 : 1) << c.address;
    }
}

TEST_F(UrlOpenerTest, ADesktopThatCannotOpenItSaysSo)
{
    desktopOpens = false;
    EXPECT_EQ(hortana::app::openUrlSafe(u"https://hortana.example"_qs), u"could_not_open_link"_qs);
    // Both addresses are valid and do reach the launcher; the message for its failure depends on
    // whether it was a web or a mail address.
    EXPECT_EQ(hortana::app::openUrlSafe(u"mailto:help@hortana.example"_qs), u"tEMAIL_OPEN_FAILED"_qs);
}

TEST(AppInfoTest, VersionWithBuildAndTheDesktopsDeviceInformation)
{
    // Three numbers, a plus sign and a build part that is not empty, such as 1.2.3+45.
    EXPECT_TRUE(hortana::app::getAppVersion().contains(QRegularExpression(u"^\\d+\\.\\d+\\.\\d+\\+\\S+$"_qs)))
        << hortana::app::getAppVersion().toStdString();
    // Compares the dumped text, so an added field or a changed spelling fails as well.
    EXPECT_EQ(hortana::app::getDeviceInfo().dump(), "{\"on\":\"Unknown\"}");
}
