// The Markdown toolbar's edits as a table: text and selection in, text and cursor out,
// with the cursor written as "|" in the expected text.
#include "services/text/markdown_edits.h"

#include <gtest/gtest.h>

namespace markdown = hortana::services::markdown;
using markdown::Edit;

namespace {

enum class Button { bold, italic, heading, list, quote, code, divider, link };

struct Case
{
    const char *what;
    QString text;
    int start;
    int end;
    Button button;
    // The expected text with "|" where the cursor stands.
    QString expected;
    QString linkText = {};
    QString address = {};
};

std::optional<Edit> press(const Case &c)
{
    switch (c.button) {
    case Button::bold: return markdown::wrapSelection(c.text, c.start, c.end, u"**"_qs, u"**"_qs, u"Fett"_qs);
    case Button::italic: return markdown::wrapSelection(c.text, c.start, c.end, u"*"_qs, u"*"_qs, u"Kursiv"_qs);
    case Button::heading: return markdown::prefixLines(c.text, c.start, c.end, u"## "_qs);
    case Button::list: return markdown::prefixLines(c.text, c.start, c.end, u"- "_qs);
    case Button::quote: return markdown::prefixLines(c.text, c.start, c.end, u"> "_qs);
    case Button::code: return markdown::wrapSelection(c.text, c.start, c.end, u"`"_qs, u"`"_qs, u"Code"_qs);
    case Button::divider: return markdown::insertDivider(c.text, c.start, c.end);
    case Button::link: return markdown::insertLink(c.text, c.start, c.end, c.linkText, c.address);
    }
    return std::nullopt;
}

QString withCursor(const Edit &edit)
{
    QString shown = edit.text;
    shown.insert(edit.cursor, u'|');
    return shown;
}

} // namespace

TEST(SvcMarkdownEditsTest, EachButtonEditsTheTextAndPlacesTheCursor)
{
    const QList<Case> cases{
        {"bold at a cursor: markers around the label, cursor before the closing markers", u"ab cd"_qs, 3, 3,
         Button::bold, u"ab **Fett|**cd"_qs},
        {"bold on a selected word encloses it, cursor after", u"ab word cd"_qs, 3, 7, Button::bold,
         u"ab **word**| cd"_qs},
        {"a selection made backwards is the same selection", u"ab word cd"_qs, 7, 3, Button::bold,
         u"ab **word**| cd"_qs},
        {"italic in a field never selected appends", u"Text"_qs, -1, -1, Button::italic, u"Text*Kursiv|*"_qs},
        {"code at a cursor", u""_qs, 0, 0, Button::code, u"`Code|`"_qs},
        {"heading on line 2 of 3 prefixes that line only", u"eins\nzwei\ndrei"_qs, 7, 7, Button::heading,
         u"eins\n## zwei|\ndrei"_qs},
        {"heading on a 3-line selection with an empty line prefixes all three", u"eins\n\ndrei"_qs, 1, 8,
         Button::heading, u"## eins\n## \n## drei|"_qs},
        {"heading in an empty field", u""_qs, 0, 0, Button::heading, u"## |"_qs},
        {"heading in a field never selected takes the last line", u"a\nb"_qs, -1, -1, Button::heading,
         u"a\n## b|"_qs},
        {"a line that has the prefix gets it again", u"- item"_qs, 6, 6, Button::list, u"- - item|"_qs},
        {"quote on a selection ending at a line's start takes that line too", u"a\nb"_qs, 0, 2, Button::quote,
         u"> a\n> b|"_qs},
        {"divider at a line's end", u"Zeile"_qs, 5, 5, Button::divider, u"Zeile\n---|"_qs},
        {"divider mid-line", u"Zeile"_qs, 2, 2, Button::divider, u"Ze\n---\n|ile"_qs},
        {"divider right after a newline", u"Zeile\nx"_qs, 6, 6, Button::divider, u"Zeile\n---\n|x"_qs},
        {"divider after a last newline", u"Zeile\n"_qs, 6, 6, Button::divider, u"Zeile\n---|"_qs},
        {"divider before a newline", u"a\nb"_qs, 1, 1, Button::divider, u"a\n---|\nb"_qs},
        {"divider in an empty field", u""_qs, -1, -1, Button::divider, u"---|"_qs},
        {"divider keeps a selection and goes to its end", u"abcd"_qs, 1, 3, Button::divider, u"abc\n---\n|d"_qs},
        {"link at a cursor: label in brackets, cursor before the closing parenthesis", u"Siehe "_qs, 6, 6,
         Button::link, u"Siehe [Seite](https://a.de|)"_qs, u" Seite "_qs, u" https://a.de "_qs},
        {"link without a text uses the address twice", u""_qs, -1, -1, Button::link,
         u"[https://a.de](https://a.de|)"_qs, u""_qs, u"https://a.de"_qs},
        {"a selection becomes the link text", u"die Seite hier"_qs, 4, 9, Button::link,
         u"die [Seite](https://a.de)| hier"_qs, u""_qs, u"https://a.de"_qs},
        {"a typed link text replaces a selection", u"die Seite hier"_qs, 4, 9, Button::link,
         u"die [Start](https://a.de)| hier"_qs, u"Start"_qs, u"https://a.de"_qs},
        // Offsets are UTF-16 units: an emoji before the cursor counts twice.
        {"offsets count UTF-16 units", u"\U0001F331x"_qs, 2, 2, Button::bold, u"\U0001F331**Fett|**x"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Edit> edit = press(c);
        ASSERT_TRUE(edit.has_value());
        EXPECT_EQ(withCursor(*edit), c.expected);
    }
}

TEST(SvcMarkdownEditsTest, ListTwiceOnOneLineLeavesTwoPrefixes)
{
    const Edit once = markdown::prefixLines(u"Beet"_qs, 2, 2, u"- "_qs);
    const Edit twice = markdown::prefixLines(once.text, once.cursor, once.cursor, u"- "_qs);
    EXPECT_EQ(twice.text, u"- - Beet"_qs);
    EXPECT_EQ(twice.cursor, 8);
}

TEST(SvcMarkdownEditsTest, AnEmptyLinkAddressInsertsNothing)
{
    for (const QString &address : {u""_qs, u"   "_qs})
        EXPECT_FALSE(markdown::insertLink(u"Text"_qs, 2, 2, u"Seite"_qs, address).has_value());
}
