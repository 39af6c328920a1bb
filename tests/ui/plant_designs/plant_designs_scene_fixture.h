// The scene of one card design under Xvfb: waits until its pictures have loaded and finds
// its elements by name.
#pragma once

#include "support/ui_harness.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace hortana::test::plantdesigns {

class CardSceneTest : public ::testing::Test
{
protected:
    // Waits until every picture and glow the face asks for has loaded (or failed).
    bool picturesSettled()
    {
        return UiHarness::waitFor([this] {
            for (QQuickItem *image : ui.items(u"cardAssetImage"_qs)) {
                if (image->property("exists").toBool() && image->property("status").toInt() == 2)
                    return false;
            }
            for (QQuickItem *glow : ui.items(u"cardGlow"_qs)) {
                if (glow->property("status").toInt() == 2)
                    return false;
            }
            return true;
        }, 15000);
    }

    QQuickItem *cell(const QString &name) const { return ui.item(u"cardElement_"_qs + name); }

    QQuickItem *face() const { return ui.item(u"cardElementsFace"_qs); }

    UiHarness ui;
};

} // namespace hortana::test::plantdesigns
