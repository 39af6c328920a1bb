// The app-wide UI mode: screens offer a simpler or a fuller variant of
// themselves. It starts as simple at every start and is not stored; every
// engine of the process shares the one instance.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class AppSettings final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(UiMode uiMode READ uiMode WRITE setUiMode NOTIFY uiModeChanged)
    // The value name ("simple", "professional", "expert"), for QML.
    Q_PROPERTY(QString uiModeName READ uiModeName NOTIFY uiModeChanged)

public:
    enum class UiMode { simple, professional, expert };
    Q_ENUM(UiMode)
    // The entries of the result options menu.
    enum class Menu { listView, sorting, grouping, sortingDirection, activeDesign };
    Q_ENUM(Menu)

    static AppSettings &instance();
    static AppSettings *create(QQmlEngine *, QJSEngine *engine);

    [[nodiscard]] UiMode uiMode() const { return m_uiMode; }
    // An equal mode changes nothing and notifies nobody.
    Q_INVOKABLE void setUiMode(UiMode mode);
    [[nodiscard]] QString uiModeName() const;
    // By value name; an unknown name changes nothing.
    Q_INVOKABLE void setUiModeNamed(const QString &name);
    // "UiMode." followed by the value name.
    [[nodiscard]] static QString text(UiMode mode);

signals:
    void uiModeChanged();

private:
    // Private, so that QML asks create() for the shared instance instead of building its own.
    AppSettings() = default;

    UiMode m_uiMode = UiMode::simple;
};

} // namespace hortana::presentation
