// The app window opens with its start page, in English and in German.
#include "support/ui_harness.h"

#include "app/i18n/localization.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using hortana::test::UiHarness;

TEST(AppWindowTest, OpensOnTheStartPage)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadApp()) << ui.errors().join(u'\n').toStdString();
    EXPECT_EQ(ui.window()->title(), u"Hortana");
    EXPECT_GE(ui.window()->width(), 360);
    EXPECT_EQ(ui.window()->minimumSize(), QSize(360, 640));
    ASSERT_TRUE(ui.waitForItem(QStringLiteral("startPage")));
    EXPECT_EQ(ui.item(QStringLiteral("startPageTitle"))->property("text").toString(), u"Hortana");
    EXPECT_FALSE(ui.screenshot(QStringLiteral("start_page_en")).isEmpty());
}

TEST(AppWindowTest, SwitchingLanguageRetranslatesTheStartPage)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadApp());
    QQuickItem *tagline = ui.item(QStringLiteral("startPageTagline"));
    ASSERT_NE(tagline, nullptr);
    const QString english = tagline->property("text").toString();
    EXPECT_TRUE(english.startsWith(u"Plan, plant"));

    ui.localization().setLocale(QStringLiteral("de"));
    EXPECT_TRUE(UiHarness::waitFor([&] { return tagline->property("text").toString() != english; }));
    EXPECT_TRUE(tagline->property("text").toString().startsWith(u"Plane"));
    EXPECT_FALSE(ui.screenshot(QStringLiteral("start_page_de")).isEmpty());
}
