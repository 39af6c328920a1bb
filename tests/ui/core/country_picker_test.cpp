// The country picker and flags: names in the app's language, searching by name
// or code, picking by click or keyboard, flags drawn from the system's files
// and a neutral box for codes without one.
#include "support/ui_harness.h"

#include "presentation/core/country_catalog.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <gtest/gtest.h>

using hortana::presentation::CountryCatalog;
using hortana::test::UiHarness;

namespace {

QStringList shownCodes(const UiHarness &ui)
{
    QStringList codes;
    for (QQuickItem *flag : ui.items(u"countryFlag"_qs)) {
        if (flag->isVisible())
            codes << flag->property("code").toString();
    }
    return codes;
}

QObject *openSheet(UiHarness &ui, const QString &locale)
{
    if (!ui.loadPopup(u"Hortana.Core"_qs, u"CountryPickerSheet"_qs, {}, {520, 720}))
        return nullptr;
    ui.localization().setLocale(locale);
    QObject *sheet = ui.object(u"countryPickerSheet"_qs);
    QMetaObject::invokeMethod(sheet, "open");
    if (!UiHarness::waitFor([&] { return sheet->property("opened").toBool(); }))
        return nullptr;
    return sheet;
}

} // namespace

TEST(CountryPickerTest, CatalogueNamesSearchesAndGuardsFlagPaths)
{
    UiHarness ui(u"de"_qs);
    CountryCatalog &catalog = CountryCatalog::instance();
    EXPECT_EQ(catalog.nameOf(u"de"_qs), u"Deutschland");
    EXPECT_EQ(catalog.nameOf(u"QQ"_qs), u"QQ") << "an unknown code stands for itself";

    const QVariantList byName = catalog.countries(u"  österr "_qs);
    ASSERT_EQ(byName.size(), 1);
    EXPECT_EQ(byName[0].toMap().value(u"code"_qs).toString(), u"AT");
    const QVariantList byCode = catalog.countries(u"ch"_qs);
    EXPECT_TRUE(std::any_of(byCode.cbegin(), byCode.cend(),
                            [](const QVariant &c) { return c.toMap().value(u"code"_qs).toString() == u"CH"; }));

    // Sorted as German sorts: Ägypten among the A's, before Äthiopien and Albanien's neighbours.
    const QVariantList all = catalog.countries();
    ASSERT_GT(all.size(), 240);
    QStringList names;
    for (const QVariant &c : all)
        names << c.toMap().value(u"name"_qs).toString();
    EXPECT_LT(names.indexOf(u"Ägypten"_qs), names.indexOf(u"Belgien"_qs));

    ui.localization().setLocale(u"en"_qs);
    EXPECT_EQ(catalog.nameOf(u"DE"_qs), u"Germany") << "names follow the language";

    struct Case
    {
        QString code;
        bool hasFlag;
    };
    for (const Case &c : {Case{u"de"_qs, true}, Case{u" FR "_qs, true}, Case{u"xq"_qs, false}, Case{u"../de"_qs, false},
                          Case{u"d/"_qs, false}, Case{u"deu"_qs, false}, Case{QString(), false}}) {
        const QUrl source = catalog.flagSource(c.code);
        EXPECT_EQ(!source.isEmpty(), c.hasFlag) << c.code.toStdString();
        if (c.hasFlag) {
            EXPECT_TRUE(source.toLocalFile().startsWith(QString::fromLatin1(CountryCatalog::defaultFlagDir)));
        }
    }
}

TEST(CountryPickerTest, SearchAndPickByClickAndKeyboard)
{
    UiHarness ui;
    QObject *sheet = openSheet(ui, u"de"_qs);
    ASSERT_TRUE(sheet) << ui.errors().join(u'\n').toStdString();
    QSignalSpy picked(sheet, SIGNAL(picked(QString, QString)));

    ASSERT_TRUE(UiHarness::waitFor([&] { return !shownCodes(ui).isEmpty(); }));
    QQuickItem *firstFlag = ui.items(u"countryFlag"_qs).first();
    EXPECT_EQ(firstFlag->width(), 28);
    EXPECT_EQ(firstFlag->height(), 18);
    ui.screenshot(u"country_picker_sheet"_qs);

    QQuickItem *search = ui.item(u"countrySearchField"_qs);
    ASSERT_TRUE(search->hasActiveFocus()) << "typing starts at once";
    ASSERT_TRUE(ui.type(search, u"Deutsch"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownCodes(ui) == QStringList{u"DE"_qs}; }))
        << shownCodes(ui).join(u',').toStdString();
    ui.key(Qt::Key_Return);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0][0].toString(), u"DE");
    EXPECT_EQ(picked[0][1].toString(), u"Deutschland");
    ASSERT_TRUE(UiHarness::waitFor([&] { return !sheet->property("visible").toBool(); }));

    // A search without a match says so; clearing it brings the list back to be clicked.
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(UiHarness::waitFor([&] { return sheet->property("opened").toBool(); }));
    search->setProperty("text", u"zzzz"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"countryNoMatch"_qs)->isVisible(); }));
    ui.screenshot(u"country_picker_no_match"_qs);
    search->setProperty("text", u"Frank"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownCodes(ui) == QStringList{u"FR"_qs}; }));
    EXPECT_FALSE(ui.item(u"countryNoMatch"_qs)->isVisible());
    ASSERT_TRUE(ui.click(u"countryRow_FR"_qs));
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked[1][0].toString(), u"FR");
    EXPECT_EQ(picked[1][1].toString(), u"Frankreich");
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST(CountryPickerTest, FlagShowsThePictureOrANeutralBox)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"CountryFlag"_qs, {{u"code"_qs, u"de"_qs}}, {120, 80}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *flag = ui.item(u"countryFlag"_qs);
    QQuickItem *picture = ui.item(u"countryFlagPicture"_qs);
    EXPECT_EQ(flag->implicitWidth(), 26);
    EXPECT_EQ(flag->implicitHeight(), 16);
    ASSERT_TRUE(UiHarness::waitFor([&] { return picture->property("status").toInt() == 1; })) << "Image.Ready";
    EXPECT_FALSE(ui.item(u"countryFlagBox"_qs)->isVisible());

    flag->setProperty("code", u"xq"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"countryFlagBox"_qs)->isVisible(); }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
