// Shelf packing of sprites into atlas pages.
#include "presentation/map/sprite_atlas.h"

#include <QPainter>

#include <cmath>

namespace hortana::presentation {

// Packs sprites left to right on shelves, always in the newest page. For an unknown key get()
// reserves a slot, paints into it and records its texture coordinates; a known key returns its
// stored entry without painting. A full row opens a shelf below its tallest sprite, and a page
// without enough height left is followed by a new one, older pages never being filled further.
// References and pointers to entries point into the hash, so use them before the next get() of a
// new key or clear().
SpriteAtlas::SpriteAtlas(int pageSize)
    : m_pageSize(pageSize)
{
}

void SpriteAtlas::clear()
{
    m_entries.clear();
    m_pages.clear();
}

const SpriteAtlas::Entry *SpriteAtlas::find(const QString &key) const
{
    const auto it = m_entries.constFind(key);
    return it == m_entries.cend() ? nullptr : &*it;
}

const SpriteAtlas::Entry &SpriteAtlas::get(const QString &key, QSizeF size, qreal pixelRatio, const Painter &paint)
{
    // Only the key is compared: a sprite that must differ by size or pixel ratio needs that in its
    // key.
    if (const auto it = m_entries.constFind(key); it != m_entries.cend())
        return *it;
    // One pixel of padding on every side keeps linear filtering from bleeding.
    const int w = std::min(m_pageSize - 2, int(std::ceil(size.width() * pixelRatio)) + 2);
    // Rounded up so that no fraction is cut off: 20.3 logical pixels at ratio 1.5 are 30.45, so
    // 31, and 33 with padding. The upper limit makes any slot fit the largest page.
    const int h = std::min(m_pageSize - 2, int(std::ceil(size.height() * pixelRatio)) + 2);
    Page *page = m_pages.empty() ? nullptr : &m_pages.back();
    // The shelf must be changed before the page test below, which reads the new cursorX and
    // shelfY.
    if (page && page->cursorX + w > page->side) {
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->cursorX = 0;
    }
    if (!page || page->cursorX + w > page->side || page->shelfY + h > page->side) {
        int side = page ? std::min(m_pageSize, 2 * page->side) : std::min(m_pageSize, firstPageSize);
        // A sprite larger than the next page's side gets a page it fits.
        while (side < std::max(w, h) && side < m_pageSize)
            side *= 2;
        Page fresh;
        fresh.side = side;
        fresh.image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        fresh.image.fill(Qt::transparent);
        m_pages.push_back(std::move(fresh));
        page = &m_pages.back();
    }
    const QRect slot(page->cursorX, page->shelfY, w, h);
    {
        QPainter painter(&page->image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The clip is set in page pixels, before the painter is moved and scaled, and keeps a
        // painter that draws too far out of the neighbouring slots.
        painter.setClipRect(slot);
        painter.translate(slot.x() + 1, slot.y() + 1);
        painter.scale(pixelRatio, pixelRatio);
        paint(painter, size);
    }
    page->cursorX += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    // clear() does not reset the counter, so a page made afterwards at the same index never
    // repeats an old version.
    page->version = ++m_versions;
    const double s = page->side;
    Entry entry;
    entry.page = int(m_pages.size()) - 1;
    // Leaves the padding out: a 33 pixel wide slot at x 0 of a 256 page gives u from 1/256 with a
    // width of 31/256.
    entry.uv = QRectF((slot.x() + 1) / s, (slot.y() + 1) / s, (w - 2) / s, (h - 2) / s);
    entry.size = size;
    return *m_entries.insert(key, entry);
}

} // namespace hortana::presentation
