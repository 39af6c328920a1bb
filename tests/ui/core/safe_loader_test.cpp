// A component that fails to build shows the fallback element and reaches the error handler.
#include "support/ui_harness.h"

#include "app/errors/global_error_handler.h"
#include "domain/core/logger.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

using hortana::test::UiHarness;

TEST(SafeLoaderTest, ABrokenComponentShowsTheFallbackAndIsReported)
{
    QTemporaryDir dir;
    QFile broken(dir.filePath(u"Broken.qml"_qs));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("import QtQuick\nItem { width: notDefinedAnywhere.width; NoSuchType {} }\n");
    broken.close();

    QStringList reported;
    const auto previous = hortana::domain::setLogSink(
        [&reported](const QString &, const QString &, const QString &error, const QString &) { reported << error; });
    hortana::app::GlobalErrorHandler handler;
    hortana::app::GlobalErrorHandler::setInstance(&handler);
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Core"_qs, u"SafeLoader"_qs,
                            {{u"source"_qs, QUrl::fromLocalFile(broken.fileName())}}, {400, 200}));
    ASSERT_TRUE(UiHarness::waitFor([&] {
        auto *fallback = ui.item(u"safeLoaderFallback"_qs);
        return fallback && fallback->isVisible();
    }));
    EXPECT_FALSE(ui.screenshot(u"safe_loader_fallback"_qs).isEmpty());
    EXPECT_TRUE(UiHarness::waitFor([&] { return !reported.isEmpty(); }));
    EXPECT_TRUE(reported.join(u' ').contains(u"Component failed to build"));
    hortana::domain::setLogSink(previous);
    hortana::app::GlobalErrorHandler::setInstance(nullptr);
}
