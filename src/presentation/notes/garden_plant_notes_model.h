// A garden plant's notes, or its tasks, as its page's tab lists them: the note bloc's list
// kept to this plant of this garden, in the bloc's order, each with a plain preview of its
// text, its dates and whether a task is done or overdue; copying one puts its text on the
// clipboard.
#pragma once

#include "app/navigation/snack_bar_queue.h"
#include "domain/core/text_lookup.h"
#include "presentation/core/app_state_access.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

namespace hortana::presentation {

class GardenPlantNotesModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The ids as the page holds them (numbers, texts or nothing).
    Q_PROPERTY(QVariant gardenId READ gardenId WRITE setGardenId NOTIFY entriesChanged)
    Q_PROPERTY(QVariant gardenPlantId READ gardenPlantId WRITE setGardenPlantId NOTIFY entriesChanged)
    Q_PROPERTY(bool tasks READ tasks WRITE setTasks NOTIFY entriesChanged)
    // Each {id, title, preview, done, overdue, dueLine, createdLine}.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    // The bloc loads and holds no note yet.
    Q_PROPERTY(bool loading READ loading NOTIFY entriesChanged)

public:
    struct Sources
    {
        NoteBlocAccess notes;
        std::function<void(app::SnackBar)> show;
        std::function<void(const QString &)> copy;
        domain::TextLookup texts;
        std::function<QString()> localeName;
        std::function<QDateTime()> now;
    };

    explicit GardenPlantNotesModel(QObject *parent = nullptr);
    static void install(std::optional<Sources> sources);

    [[nodiscard]] QVariant gardenId() const { return m_gardenId; }
    void setGardenId(const QVariant &id);
    [[nodiscard]] QVariant gardenPlantId() const { return m_gardenPlantId; }
    void setGardenPlantId(const QVariant &id);
    [[nodiscard]] bool tasks() const { return m_tasks; }
    void setTasks(bool tasks);
    [[nodiscard]] QVariantList entries() const { return m_entries; }
    [[nodiscard]] bool loading() const { return m_loading; }

    // The title and text, without emoji, on the clipboard, and "tCOPIED".
    Q_INVOKABLE void copy(const QString &id);
    // The note as the detail page's route takes it.
    Q_INVOKABLE QVariantMap noteArgument(const QString &id) const;

signals:
    void entriesChanged();

private:
    void rebuild();
    [[nodiscard]] static std::optional<QString> idText(const QVariant &id);

    Sources m_sources;
    QVariant m_gardenId;
    QVariant m_gardenPlantId;
    bool m_tasks = false;
    QList<domain::Note> m_notes;
    QVariantList m_entries;
    bool m_loading = false;
    QMetaObject::Connection m_connection;
};

} // namespace hortana::presentation
