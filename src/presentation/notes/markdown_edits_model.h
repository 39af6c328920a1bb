// QML's reach to the Markdown toolbar's edits and to the note preview's Markdown:
// each edit answers {text, cursor}, an empty map when it changes nothing.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

class MarkdownEdits : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QVariantMap wrap(const QString &text, int start, int end, const QString &before,
                                        const QString &after, const QString &placeholder);
    Q_INVOKABLE static QVariantMap prefix(const QString &text, int start, int end, const QString &prefix);
    Q_INVOKABLE static QVariantMap divider(const QString &text, int start, int end);
    Q_INVOKABLE static QVariantMap link(const QString &text, int start, int end, const QString &linkText,
                                        const QString &address);
    // The text as the preview renders it: table emoji drawn from the emoji font.
    Q_INVOKABLE static QString previewMarkdown(const QString &text);
};

} // namespace hortana::presentation
