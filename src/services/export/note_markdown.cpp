// Note Markdown line by line, and its PDF blocks.
#include "services/export/note_markdown.h"

#include <QRegularExpression>

namespace hortana::services {

namespace {

// Turns a note's Markdown into PDF blocks in two steps: the text is first parsed into one entry
// per line, a gap, heading, bullet or paragraph, and each entry then becomes one block. Bullets
// and paragraphs pass through the inline parser, which cuts them into plain, bold and italic
// spans; headings are drawn as a single bold text. The patterns are static, so each is compiled
// once and reused. Nothing is carried from one line to the next.
const QRegularExpression &headingPattern()
{
    static const QRegularExpression pattern(u"^(#{1,6})\\s+(.*)$"_qs);
    return pattern;
}

const QRegularExpression &bulletPattern()
{
    // The space after the mark is required, so a line that starts with "**bold**" is not taken for
    // a bullet.
    static const QRegularExpression pattern(u"^\\s*[-*+]\\s+(.*)$"_qs);
    return pattern;
}

// Tried in this order at each place: a pair of "**", of "__", single "*", single "_".
const QRegularExpression &inlinePattern()
{
    // Groups 2 to 5 hold the inner text, one for each alternative. It may not contain its own mark
    // character, so a mark without a partner stays plain text.
    static const QRegularExpression pattern(u"(\\*\\*([^*]+)\\*\\*|__([^_]+)__|\\*([^*]+)\\*|_([^_]+)_)"_qs);
    return pattern;
}

QString withoutTrailingSpace(const QString &line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    return line.left(end);
}

QString withoutLeadingSpace(const QString &line)
{
    qsizetype start = 0;
    while (start < line.size() && line.at(start).isSpace())
        ++start;
    return line.mid(start);
}

pdf::ElementPtr spansText(const QList<MarkdownSpan> &spans)
{
    const pdf::TextStyle body{.fontSize = kMarkdownBodySize};
    QList<pdf::TextSpan> runs;
    for (const MarkdownSpan &span : spans) {
        pdf::TextStyle style = body;
        style.bold = span.kind == MarkdownSpan::Kind::bold;
        style.italic = span.kind == MarkdownSpan::Kind::italic;
        runs.append({span.text, style, {}});
    }
    return pdf::richText(runs, body);
}

} // namespace

double markdownHeadingSize(int level)
{
    if (level == 1)
        return 15;
    if (level == 2)
        return 13;
    return 11;
}

// Walks the matches from left to right and keeps the text between them: "Cut **back** now" gives
// plain "Cut ", bold "back" and plain " now".
QList<MarkdownSpan> markdownInlineSpans(const QString &text)
{
    QList<MarkdownSpan> spans;
    qsizetype at = 0;
    QRegularExpressionMatchIterator matches = inlinePattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedStart() > at)
            spans.append({text.mid(at, match.capturedStart() - at), MarkdownSpan::Kind::plain});
        // A group that took no part in the match starts at -1, which tells the four alternatives
        // apart.
        if (match.capturedStart(2) >= 0)
            spans.append({match.captured(2), MarkdownSpan::Kind::bold});
        else if (match.capturedStart(3) >= 0)
            spans.append({match.captured(3), MarkdownSpan::Kind::bold});
        else if (match.capturedStart(4) >= 0)
            spans.append({match.captured(4), MarkdownSpan::Kind::italic});
        else
            spans.append({match.captured(5), MarkdownSpan::Kind::italic});
        at = match.capturedEnd();
    }
    // Adds the rest after the last match. Empty text gives one empty plain span, so the result is
    // never an empty list.
    if (at < text.size() || spans.isEmpty())
        spans.append({text.mid(at), MarkdownSpan::Kind::plain});
    return spans;
}

QList<MarkdownLine> markdownLines(const QString &text)
{
    QList<MarkdownLine> lines;
    for (const QString &raw : text.split(u'\n')) {
        // Also removes the "\r" of Windows line ends, so that an empty line there still counts as
        // a gap.
        const QString line = withoutTrailingSpace(raw);
        MarkdownLine parsed;
        if (line.isEmpty()) {
            parsed.kind = MarkdownLine::Kind::gap;
        } else if (const QRegularExpressionMatch heading = headingPattern().match(withoutLeadingSpace(line));
                   heading.hasMatch()) {
            parsed.kind = MarkdownLine::Kind::heading;
            // The count of "#", 1 to 6 by the pattern. "  ## *Roses*" becomes level 2 with the
            // title "Roses", while "#tag" lacks the space and is no heading.
            parsed.level = int(heading.capturedLength(1));
            QString title = heading.captured(2);
            // A heading is not split into spans, so its marks would otherwise be printed as they
            // stand.
            title.remove(u'*').remove(u'_').remove(u'`');
            parsed.heading = title.trimmed();
        } else if (const QRegularExpressionMatch bullet = bulletPattern().match(line); bullet.hasMatch()) {
            parsed.kind = MarkdownLine::Kind::bullet;
            parsed.spans = markdownInlineSpans(bullet.captured(1));
        } else {
            parsed.spans = markdownInlineSpans(line);
        }
        lines.append(std::move(parsed));
    }
    return lines;
}

QList<pdf::ElementPtr> renderMarkdown(const QString &text)
{
    QList<pdf::ElementPtr> blocks;
    for (const MarkdownLine &line : markdownLines(text)) {
        switch (line.kind) {
        case MarkdownLine::Kind::gap:
            blocks.append(pdf::spacer(4));
            break;
        case MarkdownLine::Kind::heading:
            blocks.append(pdf::text(line.heading, {.fontSize = markdownHeadingSize(line.level), .bold = true}));
            break;
        case MarkdownLine::Kind::bullet:
            blocks.append(pdf::row({{pdf::text(u"•  "_qs, {.fontSize = kMarkdownBodySize})}, {spansText(line.spans), 1}}));
            break;
        case MarkdownLine::Kind::paragraph:
            blocks.append(spansText(line.spans));
            break;
        }
    }
    return blocks;
}

} // namespace hortana::services
