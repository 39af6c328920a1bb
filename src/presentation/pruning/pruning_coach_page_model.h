// The pruning coach page's run: the plant resolved among the loaded gardens, one coach run
// over its steps, the step pages' answers and photos, the progress, the bottom bar and
// whether leaving must be confirmed.
#pragma once

#include "app/navigation/snack_bar_queue.h"
#include "application/garden/garden_state.h"
#include "application/note/note_state.h"
#include "domain/core/text_lookup.h"
#include "domain/garden/garden_plant_event.h"

#include <QCoroTask>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::application {
class PruningCoachCubit;
struct PruningCoachState;
}

namespace hortana::presentation {

class PruningCoachPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's arguments: the plant's id (undefined for none) and "young" or "old".
    Q_PROPERTY(QVariant gardenPlantId READ gardenPlantId WRITE setGardenPlantId NOTIFY argumentsChanged)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY argumentsChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    // The run (a PruningCoachCubit) the AI advice sheet keeps its answers in; null before start().
    Q_PROPERTY(QObject *coachRun READ coachRun NOTIFY startedChanged)
    // Bumped on every change of the run: bindings that call the lookups below read it.
    Q_PROPERTY(int revision READ revision NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(int stepCount READ stepCount NOTIFY stateChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY stateChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY stateChanged)
    Q_PROPERTY(bool isLast READ isLast NOTIFY stateChanged)
    // The current step must be gone through: it offers no skip.
    Q_PROPERTY(bool currentMandatory READ currentMandatory NOTIFY stateChanged)
    Q_PROPERTY(QVariantList skippedIndices READ skippedIndices NOTIFY stateChanged)
    // "fullTree", "simpleTree", "photoOnly" or "none".
    Q_PROPERTY(QString kind READ kind NOTIFY stateChanged)
    // "summer" or "winter".
    Q_PROPERTY(QString cutType READ cutType NOTIFY stateChanged)
    // The season banner's line: the cut, then " · " and the phase's name when there is a phase.
    Q_PROPERTY(QString seasonText READ seasonText NOTIFY stateChanged)
    Q_PROPERTY(bool hasGardenPlant READ hasGardenPlant NOTIFY stateChanged)
    // Something was answered or skipped and the run is not finished: leaving asks first.
    Q_PROPERTY(bool needsExitConfirmation READ needsExitConfirmation NOTIFY stateChanged)
    // The advice the run holds, in the advisor's answer form ("advice", "cuts",
    // "best_cut_month"), with its photo and its photo's aspect (undefined when unknown).
    Q_PROPERTY(bool hasAiResult READ hasAiResult NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap aiResult READ aiResult NOTIFY stateChanged)
    Q_PROPERTY(QString aiPhotoPath READ aiPhotoPath NOTIFY stateChanged)
    Q_PROPERTY(QVariant aiAspect READ aiAspect NOTIFY stateChanged)
    // The summary: the run's photos, and its protocol being saved or saved.
    Q_PROPERTY(int photoCount READ photoCount NOTIFY stateChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY saveChanged)
    Q_PROPERTY(bool saved READ saved NOTIFY saveChanged)

public:
    struct Sources
    {
        std::function<application::GardenState()> gardens;
        std::function<QDateTime()> now;
        domain::TextLookup texts;
        // The signed-in user's id; empty without one.
        std::function<QString()> userId;
        // Hands the note to the note bloc and waits for its outcome of this note: none when it
        // was stored, else the bloc's message.
        std::function<QCoro::Task<std::optional<QString>>(application::AddNoteRequested)> addNote;
        std::function<QCoro::Task<qint64>()> nextEventId;
        // Stores the event locally, then in the cloud; the failure's message, none when stored.
        std::function<QCoro::Task<std::optional<QString>>(domain::GardenPlantEvent)> addEvent;
        std::function<void(app::SnackBar)> show;
    };

    explicit PruningCoachPageModel(QObject *parent = nullptr);
    ~PruningCoachPageModel() override;

    // A test scene's gardens, clock and texts; none: the app's own again.
    static void install(std::optional<Sources> sources);

    [[nodiscard]] QVariant gardenPlantId() const;
    void setGardenPlantId(const QVariant &id);
    [[nodiscard]] QString mode() const;
    void setMode(const QString &mode);
    [[nodiscard]] bool started() const;
    [[nodiscard]] QObject *coachRun() const;
    [[nodiscard]] application::PruningCoachCubit *run() const;
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] int stepCount() const;
    [[nodiscard]] int currentIndex() const;
    [[nodiscard]] bool finished() const;
    [[nodiscard]] bool isLast() const;
    [[nodiscard]] bool currentMandatory() const;
    [[nodiscard]] QVariantList skippedIndices() const;
    [[nodiscard]] QString kind() const;
    [[nodiscard]] QString cutType() const;
    [[nodiscard]] QString seasonText() const;
    [[nodiscard]] bool hasGardenPlant() const;
    [[nodiscard]] bool needsExitConfirmation() const;
    [[nodiscard]] bool hasAiResult() const;
    [[nodiscard]] QVariantMap aiResult() const;
    [[nodiscard]] QString aiPhotoPath() const;
    [[nodiscard]] QVariant aiAspect() const;
    [[nodiscard]] int photoCount() const;
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool saved() const { return m_saved; }

    // Resolves the plant and starts the run, once; later calls change nothing.
    Q_INVOKABLE void start();
    Q_INVOKABLE void next();
    Q_INVOKABLE void prev();
    Q_INVOKABLE void skipStep();

    // Step `index` for its page: "id", "titleKey", "introKey", "detailKey" (empty for none),
    // "illustration" (a qrc address, empty for none), "intro", "finale", "mandatory",
    // "guideLinks", "frameCheck" (the photo check the large frame shows, or null) and "checks"
    // (the other checks: "id", "labelKey", "kind" and "options").
    Q_INVOKABLE QVariantMap step(int index) const;
    // The answer of a check: {"kind": "yesNo", "value": bool}, {"kind": "status", "status":
    // "done" | "skipped" | "notApplicable"} or {"kind": "tags", "tags": [...]}; null for none.
    Q_INVOKABLE QVariant answer(const QString &stepId, const QString &checkId) const;
    // The photo path of a check; empty for none.
    Q_INVOKABLE QString photo(const QString &stepId, const QString &checkId) const;
    // Answers of the current step.
    Q_INVOKABLE void setYesNo(const QString &checkId, bool value);
    Q_INVOKABLE void setStatus(const QString &checkId, const QString &status);
    Q_INVOKABLE void toggleTag(const QString &checkId, const QString &tag);
    Q_INVOKABLE void setPhoto(const QString &checkId, const QString &path);
    Q_INVOKABLE void removePhoto(const QString &checkId);
    Q_INVOKABLE QUrl fileUrl(const QString &path) const;

    // One row per step for the summary: "id", "titleKey" and "outcome" ("skipped",
    // "answered" or "open").
    Q_INVOKABLE QVariantList stepRows() const;
    // Saves the finished run once: the protocol note with its photos (waiting for the note
    // bloc's outcome) and, for a known plant, the pruning event. Ignored while saving or saved.
    Q_INVOKABLE void save();

    // The protocol state of the finished run for its summary and saving.
    [[nodiscard]] const application::PruningCoachState *state() const;
    [[nodiscard]] const Sources &sources() const { return m_sources; }

signals:
    void argumentsChanged();
    void startedChanged();
    void stateChanged();
    void saveChanged();

private:
    friend QCoro::Task<> savePruningProtocol(QPointer<PruningCoachPageModel> self);
    [[nodiscard]] QString translated(const QString &key) const;
    void setSaving(bool saving);
    void notice(const QString &text, app::SnackBar::Tone tone) const;

    Sources m_sources;
    std::optional<qint64> m_gardenPlantId;
    QString m_mode = u"young"_qs;
    QPointer<application::PruningCoachCubit> m_run;
    int m_revision = 0;
    bool m_saving = false;
    bool m_saved = false;
};

} // namespace hortana::presentation
