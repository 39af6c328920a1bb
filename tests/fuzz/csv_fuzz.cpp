// Files given to the CSV import: any bytes are read into rows or refused with
// a parse error naming a line of the file; rows keep the file's order and no
// row is empty.
#include "fuzz_checks.h"

#include "services/csv/csv_table.h"

using namespace hortana::services;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto rows = CsvTable::read(bytes);
    if (!rows) {
        FUZZ_CHECK(rows.error().line >= 1, "a parse error names no line");
        FUZZ_CHECK(!rows.error().message.isEmpty(), "a parse error says nothing");
        return 0;
    }
    int previousLine = 0;
    for (const CsvRow &row : *rows) {
        FUZZ_CHECK(row.line > previousLine, "rows out of the file's order");
        previousLine = row.line;
        FUZZ_CHECK(std::any_of(row.cells.cbegin(), row.cells.cend(), [](const QString &c) { return !c.isEmpty(); }),
                   "an empty row was kept");
    }
    return 0;
}
