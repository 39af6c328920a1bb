// The note preview's look over the document its read-only Markdown text shows:
// paragraphs at 16 px with a line height of 1.4, links underlined in the accent colour,
// block quotes in italics beside a bar, inline code at 14 px in a monospace font.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QVariantList>

namespace hortana::presentation {

class NotePreviewStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged)
    // Where the quote bars go: each {y, height} in the document's coordinates.
    Q_PROPERTY(QVariantList quoteBars READ quoteBars NOTIFY quoteBarsChanged)

public:
    static constexpr int paragraphPixels = 16;
    static constexpr int codePixels = 14;

    using QObject::QObject;

    [[nodiscard]] QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);
    [[nodiscard]] QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);
    [[nodiscard]] QVariantList quoteBars() const { return m_quoteBars; }

    // Restyles the document as it is now; the text shown changes nothing else.
    Q_INVOKABLE void apply();

signals:
    void documentChanged();
    void accentChanged();
    void quoteBarsChanged();

private:
    QPointer<QQuickTextDocument> m_document;
    QColor m_accent = QColor(0x4c, 0xaf, 0x50);
    QVariantList m_quoteBars;
};

} // namespace hortana::presentation
