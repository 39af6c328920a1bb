// The report options dialog's state.
#include "presentation/garden_export/export_config_manager_model.h"

#include "domain/core/logger.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/app_state_access.h"
#include "services/export/export_preferences.h"

#include <QTimer>

namespace hortana::presentation {

using services::ExportConfig;
using services::ExportSectionKind;
using services::ExportSectionKindX;

namespace {

// The function-local static is made on first use and returned by reference, so `install` and the
// constructor work on the same optional.
std::optional<ExportConfigManagerModel::Backend> &installedOptionsBackend()
{
    static std::optional<ExportConfigManagerModel::Backend> backend;
    return backend;
}

// Both preference functions hold the store weakly and lock it per call, so a model does not keep
// it alive. With the store gone, loading throws, which `load` turns into defaults, and saving
// gives false, which `confirm` logs.
ExportConfigManagerModel::Backend appOptionsBackend()
{
    ExportConfigManagerModel::Backend backend;
    const std::weak_ptr<infrastructure::KeyValueStore> store = appService<infrastructure::KeyValueStore>();
    backend.load = [store] {
        const auto held = store.lock();
        if (!held)
            throw std::runtime_error("no preferences store");
        return services::ExportPreferences::load(*held);
    };
    backend.save = [store](const ExportConfig &config) {
        const auto held = store.lock();
        return held && services::ExportPreferences::save(*held, config);
    };
    // The explicit reference return type matters: without it the lambda would deduce a value and
    // try to copy the service.
    backend.snapshots = []() -> services::MapSnapshotService & { return services::MapSnapshotService::instance(); };
    return backend;
}

// These names are the gate for `setOption` and have to match its branches and the keys of
// `options`.
const QStringList &optionNames()
{
    static const QStringList names{u"includeUserNotes"_qs,     u"includeUserPhotos"_qs,  u"skipEmptyUsageBlocks"_qs,
                                   u"includeUsageBlocks"_qs,   u"includeCareBlocks"_qs,  u"includeDescriptionText"_qs,
                                   u"includePlantQrCodes"_qs};
    return names;
}

} // namespace

// Reaches only models built afterwards, because each constructor copies the backend it finds.
void ExportConfigManagerModel::install(std::optional<Backend> backend)
{
    installedOptionsBackend() = std::move(backend);
}

ExportConfigManagerModel::ExportConfigManagerModel(QObject *parent)
    : QObject(parent)
    , m_backend(installedOptionsBackend() ? *installedOptionsBackend() : appOptionsBackend())
{
    // A garden without id still gets its panel, with the remembered choices and no snapshots.
    QTimer::singleShot(0, this, [this] {
        // The zero timer fires once control is back in the event loop, so a garden id set while
        // the dialog is being built loads first and this call is skipped. An id of 0 equals the
        // initial value, makes `setGardenId` return early and is therefore loaded from here. With
        // `this` as context, the timer does nothing once the model is destroyed.
        if (!m_loadStarted)
            load();
    });
}

void ExportConfigManagerModel::setGardenId(qint64 id)
{
    if (m_gardenId == id)
        return;
    // The id has to be stored before `load`, which lists the snapshots by it.
    m_gardenId = id;
    emit gardenIdChanged();
    if (!m_loadStarted)
        load();
}

// Fills configuration, snapshots and selection together, and signals only after all of them are in
// place, so a handler never sees a half-loaded model. Every snapshot starts out selected.
void ExportConfigManagerModel::load()
{
    m_loadStarted = true;
    try {
        ExportConfig config = m_backend.load();
        m_snapshots = m_backend.snapshots().list(m_gardenId);
        m_selected.clear();
        for (const services::GardenMapSnapshot &snapshot : std::as_const(m_snapshots))
            m_selected.append(snapshot.id);
        // Assigned last, after the calls to the backend, so `m_config` is set here only when both
        // the preferences and the snapshot list could be read.
        m_config = std::move(config);
    } catch (const std::exception &error) {
        domain::logger.debug(u"ExportPreferences load failed: "_qs + QString::fromUtf8(error.what()) +
                             u" — using defaults"_qs);
        // The snapshot list may have been filled before the failure, so it is emptied along with
        // the selection. The dialog still counts as loaded, with the quick list profile.
        m_snapshots.clear();
        m_selected.clear();
        m_config = ExportConfig::forProfile(services::ExportProfile::quickList);
    }
    emit loadedChanged();
    emit sectionsChanged();
    emit optionsChanged();
    emit snapshotsChanged();
    emit selectionChanged();
}

// The common path for changes to profile, sections and options. It takes the visible values before
// and after the swap and compares them, so setting a switch to the value it already has emits
// nothing. The snapshot selection lives in `m_selected` and is not touched here.
void ExportConfigManagerModel::replace(ExportConfig config)
{
    const QStringList sectionsBefore = sections();
    const QString profileBefore = profile();
    const QVariantMap optionsBefore = options();
    m_config = std::move(config);
    if (sections() != sectionsBefore || profile() != profileBefore)
        emit sectionsChanged();
    if (options() != optionsBefore)
        emit optionsChanged();
}

QString ExportConfigManagerModel::profile() const
{
    return m_config ? services::ExportProfileX::persistKey(m_config->profile()) : QString();
}

QStringList ExportConfigManagerModel::sections() const
{
    QStringList keys;
    if (m_config)
        for (const ExportSectionKind kind : m_config->sections())
            keys.append(ExportSectionKindX::persistKey(kind));
    return keys;
}

QStringList ExportConfigManagerModel::availableSections() const
{
    QStringList keys;
    if (!m_config)
        return keys;
    // Walks all kinds in their fixed order, so a section that is removed returns to its usual
    // place among the available ones, wherever it stood in the report.
    for (const ExportSectionKind kind : ExportSectionKindX::all())
        if (!m_config->sections().contains(kind))
            keys.append(ExportSectionKindX::persistKey(kind));
    return keys;
}

QVariantMap ExportConfigManagerModel::options() const
{
    if (!m_config)
        return {};
    return {{u"includeUserNotes"_qs, m_config->includeUserNotes()},
            {u"includeUserPhotos"_qs, m_config->includeUserPhotos()},
            {u"skipEmptyUsageBlocks"_qs, m_config->skipEmptyUsageBlocks()},
            {u"includeUsageBlocks"_qs, m_config->includeUsageBlocks()},
            {u"includeCareBlocks"_qs, m_config->includeCareBlocks()},
            {u"includeDescriptionText"_qs, m_config->includeDescriptionText()},
            {u"includePlantQrCodes"_qs, m_config->includePlantQrCodes()}};
}

// Goes through the snapshots once per source, which fixes the row order and keeps the stored order
// within a row. With two calendar snapshots and one map snapshot the result is a map row with
// count 1, then a calendar row with count 2.
QVariantList ExportConfigManagerModel::snapshotRows() const
{
    QVariantList rows;
    for (const services::SnapshotSource source :
         {services::SnapshotSource::map, services::SnapshotSource::calendar, services::SnapshotSource::dashboard,
          services::SnapshotSource::other}) {
        QVariantList snapshots;
        for (const services::GardenMapSnapshot &snapshot : m_snapshots)
            if (snapshot.source == source)
                snapshots.append(QVariantMap{{u"id"_qs, snapshot.id}, {u"name"_qs, snapshot.name}});
        if (!snapshots.isEmpty())
            rows.append(QVariantMap{{u"source"_qs, services::SnapshotSourceKey::key(source)},
                                    {u"count"_qs, snapshots.size()},
                                    {u"snapshots"_qs, snapshots}});
    }
    return rows;
}

std::optional<ExportConfig> ExportConfigManagerModel::config() const
{
    if (!m_config)
        return std::nullopt;
    // The selection is kept apart from `m_config` while the dialog is open and is merged in only
    // here.
    return m_config->copyWith({.selectedSnapshotIds = m_selected});
}

void ExportConfigManagerModel::setProfile(const QString &profile)
{
    if (!m_config)
        return;
    const ExportConfig start = ExportConfig::forProfile(services::ExportProfileX::fromKey(profile));
    // Only these three switches carry over from the current configuration; usage blocks, care
    // blocks, description text and QR codes come from the chosen profile, as do its sections.
    replace(start.copyWith({.includeUserNotes = m_config->includeUserNotes(),
                            .includeUserPhotos = m_config->includeUserPhotos(),
                            .skipEmptyUsageBlocks = m_config->skipEmptyUsageBlocks()}));
}

void ExportConfigManagerModel::toggleSection(const QString &section, bool include)
{
    const std::optional<ExportSectionKind> kind = ExportSectionKindX::fromKey(section);
    if (!m_config || !kind)
        return;
    QList<ExportSectionKind> sections = m_config->sections();
    // A newly included section goes to the end of the report. Including one already there or
    // excluding one that is absent leaves the list as it was, and `replace` then stays silent
    // about the sections.
    if (include && !sections.contains(*kind))
        sections.append(*kind);
    else if (!include)
        sections.removeAll(*kind);
    replace(m_config->copyWith({.sections = sections}));
}

void ExportConfigManagerModel::reorderSection(int from, int to)
{
    if (!m_config)
        return;
    QList<ExportSectionKind> sections = m_config->sections();
    if (from < 0 || from >= sections.size())
        return;
    const ExportSectionKind moved = sections.takeAt(from);
    // Taking the section out shifts the later ones down by one, so a target behind it is reduced
    // by one. Moving 0 to 3 in A, B, C, D leaves B, C, D, inserts at 2 and gives B, C, A, D. The
    // upper bound is the shortened size, which allows insertion at the end.
    const int at = std::clamp(from < to ? to - 1 : to, 0, int(sections.size()));
    sections.insert(at, moved);
    replace(m_config->copyWith({.sections = sections}));
}

int ExportConfigManagerModel::dropPosition(int from, qreal top, qreal rowHeight) const
{
    const int count = m_config ? int(m_config->sections().size()) : 0;
    // Giving back `from` is harmless to the caller, since `reorderSection` with equal positions
    // keeps the order.
    if (rowHeight <= 0 || count == 0)
        return from;
    // Rounds to the nearest row and keeps the result inside the list. With four rows 40 apart, row
    // 0 let go at 90 gives 2.25, so slot 2; as that lies behind the row, 3 is returned, and
    // `reorderSection` turns it back into index 2.
    const int slot = std::clamp(int(std::lround(top / rowHeight)), 0, count - 1);
    return slot > from ? slot + 1 : slot;
}

void ExportConfigManagerModel::setOption(const QString &name, bool value)
{
    if (!m_config || !optionNames().contains(name))
        return;
    // Only the named switch is set, so the others keep their values. The last branch needs no test
    // because the name check above leaves just "includePlantQrCodes" for it.
    ExportConfig::Changes changes;
    if (name == u"includeUserNotes")
        changes.includeUserNotes = value;
    else if (name == u"includeUserPhotos")
        changes.includeUserPhotos = value;
    else if (name == u"skipEmptyUsageBlocks")
        changes.skipEmptyUsageBlocks = value;
    else if (name == u"includeUsageBlocks")
        changes.includeUsageBlocks = value;
    else if (name == u"includeCareBlocks")
        changes.includeCareBlocks = value;
    else if (name == u"includeDescriptionText")
        changes.includeDescriptionText = value;
    else
        changes.includePlantQrCodes = value;
    replace(m_config->copyWith(changes));
}

void ExportConfigManagerModel::toggleSnapshot(const QString &id)
{
    // `removeOne` tells whether the id was selected, so one call both tests and deselects. An id
    // selected again goes to the end of the selection.
    if (!m_selected.removeOne(id))
        m_selected.append(id);
    emit selectionChanged();
}

void ExportConfigManagerModel::selectAllSnapshots()
{
    m_selected.clear();
    for (const services::GardenMapSnapshot &snapshot : std::as_const(m_snapshots))
        m_selected.append(snapshot.id);
    emit selectionChanged();
}

void ExportConfigManagerModel::selectNoSnapshots()
{
    m_selected.clear();
    emit selectionChanged();
}

void ExportConfigManagerModel::renameSnapshot(const QString &id, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    services::MapSnapshotService &store = m_backend.snapshots();
    if (const std::expected<void, QString> renamed = store.rename(m_gardenId, id, trimmed); !renamed) {
        domain::logger.error(u"Snapshot rename failed"_qs, renamed.error());
        return;
    }
    // Read again from the store, so the rows show what it now holds. The selection goes by id and
    // survives a rename, hence no `selectionChanged`.
    m_snapshots = store.list(m_gardenId);
    emit snapshotsChanged();
}

void ExportConfigManagerModel::deleteSnapshot(const QString &id)
{
    if (const std::expected<void, QString> deleted = m_backend.snapshots().deleteSnapshot(m_gardenId, id); !deleted) {
        domain::logger.error(u"Snapshot delete failed"_qs, deleted.error());
        return;
    }
    // Runs only after the store has deleted the snapshot, so a failure leaves rows and selection
    // as they were. The id must leave the selection too, or `config` would still pass it to the
    // report.
    m_snapshots.removeIf([&id](const services::GardenMapSnapshot &s) { return s.id == id; });
    m_selected.removeAll(id);
    emit snapshotsChanged();
    emit selectionChanged();
}

void ExportConfigManagerModel::confirm()
{
    const std::optional<ExportConfig> final = config();
    if (!final)
        return;
    // A missing `save` function is treated like a failed write: it is logged and `confirmed` is
    // not emitted.
    if (!m_backend.save || !m_backend.save(*final)) {
        domain::logger.error(u"ExportPreferences save failed"_qs);
        return;
    }
    emit confirmed();
}

// Writes nothing and leaves the model's state as it is.
void ExportConfigManagerModel::cancel()
{
    emit cancelled();
}

} // namespace hortana::presentation
