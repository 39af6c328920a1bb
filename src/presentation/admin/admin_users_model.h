// The administrators' user overview: every row of "user_stats" in the server's order
// of the sort column, the rows whose e-mail or names hold the search text, and the
// chart of the sort column over them. Each row is one user card.
#pragma once

#include "services/admin/admin_user_table.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class AdminUsersModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString sortColumn READ sortColumn NOTIFY sortChanged)
    Q_PROPERTY(bool ascending READ ascending NOTIFY sortChanged)
    // [{titleKey, column}] of the sort menu, in its order.
    Q_PROPERTY(QVariantList sortEntries READ sortEntries CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY shownChanged)
    // The chart of the shown users: [{label, count, barLabel}], seven of them.
    Q_PROPERTY(QVariantList buckets READ buckets NOTIFY shownChanged)
    Q_PROPERTY(int axisTop READ axisTop NOTIFY shownChanged)

public:
    enum Role {
        UserIdRole = Qt::UserRole + 1,
        NicknameRole,
        EmailRole,
        AvatarRole,
        HeardFromRole,
        AllowLoggingRole,
        CountryRole,
        LanguageRole,
        RegisteredRole,
        LastSeenRole,
        LastLoginRole,
        UsageRole,
        ApiUsageRole,
        AppVersionRole,
        RoleRole,
        DeviceRole,
        CountersRole,
    };

    explicit AdminUsersModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString sortColumn() const { return m_sort.column; }
    [[nodiscard]] bool ascending() const { return m_sort.ascending; }
    [[nodiscard]] QVariantList sortEntries() const;
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantList buckets() const;
    [[nodiscard]] int axisTop() const { return services::userChartAxisTop(m_buckets); }

    // Reads the users again in the order of the sort column.
    Q_INVOKABLE void load();
    // The sort menu's choice: the current column again flips the order, another
    // starts descending; then a new read.
    Q_INVOKABLE void chooseSort(const QString &column);
    // Reads the user's gardens and answers with gardensLoaded([{id, name}]); a failure
    // is only logged.
    Q_INVOKABLE void loadGardens(const QString &userId);
    // Loads the garden into the garden bloc before its page opens.
    Q_INVOKABLE void prepareGarden(qint64 gardenId);

signals:
    void sortChanged();
    void queryChanged();
    void loadingChanged();
    void shownChanged();
    void gardensLoaded(const QString &userId, const QVariantList &gardens);

private:
    friend QCoro::Task<> runAdminUsersLoad(QPointer<AdminUsersModel> self, services::UserSort sort);
    friend QCoro::Task<> runAdminGardensLoad(QPointer<AdminUsersModel> self, QString userId);

    void applyFilter();

    services::UserSort m_sort;
    services::AdminUserTable m_table;
    QList<int> m_shown;
    services::UserBuckets m_buckets;
    QString m_query;
    bool m_loading = false;
    int m_loadSerial = 0;
};

} // namespace hortana::presentation
