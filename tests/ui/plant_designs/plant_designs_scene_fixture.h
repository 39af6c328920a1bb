// The scene of one card design under Xvfb: waits until its pictures have loaded and finds
// its elements by name.
#pragma once

#include "presentation/plant_designs/plant_design_elements.h"
#include "support/ui_harness.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace hortana::test::plantdesigns {

class CardSceneTest : public ::testing::Test
{
protected:
    // Waits until every picture and glow the face asks for and the plant's photo have loaded
    // (or failed).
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
            // The plant's photo is looked up apart from the face's own pictures.
            for (QQuickItem *photo : ui.items(u"plantImageWidget"_qs)) {
                if (photo->property("status").toString() == u"pending"_qs)
                    return false;
            }
            // The rating pictograms fade in once loaded: a frame grabbed before shows them faint.
            for (QQuickItem *picture : ui.items(u"safeImagePicture"_qs)) {
                const int status = picture->property("status").toInt();
                if (status == 2 || (status == 1 && picture->opacity() < 1))
                    return false;
            }
            return true;
        }, 15000);
    }

    QQuickItem *cell(const QString &name) const { return ui.item(u"cardElement_"_qs + name); }

    // Whether the face has built its plant's table and made a box for each element that draws.
    bool cellsMade() const
    {
        QQuickItem *shown = face();
        const auto *table = shown ? shown->findChild<presentation::PlantDesignElements *>() : nullptr;
        if (!table || table->drawn().isEmpty())
            return false;
        const QList<QQuickItem *> children = shown->childItems();
        return std::count_if(children.begin(), children.end(), [](QQuickItem *child) {
                   return child->objectName().startsWith(u"cardElement_");
               }) == table->drawn().size();
    }

    QQuickItem *face() const { return ui.item(u"cardElementsFace"_qs); }

    // The pixels the gradient fill of the text element `name` paints: the window drawn with
    // the text's colours and again without them (its outline alone), compared inside the
    // element's box.
    struct Painted
    {
        QPoint at;
        QColor color;
    };
    std::vector<Painted> gradientFill(const QString &name)
    {
        QQuickItem *box = cell(name);
        QQuickItem *text = box ? UiHarness::visualChild(box, u"cardGradientText"_qs) : nullptr;
        if (!text)
            return {};
        const QRect area = box->mapRectToScene(QRectF(0, 0, box->width(), box->height())).toAlignedRect()
                           & QRect(QPoint(0, 0), ui.window()->size());
        const QImage filled = ui.window()->grabWindow();
        const QVariant colors = text->property("colors");
        text->setProperty("colors", QVariantList{});
        const QImage outline = ui.window()->grabWindow();
        text->setProperty("colors", colors);
        std::vector<Painted> painted;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (filled.pixel(x, y) != outline.pixel(x, y))
                    painted.push_back({{x, y}, filled.pixelColor(x, y)});
            }
        }
        return painted;
    }

    UiHarness ui;
};

} // namespace hortana::test::plantdesigns
