// One of the app's legal documents (terms, disclaimer, privacy statement, ...), read from the
// Markdown files delivered with it in the reader's language, else in English.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace hortana::presentation {

class LegalDocument : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "terms", "disclaimer", "privacy", ...: the file's base name.
    Q_PROPERTY(QString baseName READ baseName WRITE setBaseName NOTIFY sourceChanged)
    // A two-letter language code; the document follows a change of it.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY sourceChanged)
    // The document's Markdown, or the translated "tDOCUMENT_ERROR_LOADING"; empty until read.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QString baseName() const { return m_baseName; }
    void setBaseName(const QString &baseName);
    [[nodiscard]] QString language() const { return m_language; }
    void setLanguage(const QString &language);
    [[nodiscard]] QString text() const { return m_text; }

    // The document `baseName` in `language`, else in English; none when neither can be read or
    // the name is not a plain word (it comes from a route's arguments, and names a file).
    [[nodiscard]] static std::optional<QString> read(const QString &baseName, const QString &language);

signals:
    void sourceChanged();
    void textChanged();

private:
    void load();

    QString m_baseName;
    QString m_language;
    QString m_text;
};

} // namespace hortana::presentation
