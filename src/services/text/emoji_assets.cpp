// The emoji table, splitting text around its emoji, and the plain-text form.
#include "services/text/emoji_assets.h"

#include <algorithm>

namespace hortana::services {

namespace {

struct Entry
{
    const char32_t *codePoints;
    const char *name;
};

// Table order is part of the contract (keys and asset paths are listed in it).
constexpr Entry entries[] = {
    {U"\U0001F331", "seedling"},
    {U"\U0001F4DD", "memo"},
    {U"\U000026CF\U0000FE0F", "pick"},
    {U"\U0001FAB4", "potted_plant"},
    {U"\U0001F480", "skull"},
    {U"\U0001F932", "palms_up"},
    {U"\U00002705", "check"},
    {U"\U0000274C", "cross"},
    {U"\U000026A0\U0000FE0F", "warning"},
    {U"\U0001F4CD", "pin"},
    {U"\U0001F333", "tree"},
    {U"\U00002753", "question"},
    {U"\U0001F34E", "apple"},
    {U"\U0001F525", "fire"},
    {U"\U0001F4B0", "money_bag"},
    {U"\U0001F41D", "bee"},
    {U"\U00002B50", "star"},
    {U"\U0001F3C6", "trophy"},
    {U"\U0001F4CA", "chart"},
    {U"\U0001F4DC", "scroll"},
    {U"\U0001F504", "arrows_ccw"},
    {U"\U0001F9FE", "receipt"},
    {U"\U0001F9F1", "brick"},
    {U"\U0001F9EE", "abacus"},
    {U"\U0001F9EA", "test_tube"},
    {U"\U0001F9D1\U0000200D\U0001F33E", "farmer"},
    {U"\U0001F524", "abc"},
    {U"\U0001F510", "locked_with_key"},
    {U"\U0001F4F7", "camera"},
    {U"\U0001F4E6", "package"},
    {U"\U0001F4C4", "page"},
    {U"\U0001F4BE", "floppy"},
    {U"\U0001F34F", "green_apple"},
    {U"\U0001F33F", "herb"},
    {U"\U0001F310", "globe_meridians"},
    {U"\U0001F30D", "globe_africa"},
    {U"\U0001F198", "sos"},
    {U"\U00002696\U0000FE0F", "scales"},
};

struct Table
{
    QStringList keys;
    QHash<QString, QString> names;
    int longest = 0;
};

const Table &table()
{
    static const Table t = [] {
        Table result;
        for (const Entry &entry : entries) {
            const QString key = QString::fromUcs4(entry.codePoints);
            result.keys << key;
            result.names.insert(key, QString::fromLatin1(entry.name));
            result.longest = std::max(result.longest, static_cast<int>(key.size()));
        }
        return result;
    }();
    return t;
}

void appendEscaped(QString &html, const QString &plain)
{
    // Keeps line breaks visible in rich text.
    html += plain.toHtmlEscaped().replace(u'\n', u"<br/>"_qs);
}

} // namespace

const QStringList &EmojiAssets::keys()
{
    return table().keys;
}

QStringList EmojiAssets::allAssetPaths()
{
    QStringList paths;
    for (const Entry &entry : entries)
        paths << u"assets/emoji/"_qs + QString::fromLatin1(entry.name) + u".png"_qs;
    return paths;
}

std::optional<QString> EmojiAssets::nameOf(const QString &emoji)
{
    const auto it = table().names.constFind(emoji);
    if (it == table().names.constEnd())
        return std::nullopt;
    return *it;
}

int EmojiAssets::longestKeyLength()
{
    return table().longest;
}

QList<EmojiSegment> EmojiAssets::split(const QString &text)
{
    QList<EmojiSegment> segments;
    QString plain;
    const int longest = longestKeyLength();
    qsizetype i = 0;
    while (i < text.size()) {
        bool matched = false;
        for (qsizetype length = std::min<qsizetype>(longest, text.size() - i); length >= 1; --length) {
            const QString candidate = text.sliced(i, length);
            if (const auto name = nameOf(candidate)) {
                if (!plain.isEmpty())
                    segments.append({std::exchange(plain, {}), {}});
                segments.append({candidate, *name});
                i += length;
                matched = true;
                break;
            }
        }
        if (!matched) {
            plain += text.at(i);
            ++i;
        }
    }
    if (!plain.isEmpty())
        segments.append({plain, {}});
    return segments;
}

const QRegularExpression &EmojiAssets::markdownPattern()
{
    static const QRegularExpression pattern = [] {
        QStringList sorted = keys();
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (QString &key : sorted)
            key = QRegularExpression::escape(key);
        return QRegularExpression(sorted.join(u'|'), QRegularExpression::MultilineOption);
    }();
    return pattern;
}

QString EmojiAssets::richText(const QString &text, int pixelSize)
{
    QString html;
    const QString size = pixelSize > 0 ? QStringLiteral(" font-size:%1px;").arg(pixelSize) : QString();
    for (const EmojiSegment &segment : split(text)) {
        if (!segment.isEmoji()) {
            appendEscaped(html, segment.text);
            continue;
        }
        html += QStringLiteral("<span style=\"font-family:'%1';%2\">").arg(QLatin1String(emojiFontFamily), size) +
                segment.text + u"</span>"_qs;
    }
    return html;
}

QString EmojiAssets::markdownWithEmojiFont(const QString &markdown)
{
    // Inline HTML does not inherit a heading's size, so a heading's emoji get
    // the heading's relative size written out (levels 1..6 are sizes +3..-2).
    static const char *const headingSizes[] = {"xx-large", "x-large", "large", "medium", "small", "x-small"};
    static const QRegularExpression heading(QStringLiteral("^ {0,3}(#{1,6})[ \\t]"));
    QString open;
    const auto wrap = [&open](const QString &prose) {
        QString result;
        qsizetype done = 0;
        for (auto it = markdownPattern().globalMatch(prose); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            result += prose.sliced(done, match.capturedStart() - done) + open + match.captured() + u"</span>"_qs;
            done = match.capturedEnd();
        }
        return result + prose.sliced(done);
    };
    // Code stays as written: fenced blocks, and inline code between backticks.
    QStringList lines = markdown.split(u'\n');
    bool inFence = false;
    for (QString &line : lines) {
        if (line.trimmed().startsWith(u"```")) {
            inFence = !inFence;
            continue;
        }
        if (inFence)
            continue;
        const QRegularExpressionMatch level = heading.match(line);
        const QString size = level.hasMatch()
                                 ? QStringLiteral("; font-size:%1").arg(QLatin1String(headingSizes[level.capturedLength(1) - 1]))
                                 : QString();
        open = QStringLiteral("<span style=\"font-family:'%1'%2\">").arg(QLatin1String(emojiFontFamily), size);
        QStringList parts = line.split(u'`');
        for (qsizetype i = 0; i < parts.size(); i += 2)
            parts[i] = wrap(parts[i]);
        line = parts.join(u'`');
    }
    return lines.join(u'\n');
}

QString stripEmoji(const QString &text)
{
    if (text.isEmpty())
        return text;
    static const std::pair<QString, QString> sanitising[] = {
        {u"\u2705"_qs, u"\u2713"_qs},         {u"\u2714\uFE0F"_qs, u"\u2713"_qs}, {u"\u2714"_qs, u"\u2713"_qs},
        {u"\u2611\uFE0F"_qs, u"\u2713"_qs},   {u"\u2611"_qs, u"\u2713"_qs},       {u"\u274C"_qs, u"\u2717"_qs},
        {u"\u2716\uFE0F"_qs, u"\u2717"_qs},   {u"\u2716"_qs, u"\u2717"_qs},       {u"\u23ED\uFE0F"_qs, u"\u00BB"_qs},
        {u"\u23ED"_qs, u"\u00BB"_qs},         {u"\u2796"_qs, u"\u2013"_qs},       {u"\u2795"_qs, u"+"_qs},
        {u"\u27A1\uFE0F"_qs, u"\u2192"_qs},   {u"\u2B05\uFE0F"_qs, u"\u2190"_qs},
    };
    static const QRegularExpression trueEmoji(
        QStringLiteral("[\\x{1F000}-\\x{1FAFF}\\x{2B00}-\\x{2BFF}\\x{FE00}-\\x{FE0F}\\x{200D}]"));
    static const QRegularExpression blankRuns(QStringLiteral("[ \\t]{2,}"));
    static const QRegularExpression lineStartBlanks(QStringLiteral("(^|\\n)[ \\t]+"));

    QString result = text;
    for (const auto &[from, to] : sanitising)
        result.replace(from, to);
    result.remove(trueEmoji);
    result.replace(blankRuns, QStringLiteral(" "));
    result.replace(lineStartBlanks, QStringLiteral("\\1"));
    return result;
}

} // namespace hortana::services
