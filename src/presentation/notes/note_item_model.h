// What the garden page's card of one note shows: its title, kind and pin, the start of its
// text, its photos (by id for the pictures, by stored path for the gallery), a task's due day
// and the made and changed lines.
#pragma once

#include "domain/note/note.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace hortana::presentation {

class NoteItemModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The whole note (application::noteToVariant).
    Q_PROPERTY(QVariantMap note READ note WRITE setNote NOTIFY changed)
    // "tNO_TITLE" translated for a note without title; an empty title stays empty.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasTask READ hasTask NOTIFY changed)
    Q_PROPERTY(bool done READ done NOTIFY changed)
    Q_PROPERTY(bool pinned READ pinned NOTIFY changed)
    // "taskDone", "taskOpen", "photos" or "text".
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    // The text with its marks, cut after 100 characters with "...".
    Q_PROPERTY(QString preview READ preview NOTIFY changed)
    // A task's due day in the user's local calendar; empty without one.
    Q_PROPERTY(QString dueLine READ dueLine NOTIFY changed)
    Q_PROPERTY(QString createdLine READ createdLine NOTIFY changed)
    Q_PROPERTY(QString editedLine READ editedLine NOTIFY changed)
    Q_PROPERTY(QStringList photoIds READ photoIds NOTIFY changed)
    // The stored paths of the photos, as the gallery takes and signs them.
    Q_PROPERTY(QStringList photoPaths READ photoPaths NOTIFY changed)

public:
    static constexpr int previewCharacters = 100;

    using QObject::QObject;

    [[nodiscard]] QVariantMap note() const { return m_map; }
    void setNote(const QVariantMap &note);
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool hasTask() const { return m_note && m_note->task; }
    [[nodiscard]] bool done() const { return hasTask() && m_note->task->isDone; }
    [[nodiscard]] bool pinned() const { return m_note && m_note->pinned; }
    [[nodiscard]] QString kind() const;
    [[nodiscard]] QString preview() const;
    [[nodiscard]] QString dueLine() const;
    [[nodiscard]] QString createdLine() const;
    [[nodiscard]] QString editedLine() const;
    [[nodiscard]] QStringList photoIds() const;
    [[nodiscard]] QStringList photoPaths() const;

    // The first 100 characters and "..." for a longer text.
    [[nodiscard]] static QString previewOf(const QString &text);

signals:
    void changed();

private:
    QVariantMap m_map;
    std::optional<domain::Note> m_note;
};

} // namespace hortana::presentation
