// The emoji table, splitting lines around its emoji, the Markdown pattern and
// the plain-text form of notes.
#include "services/text/emoji_assets.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using hortana::services::EmojiAssets;
using hortana::services::EmojiSegment;
using hortana::services::stripEmoji;

namespace {

const QString farmer = u"\U0001F9D1\u200D\U0001F33E"_qs;
const QString person = u"\U0001F9D1"_qs;
const QString seedling = u"\U0001F331"_qs;
const QString warning = u"\u26A0\uFE0F"_qs;
const QString bareWarning = u"\u26A0"_qs;

EmojiSegment plain(const QString &text)
{
    return {text, {}};
}

} // namespace

TEST(SvcEmojiTest, TableOrderNamesAndPaths)
{
    ASSERT_EQ(EmojiAssets::keys().size(), 38);
    EXPECT_EQ(EmojiAssets::keys().first(), seedling);
    EXPECT_EQ(EmojiAssets::keys().last(), u"\u2696\uFE0F"_qs);
    const QStringList paths = EmojiAssets::allAssetPaths();
    ASSERT_EQ(paths.size(), 38);
    EXPECT_EQ(paths.first(), u"assets/emoji/seedling.png"_qs);
    EXPECT_EQ(paths[25], u"assets/emoji/farmer.png"_qs);
    EXPECT_EQ(EmojiAssets::longestKeyLength(), 5);
    EXPECT_EQ(EmojiAssets::nameOf(farmer), u"farmer"_qs);
    EXPECT_FALSE(EmojiAssets::nameOf(bareWarning).has_value());
}

TEST(SvcEmojiTest, SplitsTextAroundTableEmojiLongestFirst)
{
    struct Case
    {
        const char *name;
        QString text;
        QList<EmojiSegment> expected;
    };
    const Case cases[] = {
        {"plain text", u"Sow the beans"_qs, {plain(u"Sow the beans"_qs)}},
        {"farmer then seedling", farmer + seedling, {{farmer, u"farmer"_qs}, {seedling, u"seedling"_qs}}},
        {"person alone is text", person, {plain(person)}},
        {"person then seedling", person + seedling, {plain(person), {seedling, u"seedling"_qs}}},
        {"bare warning stays text", u"Careful "_qs + bareWarning, {plain(u"Careful "_qs + bareWarning)}},
        {"warning with selector", u"Careful "_qs + warning + u"!"_qs,
         {plain(u"Careful "_qs), {warning, u"warning"_qs}, plain(u"!"_qs)}},
        {"empty", u""_qs, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EmojiAssets::split(c.text), c.expected);
    }
}

TEST(SvcEmojiTest, RichTextEscapesTheUserTextAndDrawsEmojiFromTheFont)
{
    const QString html = EmojiAssets::richText(u"<b>a&b</b> "_qs + seedling, 18);
    EXPECT_TRUE(html.startsWith(u"&lt;b&gt;a&amp;b&lt;/b&gt; "_qs)) << html.toStdString();
    EXPECT_TRUE(html.contains(u"<span style=\"font-family:'Noto Color Emoji'; font-size:18px;\">"_qs + seedling +
                              u"</span>"_qs))
        << html.toStdString();
}

TEST(SvcEmojiTest, MarkdownPatternMatchesTheLongestKeyFirst)
{
    const QRegularExpression &pattern = EmojiAssets::markdownPattern();
    ASSERT_TRUE(pattern.isValid());
    QStringList matches;
    for (auto it = pattern.globalMatch(u"# Harvest "_qs + farmer + u" and "_qs + warning + bareWarning + u"\n"_qs +
                                       u"\u2B50"_qs);
         it.hasNext();)
        matches << it.next().captured();
    EXPECT_EQ(matches, (QStringList{farmer, warning, u"\u2B50"_qs}));
}

TEST(SvcEmojiTest, StripEmojiKeepsPlainSignsAndLines)
{
    struct Case
    {
        const char *name;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"check mark", u"\u2705 Done"_qs, u"\u2713 Done"_qs},
        {"emoji and blanks at line start", seedling + u" "_qs + seedling + u" Sow"_qs, u"Sow"_qs},
        {"lines and single blanks kept", u"a b\nc d"_qs, u"a b\nc d"_qs},
        {"after a line break", u"Plan\n\U0001F4DD  notes\t\there"_qs, u"Plan\nnotes here"_qs},
        {"table in order", u"\u2714\uFE0F\u2611\u274C\u2716\uFE0F\u23ED\uFE0F\u2796\u2795\u27A1\uFE0F\u2B05\uFE0F"_qs,
         u"\u2713\u2713\u2717\u2717\u00BB\u2013+\u2192\u2190"_qs},
        {"outside the class stays", u"\u2753 \u27A1 "_qs + bareWarning, u"\u2753 \u27A1 "_qs + bareWarning},
        {"only the selector of the warning goes", warning + u"x"_qs, bareWarning + u"x"_qs},
        {"farmer gone whole", farmer + u"Bauer"_qs, u"Bauer"_qs},
        {"empty", u""_qs, u""_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stripEmoji(c.text), c.expected);
    }
}

TEST(SvcEmojiTest, MarkdownEmojiTakeTheSizeOfTheirHeadingOrText)
{
    const QString markdown = u"# Sow "_qs + seedling + u"\n\nPlain "_qs + seedling + u" and `code "_qs + seedling +
                             u"`\n\n```\n"_qs + seedling + u"\n```\n"_qs;
    const QString wrapped = EmojiAssets::markdownWithEmojiFont(markdown);
    EXPECT_EQ(wrapped.count(u"Noto Color Emoji"_qs), 2) << wrapped.toStdString();

    QTextDocument document;
    document.setMarkdown(wrapped);
    struct Seen
    {
        bool emojiFont;
        int sizeAdjustment;
        bool ownSize;
    };
    QList<Seen> emoji;
    int headingAdjustment = -100;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (fragment.text().startsWith(u"Sow"))
                headingAdjustment = format.intProperty(QTextFormat::FontSizeAdjustment);
            if (!fragment.text().contains(seedling))
                continue;
            const QStringList families = format.fontFamilies().toStringList();
            emoji.append({families.contains(u"Noto Color Emoji"_qs),
                          format.intProperty(QTextFormat::FontSizeAdjustment),
                          format.hasProperty(QTextFormat::FontPixelSize)});
        }
    }
    ASSERT_EQ(emoji.size(), 4); // heading, body, inline code, code block
    EXPECT_GT(headingAdjustment, 0);
    EXPECT_TRUE(emoji[0].emojiFont);
    EXPECT_EQ(emoji[0].sizeAdjustment, headingAdjustment);
    EXPECT_FALSE(emoji[0].ownSize);
    EXPECT_TRUE(emoji[1].emojiFont);
    EXPECT_EQ(emoji[1].sizeAdjustment, 0);
    EXPECT_FALSE(emoji[2].emojiFont);
    EXPECT_FALSE(emoji[3].emojiFont);
}
