// A language switch reaches every text on the screen, whichever way it was
// looked up: qsTr(), I18n.t() with and without arguments, the texts C++ looks
// up (a relative time, a destination's label) and the texts the shared
// components look up themselves (an icon button's tooltip, a rail entry).
#include "support/qml_scenes.h"
#include "support/ui_harness.h"

#include "app/i18n/localization.h"

#include <gtest/gtest.h>

using hortana::test::UiHarness;

// The scene is loaded once in English and its texts are read twice, before and after the locale
// change. Nothing is reloaded in between, so the German pass holds only if bindings that are
// already evaluated run again.
TEST(LanguageSwitchTest, EveryLookedUpTextFollowsASwitchFromEnglishToGerman)
{
    hortana::test::QmlScenes scenes;
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(scenes.module(u"LanguageScene"_qs, uR"(
Column {
    padding: 12
    spacing: 8
    Label { objectName: "viaQsTr"; text: qsTr("tCANCEL") }
    Label { objectName: "viaT"; text: I18n.t("tCANCEL") }
    Label { objectName: "viaTWithArgs"; text: I18n.t("tAWARD_UNLOCKED_GARDEN", {garden: "Kim"}) }
    Label { objectName: "viaFormat"; text: I18n.format(qsTr("tBLOCK_USER_TITLE"), {}, ["Kim"]) }
    CustomIconButton { id: deleteButton; iconName: "delete"; tooltipKey: "tDELETE" }
    Label { objectName: "iconTooltip"; text: deleteButton.ToolTip.text }
    Label { objectName: "viaRelativeTime"; text: ViewText.relativeTime(new Date(Date.now() - 3 * 3600 * 1000 - 60000)) }
    RailItem { id: rail; extended: true; destination: Destinations.mainDestinations()[0] }
    Label { objectName: "railLabel"; text: rail.labelText }
})"_qs),
                            u"LanguageScene"_qs, {}, {420, 420}))
        << ui.errors().join(u'\n').toStdString();

    struct Case
    {
        const char *objectName;
        QString english;
        QString german;
    };
    // The relative time in the scene lies 3 * 3600 * 1000 + 60000 ms back, which is 3 h 1 min. The
    // extra minute keeps it clear of the three-hour boundary, and 59 more minutes would have to
    // pass before it reached four hours.
    const Case cases[] = {
        {"viaQsTr", u"Cancel"_qs, u"Abbrechen"_qs},
        {"viaT", u"Cancel"_qs, u"Abbrechen"_qs},
        {"viaTWithArgs", u"New award for Kim"_qs, u"Neue Auszeichnung für Kim"_qs},
        {"viaFormat", u"Block Kim?"_qs, u"Kim blockieren?"_qs},
        {"iconTooltip", u"Delete"_qs, u"Löschen"_qs},
        {"viaRelativeTime", u"3 h ago"_qs, u"vor 3 Std."_qs},
        {"railLabel", u"Start"_qs, u"Starten"_qs},
    };
    // An object that cannot be found yields "<missing>", so the comparison fails under that
    // object's name and the remaining cases still run, where a null pointer would end the test.
    const auto textOf = [&ui](const char *name) {
        QObject *object = ui.object(QString::fromLatin1(name));
        return object ? object->property("text").toString() : u"<missing>"_qs;
    };
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.objectName), c.english) << c.objectName;
    ui.screenshot(u"language_switch_en"_qs);

    // The German texts are read straight after this call, without a waitFor, so the switch has to
    // reach them before setLocale returns.
    ui.localization().setLocale(u"de"_qs);
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.objectName), c.german) << c.objectName;
    ui.screenshot(u"language_switch_de"_qs);
    // Checked last, so that errors raised while the bindings run again in German count as well.
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
