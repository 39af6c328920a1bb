// The REST query syntax parser.
#include "rest/query_syntax.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace hortana::cloud {

namespace {

const QSet<QString> &operators()
{
    static const QSet<QString> ops = {u"eq"_qs,  u"neq"_qs,   u"gt"_qs, u"gte"_qs, u"lt"_qs,    u"lte"_qs,
                                      u"like"_qs, u"ilike"_qs, u"is"_qs, u"in"_qs,  u"cs"_qs,    u"cd"_qs,
                                      u"ov"_qs,  u"match"_qs, u"imatch"_qs};
    return ops;
}

void rejectControlCharacters(const QString &text, const QString &what)
{
    for (const QChar c : text) {
        if (c.unicode() == 0)
            throw QuerySyntaxError(u"Invalid %1"_qs.arg(what), u"NUL characters are not allowed"_qs);
    }
}

// Splits `text` at `separator` where it is outside double quotes and parentheses.
QStringList splitTopLevel(const QString &text, QChar separator)
{
    QStringList parts;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            current += c;
            if (c == u'\\' && i + 1 < text.size())
                current += text[++i];
            else if (c == u'"')
                quoted = false;
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth < 0)
                throw QuerySyntaxError(u"Unbalanced parentheses"_qs, text);
        } else if (c == separator && depth == 0) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    if (quoted)
        throw QuerySyntaxError(u"Unclosed double quote"_qs, text);
    if (depth != 0)
        throw QuerySyntaxError(u"Unbalanced parentheses"_qs, text);
    parts << current;
    return parts;
}

// A double-quoted text loses its quotes; \" and \\ stand for themselves,
// other backslashes stay (they escape pattern characters of like/ilike).
QString unquote(const QString &text)
{
    if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"'))
        return text;
    QString out;
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 2 < text.size() && (text[i + 1] == u'"' || text[i + 1] == u'\\')) {
            out += text[++i];
            continue;
        }
        out += c;
    }
    return out;
}

// The first dot-separated segment of `text` (a column, maybe quoted) and the rest.
QPair<QString, QString> splitField(const QString &text)
{
    if (text.startsWith(u'"')) {
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (text[i] == u'\\') {
                ++i;
            } else if (text[i] == u'"') {
                if (i + 1 < text.size() && text[i + 1] != u'.')
                    throw QuerySyntaxError(u"Invalid column"_qs, text);
                return {text.left(i + 1), text.mid(i + 2)};
            }
        }
        throw QuerySyntaxError(u"Unclosed double quote"_qs, text);
    }
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return {text, QString()};
    return {text.left(dot), text.mid(dot + 1)};
}

qint64 parseCount(const QString &text, const QString &what)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0)
        throw QuerySyntaxError(u"Invalid %1"_qs.arg(what), u"\"%1\" is not a non-negative integer"_qs.arg(text));
    return value;
}

} // namespace

const QueryLevel &RestQuery::top() const
{
    static const QueryLevel empty;
    const auto it = levels.find(QString());
    return it == levels.end() ? empty : it->second;
}

QList<QPair<QString, QString>> QuerySyntax::splitQueryString(const QByteArray &rawQuery)
{
    QList<QPair<QString, QString>> pairs;
    for (const QByteArray &part : rawQuery.split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf('=');
        QByteArray key = eq < 0 ? part : part.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : part.mid(eq + 1);
        key.replace('+', ' ');
        value.replace('+', ' ');
        pairs.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return pairs;
}

QString QuerySyntax::parseIdentifier(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw QuerySyntaxError(u"Empty column name"_qs);
    rejectControlCharacters(trimmed, u"column"_qs);
    if (trimmed.startsWith(u'"')) {
        if (trimmed.size() < 2 || !trimmed.endsWith(u'"'))
            throw QuerySyntaxError(u"Unclosed double quote"_qs, trimmed);
        return unquote(trimmed);
    }
    return trimmed;
}

QList<SelectItem> QuerySyntax::parseSelect(const QString &text)
{
    rejectControlCharacters(text, u"select"_qs);
    QList<SelectItem> items;
    for (const QString &rawPart : splitTopLevel(text, u',')) {
        // Blanks outside quotes carry no meaning ("noteTasks (*)").
        QString part;
        bool quoted = false;
        for (const QChar c : rawPart) {
            if (c == u'"')
                quoted = !quoted;
            if (quoted || !c.isSpace())
                part += c;
        }
        if (part.isEmpty())
            throw QuerySyntaxError(u"Empty item in select"_qs, text);
        SelectItem item;
        if (part == u"*"_qs) {
            item.kind = SelectItem::Kind::Star;
            items << item;
            continue;
        }
        const qsizetype open = [&] {
            bool q = false;
            for (qsizetype i = 0; i < part.size(); ++i) {
                if (part[i] == u'"')
                    q = !q;
                else if (!q && part[i] == u'(')
                    return i;
            }
            return qsizetype(-1);
        }();
        QString head = open < 0 ? part : part.left(open);
        // alias:name, but not the "::" of a cast
        const qsizetype colon = [&] {
            bool q = false;
            for (qsizetype i = 0; i < head.size(); ++i) {
                if (head[i] == u'"')
                    q = !q;
                else if (!q && head[i] == u':') {
                    if (i + 1 < head.size() && head[i + 1] == u':')
                        return qsizetype(-1);
                    return i;
                }
            }
            return qsizetype(-1);
        }();
        if (colon >= 0) {
            item.alias = parseIdentifier(head.left(colon));
            head = head.mid(colon + 1);
        }
        if (open >= 0) {
            if (!part.endsWith(u')'))
                throw QuerySyntaxError(u"Invalid embedded resource"_qs, part);
            item.kind = SelectItem::Kind::Embed;
            QStringList marks = head.split(u'!');
            item.name = parseIdentifier(marks.takeFirst());
            for (const QString &mark : marks) {
                if (mark == u"inner"_qs)
                    item.inner = true;
                else if (mark == u"left"_qs)
                    item.inner = false;
                else if (!mark.isEmpty() && item.hint.isEmpty())
                    item.hint = parseIdentifier(mark);
                else
                    throw QuerySyntaxError(u"Invalid embedding hint"_qs, part);
            }
            const QString inner = part.mid(open + 1, part.size() - open - 2);
            item.children = inner.isEmpty() ? QList<SelectItem>{} : parseSelect(inner);
        } else {
            const qsizetype cast = head.indexOf(u"::"_qs);
            if (cast >= 0) {
                item.cast = head.mid(cast + 2).toLower();
                head = head.left(cast);
                static const QRegularExpression typeName(u"^[a-z_][a-z0-9_ ]*(\\[\\])?$"_qs);
                if (!typeName.match(item.cast).hasMatch())
                    throw QuerySyntaxError(u"Invalid cast"_qs, item.cast);
            }
            item.name = parseIdentifier(head);
        }
        items << item;
    }
    return items;
}

QStringList QuerySyntax::parseList(const QString &text)
{
    QStringList items;
    if (text.trimmed().isEmpty())
        return items;
    for (const QString &part : splitTopLevel(text, u','))
        items << unquote(part.trimmed());
    return items;
}

Filter QuerySyntax::parseFilterValue(const QString &text)
{
    rejectControlCharacters(text, u"filter"_qs);
    Filter filter;
    QString rest = text;
    if (rest.startsWith(u"not."_qs)) {
        filter.negated = true;
        rest = rest.mid(4);
    }
    const qsizetype dot = rest.indexOf(u'.');
    filter.op = dot < 0 ? rest : rest.left(dot);
    if (!operators().contains(filter.op))
        throw QuerySyntaxError(u"Unknown operator \"%1\""_qs.arg(filter.op), text);
    if (dot < 0)
        throw QuerySyntaxError(u"Missing value for operator \"%1\""_qs.arg(filter.op), text);
    const QString value = rest.mid(dot + 1);
    if (filter.op == u"in"_qs) {
        if (!value.startsWith(u'(') || !value.endsWith(u')'))
            throw QuerySyntaxError(u"An \"in\" list needs parentheses"_qs, text);
        filter.list = parseList(value.mid(1, value.size() - 2));
    } else if (filter.op == u"is"_qs) {
        filter.value = value.toLower();
        if (filter.value != u"null"_qs && filter.value != u"true"_qs && filter.value != u"false"_qs
            && filter.value != u"unknown"_qs)
            throw QuerySyntaxError(u"\"is\" takes null, true, false or unknown"_qs, text);
    } else {
        filter.value = unquote(value);
    }
    return filter;
}

QList<Filter> QuerySyntax::parseLogic(const QString &text)
{
    rejectControlCharacters(text, u"logic tree"_qs);
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'(') || !trimmed.endsWith(u')'))
        throw QuerySyntaxError(u"A logic tree needs parentheses"_qs, text);
    QList<Filter> filters;
    for (const QString &rawItem : splitTopLevel(trimmed.mid(1, trimmed.size() - 2), u',')) {
        const QString item = rawItem.trimmed();
        if (item.isEmpty())
            throw QuerySyntaxError(u"Empty item in logic tree"_qs, text);
        QString body = item;
        bool negated = false;
        if (body.startsWith(u"not."_qs) && (body.mid(4).startsWith(u"and("_qs) || body.mid(4).startsWith(u"or("_qs))) {
            negated = true;
            body = body.mid(4);
        }
        if (body.startsWith(u"and("_qs) || body.startsWith(u"or("_qs)) {
            Filter group;
            group.kind = body.startsWith(u"and("_qs) ? Filter::Kind::And : Filter::Kind::Or;
            group.negated = negated;
            group.children = parseLogic(body.mid(group.kind == Filter::Kind::And ? 3 : 2));
            filters << group;
            continue;
        }
        const auto [field, condition] = splitField(body);
        Filter leaf = parseFilterValue(condition);
        leaf.column = parseIdentifier(field);
        filters << leaf;
    }
    return filters;
}

QList<OrderTerm> QuerySyntax::parseOrder(const QString &text)
{
    rejectControlCharacters(text, u"order"_qs);
    QList<OrderTerm> terms;
    for (const QString &rawPart : splitTopLevel(text, u',')) {
        const QString part = rawPart.trimmed();
        auto [field, modifiers] = splitField(part);
        OrderTerm term;
        term.column = parseIdentifier(field);
        for (const QString &modifier : modifiers.split(u'.', Qt::SkipEmptyParts)) {
            if (modifier == u"asc"_qs)
                term.descending = false;
            else if (modifier == u"desc"_qs)
                term.descending = true;
            else if (modifier == u"nullsfirst"_qs)
                term.nulls = OrderTerm::Nulls::First;
            else if (modifier == u"nullslast"_qs)
                term.nulls = OrderTerm::Nulls::Last;
            else
                throw QuerySyntaxError(u"Invalid order modifier \"%1\""_qs.arg(modifier), part);
        }
        terms << term;
    }
    return terms;
}

RestQuery QuerySyntax::parse(const QList<QPair<QString, QString>> &pairs)
{
    RestQuery query;
    for (const auto &[key, value] : pairs) {
        rejectControlCharacters(key, u"parameter"_qs);
        if (key == u"select"_qs) {
            query.select = parseSelect(value);
            continue;
        }
        if (key == u"columns"_qs) {
            for (const QString &column : splitTopLevel(value, u','))
                query.columns << parseIdentifier(column);
            continue;
        }
        if (key == u"on_conflict"_qs) {
            for (const QString &column : splitTopLevel(value, u','))
                query.onConflict << parseIdentifier(column);
            continue;
        }
        // The key is a dotted path: embedded relations, then a column or a keyword.
        QStringList segments;
        QString rest = key;
        while (!rest.isEmpty()) {
            auto [head, tail] = splitField(rest);
            segments << head;
            rest = tail;
        }
        if (segments.isEmpty())
            throw QuerySyntaxError(u"Empty parameter name"_qs);
        QString last = segments.takeLast();
        bool negatedLogic = false;
        if ((last == u"or"_qs || last == u"and"_qs) && !segments.isEmpty() && segments.last() == u"not"_qs) {
            segments.removeLast();
            negatedLogic = true;
        }
        QStringList path;
        for (const QString &segment : segments)
            path << parseIdentifier(segment);
        QueryLevel &level = query.levels[path.join(u'.')];
        if (last == u"order"_qs) {
            level.order = parseOrder(value);
        } else if (last == u"limit"_qs) {
            level.limit = parseCount(value, u"limit"_qs);
        } else if (last == u"offset"_qs) {
            level.offset = parseCount(value, u"offset"_qs);
        } else if (last == u"or"_qs || last == u"and"_qs) {
            Filter group;
            group.kind = last == u"or"_qs ? Filter::Kind::Or : Filter::Kind::And;
            group.negated = negatedLogic;
            group.children = parseLogic(value);
            level.filters << group;
        } else {
            Filter filter = parseFilterValue(value);
            filter.column = parseIdentifier(last);
            level.filters << filter;
        }
    }
    return query;
}

} // namespace hortana::cloud
