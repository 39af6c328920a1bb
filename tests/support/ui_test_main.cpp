// Entry point of the UI tests: a QApplication with the Material style.
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QQuickStyle>
#include <QThread>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace {

QtMessageHandler previousHandler = nullptr;

// A binding loop leaves a property with whichever value the engine gave up on, and a
// singleton whose file imports its own module makes the engine report a cycle on every
// load; QML only prints a warning for either: here it fails the test that caused it.
void failOnBindingLoops(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg
        && (text.contains(QLatin1String("Binding loop detected")) || text.contains(QLatin1String("Cyclic dependency detected")))
        && QThread::currentThread() == qApp->thread())
        ADD_FAILURE() << text.toStdString();
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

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
    hortana::test::printStackOnCrash();
    QApplication app(argc, argv);
    // The app's own font, which its window hands to every page: scenes then lay text out as
    // the app does, whatever other fonts the machine has.
    QApplication::setFont(QFont(QStringLiteral("Roboto")));
    previousHandler = qInstallMessageHandler(failOnBindingLoops);
    return RUN_ALL_TESTS();
}
