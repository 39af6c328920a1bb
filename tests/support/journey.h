// A gardener's way through the started app: the app on the local cloud with a data folder
// of its own, moved on only by clicks on visible controls and typed keys, each step waiting
// for what the next one needs and saving a screenshot named after the journey and the step.
#pragma once

#include "support/app_run.h"
#include "support/cloud_env.h"
#include "support/ui_harness.h"

#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QLineEdit;

namespace hortana::test {

// Types `path` into the name field of the desktop's file dialog and presses Enter, as a person
// does; whether the dialog then closed.
bool typeIntoFileDialog(QFileDialog &dialog, QLineEdit &name, const QString &path);

class Journey final
{
public:
    struct Options
    {
        // The window's size; a narrow one shows the bottom bar instead of the rail.
        QSize size{1280, 800};
        // The data folder (kept across restarts); empty: a new one of the journey's own.
        QString dataDir;
        // The session store; null: the app's own as on a desktop where no keychain answers
        // (the file in the data folder).
        std::function<std::unique_ptr<infrastructure::SessionStore>()> sessionStore;
    };

    // Starts the app for the journey `name` (the first part of its screenshots' names).
    Journey(const CloudEnv &env, QString name, Options options);
    Journey(const CloudEnv &env, QString name) : Journey(env, std::move(name), Options{}) {}
    ~Journey();

    // The longest a step waits for what it needs. Only a product that hangs reaches it: a
    // journey beside a full suite (and builds) may wait many seconds for a page.
    static constexpr int stepTimeoutMs = 60000;

    // Quits the app and starts it again on the same data folder and session store.
    void restart();

    // On the sign-in page: "Sign in with e-mail", the account typed into the sheet, the
    // sheet's button; done when the home page shows.
    ::testing::AssertionResult signIn(const QString &email, const QString &password);

    // Clicks the visible control named `nameOrText` (its objectName, else its text) at its
    // centre, once no page or popup moves and the control is the one on top there: a
    // covering overlay or a disabled control fails the step. Waits at most `timeoutMs`.
    ::testing::AssertionResult click(const QString &nameOrText, int timeoutMs = stepTimeoutMs);
    // Clicks the point `local` (in its own coordinates) of the visible control `nameOrText`, once
    // the item on top there is the control or lies inside it (a marker on a map, say).
    ::testing::AssertionResult clickAt(const QString &nameOrText, QPointF local, int timeoutMs = stepTimeoutMs);
    // Drags the visible control `nameOrText` by `distance` from its centre (or from `local`, in
    // its own coordinates), as a hand pans a map; with `lifted`, the press is held until it
    // holds before the hand moves (a card that only lifts after a press-and-hold).
    ::testing::AssertionResult drag(const QString &nameOrText, QPointF distance,
                                    std::optional<QPointF> local = std::nullopt,
                                    const std::function<bool()> &lifted = {});
    // Turns the mouse wheel over the visible control `nameOrText` (at its centre, or at `local` in
    // its own coordinates) by `notches` (positive: towards the top of the page), as a hand
    // scrolls a page on a desktop: no flick carries it further.
    ::testing::AssertionResult wheel(const QString &nameOrText, int notches, std::optional<QPointF> local = std::nullopt);
    // Clicks the field `nameOrText` and types `text` into it.
    ::testing::AssertionResult type(const QString &nameOrText, const QString &text);
    // Chooses `path` in the desktop's file dialog once it is open, as a person types a path into
    // its name field and presses Enter.
    ::testing::AssertionResult chooseFile(const QString &path, int timeoutMs = 20000);
    // Types into the item that has the focus.
    void type(const QString &text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A press and release of a mouse button that is not the left one (the back button).
    void mouseButton(Qt::MouseButton button);

    // Waits until the page (or any item) named `objectName` shows and no page moves.
    ::testing::AssertionResult expectPage(const QString &objectName, int timeoutMs = stepTimeoutMs);
    // Waits until a control named `nameOrText` is visible on top, as click() would find it.
    ::testing::AssertionResult expectVisible(const QString &nameOrText, int timeoutMs = stepTimeoutMs);
    // Waits until the control shows whole, as click() would find it: no edge of it cut off by the
    // window or by a list or other clipping item around it.
    ::testing::AssertionResult expectWhole(const QString &nameOrText, int timeoutMs = stepTimeoutMs);
    // Without waiting: a click on `nameOrText` would land now. Right after an overlay closed,
    // it must take no more input, or the next click is lost.
    ::testing::AssertionResult expectReachableNow(const QString &nameOrText);
    // Waits until the popup named `objectName` is fully open.
    ::testing::AssertionResult expectPopup(const QString &objectName, int timeoutMs = stepTimeoutMs);
    // Waits until the snack bar shows `text`.
    ::testing::AssertionResult expectSnackBar(const QString &text, int timeoutMs = stepTimeoutMs);

    // Saves "<screenshot dir>/journeys/<journey>-<NN>-<step>.png" once nothing moves; returns its path.
    QString screenshot(const QString &step);
    // The same at once, for what moves on its own and may be gone before it stands still (a
    // celebration's confetti, which closes itself).
    QString screenshotNow(const QString &step);

    [[nodiscard]] AppRun &run() { return *m_run; }
    [[nodiscard]] UiHarness &ui() { return *m_run->ui; }
    [[nodiscard]] const QString &name() const { return m_name; }

    // The visible control for `nameOrText` that a click at its centre (or at `local`, in its own
    // coordinates) reaches, or null; `why` says what stood in the way.
    [[nodiscard]] QQuickItem *reachable(const QString &nameOrText, QString *why = nullptr,
                                        std::optional<QPointF> local = std::nullopt) const;

private:
    void start();
    ::testing::AssertionResult clickSteady(const QString &nameOrText, std::optional<QPointF> local, int timeoutMs);
    // No page slides and no popup is half open or half closed.
    [[nodiscard]] bool still() const;
    // What is sliding or half open, for a failed step's message.
    [[nodiscard]] QString whatMoves() const;

    CloudEnv m_env;
    QString m_name;
    Options m_options;
    std::unique_ptr<QTemporaryDir> m_ownDir;
    std::unique_ptr<AppRun> m_run;
    int m_shot = 0;
};

} // namespace hortana::test
