// The state both batch pages share: the garden, the catalogue load, the preview of new
// garden plants shown as tiles, what a tile does to its entry, and adding them all at once.
#pragma once

#include "domain/garden/garden_plant.h"
#include "presentation/add_plants/plant_batch_backend.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "presentation/statistics/garden_handle.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

// The row texts of one preview entry.
struct PlantTileTexts
{
    // «Apfel 3 x "Boskoop"»: the variety only when it is not blank.
    QString title;
    // The Latin name, the status icon and whether it is planted.
    QString latinLine;
    // Age and crown width beside the plant's own, and a hedge's length.
    QString detailLine;
    // "key: value" of each further column that holds a value.
    QStringList chips;
};

[[nodiscard]] PlantTileTexts plantTileTexts(const domain::GardenPlant &entry, int currentYear,
                                            const domain::TextLookup &texts);
// «Apfel 3 x "Boskoop" added», the message after a tile's entry went to the garden.
[[nodiscard]] QString plantAddedText(const domain::GardenPlant &entry, const domain::TextLookup &texts);

class PlantBatchPage : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    // The route's garden map ({"id", "name", ...}).
    Q_PROPERTY(QVariantMap garden READ garden WRITE setGarden NOTIFY gardenChanged)
    // True until the catalogue load has ended, whether or not it succeeded.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // [{title, latinLine, detailLine, chips}] in preview order.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY previewChanged)
    Q_PROPERTY(int count READ count NOTIFY previewChanged)
    // While the whole preview is being stored: a second "add all" does nothing.
    Q_PROPERTY(bool adding READ adding NOTIFY addingChanged)

public:
    explicit PlantBatchPage(QObject *parent = nullptr);
    ~PlantBatchPage() override;

    [[nodiscard]] QVariantMap garden() const { return m_garden; }
    void setGarden(const QVariantMap &garden);
    [[nodiscard]] qint64 gardenId() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] int count() const { return int(m_preview.size()); }
    [[nodiscard]] bool adding() const { return m_adding; }
    [[nodiscard]] const QList<domain::GardenPlant> &preview() const { return m_preview; }

    // Loads the catalogue once.
    Q_INVOKABLE void start();

    // A tile's actions on entry `index`.
    Q_INVOKABLE void remove(int index);
    // An equal copy right after it.
    Q_INVOKABLE void duplicate(int index);
    // Sends the entry to the garden bloc, says so and takes it out of the preview.
    Q_INVOKABLE void addOne(int index);
    // The options of the add-plant modal preset from the entry, for the garden as the
    // garden bloc holds it (the route's map names it only).
    Q_INVOKABLE QVariantMap adjustOptions(int index);
    // The modal saved `saved` for the entry: it takes the entry's place, the entry as it
    // was listed is reported added, and it leaves the preview.
    Q_INVOKABLE void adjusted(int index, hortana::presentation::GardenPlantHandle *saved);

    // Stores the whole preview in one go, then opens the garden's page; the preview stays.
    // A failure stores none of them and says so; the page stays.
    Q_INVOKABLE void addAll();

signals:
    void gardenChanged();
    void loadingChanged();
    void previewChanged();
    void addingChanged();

protected:
    // The catalogue arrived (the parser can be made) or could not be read.
    virtual void catalogueLoaded(QList<domain::Plant> catalogue) = 0;
    virtual void catalogueFailed(const QString &failure) = 0;

    void setPreview(QList<domain::GardenPlant> entries);
    // A floating message in place of the shown one.
    void say(const QString &text, app::SnackBar::Tone tone = app::SnackBar::Tone::plain, int durationMs = 4000);
    [[nodiscard]] QString translated(const QString &key, const QVariantMap &args = {}) const;
    [[nodiscard]] int currentYear() const { return m_currentYear; }

    PlantBatchBackend m_backend;

private:
    friend QCoro::Task<> loadCatalogue(QPointer<PlantBatchPage> self);
    friend QCoro::Task<> storeAll(QPointer<PlantBatchPage> self, QList<domain::GardenPlant> entries);
    [[nodiscard]] bool valid(int index) const { return index >= 0 && index < m_preview.size(); }
    void sayAdded(const domain::GardenPlant &entry);

    QVariantMap m_garden;
    GardenHandle *m_gardenHandle = nullptr;
    QList<domain::GardenPlant> m_preview;
    bool m_loading = true;
    bool m_started = false;
    bool m_adding = false;
    int m_currentYear;
};

} // namespace hortana::presentation
