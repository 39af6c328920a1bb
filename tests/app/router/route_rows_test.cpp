// Rows handed to a route: each read once, whichever copy reads it, and nothing outside them.
#include "app/router/route_rows.h"

#include <gtest/gtest.h>

using hortana::app::RouteRows;

TEST(RouteRowsTest, EachRowIsReadOnceForEveryCopyAndNothingOutsideTheRows)
{
    QList<int> reads;
    const RouteRows rows(3, [&reads](qsizetype row) {
        reads.append(int(row));
        return QVariant(int(row) * 10);
    });
    const RouteRows copy = rows;
    EXPECT_EQ(copy.count(), 3);
    EXPECT_EQ(rows.rowAt(2), QVariant(20));
    EXPECT_EQ(copy.rowAt(2), QVariant(20));
    EXPECT_EQ(copy.rowAt(0), QVariant(0));
    for (const int outside : {-1, 3})
        EXPECT_FALSE(rows.rowAt(outside).isValid()) << outside;
    EXPECT_EQ(reads, (QList<int>{2, 0}));
    EXPECT_TRUE(rows == copy);
    EXPECT_FALSE(rows == RouteRows(3, {})) << "other rows, however alike";
    EXPECT_EQ(RouteRows().count(), 0);
    EXPECT_FALSE(RouteRows().rowAt(0).isValid());
}
