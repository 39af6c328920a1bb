// Entry point of the UI tests: a QApplication with the Material style.
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QQuickStyle>

int main(int argc, char **argv)
{
    hortana::test::applyTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests must work without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
