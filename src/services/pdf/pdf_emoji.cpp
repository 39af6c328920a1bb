// Emoji in our PDFs.
#include "services/pdf/pdf_emoji.h"

#include "services/pdf/pdf_fonts.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace hortana::services::pdf {

namespace {

// The font the text is set in, read once from the same asset the report loads.
const QRawFont &monochromeEmojiFont()
{
    static const QRawFont font = [] {
        const std::optional<QByteArray> bytes = readResourceAsset(u":/assets/fonts/NotoEmoji-VariableFont_wght.ttf"_qs);
        return bytes ? QRawFont(*bytes, 12) : QRawFont();
    }();
    return font;
}

// Pictures are made once per emoji and size: a report draws the same few hundreds of times.
QImage colourPicture(const QString &emoji, double size)
{
    static QMutex mutex;
    static QHash<QString, QImage> pictures;
    const QString key = emoji + u'@' + QString::number(size);
    QMutexLocker lock(&mutex);
    if (const auto it = pictures.constFind(key); it != pictures.cend())
        return *it;
    const int side = int(std::ceil(size * 4));
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QFont font(PdfFonts::shared().notoColorEmoji);
    // The colour font's glyphs fill about 1.17 of the pixel size with their line.
    font.setPixelSize(std::max(1, int(side / 1.17)));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, emoji);
    painter.end();
    pictures.insert(key, picture);
    return picture;
}

} // namespace

bool emojiFontHas(const QString &emoji)
{
    const QRawFont &font = monochromeEmojiFont();
    if (!font.isValid())
        return false;
    for (const char32_t character : emoji.toUcs4())
        if (character != 0xFE0F && character != 0xFE0E && !font.supportsCharacter(character))
            return false;
    return true;
}

ElementPtr emojiText(const QString &emoji, double size)
{
    if (emojiFontHas(emoji)) {
        TextStyle style;
        style.fontSize = size;
        style.families = QStringList{PdfFonts::shared().notoEmoji};
        return text(emoji, style);
    }
    return image(colourPicture(emoji, size), ImageStyle{.width = size, .height = size, .fit = ImageFit::contain});
}

} // namespace hortana::services::pdf
