// A scene for the plant attribute editors: QML placed in a column of the window, with a
// `reports` list the editors' handlers append to, and pointer drags for the sliders.
#pragma once

#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QColor>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace hortana::test::editorsui {

class EditorSceneTest : public ::testing::Test
{
protected:
    // Places `body` in a column `width` wide; `state` adds properties to the column
    // (the owner's values, which handlers may write back).
    QQuickItem *place(const QByteArray &body, int width = 600, QSize window = {1000, 900},
                      const QByteArray &state = {})
    {
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, window))
            return nullptr;
        QString error;
        m_root = statsui::place(ui,
                                "import QtQuick\nimport QtQuick.Controls\nimport Hortana.PlantEditors\n"
                                "Column { id: scene; x: 20; y: 20; width: " + QByteArray::number(width)
                                    + "; spacing: 10\n  property var reports: []\n"
                                    "  function report(v) { reports = reports.concat([v]) }\n" + state + "\n"
                                    + body + "\n}\n",
                                &error);
        EXPECT_NE(m_root, nullptr) << error.toStdString();
        (void)ui.waitUntilStill();
        return m_root;
    }
    QQuickItem *item(const QString &name) const { return statsui::findItem(ui, name); }
    QVariant read(const QString &name, const char *property) const
    {
        QQuickItem *found = item(name);
        return found ? found->property(property) : QVariant(u"<missing "_qs + name + u">"_qs);
    }
    QString text(const QString &name) const { return read(name, "text").toString(); }
    // Whether the item's selection bar shows amber.
    bool marked(const QString &name) const
    {
        return read(name + u"Bar"_qs, "color").value<QColor>() == QColor(0xFF, 0xC1, 0x07);
    }
    QVariantList reports() const { return m_root->property("reports").toList(); }
    void shot(const QString &name)
    {
        ui.screenshot(name);
    }
    static QPoint centre(QQuickItem *item, qreal dx = 0) { return statsui::centreOf(item, dx); }
    void drag(QPoint from, QPoint to, int steps, const std::function<void()> &whileDragging = {})
    {
        statsui::dragPointer(ui, from, to, steps, whileDragging);
    }

    UiHarness ui;
    QQuickItem *m_root = nullptr;
};

} // namespace hortana::test::editorsui
