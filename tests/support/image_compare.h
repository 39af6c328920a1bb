// Comparing two pictures of a scene the way an eye would: small rounding steps do not count.
#pragma once

#include <QColor>
#include <QImage>

#include <cstdlib>

namespace hortana::test {

// The share of pixels that differ by more than a rounding step between two pictures; 1 for
// pictures of different sizes.
inline double differingPixelShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 8 || std::abs(p.green() - q.green()) > 8
                || std::abs(p.blue() - q.blue()) > 8)
                ++differing;
        }
    }
    return double(differing) / double(qint64(a.width()) * a.height());
}

} // namespace hortana::test
