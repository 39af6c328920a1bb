// The app window while the app starts: the splash look from the first frame
// (never a pale or blank page before it), in English and in German.
#include "support/ui_harness.h"

#include "app/i18n/localization.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

using hortana::test::UiHarness;

TEST(AppWindowTest, OpensOnTheSplashLookFromTheFirstFrame)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadApp()) << ui.errors().join(u'\n').toStdString();
    EXPECT_EQ(ui.window()->title(), u"Hortana");
    EXPECT_GE(ui.window()->width(), 360);
    EXPECT_EQ(ui.window()->minimumSize(), QSize(360, 640));
    // The first frame drawn, without waiting for anything: the deep green of the splash sky.
    const QImage first = ui.window()->grabWindow();
    const QColor top = first.pixelColor(first.width() / 2, 4);
    EXPECT_LT(top.lightnessF(), 0.3) << top.name().toStdString();
    EXPECT_GT(top.greenF(), top.redF() + 0.1) << top.name().toStdString();
    ASSERT_NE(ui.item(QStringLiteral("splashBackdrop")), nullptr);
    EXPECT_EQ(ui.item(QStringLiteral("startPage")), nullptr) << "the old start page is gone";
    EXPECT_EQ(ui.item(QStringLiteral("splashStatus"))->property("text").toString(), u"Checking connection…");
    EXPECT_FALSE(ui.screenshot(QStringLiteral("start_backdrop_en")).isEmpty());
}

TEST(AppWindowTest, SwitchingLanguageRetranslatesTheSplashLook)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadApp());
    QQuickItem *status = ui.item(QStringLiteral("splashStatus"));
    ASSERT_NE(status, nullptr);
    ui.localization().setLocale(QStringLiteral("de"));
    EXPECT_TRUE(UiHarness::waitFor([&] { return status->property("text").toString() == u"Verbindung wird geprüft…"; }));
    EXPECT_FALSE(ui.screenshot(QStringLiteral("start_backdrop_de")).isEmpty());
}
