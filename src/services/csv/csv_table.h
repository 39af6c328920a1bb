// Reading and writing CSV text: the encoding and separator detection of files
// saved by spreadsheets, quoted fields, and the quoting rules of our export.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <expected>

namespace hortana::services {

// One row of a read file with the line of the file it starts on (1-based).
struct CsvRow
{
    QStringList cells;
    int line = 0;
};

// A file that is no CSV at all: an open quote runs to the end of the file, or
// text follows a closing quote inside a field.
struct CsvParseError
{
    int line = 0;
    QString message;
};

class CsvTable final
{
public:
    // The text of a file: UTF-8, or Latin-1 when it is not valid UTF-8; a
    // leading byte-order mark is dropped.
    [[nodiscard]] static QString decode(const QByteArray &bytes);

    // Among comma, semicolon, tab and vertical bar (in this order), scored over
    // the first ten non-empty lines: the sum of the counts plus 2 for every line
    // whose count equals the count in the previous line that had one. The highest
    // score wins, ties go to the earlier candidate, comma when none occurs.
    [[nodiscard]] static QChar detectSeparator(const QString &text);

    // The rows of `bytes` (a "sep=" first line sets the separator), every cell
    // trimmed; rows whose cells are all empty are left out.
    [[nodiscard]] static std::expected<QList<CsvRow>, CsvParseError> read(const QByteArray &bytes);

    // UTF-8 with a byte-order mark, ";" between fields, CR LF between rows and none
    // after the last. A field is quoted only when it holds ";", a double quote, CR
    // or LF, or begins or ends with a space; quotes inside are doubled.
    [[nodiscard]] static QByteArray write(const QList<QStringList> &rows);

private:
    [[nodiscard]] static std::expected<QList<CsvRow>, CsvParseError> split(const QString &text, QChar separator,
                                                                           int firstLine);
};

} // namespace hortana::services
