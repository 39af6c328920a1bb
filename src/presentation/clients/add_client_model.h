// The add-client form's state: the gardens chosen in the order they were chosen, the
// active flag, and storing the new client once at a time.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace hortana::presentation {

struct ClientRecordsBackend;

class AddClientModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList selectedGardenIds READ selectedGardenIds NOTIFY changed)
    Q_PROPERTY(bool active MEMBER m_active NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    explicit AddClientModel(QObject *parent = nullptr);

    [[nodiscard]] QVariantList selectedGardenIds() const;
    [[nodiscard]] bool saving() const { return m_saving; }

    // A chip chosen (appended) or let go (taken out); a garden without id (-1) adds nothing.
    Q_INVOKABLE void setGardenChosen(qint64 id, bool chosen);
    Q_INVOKABLE bool isChosen(qint64 id) const { return m_selected.contains(id); }
    // Stores the client from the trimmed fields ("client_name", "client_info", "email",
    // "phone"; empty ones as empty texts); the caller has checked the name.
    Q_INVOKABLE void submit(const QVariantMap &fields);

signals:
    void changed();
    void notice(const QString &key);
    void done();

private:
    static QCoro::Task<> runSubmit(QPointer<AddClientModel> self, std::shared_ptr<const ClientRecordsBackend> backend,
                                   QVariantMap fields, QList<qint64> gardens, bool active);

    std::shared_ptr<const ClientRecordsBackend> m_backend;
    QList<qint64> m_selected;
    bool m_active = true;
    bool m_saving = false;
};

} // namespace hortana::presentation
