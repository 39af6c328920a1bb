// Checks of a rendered page's layout that a person would see: controls that
// run into each other or past the window's edge.
#pragma once

#include "support/ui_harness.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace hortana::test {

// Each named item lies below the one before it and ends inside the window's width.
inline void expectStacked(const UiHarness &ui, const QStringList &order, QSize size)
{
    QList<QRectF> rects;
    for (const QString &name : order) {
        QQuickItem *item = ui.item(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        rects << item->mapRectToScene(item->boundingRect());
    }
    for (qsizetype i = 1; i < rects.size(); ++i) {
        EXPECT_LE(rects[i - 1].bottom(), rects[i].top() + 0.5)
            << order[i - 1].toStdString() << " runs into " << order[i].toStdString() << " at " << size.width() << "x"
            << size.height();
        EXPECT_LE(rects[i].right(), size.width()) << order[i].toStdString() << " is cut at " << size.width();
    }
}

} // namespace hortana::test
