// Drives a real Qt Quick scene as a user would: load, find, click, type, wait,
// and save screenshots for a person to look at.
#pragma once

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace hortana::app {
class Localization;
}

namespace hortana::test {

class UiHarness final
{
public:
    // `locale` selects the texts (English by default).
    explicit UiHarness(const QString &locale = QStringLiteral("en"));
    ~UiHarness();

    // Loads the whole app window (Hortana.Shell/Main.qml).
    bool loadApp();
    // Loads `type` of QML module `module` filling a window of the given size in
    // the app's theme and font (as the app's own window), with `properties` set on it.
    bool loadPage(const QString &module, const QString &type, const QVariantMap &properties = {},
                  QSize size = {1280, 800});

    // Loads a popup (a Dialog, a Menu) of `module` inside such a window, unanchored,
    // with `properties` set on it; open it through its open().
    bool loadPopup(const QString &module, const QString &type, const QVariantMap &properties = {},
                   QSize size = {1280, 800});

    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    [[nodiscard]] QQmlApplicationEngine &engine() { return *m_engine; }
    [[nodiscard]] app::Localization &localization() { return *m_localization; }

    // The first item (or object) named `objectName`, searched depth first.
    [[nodiscard]] QQuickItem *item(const QString &objectName) const;
    [[nodiscard]] QObject *object(const QString &objectName) const;
    // Every item of the window's visual tree named `objectName`, repeater delegates included.
    [[nodiscard]] QList<QQuickItem *> items(const QString &objectName) const;
    // The first item of the visual tree under `root` named `objectName`.
    [[nodiscard]] static QQuickItem *visualChild(QQuickItem *root, const QString &objectName);
    // Whether an item named `objectName` shows (under `root`): one made only while it shows (a
    // picture's loading or no-image box) is hidden while it does not exist.
    [[nodiscard]] bool shows(const QString &objectName) const { return m_window && showsChild(m_window->contentItem(), objectName); }
    [[nodiscard]] static bool showsChild(QQuickItem *root, const QString &objectName);

    // Waits until no popup is half open or half closed and `item` is visible
    // with a size, then clicks its centre. Two clicks in a row are two taps, never a double
    // click: QTest moves its event clock past the double-click interval after each release.
    bool click(QQuickItem *item);
    bool click(const QString &objectName) { return click(item(objectName)); }
    // As click(), but returns as soon as the click is delivered: the state the click itself
    // leaves, before a reply, a timer or a posted event runs.
    bool clickOnly(QQuickItem *item);
    bool clickOnly(const QString &objectName) { return clickOnly(item(objectName)); }
    // The `delay` for QTest's mouse functions that makes the press a new tap: events carry
    // QTest's own timestamps, and a double click is judged on them, so this moves the press
    // past the double-click interval without waiting for it.
    [[nodiscard]] static int newTapDelay();
    // Gives `item` the focus by clicking it and types `text` into it.
    bool type(QQuickItem *item, const QString &text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Spins the event loop until `condition` holds, at most `timeoutMs`. The
    // default limits only end a wait for a product that hangs: scenes run many
    // at once, and a loaded machine may take seconds for what takes milliseconds alone.
    static constexpr int defaultTimeoutMs = 20000;
    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = defaultTimeoutMs);
    bool waitForItem(const QString &objectName, int timeoutMs = defaultTimeoutMs);
    // Asks `window` for frames until `count` have been shown (a few tries, each bounded):
    // polish, sync and rendering of the last change have passed. The render thread
    // reports frames late, so the count lives on as long as the last report.
    static void waitForFrames(QQuickWindow *window, int count);
    // Waits until the window's picture stands still: popups settled, no layout waiting for its
    // polish, and two frames in a row alike (animations and transitions have ended). A scene
    // that never stands still (a busy indicator, a blinking cursor) ends the wait at the limit.
    // The short default suits a best-effort settle; a test that needs the stillness passes
    // `defaultTimeoutMs`: on a loaded machine a few grabs of a large scene take seconds.
    bool waitUntilStill(int timeoutMs = stillTimeoutMs);
    static constexpr int stillTimeoutMs = 3000;
    // Delivers what the last change posted and waits until the window has laid it out and
    // drawn a frame of it: the moment after which a change that did not come will not come
    // from that step's bindings, layouts or posted events.
    void waitUntilDrawn();
    // Whether every picture under `root` is decoded, or has failed, and every picture box's
    // (SafeAssetImage's) picture has faded in: a picture still loading or fading in shows
    // faint or not at all in a frame grabbed now.
    [[nodiscard]] static bool picturesShown(QQuickItem *root);
    // Waits until every picture of the window is shown (as picturesShown()).
    bool waitForPictures(int timeoutMs = defaultTimeoutMs);
    // Waits until every popup of the scene has finished its enter or exit
    // transition: a popup on its way moves its items, and a closing modal one
    // still takes the clicks. Popups that destroy themselves on closing are gone after it.
    bool settlePopups(int timeoutMs = defaultTimeoutMs);
    // Whether every popup of the scene is fully open or closed, without waiting.
    [[nodiscard]] bool popupsSettled() const;
    // The popup named `objectName` that is fully open, of several that may
    // exist at once (one still closing, one just opened).
    [[nodiscard]] QObject *openPopup(const QString &objectName) const;
    // The names of the popups that are fully open (tool tips and the snack bar aside).
    [[nodiscard]] QStringList openPopupNames() const;
    // The popup once it is open (created, shown and its enter transition ended), or null
    // when it is not open within the time.
    [[nodiscard]] QObject *waitForPopup(const QString &objectName, int timeoutMs = 30000) const;

    // Renders the window and saves "<screenshot dir>/<name>.png" (`name` may hold a
    // subfolder); returns the path.
    QString screenshot(const QString &name);
    // The same without waiting for the window to stand still.
    QString screenshotNow(const QString &name);

    // Errors the QML engine reported while loading.
    [[nodiscard]] QStringList errors() const { return m_errors; }

    // Every popup of the window, open or not.
    [[nodiscard]] QList<QObject *> popups() const;

private:
    bool adoptWindow(QObject *root);
    // A window holding `item` (QML text declaring id thePage) as its `page`.
    bool loadInWindow(const QString &module, const QString &item, const QVariantMap &properties, QSize size);

    std::unique_ptr<app::Localization> m_localization;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    // The windows this harness made from QML text, oldest first.
    QList<QPointer<QObject>> m_madeWindows;
    QStringList m_errors;
};

} // namespace hortana::test
