// Reading the PDFs a test made with poppler's tools (information, fonts, text, page
// pictures) and QR codes with zbar, as a person would check them.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace hortana::test {

class PdfFile final
{
public:
    explicit PdfFile(const QByteArray &bytes)
    {
        m_path = m_dir.filePath(u"doc.pdf"_qs);
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    [[nodiscard]] QString path() const { return m_path; }

    // The tool's standard output; a failed run fails the test.
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << program.toStdString() << " did not finish";
            return {};
        }
        if (process.exitCode() != 0)
            ADD_FAILURE() << program.toStdString() << ": " << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    [[nodiscard]] QString info() const { return run(u"pdfinfo"_qs, {m_path}); }
    [[nodiscard]] QString fonts() const { return run(u"pdffonts"_qs, {m_path}); }
    // The text of page `page` (from 1), or of every page for 0.
    [[nodiscard]] QString text(int page = 0) const
    {
        QStringList arguments{u"-layout"_qs};
        if (page > 0)
            arguments << u"-f"_qs << QString::number(page) << u"-l"_qs << QString::number(page);
        return run(u"pdftotext"_qs, arguments << m_path << u"-"_qs);
    }
    struct Word
    {
        QString text;
        // In points from the page's top left.
        QRectF box;
    };
    // The words of page `page` (from 1) with where they stand, in reading order.
    [[nodiscard]] QList<Word> words(int page) const
    {
        const QString html = run(u"pdftotext"_qs, {u"-bbox"_qs, u"-f"_qs, QString::number(page), u"-l"_qs,
                                                   QString::number(page), m_path, u"-"_qs});
        static const QRegularExpression word(
            u"<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"_qs);
        QList<Word> words;
        for (auto match = word.globalMatch(html); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
            const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
            QString text = m.captured(5);
            text.replace(u"&amp;"_qs, u"&"_qs).replace(u"&lt;"_qs, u"<"_qs).replace(u"&gt;"_qs, u">"_qs);
            words.append({text, QRectF(topLeft, bottomRight)});
        }
        return words;
    }
    // The first word of page `page` that reads `text`; an empty box when there is none.
    [[nodiscard]] QRectF wordBox(int page, const QString &text) const
    {
        for (const Word &word : words(page))
            if (word.text == text)
                return word.box;
        return {};
    }
    [[nodiscard]] int pageCount() const
    {
        for (const QString &line : info().split(u'\n')) {
            if (line.startsWith(u"Pages:"_qs))
                return line.mid(6).trimmed().toInt();
        }
        return 0;
    }
    // Page `page` (from 1) drawn at `dpi`, also saved as "<screenshot dir>/pdf/<name>.png".
    [[nodiscard]] QImage page(int page, int dpi, const QString &name) const
    {
        const QString prefix = m_dir.filePath(u"page"_qs);
        run(u"pdftoppm"_qs, {u"-png"_qs, u"-r"_qs, QString::number(dpi), u"-f"_qs, QString::number(page), u"-l"_qs,
                             QString::number(page), u"-singlefile"_qs, m_path, prefix});
        QImage image(prefix + u".png"_qs);
        const QString screenshots = QProcessEnvironment::systemEnvironment().value(u"HORTANA_SCREENSHOT_DIR"_qs);
        if (!screenshots.isEmpty() && !name.isEmpty()) {
            QDir().mkpath(screenshots + u"/pdf"_qs);
            image.save(screenshots + u"/pdf/"_qs + name + u".png"_qs);
        }
        return image;
    }
    // What zbarimg reads in a picture: one "QR-Code:<text>" line per code.
    [[nodiscard]] QStringList codes(const QImage &image) const
    {
        const QString file = m_dir.filePath(u"codes.png"_qs);
        image.save(file);
        QProcess process;
        process.start(u"zbarimg"_qs, {u"--quiet"_qs, file});
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Each of `parts` found in `text` after the one before it (a part that is missing fails
// and the next is looked for after the last one found).
inline void expectInOrder(const QString &text, const QStringList &parts)
{
    qsizetype at = -1;
    for (const QString &part : parts) {
        const qsizetype next = text.indexOf(part, at + 1);
        EXPECT_GT(next, at) << part.toStdString() << " in " << text.toStdString();
        at = std::max(at, next);
    }
}

// Pixels of `picture` within `tolerance` (summed over red, green and blue) of `colour`.
inline int pixelsNear(const QImage &picture, QColor colour, int tolerance = 12)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                         std::abs(c.blue() - colour.blue()) <
                     tolerance;
        }
    return count;
}

// The dark pixels of the `width` points left of `word` (its box in points, 3 points of gap) on
// `page` drawn at `dpi`: whether an icon stands before a label.
inline int inkBefore(const QImage &page, int dpi, const QRectF &word, double width = 10)
{
    const double scale = dpi / 72.0;
    const QRect area(int((word.left() - 3 - width) * scale), int(word.top() * scale), int(width * scale),
                     int(word.height() * scale));
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            inked += page.valid(x, y) && QColor(page.pixel(x, y)).lightness() < 200;
    return inked;
}

// What zbarimg reads in the part of a window's screenshot that `item` covers: a phone's
// scanner held to the screen.
[[nodiscard]] inline QStringList codesOnScreen(const QString &screenshot, QQuickItem *item)
{
    if (!item || !item->window())
        return {};
    const QImage shot(screenshot);
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal scale = shot.width() / qreal(item->window()->width());
    return PdfFile(QByteArray()).codes(shot.copy(QRectF(area.topLeft() * scale, area.size() * scale).toRect()));
}

} // namespace hortana::test
