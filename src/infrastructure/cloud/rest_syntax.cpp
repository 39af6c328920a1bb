// Text helpers of the REST query syntax.
#include "infrastructure/cloud/rest_syntax.h"

namespace hortana::infrastructure {

QString RestSyntax::quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

QString RestSyntax::escapedPattern(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'*' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

QString RestSyntax::compactSelect(const QString &select)
{
    QString out;
    out.reserve(select.size());
    bool inQuotes = false;
    for (qsizetype i = 0; i < select.size(); ++i) {
        const QChar c = select.at(i);
        if (c == u'"' && (i == 0 || select.at(i - 1) != u'\\'))
            inQuotes = !inQuotes;
        if (!inQuotes && c.isSpace())
            continue;
        out += c;
    }
    return out;
}

} // namespace hortana::infrastructure
