// The vision questionnaire's state: the garden's stored vision loaded once, the user's
// edits, and the save that writes the whole vision and opens the garden page. Until a load
// has succeeded nothing can be saved, so a failed or unfinished load never overwrites what
// is stored.
#pragma once

#include "domain/vision/garden_vision.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class DragonDreamingFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY gardenIdChanged)
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    // "idle" before load(), "loading", "ready" or "failed".
    Q_PROPERTY(QString loadState READ loadState NOTIFY loadStateChanged)
    Q_PROPERTY(QString vision READ vision WRITE setVision NOTIFY visionChanged)
    Q_PROPERTY(QStringList existingElements READ existingElements NOTIFY elementsChanged)
    Q_PROPERTY(QStringList desiredElements READ desiredElements NOTIFY elementsChanged)
    // The nine weights in the row's order, the three scales (visibility, character, style).
    Q_PROPERTY(QVariantList weights READ weights NOTIFY valuesChanged)
    Q_PROPERTY(QVariantList scales READ scales NOTIFY valuesChanged)
    Q_PROPERTY(int timeNow READ timeNow NOTIFY valuesChanged)
    Q_PROPERTY(int timeFuture READ timeFuture NOTIFY valuesChanged)
    // The vision field was refused at the last save; cleared by the next save or reset().
    Q_PROPERTY(bool visionRefused READ visionRefused NOTIFY visionRefusedChanged)

public:
    struct Backend
    {
        // The garden's row, nothing without one; throws when it cannot be read.
        std::function<QCoro::Task<std::optional<domain::Json>>(qint64 gardenId)> fetch;
        // Writes the whole vision; throws when refused.
        std::function<QCoro::Task<void>(domain::GardenVision)> save;
        // A destination as Destinations.activate takes it.
        std::function<void(const QVariantMap &)> navigate;
        std::function<void(const QString &text, const QString &tone, int durationMs)> snack;
        std::function<QString(const QString &key)> text;
        std::function<void(const QString &message, const QString &error)> logError;
        std::function<void(const QString &line)> debug;
    };

    explicit DragonDreamingFormState(QObject *parent = nullptr);
    // A test's backend; none: the app's again.
    static void install(std::optional<Backend> backend);

    [[nodiscard]] qint64 gardenId() const { return m_values.gardenId; }
    void setGardenId(qint64 gardenId);
    [[nodiscard]] QString userId() const { return m_userId; }
    void setUserId(const QString &userId);
    [[nodiscard]] QString loadState() const { return m_loadState; }
    [[nodiscard]] QString vision() const { return m_values.vision; }
    void setVision(const QString &vision);
    [[nodiscard]] QStringList existingElements() const { return m_values.existingElements; }
    [[nodiscard]] QStringList desiredElements() const { return m_values.desiredElements; }
    [[nodiscard]] QVariantList weights() const;
    [[nodiscard]] QVariantList scales() const;
    [[nodiscard]] int timeNow() const { return int(m_values.timeNow); }
    [[nodiscard]] int timeFuture() const { return int(m_values.timeFuture); }
    [[nodiscard]] bool visionRefused() const { return m_visionRefused; }
    // What a save would write, user and time aside.
    [[nodiscard]] const domain::GardenVision &values() const { return m_values; }

    // Reads the garden's vision; again after a failed load (a retry), otherwise once.
    Q_INVOKABLE void load();
    Q_INVOKABLE void setWeight(int index, int value);
    Q_INVOKABLE void setScale(int index, int value);
    Q_INVOKABLE void setTimeNow(int value);
    Q_INVOKABLE void setTimeFuture(int value);
    // `which` is "existing" or "desired".
    Q_INVOKABLE void setElements(const QString &which, const QStringList &elements);
    Q_INVOKABLE void removeElement(const QString &which, int index);
    // Clears the field's message, puts the vision text back as the form last showed it and
    // empties both element lists; the sliders keep their values.
    Q_INVOKABLE void reset();
    // Checks the field and, when it holds any text, writes the vision and opens the garden
    // page; false when the field was refused. Does nothing before a load succeeded.
    Q_INVOKABLE bool save();

signals:
    void gardenIdChanged();
    void userIdChanged();
    void loadStateChanged();
    void visionChanged();
    void elementsChanged();
    void valuesChanged();
    void visionRefusedChanged();
    // "saved" or "failed", once the save's answer came.
    void saveFinished(const QString &outcome);

private:
    friend QCoro::Task<> loadDragonDreamingVision(QPointer<DragonDreamingFormState> self,
                                                  std::shared_ptr<const Backend> backend, qint64 gardenId);
    friend QCoro::Task<> saveDragonDreamingVision(QPointer<DragonDreamingFormState> self,
                                                  std::shared_ptr<const Backend> backend, domain::GardenVision vision);

    void setLoadState(const QString &state);
    void setVisionRefused(bool refused);
    // Any change but typing: the text the field shows now is what reset() puts back.
    void rebuilt();
    QStringList *list(const QString &which);

    std::shared_ptr<const Backend> m_backend;
    QString m_userId;
    domain::GardenVision m_values;
    QString m_visionAtRebuild;
    QString m_loadState = QStringLiteral("idle");
    bool m_visionRefused = false;
};

} // namespace hortana::presentation
