// What the awards block of a garden needs from the app: whether the notes are loaded, the
// evaluation of the sixteen awards and the back-fill of the stored list.
#pragma once

#include "presentation/statistics/garden_handle.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

namespace hortana::presentation {

class GardenAwardsSectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)
    Q_PROPERTY(bool notesLoaded READ notesLoaded NOTIFY notesChanged)

public:
    struct Hooks
    {
        // The loaded notes, none while the notes are not loaded.
        std::function<std::optional<QList<domain::Note>>()> notes;
        std::function<void(qint64, QStringList)> updateAwards;
    };

    explicit GardenAwardsSectionState(QObject *parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);
    [[nodiscard]] bool notesLoaded() const;

    // The sixteen statuses as {id, achieved, description, titleKey, icon}; empty while the
    // notes are not loaded (the dialog then does not open).
    Q_INVOKABLE QVariantList statuses() const;
    // Runs the back-fill once the current frame is drawn; true when one was scheduled.
    Q_INVOKABLE bool maybeBackfill();
    // The notes state changed: a change to loaded notes tries the back-fill again.
    Q_INVOKABLE void notesStateChanged();

signals:
    void gardenChanged();
    void notesChanged();
    void backfilled(const QStringList &ids);

private:
    QPointer<GardenHandle> m_garden;
    Hooks m_hooks;
    bool m_wasLoaded = false;
};

} // namespace hortana::presentation
