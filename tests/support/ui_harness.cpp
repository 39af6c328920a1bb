// Drives a real Qt Quick scene as a user would.
#include "support/ui_harness.h"

#include "app/i18n/localization.h"
#include "app/startup/resource_selections.h"
#include "app/startup/script_collections.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QStyleHints>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace hortana::test {

namespace {

bool isUndecodableRemotePicture(const QString &description)
{
    return description.contains(QStringLiteral("Error decoding: http://"))
        || description.contains(QStringLiteral("Error decoding: https://"));
}

// A picture whose web address could not be reached: these are the network's own failures,
// which only a picture loaded over the network meets (a file or resource never does).
bool isUnreachableRemotePicture(const QString &description)
{
    if (!description.contains(QStringLiteral("QQuickImage: "))
        && !description.contains(QStringLiteral("QQuickAnimatedImage: ")))
        return false;
    static const QStringList networkFailures{
        QStringLiteral("Connection closed"),
        QStringLiteral("Connection refused"),
        QStringLiteral("Operation canceled"),
        QStringLiteral("Socket operation timed out"),
        QStringLiteral("Network unreachable"),
        QStringLiteral("Error transferring http"),
        QStringLiteral("Remote host closed the connection"),
    };
    // A made-up picture address of another test's user ("https://a/i.jpg"): "Host a not found".
    if (description.contains(QStringLiteral("Host ")) && description.contains(QStringLiteral(" not found")))
        return true;
    return std::any_of(networkFailures.cbegin(), networkFailures.cend(),
                       [&](const QString &failure) { return description.contains(failure); });
}

} // namespace

UiHarness::UiHarness(const QString &locale)
    : m_localization(std::make_unique<app::Localization>())
    , m_engine(std::make_unique<QQmlApplicationEngine>())
{
    app::Localization::setInstance(m_localization.get());
    m_localization->setLocale(locale);
    // As the app's engine (main.cpp): its JavaScript heap is collected as seldom.
    app::spaceScriptCollections(*m_engine);
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_localization->attachEngine(m_engine.get());
    QObject::connect(m_engine.get(), &QQmlEngine::warnings, m_engine.get(), [this](const QList<QQmlError> &list) {
        for (const auto &error : list) {
            // Bytes a web or storage address serves are outside input: a picture that does
            // not decode shows the fallback (SafeAssetImage), and pages that list what other
            // users made (the community's gardens, in a cloud other tests share) meet them.
            // So is the network: a journey that takes its cloud's line down meets pictures
            // that cannot be fetched, and the pages show their fallback for them too.
            if (isUndecodableRemotePicture(error.description()) || isUnreachableRemotePicture(error.description()))
                continue;
            m_errors << error.toString();
        }
    });
}

UiHarness::~UiHarness()
{
    // A popup still open when its window is destroyed runs its exit transition on
    // half-destroyed items and crashes: close every one (of this and of earlier
    // windows) and let the transitions end first.
    // A popup destroyed from its own closed handler is gone by the time it is asked again.
    QList<QPointer<QObject>> open;
    for (QObject *popup : popups()) {
        if (popup->property("visible").toBool())
            open << popup;
    }
    for (const QPointer<QObject> &popup : std::as_const(open)) {
        if (popup)
            QMetaObject::invokeMethod(popup, "close");
    }
    waitFor([&open] {
        return std::none_of(open.cbegin(), open.cend(),
                            [](const QPointer<QObject> &popup) { return popup && popup->property("visible").toBool(); });
    });
    if (m_window)
        m_window->close();
    // The windows made from QML text go before their engine, as the ones the engine
    // loaded itself do: left to the engine's QObject children, they would be destroyed
    // after the engine had torn down its JavaScript heap, and their items' last
    // signals would reach receivers already freed.
    for (auto it = m_madeWindows.crbegin(); it != m_madeWindows.crend(); ++it)
        delete it->data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_engine.reset();
    app::Localization::setInstance(nullptr);
}

QList<QObject *> UiHarness::popups() const
{
    QList<QObject *> found;
    QSet<QObject *> seen;
    const auto add = [&](QObject *object) {
        if (object && object->inherits("QQuickPopup") && !seen.contains(object)) {
            seen.insert(object);
            found << object;
        }
    };
    for (QObject *object : m_engine->findChildren<QObject *>())
        add(object);
    // A popup outside the engine's object tree (one a test made, or a sheet of
    // an item a test placed) is found by its item, shown on the window's overlay.
    if (m_window) {
        QList<QQuickItem *> pending{m_window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            add(item->parent());
            pending.append(item->childItems());
        }
    }
    return found;
}

bool UiHarness::adoptWindow(QObject *root)
{
    m_window = qobject_cast<QQuickWindow *>(root);
    if (!m_window)
        return false;
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.data(), 10000);
}

bool UiHarness::loadApp()
{
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Hortana/Shell/Main.qml")));
    // As the app's engine (main.cpp): the file selector its load made answers each resource once.
    app::rememberResourceSelections(*m_engine);
    const auto roots = m_engine->rootObjects();
    return !roots.isEmpty() && adoptWindow(roots.first());
}

bool UiHarness::loadPage(const QString &module, const QString &type, const QVariantMap &properties, QSize size)
{
    return loadInWindow(module, type + QStringLiteral(" { id: thePage; anchors.fill: parent }"), properties, size);
}

bool UiHarness::loadPopup(const QString &module, const QString &type, const QVariantMap &properties, QSize size)
{
    // A popup places itself: it is not anchored to the window.
    return loadInWindow(module, type + QStringLiteral(" { id: thePage }"), properties, size);
}

bool UiHarness::loadInWindow(const QString &module, const QString &item, const QVariantMap &properties, QSize size)
{
    const QString source = QStringLiteral(
                               "import QtQuick\nimport QtQuick.Controls.Material\nimport Hortana.Shell\nimport %1\n"
                               "AppWindow { width: %2; height: %3; visible: true\n"
                               "  property alias page: thePage\n"
                               "  %4\n}\n")
                               .arg(module)
                               .arg(size.width())
                               .arg(size.height())
                               .arg(item);
    QQmlComponent component(m_engine.get());
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/harness/Page.qml")));
    QObject *root = component.create();
    if (!root) {
        for (const auto &error : component.errors())
            m_errors << error.toString();
        return false;
    }
    root->setParent(m_engine.get());
    m_madeWindows << root;
    if (auto *page = root->property("page").value<QObject *>()) {
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            page->setProperty(it.key().toUtf8().constData(), it.value());
    }
    return adoptWindow(root);
}

QObject *UiHarness::object(const QString &objectName) const
{
    if (!m_window)
        return nullptr;
    if (m_window->objectName() == objectName)
        return m_window;
    if (auto *found = m_window->contentItem()->findChild<QObject *>(objectName))
        return found;
    if (auto *found = m_window->findChild<QObject *>(objectName))
        return found;
    // Delegates of views and repeaters hang in the visual tree only.
    return visualChild(m_window->contentItem(), objectName);
}

QQuickItem *UiHarness::visualChild(QQuickItem *root, const QString &objectName)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == objectName)
            return child;
        if (QQuickItem *found = visualChild(child, objectName))
            return found;
    }
    return nullptr;
}

bool UiHarness::showsChild(QQuickItem *root, const QString &objectName)
{
    const QQuickItem *child = visualChild(root, objectName);
    return child && child->isVisible();
}

QList<QQuickItem *> UiHarness::items(const QString &objectName) const
{
    QList<QQuickItem *> found;
    if (!m_window)
        return found;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *parent) {
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == objectName)
                found << child;
            collect(child);
        }
    };
    collect(m_window->contentItem());
    return found;
}

QQuickItem *UiHarness::item(const QString &objectName) const
{
    return qobject_cast<QQuickItem *>(object(objectName));
}

bool UiHarness::click(QQuickItem *target)
{
    if (!clickOnly(target))
        return false;
    QTest::qWait(20);
    return true;
}

bool UiHarness::clickOnly(QQuickItem *target)
{
    if (!target || !m_window)
        return false;
    // The target may be the popup's own item, destroyed by the wait.
    const QPointer<QQuickItem> guard(target);
    settlePopups();
    if (!guard)
        return false;
    if (!waitFor([target] { return target->isVisible() && target->width() > 0 && target->height() > 0; }))
        return false;
    // A layout (a Flow, a RowLayout) places its items at its next polish: clicked
    // before it, the centre may lie on a neighbour. Bounded, for a scene whose
    // layouts move on and on.
    (void)waitFor(
        [guard] {
            for (const QQuickItem *item = guard; item; item = item->parentItem())
                if (QQuickTest::qIsPolishScheduled(item))
                    return false;
            return true;
        },
        5000);
    if (!guard)
        return false;
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window.data(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

int UiHarness::newTapDelay()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
}

bool UiHarness::type(QQuickItem *target, const QString &text)
{
    if (!click(target))
        return false;
    target->forceActiveFocus();
    // QTest has no keyClicks() for QWindow; send each character as a key click.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, m_window.data(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    return true;
}

void UiHarness::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window.data(), key, modifiers);
}

bool UiHarness::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

void UiHarness::waitForFrames(QQuickWindow *window, int count)
{
    // Shared with the connection: a frame reported from the render thread is delivered
    // queued, possibly after this function has returned.
    const auto swapped = std::make_shared<int>(0);
    const auto connection =
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [swapped] { ++*swapped; });
    for (int i = 0; i < count * 4 && *swapped < count; ++i) {
        window->update();
        (void)waitFor([&swapped, i] { return *swapped > i / 4; }, 1000);
    }
    QObject::disconnect(connection);
}

bool UiHarness::waitForItem(const QString &objectName, int timeoutMs)
{
    return waitFor([this, &objectName] { return item(objectName) != nullptr; }, timeoutMs);
}

bool UiHarness::waitUntilStill(int timeoutMs)
{
    if (!m_window)
        return false;
    QElapsedTimer clock;
    clock.start();
    (void)settlePopups(timeoutMs);
    QImage last;
    while (clock.elapsed() < timeoutMs) {
        const bool polished = QQuickTest::qWaitForPolish(m_window, 100);
        waitForFrames(m_window, 1);
        QImage frame = m_window->grabWindow();
        if (polished && !last.isNull() && frame == last)
            return true;
        last = std::move(frame);
    }
    return false;
}

void UiHarness::waitUntilDrawn()
{
    if (!m_window)
        return;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    (void)QQuickTest::qWaitForPolish(m_window);
    waitForFrames(m_window, 1);
    QCoreApplication::processEvents();
}

bool UiHarness::picturesShown(QQuickItem *root)
{
    if (!root)
        return true;
    if (root->inherits("QQuickImageBase")) {
        const int status = root->property("status").toInt();
        constexpr int ready = 1;
        constexpr int loading = 2;
        if (status == loading)
            return false;
        // A picture of the app's picture box fades in to full opacity once decoded; other
        // images may be translucent by design (a card's faint backdrop).
        if (status == ready && root->opacity() < 1.0 && root->objectName() == u"safeImagePicture")
            return false;
    }
    const QList<QQuickItem *> children = root->childItems();
    return std::all_of(children.cbegin(), children.cend(), picturesShown);
}

bool UiHarness::waitForPictures(int timeoutMs)
{
    return m_window && waitFor([this] { return m_window && picturesShown(m_window->contentItem()); }, timeoutMs);
}

bool UiHarness::settlePopups(int timeoutMs)
{
    const bool settled = waitFor([this] { return popupsSettled(); }, timeoutMs);
    // A popup destroyed from its closed handler goes with the deferred deletes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return settled;
}

bool UiHarness::popupsSettled() const
{
    const QList<QObject *> all = popups();
    return std::all_of(all.cbegin(), all.cend(), [](QObject *popup) {
        // "opened" holds only once the enter transition has ended.
        return !popup->property("visible").toBool() || popup->property("opened").toBool();
    });
}

QObject *UiHarness::openPopup(const QString &objectName) const
{
    for (QObject *popup : popups()) {
        if (popup->objectName() == objectName && popup->property("opened").toBool())
            return popup;
    }
    return nullptr;
}

QStringList UiHarness::openPopupNames() const
{
    QStringList names;
    for (QObject *popup : popups()) {
        // Tool tips and the snack bar are no dialogs: they come and go beside them.
        if (popup->property("opened").toBool() && !popup->inherits("QQuickToolTip") &&
            !popup->property("staysOverPages").toBool())
            names << popup->objectName();
    }
    return names;
}

QObject *UiHarness::waitForPopup(const QString &objectName, int timeoutMs) const
{
    QObject *open = nullptr;
    waitFor([&] { return (open = openPopup(objectName)) != nullptr; }, timeoutMs);
    return open;
}

QString UiHarness::screenshot(const QString &name)
{
    if (!m_window)
        return {};
    (void)waitUntilStill();
    return screenshotNow(name);
}

QString UiHarness::screenshotNow(const QString &name)
{
    if (!m_window)
        return {};
    QString dir = qEnvironmentVariable("HORTANA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QDir::currentPath() + u"/screenshots"_qs;
    const QString path = dir + u'/' + name + u".png"_qs;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QImage image = m_window->grabWindow();
    return image.save(path) ? path : QString();
}

} // namespace hortana::test
