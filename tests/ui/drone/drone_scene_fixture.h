// A map scene for the drone photo overlay and editor: picture files of a given colour, a
// resolver that finds them (optionally after a delay), and drone items made on the map.
#pragma once

#include "presentation/drone/garden_drone_layers.h"
#include "ui/map/map_scene_fixture.h"

#include <QCoroTimer>
#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <map>

namespace hortana::test {

class DroneSceneFixture : public MapSceneFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_pictures.isValid());
        presentation::GardenDroneLayers::Backend backend;
        backend.resolve = [this](QString reference) -> QCoro::Task<std::optional<QString>> {
            const int delay = m_delays.count(reference) ? m_delays.at(reference) : 0;
            if (delay > 0)
                co_await QCoro::sleepFor(std::chrono::milliseconds(delay));
            ++m_resolved[reference];
            const QString file = QDir(m_pictures.path()).filePath(reference);
            co_return QFile::exists(file) ? std::optional<QString>(file) : std::nullopt;
        };
        backend.showMessage = [this](const QString &key, bool) { m_messages << key; };
        presentation::GardenDroneLayers::install(backend);
    }
    void TearDown() override { presentation::GardenDroneLayers::install(std::nullopt); }

    // A picture file named `name` of `size`, filled with `color` (alpha kept with PNG).
    QString picture(const QString &name, QSize size, QColor color)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = QDir(m_pictures.path()).filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Makes the QML type `type` of Hortana.Drone on the map with `properties`.
    QQuickItem *make(const QString &type, const QVariantMap &properties)
    {
        QQmlComponent component(&ui.engine());
        component.setData(("import Hortana.Drone\n" + type + " {}").toUtf8(), QUrl(u"qrc:/drone_test.qml"_qs));
        QVariantMap all = properties;
        all.insert(u"map"_qs, QVariant::fromValue(map));
        QObject *object = component.createWithInitialProperties(all);
        if (!object)
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        EXPECT_NE(object, nullptr) << component.errorString().toStdString();
        auto *item = qobject_cast<QQuickItem *>(object);
        if (item) {
            // The map owns it too, not only shows it: a test may keep the item to its end.
            item->setParent(map);
            item->setParentItem(map);
        }
        return item;
    }

    QTemporaryDir m_pictures;
    std::map<QString, int> m_delays;
    std::map<QString, int> m_resolved;
    QStringList m_messages;
};

} // namespace hortana::test
