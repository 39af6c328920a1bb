// The storage overview sheet's state: one plant's category folders in "plant-images",
// each with its file count and signed thumbnail addresses (the bucket is private).
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class PlantStorageOverviewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 plantId READ plantId WRITE setPlantId NOTIFY plantChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // No overview yet, or only empty folders.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // "<n> Ordner · <m> Bild(er)".
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    // {name, label, count, thumbnails: [address]} sorted by name.
    Q_PROPERTY(QVariantList folders READ folders NOTIFY changed)

public:
    explicit PlantStorageOverviewModel(QObject *parent = nullptr);

    [[nodiscard]] qint64 plantId() const { return m_plantId; }
    void setPlantId(qint64 id);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool empty() const { return m_totalFiles == 0; }
    [[nodiscard]] QString summary() const;
    [[nodiscard]] QVariantList folders() const { return m_folders; }

    Q_INVOKABLE void load();

signals:
    void plantChanged();
    void changed();

private:
    qint64 m_plantId = 0;
    bool m_loading = true;
    QString m_error;
    int m_totalFiles = 0;
    QVariantList m_folders;
    int m_generation = 0;
};

} // namespace hortana::presentation
