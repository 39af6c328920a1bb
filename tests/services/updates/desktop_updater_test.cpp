// The release feed as the update check reads it, and which release counts as newer.
#include "services/updates/desktop_updater.h"

#include <gtest/gtest.h>

using hortana::services::AppcastItem;
using hortana::services::DesktopUpdater;

TEST(DesktopUpdaterTest, TheFeedGivesEachReleaseWithItsNumbersNotesAndWebPage)
{
    const QByteArray feed = R"(<?xml version="1.0"?>
<rss version="2.0" xmlns:r="https://hortana.example/xml/releases">
  <channel><title>Hortana</title>
    <item><title>One</title><r:shortVersionString>0.2.0</r:shortVersionString><r:version>2</r:version>
      <description> Avatars. </description><link>https://hortana.example/download</link></item>
    <item><title>Numbers on the enclosure</title><enclosure url="https://x/y.msi" r:version="9" r:shortVersionString="1.4.0"/>
      <link>file:///C:/Windows/System32/calc.exe</link></item>
    <item><title>No version: nothing to compare</title><link>https://hortana.example/old</link></item>
  </channel>
</rss>)";
    const auto items = DesktopUpdater::parseAppcast(feed);
    ASSERT_TRUE(items.has_value()) << items.error().toStdString();
    ASSERT_EQ(items->size(), 2);
    EXPECT_EQ(items->at(0), (AppcastItem{u"0.2.0"_qs, u"2"_qs, u"Avatars."_qs, QUrl(u"https://hortana.example/download"_qs)}));
    EXPECT_EQ(items->at(1).version, u"1.4.0");
    EXPECT_EQ(items->at(1).build, u"9");
    EXPECT_TRUE(items->at(1).downloadPage.isEmpty()) << "only a web page is ever opened";

    for (const QByteArray &broken : {QByteArray("<rss><channel><item>"), QByteArray("not xml"), QByteArray("<html/>")}) {
        SCOPED_TRACE(broken.toStdString());
        EXPECT_FALSE(DesktopUpdater::parseAppcast(broken).has_value());
    }
}

TEST(DesktopUpdaterTest, AReleaseIsNewerByItsVersionNumbersThenByItsBuild)
{
    struct Case
    {
        const char *versionA;
        const char *buildA;
        const char *versionB;
        const char *buildB;
        int sign;
    };
    const Case cases[] = {{"1.4.0", "27", "1.4.0", "27", 0}, {"1.10.0", "1", "1.9.0", "99", 1},
                          {"1.4", "27", "1.4.0", "27", 0},   {"1.4.0", "28", "1.4.0", "27", 1},
                          {"0.1.0", "1", "0.2.0", "2", -1},  {"2.0.0", "", "1.9.9", "5", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.versionA) + "+" + c.buildA + " vs " + c.versionB + "+" + c.buildB);
        const int order = DesktopUpdater::compareReleases(QString::fromLatin1(c.versionA), QString::fromLatin1(c.buildA),
                                                          QString::fromLatin1(c.versionB), QString::fromLatin1(c.buildB));
        EXPECT_EQ((order > 0) - (order < 0), c.sign);
    }
}
