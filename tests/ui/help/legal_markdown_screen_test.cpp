// A legal document's page: the document in the reader's language, English where there is none,
// the error text and no spinner where neither reads, a reload when the language changes, and
// links that show but open nothing.
#include "app/i18n/localization.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QQuickItem>
#include <QTest>

using hortana::test::UiHarness;

namespace {

// Counts what the desktop would be asked to open.
class OpenedLinks final : public QObject
{
    Q_OBJECT
public:
    // In the order in which they were asked for; a test that expects no opening compares with an
    // empty list.
    QList<QUrl> urls;
public slots:
    // Has to stay a slot that takes a QUrl: QDesktopServices calls it by the name given to
    // setUrlHandler.
    void open(const QUrl &url) { urls << url; }
};

// Empty while the text item does not exist, is hidden or has no text, so a test can poll it from
// the moment the page loads.
QString documentText(const UiHarness &ui)
{
    const QQuickItem *text = ui.item(u"legalText"_qs);
    return text && text->isVisible() ? text->property("text").toString() : QString();
}

} // namespace

TEST(LegalMarkdownScreenTest, ShowsTheLanguagesDocumentElseEnglishElseTheErrorWithoutASpinner)
{
    struct Case
    {
        const char *locale;
        const char *baseName;
        const char *heading;
    };
    // Japanese has no imprint of its own and gets the English heading. "recipes" reads in neither
    // language, and the German error text then stands in the same text item, so one check covers
    // all three cases.
    for (const Case &c : {Case{"ja", "imprint", "# Imprint"}, Case{"de", "imprint", "# Impressum"},
                          Case{"de", "recipes", "Das Dokument konnte nicht geladen werden."}}) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.baseName);
        UiHarness ui(QString::fromLatin1(c.locale));
        // baseName picks the document. The title key is the same in each case, as the title is not
        // checked here.
        const QVariantMap args{{u"baseName"_qs, QString::fromLatin1(c.baseName)}, {u"titleKey"_qs, u"tIMPRINT_TITLE"_qs}};
        ASSERT_TRUE(ui.loadPage(u"Hortana.Help"_qs, u"LegalMarkdownScreen"_qs, {{u"routeArgs"_qs, args}}, {420, 800}))
            << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(UiHarness::waitFor([&] { return !documentText(ui).isEmpty(); }));
        // Only the beginning is compared, so the wording further down may change. The "# " shows
        // that the item's text holds the Markdown source.
        EXPECT_TRUE(documentText(ui).startsWith(QString::fromUtf8(c.heading))) << documentText(ui).left(40).toStdString();
        EXPECT_FALSE(ui.item(u"legalLoading"_qs)->isVisible());
        ui.screenshot(u"legal-%1-%2"_qs.arg(QString::fromLatin1(c.locale), QString::fromLatin1(c.baseName)));
    }
}

TEST(LegalMarkdownScreenTest, ALanguageChangeReloadsTheDocumentAndItsLinksOpenNothing)
{
    OpenedLinks opened;
    // Sends https links to the local object instead of a browser, so an opening would be counted.
    QDesktopServices::setUrlHandler(u"https"_qs, &opened, "open");
    UiHarness ui;
    const QVariantMap args{{u"baseName"_qs, u"licenses"_qs}, {u"titleKey"_qs, u"tLICENSES_TITLE"_qs}};
    ASSERT_TRUE(ui.loadPage(u"Hortana.Help"_qs, u"LegalMarkdownScreen"_qs, {{u"routeArgs"_qs, args}}, {420, 800}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(UiHarness::waitFor([&] { return documentText(ui).startsWith(u"# Licences"_qs); }));
    ui.screenshot(u"legal-licences"_qs);

    // The link to the licence text, found where the reader sees it, takes a click and opens nothing.
    QQuickItem *text = ui.item(u"legalText"_qs);
    std::optional<QPointF> link;
    // Probes the text every 3 pixels from (2, 2), row by row. Both loops stop at the first point
    // whose link has the expected start.
    for (qreal y = 2; y < text->height() && !link; y += 3) {
        for (qreal x = 2; x < text->width() && !link; x += 3) {
            QString at;
            QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, at), Q_ARG(qreal, x), Q_ARG(qreal, y));
            if (at.startsWith(u"https://www.gnu.org"_qs))
                link = QPointF(x, y);
        }
    }
    ASSERT_TRUE(link) << "the document shows its link";
    // linkAt works in the text item's coordinates and mouseClick in the window's, hence the
    // mapping.
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier, text->mapToScene(*link).toPoint());
    // An opening that must not happen cannot be waited for, so a few frames pass before the list
    // is read.
    UiHarness::waitForFrames(ui.window(), 3);
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_NE(ui.item(u"legalMarkdownScreen"_qs), nullptr);

    // The page stays loaded; document and title both have to follow the change on their own.
    ui.localization().setLocale(u"de"_qs);
    EXPECT_TRUE(UiHarness::waitFor([&] { return documentText(ui).startsWith(u"# Lizenzen"_qs); }));
    EXPECT_EQ(ui.item(u"legalTitle"_qs)->property("text").toString(), u"Lizenzen");
    ui.localization().setLocale(u"en"_qs);
    // The handler is a local object, so Qt has to let go of it before the test returns.
    QDesktopServices::unsetUrlHandler(u"https"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

#include "legal_markdown_screen_test.moc"
