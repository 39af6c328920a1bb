// The sprite atlas: pages start small and double, a sprite too large for the
// next page gets one it fits, and every entry's texture coordinates point at
// its own pixels in its own page.
#include "presentation/map/sprite_atlas.h"

#include <gtest/gtest.h>

#include <QPainter>

using hortana::presentation::SpriteAtlas;

namespace {

// Paints the whole sprite in one colour.
SpriteAtlas::Painter filled(QColor colour)
{
    return [colour](QPainter &painter, QSizeF size) { painter.fillRect(QRectF(QPointF(), size), colour); };
}

// The colour the page holds at the middle of the entry's texture coordinates.
QColor middleOf(const SpriteAtlas &atlas, const SpriteAtlas::Entry &entry)
{
    const QImage &page = atlas.page(entry.page);
    const QPointF middle = entry.uv.center();
    return page.pixelColor(int(middle.x() * page.width()), int(middle.y() * page.height()));
}

} // namespace

TEST(SpriteAtlasTest, PagesStartSmallAndDoubleUpToTheLargestSide)
{
    SpriteAtlas atlas(1024);
    // 100 x 100 sprites (102 with their padding): 4 fill a 256 page, 25 a 512 page.
    QList<SpriteAtlas::Entry> entries;
    for (int i = 0; i < 40; ++i)
        entries.append(atlas.get(QString::number(i), QSizeF(100, 100), 1.0, filled(QColor::fromHsv(i * 9, 255, 255))));
    ASSERT_EQ(atlas.pageCount(), 3);
    EXPECT_EQ(entries[3].page, 0);
    EXPECT_EQ(entries[4].page, 1);
    EXPECT_EQ(entries[29].page, 2);
    EXPECT_EQ(atlas.page(0).size(), QSize(256, 256));
    EXPECT_EQ(atlas.page(1).size(), QSize(512, 512));
    EXPECT_EQ(atlas.page(2).size(), QSize(1024, 1024));
    for (int i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(middleOf(atlas, entries[i]).rgb(), QColor::fromHsv(i * 9, 255, 255).rgb());
        EXPECT_NEAR(entries[i].uv.width() * atlas.page(entries[i].page).width(), 100.0, 1e-9);
    }
    // Asked again, an entry is not drawn again.
    const SpriteAtlas::Entry again = atlas.get(u"3"_qs, QSizeF(100, 100), 1.0, filled(Qt::black));
    EXPECT_EQ(again.page, entries[3].page);
    EXPECT_EQ(middleOf(atlas, again).rgb(), QColor::fromHsv(27, 255, 255).rgb());
}

TEST(SpriteAtlasTest, ASpriteLargerThanTheNextPageGetsAPageItFits)
{
    SpriteAtlas atlas(2048);
    const SpriteAtlas::Entry small = atlas.get(u"small"_qs, QSizeF(20, 10), 1.0, filled(Qt::red));
    const SpriteAtlas::Entry large = atlas.get(u"large"_qs, QSizeF(700, 300), 1.0, filled(Qt::blue));
    EXPECT_EQ(small.page, 0);
    EXPECT_EQ(atlas.page(0).width(), SpriteAtlas::firstPageSize);
    ASSERT_EQ(large.page, 1);
    EXPECT_EQ(atlas.page(1).size(), QSize(1024, 1024));
    EXPECT_EQ(middleOf(atlas, small), QColor(Qt::red));
    EXPECT_EQ(middleOf(atlas, large), QColor(Qt::blue));
}
