// One identification result card: the species as the answer names it, and its wait for
// the species in the local catalogue: a lookup at once and one every 2.5 s, up to 32 more,
// then a reload on request; a plant without any photo shows its credited card photo.
#pragma once

#include "presentation/add_plants/plant_identification_backend.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace hortana::presentation {

// What a card shows of one "topResults" entry.
struct ResultEntry
{
    QString scientificName;
    QString commonName;
    // The score in whole percent; none without a number.
    std::optional<int> percent;
    QStringList images;
};

class ResultCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The answer's entry (a map); set once, before start().
    Q_PROPERTY(QVariant entry READ entry WRITE setEntry NOTIFY entryChanged)
    Q_PROPERTY(QString scientificName READ scientificName NOTIFY entryChanged)
    Q_PROPERTY(QString commonName READ commonName NOTIFY entryChanged)
    Q_PROPERTY(bool hasScore READ hasScore NOTIFY entryChanged)
    Q_PROPERTY(int score READ score NOTIFY entryChanged)
    Q_PROPERTY(QStringList images READ images NOTIFY entryChanged)
    // The catalogue plant's map form once found, else null.
    Q_PROPERTY(QVariant plant READ plant NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(int attempts READ attempts NOTIFY changed)
    // Looking goes on by itself: not found and fewer than 32 further lookups made.
    Q_PROPERTY(bool polling READ polling NOTIFY changed)
    // The found plant's badge texts the plant map does not carry.
    Q_PROPERTY(QVariantMap badges READ badges NOTIFY changed)
    Q_PROPERTY(int lookups READ lookups NOTIFY changed)

public:
    static constexpr int pollMs = 2500;
    static constexpr int maxAttempts = 32;

    explicit ResultCardState(QObject *parent = nullptr);
    ~ResultCardState() override;

    // The card's reading of an entry: names fall back to the translated "tUNKNOWN_SPECIES"
    // and "tUNKNOWN", a score is rounded to whole percent, images keep their text items.
    [[nodiscard]] static ResultEntry readEntry(const QVariant &entry, const domain::TextLookup &texts);

    [[nodiscard]] QVariant entry() const { return m_entry; }
    void setEntry(const QVariant &entry);
    [[nodiscard]] QString scientificName() const { return m_read.scientificName; }
    [[nodiscard]] QString commonName() const { return m_read.commonName; }
    [[nodiscard]] bool hasScore() const { return m_read.percent.has_value(); }
    [[nodiscard]] int score() const { return m_read.percent.value_or(0); }
    [[nodiscard]] QStringList images() const { return m_read.images; }
    [[nodiscard]] QVariant plant() const;
    [[nodiscard]] bool found() const { return m_exists && m_plant.has_value(); }
    [[nodiscard]] bool checking() const { return m_checking; }
    [[nodiscard]] int attempts() const { return m_attempts; }
    [[nodiscard]] bool polling() const { return !m_exists && m_attempts < maxAttempts; }
    [[nodiscard]] QVariantMap badges() const { return m_badges; }
    // Lookups this card has made.
    [[nodiscard]] int lookups() const { return m_lookups; }

    // The first lookup and the poll timer.
    Q_INVOKABLE void start();
    // "tRELOAD": the count starts again, one lookup at once.
    Q_INVOKABLE void reload();

signals:
    void entryChanged();
    void changed();

private:
    friend QCoro::Task<> runCheck(QPointer<ResultCardState> self, PlantIdentificationBackend backend, QString name);
    void check();
    void startTimer();
    void stopTimer();
    void tick();
    void setFound(std::optional<domain::Plant> plant, bool exists);

    PlantIdentificationBackend m_backend;
    QVariant m_entry;
    ResultEntry m_read;
    std::optional<domain::Plant> m_plant;
    QVariantMap m_badges;
    bool m_exists = false;
    bool m_checking = true;
    bool m_started = false;
    int m_attempts = 0;
    int m_lookups = 0;
    int m_ticket = 0;
};

} // namespace hortana::presentation
