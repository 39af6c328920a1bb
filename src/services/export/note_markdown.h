// The small Markdown of notes printed in a plant profile: each line on its own as a
// heading, a bullet, a paragraph or a gap, with bold and italic runs that never nest.
#pragma once

#include "services/pdf/pdf_layout.h"

#include <QList>
#include <QString>

namespace hortana::services {

struct MarkdownSpan
{
    enum class Kind { plain, bold, italic };
    QString text;
    Kind kind = Kind::plain;

    bool operator==(const MarkdownSpan &) const = default;
};

struct MarkdownLine
{
    enum class Kind { gap, heading, bullet, paragraph };
    Kind kind = Kind::paragraph;
    // 1 to 6 for a heading.
    int level = 0;
    // A heading's text, its markers removed; it has no runs.
    QString heading;
    // The runs of a bullet's item or of a paragraph.
    QList<MarkdownSpan> spans;

    bool operator==(const MarkdownLine &) const = default;
};

// Text size of the body, and of a heading of `level`.
inline constexpr double kMarkdownBodySize = 10;
[[nodiscard]] double markdownHeadingSize(int level);

// The runs of one line, left to right: "**b**" and "__b__" bold, "*i*" and "_i_" italic,
// the markers dropped; unpaired markers stay. A text without any run is one plain run.
[[nodiscard]] QList<MarkdownSpan> markdownInlineSpans(const QString &text);

// One entry per line of `text` (split at every "\n"); lines are never joined.
[[nodiscard]] QList<MarkdownLine> markdownLines(const QString &text);

// The lines as PDF blocks: a 4 pt gap, a bold heading, a "•" row or a paragraph.
[[nodiscard]] QList<pdf::ElementPtr> renderMarkdown(const QString &text);

} // namespace hortana::services
