// Parsing the filter of a change subscription.
#include "realtime/change_filter.h"

#include <stdexcept>

namespace hortana::cloud {

namespace {

[[noreturn]] void fail(const QString &why)
{
    throw std::invalid_argument(why.toStdString());
}

// The items of "(a,b,"c,d")": quoted items may hold commas, quotes escaped by "\".
QStringList listItems(const QString &list)
{
    if (list.size() < 2 || !list.startsWith(u'(') || !list.endsWith(u')'))
        fail(u"an in filter needs a list in parentheses"_qs);
    const QString inner = list.mid(1, list.size() - 2);
    QStringList items;
    if (inner.trimmed().isEmpty())
        return items;
    QString item;
    bool quoted = false;
    bool wasQuoted = false;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < inner.size())
                item += inner[++i];
            else if (c == u'"')
                quoted = false;
            else
                item += c;
        } else if (c == u'"') {
            if (!item.trimmed().isEmpty())
                fail(u"a quote inside a list item"_qs);
            item.clear();
            quoted = wasQuoted = true;
        } else if (c == u',') {
            items.append(wasQuoted ? item : item.trimmed());
            item.clear();
            wasQuoted = false;
        } else if (!wasQuoted) {
            item += c;
        } else if (!c.isSpace()) {
            fail(u"text after a quoted list item"_qs);
        }
    }
    if (quoted)
        fail(u"an unterminated quote in the list"_qs);
    items.append(wasQuoted ? item : item.trimmed());
    return items;
}

} // namespace

std::optional<ChangeFilter> ChangeFilter::parse(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const qsizetype equals = text.indexOf(u'=');
    const qsizetype dot = text.indexOf(u'.', equals + 1);
    if (equals <= 0 || dot < 0)
        fail(u"a filter reads column=operator.value"_qs);
    ChangeFilter filter;
    filter.column = text.left(equals).trimmed();
    const QString op = text.mid(equals + 1, dot - equals - 1);
    const QString value = text.mid(dot + 1);
    if (op == u"eq"_qs) {
        filter.op = Op::Eq;
        filter.values = {value};
    } else if (op == u"in"_qs) {
        filter.op = Op::In;
        filter.values = listItems(value);
    } else {
        fail(u"unsupported filter operator \"%1\""_qs.arg(op));
    }
    return filter;
}

} // namespace hortana::cloud
