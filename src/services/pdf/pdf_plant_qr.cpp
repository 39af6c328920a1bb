// Drawing garden plant QR codes into PDFs.
#include "services/pdf/pdf_plant_qr.h"

#include "services/sharing/share_links.h"

#include <QPainter>

namespace hortana::services::pdf {

namespace {

// Builds the QR elements of a garden plant: the bare code, the small linked square and the
// bordered card. Both plant builders derive one address from the web base and the plant's id and
// use it for the code and for the link annotation, so scanning and clicking lead to the same
// place. On the way down, `plantCode` settles the error correction and the logo, and `qrCode`
// turns the text into modules. Encoding happens while the element is built, drawing only when its
// page is painted.
const QColor darkGrey(0x61, 0x61, 0x61);

// The white box over a code of side `side`: 0.3 of it, its corners and inner margin 0.18
// and 0.12 of the box, holding the logo fitted.
ElementPtr centreLogo(const QImage &logo, double side)
{
    // For a code of 320 points the box is 96 wide with a margin of 11.52, which leaves 72.96 for
    // the logo; it hides 9% of the code's area.
    const double boxSide = 0.3 * side;
    const double margin = 0.12 * boxSide;
    BoxStyle style;
    style.width = boxSide;
    style.height = boxSide;
    style.fill = Qt::white;
    style.radius = 0.18 * boxSide;
    style.padding = QMarginsF(margin, margin, margin, margin);
    style.alignment = Qt::AlignCenter;
    const double inner = boxSide - 2 * margin;
    return box(image(logo, {.width = inner, .height = inner, .fit = ImageFit::contain}), style);
}

ElementPtr badge(const QString &text, const QColor &background, const QColor &color)
{
    BoxStyle style;
    // No width or height is set, so a badge is its text plus 16 points across and 8 down.
    style.fill = background;
    style.radius = 4;
    style.padding = QMarginsF(8, 4, 8, 4);
    return box(pdf::text(text, {.fontSize = 12, .bold = true, .color = color}), style);
}

ElementPtr plantCode(const std::optional<QImage> &logo, const QString &link, double size)
{
    // A null image counts as no logo, so the code keeps medium correction and gets no empty white
    // box.
    const bool withLogo = logo && !logo->isNull();
    // The logo covers modules in the middle, which a reader has to recover from the error
    // correction; hence the higher level with it.
    ElementPtr code = qrCode(link, size, withLogo ? QrErrorCorrection::high : QrErrorCorrection::medium);
    if (!withLogo)
        return code;
    return stack({{code, Qt::AlignCenter}, {centreLogo(*logo, size), Qt::AlignCenter}});
}

} // namespace

ElementPtr qrCode(const QString &text, double size, QrErrorCorrection level)
{
    const std::optional<QrCodeMatrix> matrix = QrCodeMatrix::encode(text, level);
    // A blank of the same size keeps the layout around the code unchanged.
    if (!matrix)
        return spacer(size, size);
    // The matrix is captured by value because the lambda runs at painting, after this function's
    // local one is gone.
    return canvas(QSizeF(size, size), [matrix = *matrix, size](QPainter &painter) {
        // Modules scale to fill the square: 25 of them in 320 points are 12.8 points each.
        const double unit = size / matrix.size();
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        // One rectangle per run of dark modules in a row keeps the page small.
        for (int y = 0; y < matrix.size(); ++y) {
            // The step is in the body: one past a light module, or to the end of a dark run. With
            // modules 3 to 5 dark, `end` stops at 6, one rectangle three units wide is drawn and
            // the scan resumes at 6.
            for (int x = 0; x < matrix.size();) {
                if (!matrix.dark(x, y)) {
                    ++x;
                    continue;
                }
                int end = x;
                while (matrix.dark(end, y))
                    ++end;
                painter.drawRect(QRectF(x * unit, y * unit, (end - x) * unit, unit));
                x = end;
            }
        }
    });
}

ElementPtr buildPdfPlantQrMini(const std::optional<QImage> &logo, qint64 gardenPlantId, double size,
                               const QString &webBase)
{
    const QString url = GardenPlantDeepLink::urlFor(webBase, gardenPlantId);
    return link(url, plantCode(logo, url, size));
}

ElementPtr buildPdfPlantQrFullPageCard(const PlantQrCard &card)
{
    const QString url = GardenPlantDeepLink::urlFor(card.webBase, card.gardenPlantId);
    QList<ElementPtr> lines;
    const QString gardenName = card.gardenName.trimmed();
    // The gap is added together with the name, so a name of blanks alone leaves no hole at the
    // top.
    if (!gardenName.isEmpty()) {
        lines << text(gardenName, {.fontSize = 14, .color = darkGrey, .alignment = Qt::AlignHCenter}) << spacer(8);
    }
    lines << text(card.plantName, {.fontSize = 28, .bold = true, .alignment = Qt::AlignHCenter});
    if (card.variant && !card.variant->isEmpty()) {
        lines << spacer(4) << text(*card.variant, {.fontSize = 18, .color = darkGrey, .alignment = Qt::AlignHCenter});
    }
    lines << spacer(16);
    QList<RowItem> badges;
    // The 8-point gap belongs to this badge, as the row's own spacing is 0; without a display code
    // the id badge stands alone and centred.
    if (!card.displayCode.isEmpty()) {
        badges << RowItem{badge(card.label + u": "_qs + card.displayCode, QColor(0x38, 0x8e, 0x3c), Qt::white)}
               << RowItem{spacer(0, 8)};
    }
    badges << RowItem{badge(card.idLabel + u": "_qs + QString::number(card.gardenPlantId), QColor(0xe0, 0xe0, 0xe0),
                            Qt::black)};
    lines << row(badges, 0, CrossAlign::center) << spacer(28);
    lines << link(url, plantCode(card.logo, url, 320)) << spacer(16);
    // The span names no style and so takes the paragraph's; the address is both the visible text
    // and the target.
    lines << richText({{url, std::nullopt, url}},
                      {.fontSize = 11, .underline = true, .color = QColor(0x19, 0x76, 0xd2), .alignment = Qt::AlignHCenter});
    lines << spacer(12) << text(card.hint, {.fontSize = 12, .color = darkGrey, .alignment = Qt::AlignHCenter});

    BoxStyle frame;
    frame.borderColor = QColor(0xbd, 0xbd, 0xbd);
    frame.borderWidth = 1;
    frame.radius = 12;
    frame.padding = QMarginsF(24, 24, 24, 24);
    // Across the page, the card as wide as its content.
    return row({{spacer(0), 1}, {box(column(lines, 0, CrossAlign::center), frame)}, {spacer(0), 1}});
}

} // namespace hortana::services::pdf
