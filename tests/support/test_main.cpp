// Entry point of the logic tests: GoogleTest on a Qt event loop.
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char **argv)
{
    hortana::test::applyTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    hortana::test::printStackOnCrash();
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
