// Small images (marker sprites, label texts) packed into a few large pages, so
// thousands of markers draw from one texture each page. Pages start small and
// each new one doubles up to the largest side: a layer of a few labels does not
// pay for clearing and uploading a page made for thousands.
#pragma once

#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

namespace hortana::presentation {

class SpriteAtlas final
{
public:
    struct Entry
    {
        int page = -1;
        // Normalised texture coordinates within the page.
        QRectF uv;
        // Size in logical pixels.
        QSizeF size;
    };
    // Draws a sprite of logical size `size` with the painter already scaled
    // to the device pixel ratio.
    using Painter = std::function<void(QPainter &painter, QSizeF size)>;

    // `pageSize` is the largest side of a page.
    explicit SpriteAtlas(int pageSize = 2048);

    // The entry for `key`, drawn by `paint` the first time it is asked for.
    const Entry &get(const QString &key, QSizeF size, qreal pixelRatio, const Painter &paint);
    [[nodiscard]] const Entry *find(const QString &key) const;
    [[nodiscard]] int pageCount() const { return int(m_pages.size()); }
    [[nodiscard]] const QImage &page(int index) const { return m_pages[size_t(index)].image; }
    static constexpr int firstPageSize = 256;
    // Each change to a page bumps its version; uploads compare versions.
    [[nodiscard]] quint64 pageVersion(int index) const { return m_pages[size_t(index)].version; }
    [[nodiscard]] qsizetype entryCount() const { return m_entries.size(); }
    // Drops every sprite (for when the atlas has grown past its budget).
    void clear();

private:
    struct Page
    {
        QImage image;
        int side = 0;
        int shelfY = 0;
        int shelfHeight = 0;
        int cursorX = 0;
        quint64 version = 0;
    };
    QHash<QString, Entry> m_entries;
    std::vector<Page> m_pages;
    int m_pageSize;
    quint64 m_versions = 0;
};

} // namespace hortana::presentation
