// Cutting long texts for their collapsed form, and plant-part words in bold.
#include "services/text/expandable_text.h"

#include <gtest/gtest.h>

using hortana::services::ExpandableText;

TEST(SvcExpandableTextTest, CollapsedFormCutsAtTheFirstBlankLineOrTheLimit)
{
    struct Case
    {
        const char *name;
        QString text;
        int maxChars;
        QString shown;
        bool expandable;
    };
    const QString hundred(100, u'a');
    const QString early = QString(40, u'b') + u"\n\n"_qs + QString(958, u'c');
    const QString late = QString(400, u'd') + u"\n\n"_qs + QString(100, u'e');
    const QString exact(300, u'f');
    const Case cases[] = {
        {"short, no blank line", hundred, 300, hundred, false},
        {"blank line before the limit", early, 300, QString(40, u'b') + u"..."_qs, true},
        {"blank line after the limit", late, 300, QString(300, u'd') + u"..."_qs, true},
        {"exactly the limit", exact, 300, exact, false},
        {"one over the limit", exact + u"g"_qs, 300, exact + u"..."_qs, true},
        {"short text with a blank line", u"ab\n\ncd"_qs, 300, u"ab..."_qs, true},
        {"empty", u""_qs, 300, u""_qs, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto collapsed = ExpandableText::form(c.text, c.maxChars, false);
        EXPECT_EQ(collapsed.shown, c.shown);
        EXPECT_EQ(collapsed.expandable, c.expandable);
        const auto expanded = ExpandableText::form(c.text, c.maxChars, true);
        EXPECT_EQ(expanded.shown, c.text);
        EXPECT_EQ(expanded.expandable, c.expandable);
    }
}

TEST(SvcExpandableTextTest, KeywordsInBoldAnyCaseAlsoInsideWords)
{
    const QStringList keywords = {u"Frucht"_qs, u"Samen"_qs, u"Blatt"_qs};
    EXPECT_EQ(ExpandableText::highlightKeywords(u"Die Fruchtschale und SAMEN, kein Blatt."_qs, keywords),
              u"Die <b>Frucht</b>schale und <b>SAMEN</b>, kein <b>Blatt</b>."_qs);
    EXPECT_EQ(ExpandableText::highlightKeywords(u"Nothing here"_qs, keywords), u"Nothing here"_qs);
}

TEST(SvcExpandableTextTest, TextAndKeywordsAreEscaped)
{
    // A translated keyword with pattern characters matches only itself.
    EXPECT_EQ(ExpandableText::highlightKeywords(u"a.b axb (c)"_qs, {u"a.b"_qs, u"(c)"_qs, u""_qs}),
              u"<b>a.b</b> axb <b>(c)</b>"_qs);
    // User text never becomes markup.
    EXPECT_EQ(ExpandableText::highlightKeywords(u"<img src=x> & fruit\nnext"_qs, {u"fruit"_qs}),
              u"&lt;img src=x&gt; &amp; <b>fruit</b><br/>next"_qs);
}
