// CSV reading and writing.
#include "services/csv/csv_table.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <array>
#include <optional>

namespace hortana::services {

namespace {

// Turns the bytes of a CSV file into trimmed rows and turns rows back into bytes. Reading goes
// through read, which decodes the bytes, takes the separator from a "sep=" line or from
// detectSeparator, and passes the remaining text to split, a character-by-character scan that
// knows whether it is inside quotes. Line numbers are carried along from the start, so that rows
// and errors refer to lines of the file. Writing is independent of this and has a fixed separator.
// No state is kept between calls.
constexpr std::array<QChar, 4> Candidates{u',', u';', u'\t', u'|'};
constexpr int SeparatorSampleLines = 10;

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

QStringList physicalLines(const QString &text)
{
    // CR LF has to be unified before the lone CR: in the other order "a\r\nb" would give three
    // lines, with an empty one in the middle.
    QString unified = text;
    unified.replace(u"\r\n"_qs, u"\n"_qs);
    unified.replace(u'\r', u'\n');
    return unified.split(u'\n');
}

bool needsQuotes(const QString &field)
{
    return field.contains(u';') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n')
           || field.startsWith(u' ') || field.endsWith(u' ');
}

} // namespace

QString CsvTable::decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Bytes that are not valid UTF-8 are decoded again from the start as Latin-1, where every byte
    // maps to a character, so decoding cannot fail.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QChar CsvTable::detectSeparator(const QString &text)
{
    QStringList sample;
    // Lines are cut without regard to quotes, so separators and line breaks inside quoted fields
    // count in the sample too.
    for (const QString &line : physicalLines(text)) {
        if (line.trimmed().isEmpty())
            continue;
        sample.append(line);
        if (sample.size() == SeparatorSampleLines)
            break;
    }
    QChar best = u',';
    std::optional<int> bestScore;
    for (const QChar candidate : Candidates) {
        if (!text.contains(candidate))
            continue;
        int score = 0;
        std::optional<qsizetype> previous;
        for (const QString &line : sample) {
            const qsizetype count = line.count(candidate);
            score += static_cast<int>(count);
            // A line without the candidate leaves `previous` as it is, so the lines before and
            // after it are still compared. For ";" the lines "a;b;c", "x" and "d;e;f" score 2 + 0
            // + 2, plus 2 for the equal counts, which makes 6.
            if (count == 0)
                continue;
            if (previous && *previous == count)
                score += 2;
            previous = count;
        }
        // Only a strictly higher score replaces the best, which gives the order of Candidates its
        // meaning in a tie. A candidate found only after the sample scores 0 and still wins if no
        // other one occurs.
        if (!bestScore || score > *bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

std::expected<QList<CsvRow>, CsvParseError> CsvTable::read(const QByteArray &bytes)
{
    QString text = decode(bytes);
    int firstLine = 1;
    std::optional<QChar> separator;
    // Spreadsheets write "sep=;" as the first line to name the separator.
    if (text.startsWith(u"sep="_qs) && text.size() >= 5 && !isLineBreak(text.at(4))) {
        const qsizetype end = text.indexOf(QRegularExpression(u"\\r\\n|\\r|\\n"_qs));
        const QString line = end < 0 ? text : text.left(end);
        // Exactly five characters may remain, so "sep=;" followed by blanks is accepted, while
        // "sep=;x" stays in the text as an ordinary first row.
        if (line.trimmed().size() == 5) {
            separator = text.at(4);
            const qsizetype skip = end < 0 ? text.size() : end + ((text.mid(end, 2) == u"\r\n") ? 2 : 1);
            text = text.mid(skip);
            // The removed line still counts, so reported line numbers match the file.
            firstLine = 2;
        }
    }
    return split(text, separator.value_or(detectSeparator(text)), firstLine);
}

std::expected<QList<CsvRow>, CsvParseError> CsvTable::split(const QString &text, QChar separator, int firstLine)
{
    QList<CsvRow> rows;
    QStringList cells;
    QString field;
    int line = firstLine;
    // A quoted field may span several lines; the row keeps the line it began on, while `line`
    // moves on.
    int rowLine = firstLine;
    bool quoted = false;       // inside a quoted field
    bool afterQuote = false;   // a quoted field has closed; only a separator or line end may follow
    int quoteLine = firstLine;

    const auto endRow = [&] {
        cells.append(field.trimmed());
        field.clear();
        bool allEmpty = true;
        for (const QString &cell : cells)
            allEmpty = allEmpty && cell.isEmpty();
        // Blank lines and rows such as ";;" end here without a row.
        if (!allEmpty)
            rows.append({cells, rowLine});
        cells.clear();
        afterQuote = false;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // Two quotes in a row stand for one, so the second is skipped; a single quote
                // closes the field.
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
                continue;
            }
            // CR LF inside quotes is kept in the field but counted as one line.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
                field.append(u"\r\n"_qs);
                ++i;
                ++line;
                continue;
            }
            if (isLineBreak(c))
                ++line;
            field.append(c);
            continue;
        }
        // Tested before the blank check below, because a tab can be the separator and would
        // otherwise be skipped as white space after a closing quote.
        if (c == separator) {
            cells.append(field.trimmed());
            field.clear();
            afterQuote = false;
            continue;
        }
        if (isLineBreak(c)) {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            // The row is closed before the counters advance, since endRow stores `rowLine`.
            endRow();
            ++line;
            rowLine = line;
            continue;
        }
        if (afterQuote) {
            if (c.isSpace())
                continue;
            return std::unexpected(CsvParseError{line, u"text after a closing quote"_qs});
        }
        // A quote opens a quoted field only when nothing but blanks came before it; in 5" pot it
        // is an ordinary character.
        if (c == u'"' && field.trimmed().isEmpty()) {
            field.clear();
            quoted = true;
            quoteLine = line;
            continue;
        }
        field.append(c);
    }
    // The error names the line of the opening quote, not the end of the file where the scan
    // stopped.
    if (quoted)
        return std::unexpected(CsvParseError{quoteLine, u"a quoted field is not closed"_qs});
    // Gives the last row its end when the text has no final line break.
    if (!field.isEmpty() || !cells.isEmpty() || afterQuote)
        endRow();
    return rows;
}

QByteArray CsvTable::write(const QList<QStringList> &rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList &row : rows) {
        QStringList fields;
        fields.reserve(row.size());
        for (const QString &field : row) {
            if (needsQuotes(field)) {
                QString escaped = field;
                // Inner quotes are doubled before the enclosing pair is added: a"b becomes "a""b".
                escaped.replace(u"\""_qs, u"\"\""_qs);
                fields.append(u"\""_qs + escaped + u"\""_qs);
            } else {
                fields.append(field);
            }
        }
        lines.append(fields.join(u';'));
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + lines.join(u"\r\n"_qs).toUtf8();
}

} // namespace hortana::services
