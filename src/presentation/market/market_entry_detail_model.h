// One market entry for its page: the entry handed over, or else the one loaded by its id
// (none for a blocked author, a failed load, or neither given), whether the signed-in user
// may edit and delete it (its author, or an administrator), and the deletion.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace hortana::presentation {

class MarketEntryDetailModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "loaded" or "notFound".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // The shown entry (marketEntryValues keys).
    Q_PROPERTY(QVariantMap entry READ entry NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(bool isAuthor READ isAuthor NOTIFY changed)
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletingChanged)

public:
    explicit MarketEntryDetailModel(QObject *parent = nullptr);

    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QVariantMap entry() const { return m_entry; }
    [[nodiscard]] bool canManage() const;
    [[nodiscard]] bool isAuthor() const;
    [[nodiscard]] bool deleting() const { return m_deleting; }

    // The route's `entry` (a map, or nothing) and `entryId`; once.
    Q_INVOKABLE void start(const QVariant &entry, const QString &entryId);
    // Deletes the shown entry; answers with removed() or removeFailed().
    Q_INVOKABLE void remove();
    // The linked-entities record of a first message about the entry.
    [[nodiscard]] Q_INVOKABLE QVariantMap contactRecord() const;

signals:
    void changed();
    void deletingChanged();
    void removed();
    void removeFailed(const QString &error);

private:
    friend QCoro::Task<> loadEntry(QPointer<MarketEntryDetailModel> self, QString entryId);
    friend QCoro::Task<> removeEntry(QPointer<MarketEntryDetailModel> self, QString entryId);

    QString m_status = u"loading"_qs;
    QVariantMap m_entry;
    bool m_started = false;
    bool m_deleting = false;
};

} // namespace hortana::presentation
