// The note preview's look.
#include "presentation/notes/note_preview_style.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace hortana::presentation {

// Restyles a text document in place and reports where its quotes lie, so that bars can be drawn
// beside them. Both setters store their value, signal it and queue apply(), which runs later from
// the event loop and reads whatever document and accent are set by then. apply() first collects
// the new formats, then writes them in one edit, and last measures the quote blocks in the
// finished layout.
void NotePreviewStyle::setDocument(QQuickTextDocument *document)
{
    if (m_document == document)
        return;
    m_document = document;
    emit documentChanged();
    QMetaObject::invokeMethod(this, &NotePreviewStyle::apply, Qt::QueuedConnection);
}

void NotePreviewStyle::setAccent(const QColor &accent)
{
    if (m_accent == accent)
        return;
    m_accent = accent;
    emit accentChanged();
    // The accent is written into the links' formats, so a new colour shows only after another
    // pass.
    QMetaObject::invokeMethod(this, &NotePreviewStyle::apply, Qt::QueuedConnection);
}

void NotePreviewStyle::apply()
{
    QTextDocument *doc = m_document ? m_document->textDocument() : nullptr;
    if (!doc || doc->isEmpty())
        return;
    static const QStringList monospace{u"Menlo"_qs,    u"SF Mono"_qs,     u"Courier New"_qs,
                                       u"Consolas"_qs, u"Roboto Mono"_qs, u"monospace"_qs};
    // What to change is read first and written after: a changed format splits and merges
    // the fragments a walk would stand on.
    struct Span
    {
        int position;
        int length;
        QTextCharFormat format;
    };
    QList<std::pair<int, QTextBlockFormat>> blocks;
    // Stored positions stay right during the writing, since only formats change and no character
    // is added or removed.
    QList<Span> spans;
    QList<int> quotes;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat = block.blockFormat();
        const bool heading = blockFormat.headingLevel() > 0;
        const bool quote = blockFormat.intProperty(QTextFormat::BlockQuoteLevel) > 0;
        // Headings keep their own line height and, outside code, their own font size.
        if (!heading) {
            blockFormat.setLineHeight(140, QTextBlockFormat::ProportionalHeight);
            blocks.append({block.position(), blockFormat});
        }
        if (quote)
            quotes.append(block.blockNumber());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QTextCharFormat format = fragment.charFormat();
            const bool code = format.fontFixedPitch() ||
                              format.fontFamilies().toStringList().contains(u"monospace"_qs, Qt::CaseInsensitive);
            // Tested before the heading, so code inside a heading gets the code size as well.
            if (code) {
                format.setFontFamilies(monospace);
                format.setProperty(QTextFormat::FontPixelSize, codePixels);
            } else if (!heading) {
                format.setProperty(QTextFormat::FontPixelSize, paragraphPixels);
            }
            // Link and quote styles are added on top of the size chosen above: a code link in a
            // quote gets all three.
            if (format.isAnchor()) {
                format.setFontUnderline(true);
                format.setForeground(m_accent);
            }
            if (quote)
                format.setFontItalic(true);
            spans.append({fragment.position(), fragment.length(), format});
        }
    }
    QTextCursor cursor(doc);
    // Groups all the writes into one change, so the document is not laid out anew for each span.
    cursor.beginEditBlock();
    for (const auto &[position, format] : blocks) {
        cursor.setPosition(position);
        cursor.setBlockFormat(format);
    }
    for (const Span &span : spans) {
        cursor.setPosition(span.position);
        cursor.setPosition(span.position + span.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(span.format);
    }
    cursor.endEditBlock();

    QVariantList bars;
    // Has to come after endEditBlock(), as line height and font sizes decide how tall the quotes
    // are.
    if (QAbstractTextDocumentLayout *layout = doc->documentLayout()) {
        for (int number : quotes) {
            const QRectF box = layout->blockBoundingRect(doc->findBlockByNumber(number));
            bars.append(QVariantMap{{u"y"_qs, box.y()}, {u"height"_qs, box.height()}});
        }
    }
    // Signals only when a bar really moved, appeared or went away, so a pass with the same result
    // causes no redraw.
    if (bars != m_quoteBars) {
        m_quoteBars = bars;
        emit quoteBarsChanged();
    }
}

} // namespace hortana::presentation
