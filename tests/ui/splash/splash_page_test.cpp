// The splash page's look: the backdrop, the logo and the status line, at a
// phone's and a desktop's width, in English and German.
#include "support/ui_harness.h"

#include "app/i18n/localization.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

using hortana::test::UiHarness;

TEST(SplashPageTest, ShowsLogoProgressAndStatusOverTheBackdrop)
{
    for (const QSize size : {QSize(390, 800), QSize(1280, 800)}) {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Splash"_qs, u"SplashPage"_qs, {}, size)) << ui.errors().join(u'\n').toStdString();
        // The backdrop is the garden at dusk as drawn from the first frame: a deep green sky at
        // the top, not a pale wash of it fading in over the page's own light background.
        const QImage first = ui.window()->grabWindow();
        const QColor sky = first.pixelColor(first.width() / 2, 4);
        EXPECT_LT(sky.lightnessF(), 0.3) << sky.name().toStdString();
        EXPECT_GT(sky.greenF(), sky.redF() + 0.1) << sky.name().toStdString();
        QQuickItem *logo = ui.item(u"splashLogo"_qs);
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->height(), 250);
        EXPECT_EQ(ui.item(u"splashStatus"_qs)->property("text").toString(), u"Checking connection…");
        // The pictures are drawn at build time; a missing one would show the no-image box.
        for (const char *name : {"splashBackground", "splashLogo"}) {
            QQuickItem *picture = UiHarness::visualChild(ui.item(QString::fromLatin1(name)), u"safeImagePicture"_qs);
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(UiHarness::waitFor([picture] { return picture->property("status").toInt() == 1; })) << name;
        }
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        ui.screenshot(u"splash_page_%1"_qs.arg(size.width()));
    }
}

TEST(SplashPageTest, SpeaksGerman)
{
    UiHarness ui(u"de"_qs);
    ASSERT_TRUE(ui.loadPage(u"Hortana.Splash"_qs, u"SplashPage"_qs, {}, {800, 700}));
    EXPECT_EQ(ui.item(u"splashStatus"_qs)->property("text").toString(), u"Verbindung wird geprüft…");
}
