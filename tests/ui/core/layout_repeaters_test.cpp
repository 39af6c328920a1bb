// No Repeater whose rows can be replaced stands directly in a Quick layout. The layouts of
// this Qt keep pointers to their rows until their next polish: a row a new model destroyed
// is read when the layout's size changes before it, and the app crashes. Such rows stand in
// a Column, Row or Grid inside the layout instead. A model that never changes (a literal,
// or one marked "fixed for the layout's life") may stay.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct Opening
{
    QString name; // the element's type, or empty for a block or object of script
    int line = 0;
};

// The source with comments and string contents blanked, lines and offsets kept.
QString blankCommentsAndStrings(const QString &source)
{
    QString out = source;
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = out[i];
        if (c == u'/' && i + 1 < n && out[i + 1] == u'/') {
            while (i < n && out[i] != u'\n')
                out[i++] = u' ';
        } else if (c == u'/' && i + 1 < n && out[i + 1] == u'*') {
            while (i < n && !(out[i] == u'*' && i + 1 < n && out[i + 1] == u'/')) {
                if (out[i] != u'\n')
                    out[i] = u' ';
                ++i;
            }
            if (i + 1 < n)
                out[i] = out[i + 1] = u' ';
            ++i;
        } else if (c == u'"' || c == u'\'' || c == u'`') {
            for (++i; i < n && out[i] != c; ++i) {
                if (out[i] == u'\\' && i + 1 < n)
                    out[i++] = u' ';
                if (out[i] != u'\n')
                    out[i] = u' ';
            }
        }
    }
    return out;
}

// What a Repeater's `model:` binding says, up to the end of its line or literal; `at` is
// where it starts.
QString modelBinding(const QString &blanked, qsizetype from, qsizetype &at)
{
    static const QRegularExpression model(uR"(\bmodel\s*:\s*)"_qs);
    const auto match = model.match(blanked, from);
    at = match.hasMatch() ? match.capturedStart() : from;
    if (!match.hasMatch())
        return {};
    qsizetype end = match.capturedEnd();
    if (end < blanked.size() && blanked[end] == u'[') {
        int depth = 0;
        for (; end < blanked.size(); ++end) {
            depth += blanked[end] == u'[' ? 1 : blanked[end] == u']' ? -1 : 0;
            if (depth == 0)
                break;
        }
        return blanked.mid(match.capturedEnd(), end + 1 - match.capturedEnd());
    }
    qsizetype stop = end;
    while (stop < blanked.size() && blanked[stop] != u'\n' && blanked[stop] != u';')
        ++stop;
    return blanked.mid(end, stop - end).trimmed();
}

// True for a model whose rows stay: a count, or a list literal naming no property.
bool isFixedLiteral(const QString &binding)
{
    static const QRegularExpression count(uR"(^\d+$)"_qs);
    static const QRegularExpression propertyRead(uR"(\b[A-Za-z_]\w*\s*\.\s*[A-Za-z_])"_qs);
    if (count.match(binding).hasMatch())
        return true;
    return binding.startsWith(u'[') && !propertyRead.match(binding).hasMatch();
}

// "file:line  model" for every Repeater in a layout whose model may change.
QStringList replaceableRowsInLayouts(const QString &path, const QString &source)
{
    static const QStringList layouts{u"RowLayout"_qs, u"ColumnLayout"_qs, u"GridLayout"_qs};
    static const QRegularExpression typeBefore(uR"(([A-Za-z_][\w.]*)\s*$)"_qs);
    const QString blanked = blankCommentsAndStrings(source);
    const QStringList rawLines = source.split(u'\n');
    QStringList found;
    QList<Opening> open;
    int line = 1;
    for (qsizetype i = 0; i < blanked.size(); ++i) {
        const QChar c = blanked[i];
        if (c == u'\n') {
            ++line;
        } else if (c == u'{') {
            const qsizetype from = std::max<qsizetype>(0, i - 80);
            const auto match = typeBefore.match(blanked.mid(from, i - from));
            const QString name = match.hasMatch() && match.captured(1)[0].isUpper() ? match.captured(1) : QString();
            if (name == u"Repeater"_qs) {
                QString parent;
                for (auto it = open.crbegin(); it != open.crend() && parent.isEmpty(); ++it)
                    parent = it->name;
                qsizetype modelAt = i;
                const QString binding = modelBinding(blanked, i, modelAt);
                const int modelLine = line + int(blanked.mid(i, modelAt - i).count(u'\n'));
                const bool marked = rawLines.value(modelLine - 1).contains(u"fixed for the layout's life"_qs);
                if (layouts.contains(parent) && !isFixedLiteral(binding) && !marked)
                    found << u"%1:%2  model: %3"_qs.arg(path).arg(line).arg(binding.simplified());
            }
            open.append({name, line});
        } else if (c == u'}' && !open.isEmpty()) {
            open.removeLast();
        }
    }
    return found;
}

} // namespace

TEST(LayoutRepeatersTest, TheAuditFindsReplaceableRowsOnlyDirectlyInALayout)
{
    const struct
    {
        const char *qml;
        int found;
    } cases[] = {
        {"ColumnLayout { Repeater { model: list.rows; Item {} } }", 1},
        {"GridLayout { Repeater { model: root.ready ? rows : []; Item {} } }", 1},
        {"RowLayout { Repeater { model: [{icon: swipe.mode ? \"a\" : \"b\"}]; Item {} } }", 1},
        {"ColumnLayout { Column { Repeater { model: list.rows; Item {} } } }", 0},
        {"ColumnLayout { Repeater { model: 4; Item {} } }", 0},
        {"ColumnLayout { Repeater { model: [{key: \"tA.b\"}, {key: qsTr(\"c\")}]; Item {} } }", 0},
        {"ColumnLayout { Repeater {\n model: bar.items // fixed for the layout's life\n Item {} } }", 0},
        {"ColumnLayout { // Repeater { model: list.rows }\n Label {} }", 0},
        {"ColumnLayout { Item { function f() { if (a) { return } } }\n Repeater { model: list.rows; Item {} } }", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(replaceableRowsInLayouts(u"case.qml"_qs, QString::fromUtf8(c.qml)).size(), c.found) << c.qml;
}

TEST(LayoutRepeatersTest, NoRepeaterWithReplaceableRowsStandsDirectlyInALayout)
{
    const QString root = qEnvironmentVariable("HORTANA_SOURCE_DIR") + u"/src"_qs;
    QStringList found;
    int files = 0;
    QDirIterator it(root, {u"*.qml"_qs}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        found << replaceableRowsInLayouts(path.mid(root.size() + 1), QString::fromUtf8(file.readAll()));
    }
    ASSERT_GT(files, 100) << "the sources were not found under " << root.toStdString();
    EXPECT_TRUE(found.isEmpty()) << "put these rows in a Column, Row or Grid inside the layout:\n"
                                 << found.join(u'\n').toStdString();
}
