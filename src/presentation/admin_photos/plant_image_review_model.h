// The plant image review: pending photo submissions, fewest official pictures first, each
// filed under one of the nine image categories when approved, or rejected.
#pragma once

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QVariantList>

namespace hortana::presentation {

class PlantImageReviewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The candidate rows, each with "chosen" (its category) and "busy" added, and
    // "source_url" signed for a while when the view gave none.
    Q_PROPERTY(QVariantList candidates READ candidates NOTIFY changed)
    // {key, label} of the nine categories in their fixed order.
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)

public:
    explicit PlantImageReviewModel(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList candidates() const;
    [[nodiscard]] static QVariantList categories();

    Q_INVOKABLE void load();
    // Only one of the nine keys is taken.
    Q_INVOKABLE void choose(qint64 id, const QString &key);
    Q_INVOKABLE void approve(qint64 id);
    Q_INVOKABLE void reject(qint64 id);

signals:
    void changed();
    void notice(const QString &text, const QString &tone);

private:
    [[nodiscard]] std::optional<QVariantMap> row(qint64 id) const;
    void setBusy(qint64 id, bool busy);
    void drop(qint64 id);

    bool m_loading = true;
    QString m_error;
    QList<QVariantMap> m_rows;
    QHash<qint64, QString> m_chosen;
    QSet<qint64> m_busy;
};

} // namespace hortana::presentation
