// One drawn picture shared by every item of a window that asks for the same key: the first
// asker makes it from a QML file with the given properties, later askers get the same item,
// and a picture nobody shows is kept a while for the next card that asks again.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

namespace hortana::presentation {

class SharedLayer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The QML file whose root item is made once per key, under the window's content item; it
    // must read nothing but its own properties, since it outlives the item that first asked
    // for it, and must not show itself (hidden, or at opacity 0 where a layer effect inside it
    // must stay visible to be drawn into its texture).
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    // The made item's properties; together with the source they are its key. Empty: no item.
    Q_PROPERTY(QVariantMap properties READ properties WRITE setProperties NOTIFY propertiesChanged)
    // The shared item, hidden, to be drawn through a ShaderEffect; null while there is none.
    Q_PROPERTY(QQuickItem *item READ item NOTIFY itemChanged)

public:
    explicit SharedLayer(QQuickItem *parent = nullptr);
    ~SharedLayer() override;

    [[nodiscard]] QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    [[nodiscard]] QVariantMap properties() const { return m_properties; }
    void setProperties(const QVariantMap &properties);
    [[nodiscard]] QQuickItem *item() const { return m_item; }

    // How many unshown pictures a window keeps for cards that come back, and how many pixels
    // they may cover together, enough for every label of a grid of cards scrolled down and
    // back: a pane's shadow is most of a megabyte, and a window resized through many widths
    // would otherwise keep hundreds of them.
    static constexpr int kept = 400;
    static constexpr double keptPixels = 32e6;

Q_SIGNALS:
    void sourceChanged();
    void propertiesChanged();
    void itemChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() override;

private:
    void reacquire();
    void release();

    QUrl m_source;
    QVariantMap m_properties;
    QString m_key;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_item;
};

} // namespace hortana::presentation
