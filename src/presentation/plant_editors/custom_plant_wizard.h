// The custom plant wizard's steps for a typed botanical name: the name check, the look-up
// in the catalogue, the charge of 20 Mossbits and the plant resolver; a resolver without a
// plant, or a failure after the charge, gives the Mossbits back.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

class CustomPlantWizard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Editing the name clears its error.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // Translation keys; "" for none.
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    static constexpr qint64 price = 20;

    explicit CustomPlantWizard(QObject *parent = nullptr);

    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString &name);
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString nameError() const { return m_nameError; }
    [[nodiscard]] QString message() const { return m_message; }

    // The button: nothing for an empty name or while a check runs.
    Q_INVOKABLE void check();
    // The resolved plant's page opened; its result arrives through the page.
    Q_INVOKABLE void setBusy(bool busy);
    // The account that receives plant suggestions ("" when the installation has none).
    Q_INVOKABLE static QString supportUserId();

signals:
    void changed();
    // A catalogue plant has the name (its map form): nothing was charged.
    void alreadyExists(const QVariantMap &plant);
    // The resolver's plant (its map form), for the editor page.
    void resolved(const QVariantMap &plant);

private:
    friend QCoro::Task<> runCheck(QPointer<CustomPlantWizard> self, QString name);
    void update(bool busy, const QString &nameError, const QString &message);

    QString m_name;
    bool m_busy = false;
    QString m_nameError;
    QString m_message;
};

} // namespace hortana::presentation
