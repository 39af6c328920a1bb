// App-wide watcher of added plants: celebrates every newly earned award of the garden one
// dialog after another, stores the new award list and, after a garden's first awards,
// asks once per installation for an app rating.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "domain/note/note.h"
#include "infrastructure/preferences/key_value_store.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class GardenAwardCelebrator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool inFlight READ inFlight NOTIFY inFlightChanged)
    Q_PROPERTY(QStringList shownThisSession READ shownThisSession NOTIFY inFlightChanged)
    // Set by the host that shows the dialogs; without one no dialog is shown.
    Q_PROPERTY(bool hasNavigator READ hasNavigator WRITE setHasNavigator NOTIFY hasNavigatorChanged)

public:
    static constexpr auto ratingPromptedKey = "app_rating_prompted";

    // What the celebrator reads and writes around it; the app's blocs by default.
    struct Hooks
    {
        // The garden as the garden state holds it, or none.
        std::function<std::optional<domain::Garden>(qint64)> findGarden;
        // The garden from the local repository, or none on failure.
        std::function<QCoro::Task<std::optional<domain::Garden>>(qint64)> loadGardenLocal;
        // The loaded notes; empty while they are not loaded.
        std::function<QList<domain::Note>()> notes;
        // Sends the garden's new award list to the garden state.
        std::function<void(qint64, QStringList)> updateAwards;
        std::shared_ptr<infrastructure::KeyValueStore> preferences;
        domain::TextLookup texts;
    };

    explicit GardenAwardCelebrator(QObject *parent = nullptr);
    ~GardenAwardCelebrator() override;

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    [[nodiscard]] bool inFlight() const { return m_inFlight; }
    [[nodiscard]] QStringList shownThisSession() const { return {m_shown.begin(), m_shown.end()}; }
    [[nodiscard]] bool hasNavigator() const { return m_hasNavigator; }
    void setHasNavigator(bool has);

    // A plant was added to the garden: checks it once the current frame is drawn.
    Q_INVOKABLE void plantAdded(qint64 gardenId);
    // The host's current award dialog was closed.
    Q_INVOKABLE void awardDialogClosed();

    [[nodiscard]] QCoro::Task<> checkAndCelebrate(qint64 gardenId);

signals:
    void inFlightChanged();
    void hasNavigatorChanged();
    // Show the celebration of `awardId` for the garden named `gardenName`.
    void showAward(const QString &awardId, const QString &gardenName);
    void dialogClosed();
    void ratingPromptRequested();
    void checkFinished();

private:
    QCoro::Task<> celebrate(qint64 gardenId);
    QCoro::Task<> maybePromptRating();
    void connectAppBlocs();
    void setInFlight(bool value);

    Hooks m_hooks;
    QSet<QString> m_shown;
    bool m_inFlight = false;
    bool m_hasNavigator = false;
    QMetaObject::Connection m_gardenBlocConnection;
};

} // namespace hortana::presentation
