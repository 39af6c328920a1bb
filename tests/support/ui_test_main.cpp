// Entry point of the UI tests: a QApplication with the Material style.
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QQuickStyle>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

int main(int argc, char **argv)
{
    hortana::test::applyTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests must work without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QQuickStyle::setStyle(QStringLiteral("Material"));
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's software driver keeps a few allocations to the end and is unloaded
    // with the display: kept loaded, its leaks carry its name and the
    // suppression list can tell them from ours.
    (void)dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
#endif
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
