// The pruning coach's step drawings as a page shows them: every drawing the tables name
// loads from the app's resources as an image of its own size.
#include "domain/pruning/pruning_step_tables.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>
#include <QSet>
#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace domain;

TEST(PruningDrawingsTest, EveryStepDrawingLoadsAsAnImage)
{
    QStringList drawings;
    // The young simple-tree table stands here without its old counterpart. Tables may share a
    // drawing, so the names are gathered without repeats, and a step without a drawing is passed
    // over.
    for (const QList<PruningStepDef> &table :
         {simpleTreeSteps(PruningMode::young), appleYoungSteps(), appleOldSteps(), appleYoungSummerSteps(),
          appleOldSummerSteps(), photoOnlySteps()}) {
        for (const PruningStepDef &step : table)
            if (step.illustration && !drawings.contains(*step.illustration))
                drawings.append(*step.illustration);
    }
    // The exact count also keeps the checks below from passing on an empty list.
    ASSERT_EQ(drawings.size(), 24);
    // Each name becomes a quoted entry with a comma after it. The comma left at the end adds no
    // entry to a JavaScript array.
    QByteArray sources;
    for (const QString &drawing : drawings)
        sources += "'qrc:/" + drawing.toUtf8() + "',";

    UiHarness ui;
    // The plain Item only supplies a window and an engine for the grid. Six columns of 196 with
    // gaps of 4 take 1196 of the 1200 pixels, and four rows take 600 of the 820.
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {1200, 820}));
    QString error;
    QQuickItem *grid = statsui::place(ui,
                                      "import QtQuick\n"
                                      "Rectangle { width: 1200; height: 820; color: 'white'\n"
                                      " Grid { columns: 6; spacing: 4; Repeater { model: [" + sources + "]\n"
                                      "  Image { objectName: 'drawing'; width: 196; height: 147; source: modelData;"
                                      " sourceSize: Qt.size(392, 294); fillMode: Image.PreserveAspectFit } } } }\n",
                                      &error);
    ASSERT_NE(grid, nullptr) << error.toStdString();
    const QList<QQuickItem *> images = ui.items(u"drawing"_qs);
    ASSERT_EQ(images.size(), drawings.size());
    // Image.Ready is 1, Image.Error 3.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        // Status 2 is Image.Loading. Waiting for its end rather than for Ready lets a drawing that
        // failed reach the loop below, which names it.
        return std::all_of(images.cbegin(), images.cend(), [](QQuickItem *image) {
            return image->property("status").toInt() != 2;
        });
    }));
    for (QQuickItem *image : images) {
        EXPECT_EQ(image->property("status").toInt(), 1) << image->property("source").toString().toStdString();
        // An image fitted into 196 by 147 is painted wider than 190 if its width is at least about
        // 1.3 times its height, so a drawing of another shape fails here even though it loaded.
        EXPECT_GT(image->property("paintedWidth").toReal(), 190.0) << image->property("source").toString().toStdString();
    }
    ui.screenshot(u"pruning_step_drawings"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

} // namespace
} // namespace hortana::test
