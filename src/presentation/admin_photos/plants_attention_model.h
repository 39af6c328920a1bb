// The catalogue plants the back end reports as incomplete, each with the basic values it
// misses, and the number of photo submissions waiting for review.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class PlantsAttentionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // {id, title, subtitle, plant (the catalogue map the editor takes)} in answer order.
    Q_PROPERTY(QVariantList plants READ plants NOTIFY changed)

public:
    explicit PlantsAttentionModel(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList plants() const { return m_plants; }

    // Rows that do not convert are skipped and logged.
    Q_INVOKABLE void load(const QString &languageCode);

signals:
    void changed();

private:
    bool m_loading = true;
    QString m_error;
    QVariantList m_plants;
};

class PhotoSuggestionCount : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // "", the count, or "99+".
    Q_PROPERTY(QString badge READ badge NOTIFY countChanged)

public:
    explicit PhotoSuggestionCount(QObject *parent = nullptr);

    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] QString badge() const;
    // A failed count keeps the previous one.
    Q_INVOKABLE void load();

signals:
    void countChanged();

private:
    int m_count = 0;
};

} // namespace hortana::presentation
