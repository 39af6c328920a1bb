// Cutting a long text at its first paragraph or its limit; bold keywords.
#include "services/text/expandable_text.h"

#include <QRegularExpression>

#include <algorithm>

namespace hortana::services {

qsizetype ExpandableText::cutPosition(const QString &text, int maxChars)
{
    const qsizetype blankLine = text.indexOf(u"\n\n"_qs);
    if (blankLine >= 0 && blankLine < maxChars)
        return blankLine;
    return std::max(0, maxChars);
}

ExpandableTextForm ExpandableText::form(const QString &text, int maxChars, bool expanded)
{
    const qsizetype cut = cutPosition(text, maxChars);
    const bool expandable = cut < text.size();
    if (expanded || !expandable)
        return {text, expandable};
    return {text.first(cut) + u"..."_qs, true};
}

QString ExpandableText::highlightKeywords(const QString &text, const QStringList &keywords)
{
    const auto escaped = [](const QString &plain) {
        return plain.toHtmlEscaped().replace(u'\n', u"<br/>"_qs);
    };
    QStringList alternatives;
    for (const QString &keyword : keywords) {
        // An empty keyword would match everywhere.
        if (!keyword.isEmpty())
            alternatives << QRegularExpression::escape(keyword);
    }
    if (alternatives.isEmpty())
        return escaped(text);
    const QRegularExpression pattern(alternatives.join(u'|'),
                                     QRegularExpression::CaseInsensitiveOption |
                                         QRegularExpression::UseUnicodePropertiesOption);
    QString html;
    qsizetype done = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        html += escaped(text.sliced(done, match.capturedStart() - done));
        html += u"<b>"_qs + escaped(match.captured()) + u"</b>"_qs;
        done = match.capturedEnd();
    }
    html += escaped(text.sliced(done));
    return html;
}

} // namespace hortana::services
