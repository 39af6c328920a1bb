// A user's newest 50 events from "user_events", as the log table shows them:
// [{event, screen, metadata, date, style}], style "error" for logged errors,
// "plain" for screen views and "italic" for every other event.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class UserLogsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    static constexpr int rowLimit = 50;

    explicit UserLogsModel(QObject *parent = nullptr);

    [[nodiscard]] QString userId() const { return m_userId; }
    void setUserId(const QString &userId);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantList rows() const { return m_rows; }

signals:
    void userIdChanged();
    void changed();

private:
    friend QCoro::Task<> runUserLogsLoad(QPointer<UserLogsModel> self, QString userId);

    QString m_userId;
    bool m_loading = false;
    QVariantList m_rows;
};

} // namespace hortana::presentation
