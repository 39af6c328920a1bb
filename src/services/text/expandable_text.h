// How a long text is cut for its collapsed form, and its plant-part words in bold.
#pragma once

#include <QString>
#include <QStringList>

namespace hortana::services {

struct ExpandableTextForm
{
    // The text to show (cut forms end in "...").
    QString shown;
    // Whether the text is longer than its collapsed form (then a show more /
    // show less link belongs below it).
    bool expandable = false;
};

class ExpandableText final
{
public:
    // The first blank line ("\n\n") when it lies before `maxChars`, else `maxChars`.
    [[nodiscard]] static qsizetype cutPosition(const QString &text, int maxChars);
    [[nodiscard]] static ExpandableTextForm form(const QString &text, int maxChars, bool expanded);

    // Rich text of `text`: every match of any keyword (any case, also inside a
    // longer word) in bold, the rest as plain text. Text and keywords are
    // escaped, so neither can add markup or change the pattern.
    [[nodiscard]] static QString highlightKeywords(const QString &text, const QStringList &keywords);
};

} // namespace hortana::services
