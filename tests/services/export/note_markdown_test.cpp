// Note Markdown as the profile PDF prints it, one line at a time: which lines are
// headings, bullets, paragraphs or gaps, and how bold and italic runs are cut out of a
// line without ever nesting.
#include "services/export/note_markdown.h"

#include <gtest/gtest.h>

namespace {

using hortana::services::markdownHeadingSize;
using hortana::services::markdownInlineSpans;
using hortana::services::markdownLines;
using hortana::services::MarkdownLine;
using hortana::services::MarkdownSpan;

// "h15:Title", "bullet:a", "para:plain|*bold*|_italic_", "gap": one line, read back.
QString readLine(const MarkdownLine &line)
{
    auto spans = [&line] {
        QStringList parts;
        for (const MarkdownSpan &span : line.spans) {
            switch (span.kind) {
            case MarkdownSpan::Kind::plain:
                parts << span.text;
                break;
            case MarkdownSpan::Kind::bold:
                parts << u"*"_qs + span.text + u"*"_qs;
                break;
            case MarkdownSpan::Kind::italic:
                parts << u"_"_qs + span.text + u"_"_qs;
                break;
            }
        }
        return parts.join(u'|');
    };
    switch (line.kind) {
    case MarkdownLine::Kind::gap:
        return u"gap"_qs;
    case MarkdownLine::Kind::heading:
        return u"h%1:"_qs.arg(markdownHeadingSize(line.level)) + line.heading;
    case MarkdownLine::Kind::bullet:
        return u"bullet:"_qs + spans();
    case MarkdownLine::Kind::paragraph:
        break;
    }
    return u"para:"_qs + spans();
}

QStringList read(const QString &text)
{
    QStringList lines;
    for (const MarkdownLine &line : markdownLines(text))
        lines << readLine(line);
    return lines;
}

TEST(NoteMarkdownTest, EachLineIsAHeadingABulletAParagraphOrAGap)
{
    struct Case
    {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {u"# Title"_qs, {u"h15:Title"_qs}},
        {u"## **Sub**"_qs, {u"h13:Sub"_qs}},
        {u"### `code` _x_"_qs, {u"h11:code x"_qs}},
        {u"###### Six"_qs, {u"h11:Six"_qs}},
        {u"   # Indented heading  "_qs, {u"h15:Indented heading"_qs}},
        // No space after the hashes, or seven of them: not a heading.
        {u"#Title"_qs, {u"para:#Title"_qs}},
        {u"####### Seven"_qs, {u"para:####### Seven"_qs}},
        {u"#"_qs, {u"para:#"_qs}},
        {u"- a"_qs, {u"bullet:a"_qs}},
        {u"  * b"_qs, {u"bullet:b"_qs}},
        {u"+ c"_qs, {u"bullet:c"_qs}},
        {u"- **fat** item"_qs, {u"bullet:*fat*| item"_qs}},
        {u"-no space"_qs, {u"para:-no space"_qs}},
        // Stars that open a bold run are no bullet.
        {u"**x** y"_qs, {u"para:*x*| y"_qs}},
        {u"1. item"_qs, {u"para:1. item"_qs}},
        {u"> quoted [link](https://x.example)"_qs, {u"para:> quoted [link](https://x.example)"_qs}},
        // Leading space of a paragraph stays; trailing space goes.
        {u"  indented   "_qs, {u"para:  indented"_qs}},
        {u"a\n\nb"_qs, {u"para:a"_qs, u"gap"_qs, u"para:b"_qs}},
        {u"a\n\n\nb"_qs, {u"para:a"_qs, u"gap"_qs, u"gap"_qs, u"para:b"_qs}},
        {u"   "_qs, {u"gap"_qs}},
        // Lines are never joined.
        {u"one\ntwo"_qs, {u"para:one"_qs, u"para:two"_qs}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.text), c.lines) << c.text.toStdString();
}

TEST(NoteMarkdownTest, BoldAndItalicRunsNeverNestAndUnpairedMarkersStay)
{
    struct Case
    {
        QString text;
        QString spans;
    };
    const Case cases[] = {
        {u"**x** y"_qs, u"*x*| y"_qs},
        {u"__x__ y"_qs, u"*x*| y"_qs},
        {u"a *i* b _j_"_qs, u"a |_i_| b |_j_"_qs},
        {u"***w***"_qs, u"*|*w*|*"_qs},
        {u"snake_case_name"_qs, u"snake|_case_|name"_qs},
        {u"2 * 3 = 6"_qs, u"2 * 3 = 6"_qs},
        {u"**open"_qs, u"**open"_qs},
        {u"** **"_qs, u"* *"_qs},
        {u"****"_qs, u"****"_qs},
        {u"**a _b_ c**"_qs, u"*a _b_ c*"_qs},
        {u""_qs, u""_qs},
    };
    for (const Case &c : cases) {
        MarkdownLine line;
        line.spans = markdownInlineSpans(c.text);
        EXPECT_EQ(readLine(line), u"para:"_qs + c.spans) << c.text.toStdString();
    }
    // An empty text is one plain run.
    EXPECT_EQ(markdownInlineSpans(QString()), (QList<MarkdownSpan>{{QString(), MarkdownSpan::Kind::plain}}));
}

} // namespace
