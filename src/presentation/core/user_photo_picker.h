// Picking a user photo for a comment or a review: the gallery picker, then the
// standard compression before it may be uploaded.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

#include <functional>
#include <optional>

namespace hortana::presentation {

class UserPhotoPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // True while a chosen file is being compressed.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // True from pick() until the picker's answer (or its dismissal) has been handled.
    Q_PROPERTY(bool picking READ picking NOTIFY pickingChanged)

public:
    struct Backend
    {
        // The gallery picker; nothing when the user chose nothing. May throw.
        std::function<QCoro::Task<std::optional<QString>>()> pick;
        // The compressed copy of a file, nothing when it cannot be compressed. May throw.
        std::function<std::optional<QString>(const QString &)> compress;
    };

    using QObject::QObject;

    // A test scene's picker and compression; none: the app's own again.
    static void install(std::optional<Backend> backend);
    // The gallery picker alone (the installed one, else the desktop's file dialog), for
    // pictures that are prepared otherwise.
    [[nodiscard]] static std::function<QCoro::Task<std::optional<QString>>()> gallery();

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool picking() const { return m_picking; }

    // Ignored while busy. Answers with picked() (an empty path when compression gave no
    // file) or failed(error text); a picker that fails or a dismissed picker answers nothing.
    Q_INVOKABLE void pick();
    Q_INVOKABLE QUrl fileUrl(const QString &path) const { return QUrl::fromLocalFile(path); }

signals:
    void busyChanged();
    void pickingChanged();
    void picked(const QString &path);
    void failed(const QString &error);

private:
    void setBusy(bool busy);
    void setPicking(bool picking);
    friend QCoro::Task<> runPick(QPointer<UserPhotoPicker> self, Backend backend);

    bool m_busy = false;
    bool m_picking = false;
};

} // namespace hortana::presentation
