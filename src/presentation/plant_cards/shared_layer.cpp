// The window's store of shared pictures, counted by the items that show them.
#include "presentation/plant_cards/shared_layer.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <list>

namespace hortana::presentation {

namespace {

struct Entry
{
    QPointer<QQuickItem> item;
    int users = 0;
    std::list<QString>::iterator unused; // its place among the unshown ones, when users is 0
    double pixels = 0;                   // its size, counted among the unshown ones
};

struct Store
{
    QHash<QString, Entry> entries;
    std::list<QString> unused; // oldest first
    double unusedPixels = 0;

    void forget(Entry &entry)
    {
        unused.erase(entry.unused);
        unusedPixels -= entry.pixels;
    }
};

QHash<QQuickWindow *, Store> &stores()
{
    static QHash<QQuickWindow *, Store> all;
    return all;
}

Store &storeOf(QQuickWindow *window)
{
    auto found = stores().find(window);
    if (found == stores().end()) {
        found = stores().insert(window, Store{});
        QObject::connect(window, &QObject::destroyed, [window] { stores().remove(window); });
    }
    return *found;
}

QString keyOf(const QUrl &source, const QVariantMap &properties)
{
    QVariantMap all = properties;
    for (auto it = all.begin(); it != all.end(); ++it) {
        // Fonts and colours by their full text, so that two fonts differing in any field differ.
        if (it->metaType().id() == QMetaType::QFont || it->metaType().id() == QMetaType::QColor)
            *it = it->toString();
    }
    return source.toString() + u'\n'
           + QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(all)).toJson(QJsonDocument::Compact));
}

} // namespace

SharedLayer::SharedLayer(QQuickItem *parent) : QQuickItem(parent) {}

SharedLayer::~SharedLayer()
{
    release();
}

void SharedLayer::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    polish();
}

void SharedLayer::setProperties(const QVariantMap &properties)
{
    if (m_properties == properties)
        return;
    m_properties = properties;
    emit propertiesChanged();
    polish();
}

void SharedLayer::componentComplete()
{
    QQuickItem::componentComplete();
    polish();
}

void SharedLayer::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        if (value.window != m_window)
            release();
        polish();
    }
}

// Once per frame at most, before the frame is drawn: a face laid out in several steps asks
// only for the picture of its last layout.
void SharedLayer::updatePolish()
{
    reacquire();
}

void SharedLayer::reacquire()
{
    QQuickWindow *now = window();
    const bool wanted = now && isComponentComplete() && !m_source.isEmpty() && !m_properties.isEmpty();
    const QString key = wanted ? keyOf(m_source, m_properties) : QString();
    if (wanted && now == m_window && key == m_key && m_item)
        return;
    QPointer<QQuickItem> before = m_item;
    release();
    if (!wanted) {
        if (before)
            emit itemChanged();
        return;
    }
    Store &store = storeOf(now);
    auto found = store.entries.find(key);
    if (found != store.entries.end() && !found->item) {
        if (found->users == 0)
            store.forget(*found);
        store.entries.erase(found);
        found = store.entries.end();
    }
    if (found == store.entries.end()) {
        QQmlEngine *engine = qmlEngine(this);
        if (!engine)
            return;
        QQmlComponent component(engine, m_source, QQmlComponent::PreferSynchronous);
        // Made in the engine's own context: it outlives the asker and reads only its properties.
        // A file that does not load is not given to the maker, which crashes on it.
        QObject *made = component.isReady()
                            ? component.createWithInitialProperties(m_properties, engine->rootContext())
                            : nullptr;
        auto *item = qobject_cast<QQuickItem *>(made);
        if (!item) {
            qWarning("SharedLayer: %s makes no item: %s", qPrintable(m_source.toString()),
                     qPrintable(component.errorString()));
            delete made;
            return;
        }
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        item->setParent(now->contentItem());
        item->setParentItem(now->contentItem());
        found = store.entries.insert(key, Entry{item, 0, {}});
    } else if (found->users == 0) {
        store.forget(*found);
    }
    ++found->users;
    m_window = now;
    m_key = key;
    m_item = found->item;
    if (m_item != before)
        emit itemChanged();
}

void SharedLayer::release()
{
    if (m_key.isEmpty() || !m_window) {
        m_key.clear();
        m_item = nullptr;
        return;
    }
    auto all = stores().find(m_window);
    if (all != stores().end()) {
        Store &store = *all;
        auto found = store.entries.find(m_key);
        if (found != store.entries.end() && --found->users == 0) {
            found->unused = store.unused.insert(store.unused.end(), m_key);
            found->pixels = found->item ? found->item->width() * found->item->height() : 0;
            store.unusedPixels += found->pixels;
            while (store.unused.size() > size_t(kept) || store.unusedPixels > keptPixels) {
                auto gone = store.entries.find(store.unused.front());
                if (gone == store.entries.end()) {
                    store.unused.pop_front();
                    continue;
                }
                store.forget(*gone);
                if (gone->item)
                    gone->item->deleteLater();
                store.entries.erase(gone);
            }
        }
    }
    m_key.clear();
    m_item = nullptr;
}

} // namespace hortana::presentation
