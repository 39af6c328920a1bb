// A scene over a real search filter cubit: QML placed in a window, the filter the
// controls publish, and pointer drags for the sliders.
#pragma once

#include "application/search/search_filter_cubit.h"
#include "presentation/search/search_filter_model.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace hortana::test::searchui {

class SearchSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { presentation::SearchFilterModel::install(&cubit); }
    void TearDown() override { presentation::SearchFilterModel::install(nullptr); }

    // Places `body` (QML items, which may use `model`, the filter's view) in a column
    // `width` wide inside the window.
    QQuickItem *place(const QByteArray &body, int width = 600, QSize window = {1000, 900})
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, window))
            return nullptr;
        QString error;
        m_root = statsui::place(ui,
                                "import QtQuick\nimport QtQuick.Controls\nimport Hortana.Search\n"
                                "Column { x: 20; y: 20; width: " + QByteArray::number(width) + "; spacing: 10\n"
                                "  property var reports: []\n"
                                "  SearchFilterModel { id: model }\n" + body + "\n}\n",
                                &error);
        EXPECT_NE(m_root, nullptr) << error.toStdString();
        (void)ui.waitUntilStill();
        return m_root;
    }
    QQuickItem *item(const QString &name) const { return statsui::findItem(ui, name); }
    QString text(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : u"<missing "_qs + name + u">"_qs;
    }
    // A screenshot once the pictures, which load asynchronously and fade in, are shown.
    void shot(const QString &name)
    {
        ui.screenshot(name);
    }
    QVariantList reports() const { return m_root->property("reports").toList(); }
    static QPoint centre(QQuickItem *item, qreal dx = 0) { return statsui::centreOf(item, dx); }
    void drag(QPoint from, QPoint to, int steps, const std::function<void()> &whileDragging = {})
    {
        statsui::dragPointer(ui, from, to, steps, whileDragging);
    }

    application::SearchFilterCubit cubit;
    UiHarness ui;
    QQuickItem *m_root = nullptr;
};

} // namespace hortana::test::searchui
