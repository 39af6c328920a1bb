// The inside of the PDF layout layer: an element lays itself out at a width into a
// laid-out form that knows its size, paints itself and may split at a height.
#pragma once

#include "services/pdf/pdf_layout.h"

#include <QPointF>

#include <utility>

class QFile;
class QPaintDevice;

namespace hortana::services::pdf {

class Laid;
using LaidPtr = std::shared_ptr<const Laid>;

struct LayoutContext
{
    const Theme &theme;
};

class Laid
{
public:
    explicit Laid(QSizeF size)
        : m_size(size)
    {
    }
    virtual ~Laid() = default;

    [[nodiscard]] QSizeF size() const { return m_size; }
    virtual void paint(QPainter &painter, QPointF at) const = 0;
    // A head no taller than `height` and the rest, both not empty; none when the form
    // cannot be split there.
    [[nodiscard]] virtual std::optional<std::pair<LaidPtr, LaidPtr>> split(double height) const
    {
        (void)height;
        return std::nullopt;
    }

private:
    QSizeF m_size;
};

class Element
{
public:
    virtual ~Element() = default;
    // Throws LayoutOverflow when the element cannot take `maxWidth` or less.
    [[nodiscard]] virtual LaidPtr layout(const LayoutContext &context, double maxWidth) const = 0;
    [[nodiscard]] virtual bool isPageBreak() const { return false; }
};

// The device texts are measured on: 72 dots per inch, so one unit is one point.
[[nodiscard]] QPaintDevice *measuringDevice();
[[nodiscard]] bool fitsIn(double size, double room);
// Lets go of the buffer this thread decodes pictures into while it paints them.
void releasePaintingBuffer();
// Gives every page of the PDF in `file` (open for reading and writing) its exact media box
// of `size` in place of the whole points Qt writes, reading `piece` bytes at a time.
[[nodiscard]] bool patchMediaBoxes(QFile &file, QSizeF size, qint64 piece = 1 << 20);

} // namespace hortana::services::pdf
