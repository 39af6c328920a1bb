// One list of market entries (a tab of the market or events page, or the home page's two
// newest), narrowed by a category and a postal-code prefix. Every filter change loads the
// list again, and only the newest load's answer is shown.
#pragma once

#include "domain/community/market_entry.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace hortana::presentation {

class MarketEntriesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // "all", "offers", "requests", "eventOffers", "eventRequests" or "latest".
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    // Empty: every category; else only entries of exactly this one.
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY filterChanged)
    // Kept trimmed.
    Q_PROPERTY(QString postalCode READ postalCode WRITE setPostalCode NOTIFY filterChanged)
    // "loading", "loaded" or "error".
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
    // How many entries the last load brought, before the filters.
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY statusChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY statusChanged)

public:
    enum Role { EntryRole = Qt::UserRole + 1, EntryIdRole, TitleRole };

    explicit MarketEntriesModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    [[nodiscard]] QString category() const { return m_category; }
    void setCategory(const QString &category);
    [[nodiscard]] QString postalCode() const { return m_postalCode; }
    void setPostalCode(const QString &postalCode);
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] int loadedCount() const { return int(m_loaded.size()); }

    // Loads the list anew; after the first call every filter change loads it again.
    Q_INVOKABLE void load();

    // The category (exactly, case and all), then the postal-code prefix.
    [[nodiscard]] static QList<domain::MarketEntryWithUser> filtered(const QList<domain::MarketEntryWithUser> &entries,
                                                                     const QString &category, const QString &postalCode);

signals:
    void sourceChanged();
    void filterChanged();
    void statusChanged();

private:
    void setStatus(const QString &status, const QString &error = {});
    void applyFilters();
    friend QCoro::Task<> loadEntries(QPointer<MarketEntriesModel> self);

    QString m_source = u"all"_qs;
    QString m_category;
    QString m_postalCode;
    QString m_status = u"loading"_qs;
    QString m_errorText;
    QList<domain::MarketEntryWithUser> m_loaded;
    QList<domain::MarketEntryWithUser> m_rows;
    bool m_started = false;
    int m_generation = 0;
};

} // namespace hortana::presentation
