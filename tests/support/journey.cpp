// A gardener's way through the started app.
#include "support/journey.h"

#include <QApplication>
#include <QColor>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace hortana::test {

namespace {

using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

QString describeOne(const QQuickItem *item)
{
    QString text = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        text += u" \"%1\""_qs.arg(item->objectName());
    const QVariant label = item->property("text");
    if (label.metaType() == QMetaType::fromType<QString>() && !label.toString().isEmpty())
        text += u" text \"%1\""_qs.arg(label.toString().left(40));
    return text;
}

// The item and, up to the first named one, the items it lies in.
QString describe(const QQuickItem *item)
{
    if (!item)
        return u"nothing"_qs;
    QString text = describeOne(item);
    for (const QQuickItem *outer = item->parentItem(); outer && item->objectName().isEmpty(); outer = outer->parentItem()) {
        text += u" in "_qs + describeOne(outer);
        item = outer;
    }
    return text;
}

// Pointer handlers (a TapHandler, a DragHandler) are the item's QObject children.
bool hasLeftButtonHandler(const QQuickItem *item)
{
    for (const QObject *child : item->children()) {
        if (!child->inherits("QQuickPointerHandler") || !child->property("enabled").toBool())
            continue;
        const QVariant buttons = child->property("acceptedButtons");
        if (!buttons.isValid() || (buttons.toInt() & Qt::LeftButton))
            return true;
    }
    return false;
}

// Whether a left click on the item is taken by it rather than passed to what lies below.
bool takesClicks(const QQuickItem *item)
{
    return item->isEnabled() && ((item->acceptedMouseButtons() & Qt::LeftButton) || hasLeftButtonHandler(item));
}

// A tool tip follows the pointer and goes with its next move: it covers nothing a person aims at.
bool isToolTip(const QQuickItem *item)
{
    const QObject *owner = item->parent();
    return owner && owner->inherits("QQuickToolTip");
}

// The topmost item at `scene` that a person sees (it paints) or that takes the click, searched as
// Qt Quick stacks them: children above their parent, a higher z above a lower, a later sibling
// above an earlier one; a clipping item hides what lies outside it. Popups lie on the window's
// overlay, the content item's child on top.
QQuickItem *topmostAt(QQuickItem *item, QPointF scene, qreal opacity)
{
    if (!item->isVisible() || isToolTip(item))
        return nullptr;
    opacity *= item->opacity();
    const QPointF local = item->mapFromScene(scene);
    const bool inside = item->contains(local);
    if (item->clip() && !inside)
        return nullptr;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem *found = topmostAt(*it, scene, opacity))
            return found;
    }
    if (!inside || item->inherits("QQuickOverlay") || item->inherits("QQuickRootItem"))
        return nullptr;
    // A shadow's or other effect's texture is mostly see-through: it hides nothing it spills over.
    const bool effect = item->inherits("QQuickShaderEffect") || item->inherits("QQuickShaderEffectSource");
    // A frame (a rectangle with a border and no fill) draws at its edges only.
    const bool frame = item->inherits("QQuickRectangle") && item->property("color").value<QColor>().alpha() == 0;
    const bool paints = item->flags().testFlag(QQuickItem::ItemHasContents) && opacity > 0.01 && !effect && !frame;
    return paints || takesClicks(item) ? item : nullptr;
}

qreal effectiveOpacity(const QQuickItem *item)
{
    qreal opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// The control a click on a text reaches: the text itself when it takes clicks, else the
// nearest item around it that does (a button, a delegate); a text in a row with a mouse
// area beside it belongs to the row.
QQuickItem *controlOfText(QQuickItem *text)
{
    for (QQuickItem *item = text; item; item = item->parentItem()) {
        if (takesClicks(item))
            return item;
        for (QQuickItem *sibling : item->parentItem() ? item->parentItem()->childItems() : QList<QQuickItem *>()) {
            if (sibling != item && takesClicks(sibling) && !sibling->inherits("QQuickFlickable"))
                return item->parentItem();
        }
    }
    return text->parentItem();
}

// The part of the item a person sees: inside the window and inside every clipping item around it.
QRectF shownRect(const QQuickItem *item, const QQuickWindow *window)
{
    QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (const QQuickItem *outer = item->parentItem(); outer; outer = outer->parentItem()) {
        if (outer->clip())
            shown &= outer->mapRectToScene(QRectF(0, 0, outer->width(), outer->height()));
    }
    return shown & QRectF(QPointF(0, 0), window->size());
}

void collect(QQuickItem *root, const std::function<bool(QQuickItem *)> &matches, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : root->childItems()) {
        if (matches(child))
            found << child;
        collect(child, matches, found);
    }
}

} // namespace

Journey::Journey(const CloudEnv &env, QString name, Options options)
    : m_env(env), m_name(std::move(name)), m_options(std::move(options))
{
    if (m_options.dataDir.isEmpty()) {
        m_ownDir = std::make_unique<QTemporaryDir>();
        m_options.dataDir = m_ownDir->path();
    }
    start();
}

Journey::~Journey() = default;

void Journey::start()
{
    m_run = AppRun::start(m_env, m_options.dataDir, m_options.sessionStore);
    QQuickWindow *window = m_run->ui->window();
    if (window && window->size() != m_options.size) {
        window->resize(m_options.size);
        EXPECT_TRUE(UiHarness::waitFor([&] { return window->size() == m_options.size; }, stepTimeoutMs))
            << "the window keeps " << window->width() << " x " << window->height();
    }
}

void Journey::restart()
{
    m_run.reset();
    start();
}

AssertionResult Journey::signIn(const QString &email, const QString &password)
{
    if (AssertionResult page = expectPage(u"signInPage"_qs); !page)
        return page;
    if (AssertionResult sheet = click(u"Sign in with e-mail"_qs); !sheet)
        return sheet;
    if (AssertionResult typed = type(u"loginEmailField"_qs, email); !typed)
        return typed;
    if (AssertionResult typed = type(u"loginPasswordField"_qs, password); !typed)
        return typed;
    if (AssertionResult pressed = click(u"loginSignInButton"_qs); !pressed)
        return pressed;
    return expectPage(u"homePage"_qs);
}

bool Journey::still() const
{
    if (!m_run->ui->popupsSettled())
        return false;
    QList<QQuickItem *> stacks;
    collect(m_run->ui->window()->contentItem(), [](QQuickItem *item) { return item->inherits("QQuickStackView"); },
            stacks);
    return std::none_of(stacks.cbegin(), stacks.cend(),
                        [](const QQuickItem *stack) { return stack->property("busy").toBool(); });
}

QString Journey::whatMoves() const
{
    QStringList moving;
    for (QObject *popup : m_run->ui->popups()) {
        if (popup->property("visible").toBool() && !popup->property("opened").toBool())
            moving << u"popup "_qs + (popup->objectName().isEmpty() ? QString::fromLatin1(popup->metaObject()->className())
                                                                    : popup->objectName());
    }
    QList<QQuickItem *> stacks;
    collect(m_run->ui->window()->contentItem(), [](QQuickItem *item) { return item->inherits("QQuickStackView"); },
            stacks);
    for (const QQuickItem *stack : std::as_const(stacks)) {
        if (stack->property("busy").toBool())
            moving << u"stack "_qs + stack->objectName();
    }
    return moving.join(u", "_qs);
}

QQuickItem *Journey::reachable(const QString &nameOrText, QString *why, std::optional<QPointF> local) const
{
    QQuickWindow *window = m_run->ui->window();
    if (!window) {
        if (why)
            *why = u"no window"_qs;
        return nullptr;
    }
    QList<QQuickItem *> named;
    collect(window->contentItem(), [&](QQuickItem *item) { return item->objectName() == nameOrText; }, named);
    const bool byName = !named.isEmpty();
    if (!byName) {
        collect(window->contentItem(), [&](QQuickItem *item) {
            const QVariant text = item->property("text");
            // A person reads a text without the blanks around it.
            return text.metaType() == QMetaType::fromType<QString>() && text.toString().trimmed() == nameOrText;
        }, named);
    }
    if (named.isEmpty()) {
        if (why)
            *why = u"no item is named or labelled \"%1\""_qs.arg(nameOrText);
        return nullptr;
    }
    QString reason;
    for (QQuickItem *candidate : std::as_const(named)) {
        QQuickItem *control = byName ? candidate : controlOfText(candidate);
        // A control is aimed at in the middle of the part of it that shows.
        const QRectF shown = shownRect(candidate, window);
        const QPointF centre = local ? candidate->mapToScene(*local) : shown.center();
        QString problem;
        if (!candidate->isVisible() || candidate->width() <= 0 || candidate->height() <= 0
            || effectiveOpacity(candidate) <= 0.01)
            problem = u"%1 is not shown"_qs.arg(describe(candidate));
        else if (shown.isEmpty() || !shown.contains(centre))
            problem = u"%1 lies outside the window or is scrolled away"_qs.arg(describe(candidate));
        else if (!control || !control->isEnabled())
            problem = u"%1 is disabled"_qs.arg(describe(control ? control : candidate));
        else {
            // An item around the control (a flickable, a delegate) that takes the click covers nothing of it.
            QQuickItem *top = topmostAt(window->contentItem(), centre, 1.0);
            if (top != control && !control->isAncestorOf(top) && !(top && top->isAncestorOf(control)))
                problem = u"%1 lies on top of %2"_qs.arg(describe(top), describe(candidate));
        }
        if (problem.isEmpty())
            return candidate;
        // The first reason of a shown candidate says most.
        if (reason.isEmpty() || (reason.contains(u"is not shown"_qs) && !problem.contains(u"is not shown"_qs)))
            reason = problem;
    }
    if (why)
        *why = reason;
    return nullptr;
}

AssertionResult Journey::click(const QString &nameOrText, int timeoutMs)
{
    return clickSteady(nameOrText, std::nullopt, timeoutMs);
}

AssertionResult Journey::clickAt(const QString &nameOrText, QPointF local, int timeoutMs)
{
    return clickSteady(nameOrText, local, timeoutMs);
}

AssertionResult Journey::clickSteady(const QString &nameOrText, std::optional<QPointF> local, int timeoutMs)
{
    QQuickItem *target = nullptr;
    QPointF lastCentre(-1, -1);
    int steady = 0;
    QString why;
    // The control must hold still for a few looks: a sliding page or a growing rail moves it.
    // The click goes to the middle of the part of it that shows.
    const bool found = UiHarness::waitFor([&] {
        if (!still()) {
            why = u"the pages or popups kept moving: "_qs + whatMoves();
            steady = 0;
            return false;
        }
        why.clear();
        target = reachable(nameOrText, &why, local);
        if (!target) {
            steady = 0;
            return false;
        }
        const QPointF centre = local ? target->mapToScene(*local) : shownRect(target, m_run->ui->window()).center();
        steady = centre == lastCentre ? steady + 1 : 0;
        lastCentre = centre;
        return steady >= 2;
    }, timeoutMs);
    if (!found) {
        // What stood in the way, for a person to look at.
        const QString shot = m_run->ui->screenshot(u"journeys/%1-failed-click"_qs.arg(m_name));
        return AssertionFailure() << m_name.toStdString() << ": cannot click \"" << nameOrText.toStdString()
                                  << "\": " << why.toStdString() << " (" << shot.toStdString() << ")";
    }
    QTest::mouseClick(m_run->ui->window(), Qt::LeftButton, Qt::NoModifier, lastCentre.toPoint());
    return AssertionSuccess();
}

AssertionResult Journey::drag(const QString &nameOrText, QPointF distance, std::optional<QPointF> local,
                              const std::function<bool()> &lifted)
{
    QString why;
    QQuickItem *target = nullptr;
    if (!UiHarness::waitFor([&] { return still() && (target = reachable(nameOrText, &why, local)); }, stepTimeoutMs))
        return AssertionFailure() << m_name.toStdString() << ": cannot drag \"" << nameOrText.toStdString()
                                  << "\": " << why.toStdString();
    QQuickWindow *window = m_run->ui->window();
    const QPointF from = local ? target->mapToScene(*local) : shownRect(target, window).center();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    if (lifted && !UiHarness::waitFor(lifted, stepTimeoutMs)) {
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
        return AssertionFailure() << m_name.toStdString() << ": \"" << nameOrText.toStdString()
                                  << "\" was held but not lifted";
    }
    // In steps, as a hand moves: a gesture needs moves past its threshold.
    constexpr int steps = 10;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, (from + distance * i / steps).toPoint());
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, (from + distance).toPoint());
    return AssertionSuccess();
}

AssertionResult Journey::wheel(const QString &nameOrText, int notches, std::optional<QPointF> local)
{
    QString why;
    QQuickItem *target = nullptr;
    if (!UiHarness::waitFor([&] { return still() && (target = reachable(nameOrText, &why, local)); }, stepTimeoutMs))
        return AssertionFailure() << m_name.toStdString() << ": cannot scroll \"" << nameOrText.toStdString()
                                  << "\": " << why.toStdString();
    QQuickWindow *window = m_run->ui->window();
    const QPointF at = local ? target->mapToScene(*local) : shownRect(target, window).center();
    // One event a notch, as a wheel clicks, on the clock of QTest's mouse events: a Flickable
    // measures the time since the last press it saw, and an event without a time of its own
    // is measured on another clock, which lags behind QTest's after many taps and so moves nothing.
    constexpr int msPerNotch = 50;
    for (int i = 0; i < std::abs(notches); ++i) {
        QTest::lastMouseTimestamp += msPerNotch;
        QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(ulong(QTest::lastMouseTimestamp));
        QCoreApplication::sendEvent(window, &event);
    }
    return AssertionSuccess();
}

AssertionResult Journey::type(const QString &nameOrText, const QString &text)
{
    if (AssertionResult clicked = click(nameOrText); !clicked)
        return clicked;
    QQuickWindow *window = m_run->ui->window();
    QQuickItem *field = reachable(nameOrText);
    const bool focused = UiHarness::waitFor([&] {
        QQuickItem *focus = window->activeFocusItem();
        return focus && field && (focus == field || field->isAncestorOf(focus));
    }, stepTimeoutMs);
    if (!focused)
        return AssertionFailure() << m_name.toStdString() << ": the click on \"" << nameOrText.toStdString()
                                  << "\" gave the focus to " << describe(window->activeFocusItem()).toStdString();
    type(text);
    return AssertionSuccess();
}

void Journey::type(const QString &text)
{
    // QTest has no keyClicks() for a QWindow: each character goes as a key click.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, m_run->ui->window(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void Journey::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_run->ui->window(), key, modifiers);
}

void Journey::mouseButton(Qt::MouseButton button)
{
    QQuickWindow *window = m_run->ui->window();
    QTest::mouseClick(window, button, Qt::NoModifier, QPoint(window->width() / 2, window->height() / 2));
}

AssertionResult Journey::expectPage(const QString &objectName, int timeoutMs)
{
    QQuickItem *page = nullptr;
    const bool shown = UiHarness::waitFor([&] {
        QList<QQuickItem *> named;
        collect(m_run->ui->window()->contentItem(), [&](QQuickItem *item) { return item->objectName() == objectName; },
                named);
        page = nullptr;
        for (QQuickItem *item : std::as_const(named)) {
            if (item->isVisible() && item->width() > 0 && item->height() > 0)
                page = item;
        }
        return page && still();
    }, timeoutMs);
    if (!shown) {
        const QString shot = m_run->ui->screenshot(u"journeys/%1-failed-page"_qs.arg(m_name));
        return AssertionFailure() << m_name.toStdString() << ": \"" << objectName.toStdString()
                                  << (page ? "\" shows, but the pages or popups keep moving" : "\" does not show")
                                  << "; the top route is " << m_run->top().toStdString() << " ("
                                  << shot.toStdString() << ")";
    }
    return AssertionSuccess();
}

AssertionResult Journey::expectVisible(const QString &nameOrText, int timeoutMs)
{
    QString why;
    if (UiHarness::waitFor([&] { return still() && reachable(nameOrText, &why); }, timeoutMs))
        return AssertionSuccess();
    const QString shot = m_run->ui->screenshot(u"journeys/%1-failed-visible"_qs.arg(m_name));
    return AssertionFailure() << m_name.toStdString() << ": \"" << nameOrText.toStdString()
                              << "\" is not to be seen: " << why.toStdString() << "; the top route is "
                              << m_run->top().toStdString() << " (" << shot.toStdString() << ")";
}

AssertionResult Journey::chooseFile(const QString &path, int timeoutMs)
{
    QPointer<QFileDialog> dialog;
    QLineEdit *name = nullptr;
    const bool open = UiHarness::waitFor([&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            dialog = qobject_cast<QFileDialog *>(widget);
            name = dialog && dialog->isVisible() ? dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs) : nullptr;
            if (name && name->isVisible())
                return true;
        }
        return false;
    }, timeoutMs);
    if (!open)
        return AssertionFailure() << m_name.toStdString() << ": no file dialog with a name field opens";
    if (!typeIntoFileDialog(*dialog, *name, path))
        return AssertionFailure() << m_name.toStdString() << ": the file dialog stays open with \""
                                  << name->text().toStdString() << "\"";
    return AssertionSuccess();
}

bool typeIntoFileDialog(QFileDialog &dialog, QLineEdit &name, const QString &path)
{
    QPointer<QFileDialog> guard(&dialog);
    (void)QTest::qWaitForWindowExposed(&dialog);
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QPushButton *openButton = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    for (int attempt = 0; attempt < 3 && guard && guard->isVisible(); ++attempt) {
        // The dialog clears its name field once it has read its folder, which it does in the
        // background: what was typed before is typed again.
        if (name.text() != path) {
            name.setFocus();
            name.clear();
            QTest::keyClicks(&name, path);
        }
        // "Open" takes Enter once the dialog has found the typed file.
        (void)UiHarness::waitFor([&] { return !openButton || openButton->isEnabled(); }, 5000);
        // The list of completions the typing opens takes the keys while it shows: Escape closes
        // it, as a person closes it, before Enter goes to the name field.
        QCompleter *completer = name.completer();
        if (completer && completer->popup() && completer->popup()->isVisible())
            QTest::keyClick(completer->popup(), Qt::Key_Escape);
        QTest::keyClick(&name, Qt::Key_Return);
        (void)UiHarness::waitFor([&] { return !guard || !guard->isVisible(); }, 5000);
    }
    return !guard || !guard->isVisible();
}

AssertionResult Journey::expectWhole(const QString &nameOrText, int timeoutMs)
{
    QString why;
    const auto whole = [&] {
        QQuickItem *control = reachable(nameOrText, &why);
        if (!control)
            return false;
        const QRectF full = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        // Half a pixel for the rounding of a scaled layout.
        if (shownRect(control, m_run->ui->window()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(full))
            return true;
        why = u"%1 is cut off"_qs.arg(describe(control));
        return false;
    };
    if (UiHarness::waitFor([&] { return still() && whole(); }, timeoutMs))
        return AssertionSuccess();
    const QString shot = m_run->ui->screenshot(u"journeys/%1-failed-whole"_qs.arg(m_name));
    return AssertionFailure() << m_name.toStdString() << ": \"" << nameOrText.toStdString()
                              << "\" does not show whole: " << why.toStdString() << " (" << shot.toStdString() << ")";
}

AssertionResult Journey::expectReachableNow(const QString &nameOrText)
{
    QString why;
    if (reachable(nameOrText, &why))
        return AssertionSuccess();
    return AssertionFailure() << m_name.toStdString() << ": \"" << nameOrText.toStdString()
                              << "\" takes no click right now: " << why.toStdString();
}

AssertionResult Journey::expectPopup(const QString &objectName, int timeoutMs)
{
    if (m_run->ui->waitForPopup(objectName, timeoutMs))
        return AssertionSuccess();
    const QString shot = m_run->ui->screenshot(u"journeys/%1-failed-popup"_qs.arg(m_name));
    return AssertionFailure() << m_name.toStdString() << ": the popup \"" << objectName.toStdString()
                              << "\" does not open (" << shot.toStdString() << ")";
}

AssertionResult Journey::expectSnackBar(const QString &text, int timeoutMs)
{
    QString shown;
    const bool found = UiHarness::waitFor([&] {
        const QObject *bar = m_run->ui->object(u"snackBarText"_qs);
        shown = bar ? bar->property("text").toString() : QString();
        return shown == text;
    }, timeoutMs);
    if (found)
        return AssertionSuccess();
    return AssertionFailure() << m_name.toStdString() << ": no snack bar \"" << text.toStdString() << "\" (shown: \""
                              << shown.toStdString() << "\")";
}

QString Journey::screenshot(const QString &step)
{
    (void)UiHarness::waitFor([&] { return still(); }, 10000);
    ++m_shot;
    return m_run->ui->screenshot(u"journeys/%1-%2-%3"_qs.arg(m_name, QString::number(m_shot).rightJustified(2, u'0'), step));
}

QString Journey::screenshotNow(const QString &step)
{
    ++m_shot;
    return m_run->ui->screenshotNow(
        u"journeys/%1-%2-%3"_qs.arg(m_name, QString::number(m_shot).rightJustified(2, u'0'), step));
}

} // namespace hortana::test
