// Renders SVG sources to pictures at build time: svg_to_png <width> <in.svg> <out.png|out.jpg|out.webp> [tint];
// a JPEG or WebP picture gets a white ground, as it keeps no transparency. A template drawn
// with the colour "#TINT" is drawn in the given tint (a "#RRGGBB" colour), one picture per tint.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: svg_to_png <width> <in.svg> <out.png> [#RRGGBB tint]\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[2]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "svg_to_png: cannot open %s\n", argv[2]);
        return 1;
    }
    QByteArray text = source.readAll();
    if (argc == 5)
        text.replace("#TINT", QByteArray(argv[4]));
    QSvgRenderer renderer(text);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svg_to_png: cannot read %s\n", argv[2]);
        return 1;
    }
    const int width = QString::fromLatin1(argv[1]).toInt();
    const QSizeF box = renderer.viewBoxF().size();
    const int height = qRound(width * box.height() / box.width());
    const QString out = QString::fromLocal8Bit(argv[3]);
    const bool jpeg = out.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive);
    const bool webp = out.endsWith(QStringLiteral(".webp"), Qt::CaseInsensitive);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(jpeg || webp ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image.save(out, jpeg ? "JPG" : webp ? "WEBP" : "PNG", jpeg || webp ? 88 : -1) ? 0 : 1;
}
