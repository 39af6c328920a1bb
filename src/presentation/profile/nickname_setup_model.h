// The nickname dialog's logic: the nickname rules while typing, a uniqueness check for every
// well-formed text, and a save that checks once more before it answers the nickname.
#pragma once

#include "domain/core/result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace hortana::presentation {

class NicknameSetupModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The rule message key the field shows, "" while the text passes.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkingChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    // Whether a nickname is taken already.
    using Check = std::function<QCoro::Task<domain::Result<bool>>(QString nickname)>;

    explicit NicknameSetupModel(QObject *parent = nullptr);
    // Scenes put a check of their own in place of the cloud's.
    static void install(std::optional<Check> check);

    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool checking() const { return m_checksRunning > 0; }
    [[nodiscard]] bool saving() const { return m_saving; }

    Q_INVOKABLE void textEdited(const QString &text);
    // Checks `text` once more; answers it through `accepted` when every rule passes.
    Q_INVOKABLE void save(const QString &text);

signals:
    void errorChanged();
    void checkingChanged();
    void savingChanged();
    void accepted(const QString &nickname);

private:
    friend QCoro::Task<> runNicknameCheck(QPointer<NicknameSetupModel> self, QString nickname);
    friend QCoro::Task<> runNicknameSave(QPointer<NicknameSetupModel> self, QString nickname);
    void showRules();

    Check m_check;
    QString m_nickname;
    // The answer of the last uniqueness check for the current text.
    std::optional<QString> m_checkError;
    QString m_error;
    int m_checksRunning = 0;
    bool m_saving = false;
};

} // namespace hortana::presentation
