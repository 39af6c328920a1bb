// The state of the report's options dialog: the profile, the sections in report order
// (chosen and ordered freely in the custom profile), the content switches and the stored
// snapshots picked for the report. Nothing is stored before Export, except renaming and
// deleting snapshots, which take effect at once.
#pragma once

#include "services/export/export_config.h"
#include "services/export/map_snapshot_service.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::presentation {

class ExportConfigManagerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The exported garden's id, whose snapshots the store keeps; setting it loads once.
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY gardenIdChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    // The profile's stored key ("quickList", "seasonPlan", "crisisPrep", "custom").
    Q_PROPERTY(QString profile READ profile NOTIFY sectionsChanged)
    // The report's sections by stored key, in report order.
    Q_PROPERTY(QStringList sections READ sections NOTIFY sectionsChanged)
    // The sections not chosen, in the order of the kinds.
    Q_PROPERTY(QStringList availableSections READ availableSections NOTIFY sectionsChanged)
    // Switch name to its value: "includeUserNotes", "includeUserPhotos", "skipEmptyUsageBlocks",
    // "includeUsageBlocks", "includeCareBlocks", "includeDescriptionText", "includePlantQrCodes".
    Q_PROPERTY(QVariantMap options READ options NOTIFY optionsChanged)
    // One row per snapshot source that has snapshots, map first: {source, count, snapshots:
    // [{id, name}]}, each row's snapshots newest first.
    Q_PROPERTY(QVariantList snapshotRows READ snapshotRows NOTIFY snapshotsChanged)
    Q_PROPERTY(QStringList selectedSnapshotIds READ selectedSnapshotIds NOTIFY selectionChanged)

public:
    struct Backend
    {
        // The remembered configuration; throws when the store cannot be read.
        std::function<services::ExportConfig()> load;
        // Stores it; false when the store could not write it.
        std::function<bool(const services::ExportConfig &)> save;
        std::function<services::MapSnapshotService &()> snapshots;
    };
    // A test scene's backend; none: the app's again.
    static void install(std::optional<Backend> backend);

    explicit ExportConfigManagerModel(QObject *parent = nullptr);

    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }
    void setGardenId(qint64 id);
    [[nodiscard]] bool loaded() const { return m_config.has_value(); }
    [[nodiscard]] QString profile() const;
    [[nodiscard]] QStringList sections() const;
    [[nodiscard]] QStringList availableSections() const;
    [[nodiscard]] QVariantMap options() const;
    [[nodiscard]] QVariantList snapshotRows() const;
    [[nodiscard]] QStringList selectedSnapshotIds() const { return m_selected; }
    // The configuration as it stands, with the picked snapshots; none before the load.
    [[nodiscard]] std::optional<services::ExportConfig> config() const;

    // A profile's starting configuration, keeping the notes, photos and skip-empty switches.
    Q_INVOKABLE void setProfile(const QString &profile);
    Q_INVOKABLE void toggleSection(const QString &section, bool include);
    // Moves the section at `from` to the drop position `to`, counted before it is taken out.
    Q_INVOKABLE void reorderSection(int from, int to);
    // The drop position of the section at `from` let go with its top at `top`, in a list of
    // rows `rowHeight` apart: the slot nearest to it, counted before it is taken out.
    Q_INVOKABLE int dropPosition(int from, qreal top, qreal rowHeight) const;
    Q_INVOKABLE void setOption(const QString &name, bool value);
    Q_INVOKABLE void toggleSnapshot(const QString &id);
    Q_INVOKABLE void selectAllSnapshots();
    Q_INVOKABLE void selectNoSnapshots();
    // A blank name changes nothing.
    Q_INVOKABLE void renameSnapshot(const QString &id, const QString &name);
    Q_INVOKABLE void deleteSnapshot(const QString &id);
    // Stores the remembered choices, then says `confirmed`; a store that fails says nothing.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

signals:
    void gardenIdChanged();
    void loadedChanged();
    // Each only when its part changed, so that the dialog's rows are made again only then.
    void sectionsChanged();
    void optionsChanged();
    void snapshotsChanged();
    void selectionChanged();
    void confirmed();
    void cancelled();

private:
    void load();
    void replace(services::ExportConfig config);

    Backend m_backend;
    qint64 m_gardenId = 0;
    bool m_loadStarted = false;
    std::optional<services::ExportConfig> m_config;
    QList<services::GardenMapSnapshot> m_snapshots;
    QStringList m_selected;
};

} // namespace hortana::presentation
