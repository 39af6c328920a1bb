// The twelve steps of the garden planning guide, their done marks under "step_" + id in
// the preferences, the current step and the check mark shown after a step is ticked.
#pragma once

#include "application/preferences/user_preferences.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <QVariantList>

#include <memory>

namespace hortana::presentation {

struct GuideStep final
{
    QString id;
    QString titleKey;
    QString descriptionKey;
    // Empty: no action button.
    QString actionKey;
    QString image;
    bool done = false;
};

// The steps in guide order; "mapping" stands for three of them.
[[nodiscard]] QList<GuideStep> guideSteps();
// 700 − 0.4 × width, held to 320..530.
[[nodiscard]] double guideHeight(double availableWidth);

class GardenPlanningGuideState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY stepsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    // {id, titleKey, descriptionKey, actionKey, image, done} of the current step.
    Q_PROPERTY(QVariantMap current READ current NOTIFY currentChanged)
    Q_PROPERTY(double progress READ progress NOTIFY stepsChanged)
    Q_PROPERTY(bool showingCheck READ showingCheck NOTIFY showingCheckChanged)
    // The garden whose steps these are: each garden ticks its own.
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY gardenIdChanged)

public:
    explicit GardenPlanningGuideState(QObject *parent = nullptr);

    // A test's preferences and check-mark pause; none: the app's and 600 ms.
    static void install(std::shared_ptr<application::UserPreferences> preferences, int checkPauseMs = 600);

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] int currentIndex() const { return m_index; }
    [[nodiscard]] int stepCount() const { return int(m_steps.size()); }
    [[nodiscard]] QVariantMap current() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] bool showingCheck() const { return m_showingCheck; }
    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }
    void setGardenId(qint64 gardenId);

    Q_INVOKABLE static double heightFor(double availableWidth) { return guideHeight(availableWidth); }
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    // The current step's checkbox: stored, and when done the check mark shows for a moment
    // before the next step opens.
    Q_INVOKABLE void setCurrentDone(bool done);

signals:
    void stepsChanged();
    void currentChanged();
    void showingCheckChanged();
    void gardenIdChanged();

private:
    void load();
    friend QCoro::Task<> storeStepDone(QPointer<GardenPlanningGuideState> self,
                                       std::shared_ptr<application::UserPreferences> preferences, QString key,
                                       bool done);
    void afterStored(bool done);

    QList<GuideStep> m_steps;
    std::shared_ptr<application::UserPreferences> m_preferences;
    bool m_loaded = false;
    int m_index = 0;
    bool m_showingCheck = false;
    qint64 m_gardenId = 0;
    QTimer m_checkTimer;
};

} // namespace hortana::presentation
