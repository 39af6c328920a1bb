// The draw dialog's steps.
#include "presentation/drawing/draw_dialog_flow.h"

#include "application/garden/garden_plant_group_cubit.h"
#include "domain/core/logger.h"
#include "domain/core/next_signal.h"
#include "domain/repositories/plant_repository.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"
#include "presentation/drawing/preset_shape_values.h"

#include <QColor>

namespace hortana::presentation {

using domain::DrawModeType;
using domain::LayerCoupling;

namespace {

// Leads the user through a chain of dialogs that picks what to draw and what the new layer is
// linked to. run() is one coroutine: it asks for the draw type, then for a link where the type
// allows one, then for the drawing method of an area. Each question goes through ask(), which
// signals the view and sleeps until answer() is called. The link is stored on the draw controller
// as soon as it is known, so later cancelled steps have to clear it. The flow can be deleted
// during a wait, so code that uses it afterwards checks a QPointer first.
std::optional<DrawDialogFlow::Backend> &installedBackend()
{
    static std::optional<DrawDialogFlow::Backend> backend;
    return backend;
}

QVariantMap heading(const QString &key)
{
    return {{u"heading"_qs, key}};
}

QVariantMap divider()
{
    return {{u"divider"_qs, true}};
}

// A missing column or one that is not an array gives an empty list, and entries that are not
// strings are skipped: ["Pond", 3, null] gives just "Pond".
QStringList textsOf(const domain::Json &row, const char *column)
{
    QStringList texts;
    const auto it = row.find(column);
    if (it == row.end() || !it->is_array())
        return texts;
    for (const domain::Json &entry : *it) {
        if (entry.is_string())
            texts.append(QString::fromStdString(entry.get<std::string>()));
    }
    return texts;
}

} // namespace

// The value is what the flow expects back as the answer when the row is picked: a name, an index
// or a small map. Rows that show user data pass an empty key and get a "text" entry from the
// caller instead.
QVariantMap menuRow(const QString &name, const QString &icon, const QString &key, const QVariant &value,
                    const QString &color)
{
    QVariantMap row{{u"name"_qs, name}, {u"icon"_qs, icon}, {u"key"_qs, key}, {u"value"_qs, value}};
    if (!color.isEmpty())
        row.insert(u"color"_qs, color);
    return row;
}

// A flow copies its backend when it is constructed, so this affects flows made later. Passing
// nullopt brings back appBackend() for them.
void DrawDialogFlow::install(std::optional<Backend> backend)
{
    installedBackend() = std::move(backend);
}

DrawDialogFlow::Backend DrawDialogFlow::appBackend()
{
    Backend backend;
    const auto cloud = appService<infrastructure::CloudService>();
    backend.visionRow = [cloud](qint64 gardenId) -> QCoro::Task<std::optional<domain::Json>> {
        // Thrown inside the coroutine, so it reaches askCoupling() at its co_await, where it is
        // logged and the vision choice is left out.
        if (!cloud)
            throw std::runtime_error("no cloud");
        auto query = infrastructure::CloudQuery::from(u"garden_vision"_qs)
                         .select(u"existing_elements,desired_elements"_qs)
                         .eq(u"garden_id"_qs, gardenId)
                         .limit(1);
        const infrastructure::CloudService::Json rows = co_await cloud->list(std::move(query));
        // No row for the garden is a normal case and not an error.
        if (!rows.is_array() || rows.empty())
            co_return std::nullopt;
        co_return rows.front();
    };
    const auto plants = appService<domain::PlantRepository>();
    backend.catalogue = [plants]() -> QCoro::Task<QList<domain::Plant>> {
        if (!plants)
            co_return {};
        domain::Result<QList<domain::Plant>> all = co_await plants->getAll();
        // A failed read turns into an empty catalogue, so the caller cannot tell it from one
        // without plants.
        co_return all ? *all : QList<domain::Plant>();
    };
    // Held weakly, so a flow does not keep the cubit alive. Once the cubit is gone, groups gives
    // an empty list and loadGroups does nothing.
    const std::weak_ptr<application::GardenPlantGroupCubit> groups = appService<application::GardenPlantGroupCubit>();
    backend.groups = [groups]() -> QList<domain::GardenPlantGroup> {
        const auto cubit = groups.lock();
        return cubit ? cubit->state().groups : QList<domain::GardenPlantGroup>();
    };
    backend.loadGroups = [groups](qint64 gardenId) -> QCoro::Task<void> {
        if (const auto cubit = groups.lock())
            co_await cubit->loadGroups(gardenId);
    };
    return backend;
}

DrawDialogFlow::DrawDialogFlow(QObject *parent)
    : QObject(parent), m_backend(installedBackend() ? *installedBackend() : appBackend())
{
}

DrawDialogFlow::~DrawDialogFlow() = default;

void DrawDialogFlow::setContext(QQuickItem *context)
{
    if (context == m_context)
        return;
    m_context = context;
    emit settingsChanged();
}

QObject *DrawDialogFlow::controllerObject() const
{
    return m_controller.data();
}

void DrawDialogFlow::setControllerObject(QObject *controller)
{
    // The cast gives null for an object of another type, which leaves the flow without a
    // controller.
    setController(qobject_cast<application::DrawController *>(controller));
}

void DrawDialogFlow::setController(application::DrawController *controller)
{
    if (controller == m_controller)
        return;
    m_controller = controller;
    emit settingsChanged();
}

void DrawDialogFlow::setGardenId(qint64 id)
{
    if (id == m_gardenId)
        return;
    m_gardenId = id;
    emit settingsChanged();
}

QVariant DrawDialogFlow::gardenPlantsVariant() const
{
    return QVariant::fromValue(m_gardenPlants);
}

void DrawDialogFlow::setGardenPlantsVariant(const QVariant &plants)
{
    setGardenPlants(plants.value<QList<domain::GardenPlant>>());
}

void DrawDialogFlow::setGardenPlants(QList<domain::GardenPlant> plants)
{
    m_gardenPlants = std::move(plants);
    emit settingsChanged();
}

// Asked after slow loads, so that no dialog opens over a page that was closed or hidden in the
// meantime.
bool DrawDialogFlow::pageShown() const
{
    return m_context && m_context->window() && m_context->isVisible();
}

// nullopt removes the link. Without a controller the call has no effect.
void DrawDialogFlow::setCoupling(std::optional<LayerCoupling> coupling)
{
    if (m_controller)
        m_controller->setCoupling(std::move(coupling));
}

// One run at a time: calls made while a run is open are ignored. The Task from run() is dropped on
// purpose, since a QCoro coroutine starts at once and goes on without its Task.
void DrawDialogFlow::show()
{
    if (m_running)
        return;
    m_running = true;
    emit stepChanged();
    run();
}

void DrawDialogFlow::answer(const QVariant &result)
{
    // Just the first answer to an open step counts, so a dialog that reports both a pick and its
    // closing cannot overwrite the pick.
    if (m_step.isEmpty() || m_answer)
        return;
    // A JavaScript undefined or null both mean dismissed.
    m_answer = result.isNull() ? QVariant() : result;
    emit answered();
}

QCoro::Task<QVariant> DrawDialogFlow::ask(QString step, QVariantMap args)
{
    // m_answer has three states: unset while waiting, set but invalid when dismissed, and set with
    // a value. It must be reset before the signals, because a dialog may answer while
    // stepRequested is still being delivered.
    m_answer.reset();
    m_step = step;
    emit stepChanged();
    emit stepRequested(step, args);
    // A dialog may answer while it opens; otherwise wait for it. A flow that goes
    // first (its page closed) ends every step as dismissed.
    if (!m_answer) {
        const bool came = co_await domain::nextSignal(this, &DrawDialogFlow::answered);
        // No signal came because the flow is gone, so members must not be touched from here on.
        if (!came)
            co_return QVariant();
    }
    // The answer is taken out before the step is cleared. With m_step empty, answer() ignores
    // anything that arrives between two steps.
    QVariant result = m_answer.value_or(QVariant());
    m_answer.reset();
    m_step.clear();
    emit stepChanged();
    co_return result;
}

// Sends modeSelected or presetShapeChosen at most once and ends through finish() on every path
// where the flow still exists, also when the user cancels.
QCoro::Task<void> DrawDialogFlow::run()
{
    QPointer<DrawDialogFlow> self(this);
    QVariantList rows;
    // Adds one menu block per family: a heading, the types the family test accepts, and a divider.
    // The row's value is the type's name, which is turned back into a type after the answer.
    const auto section = [&rows](const QString &key, bool (*family)(std::optional<DrawModeType>)) {
        rows.append(heading(key));
        for (const DrawModeType type : domain::allDrawModeTypes()) {
            if (family(type)) {
                using D = domain::LayerSettingsDefaults;
                const QString name = domain::drawModeTypeName(type);
                rows.append(menuRow(u"drawType_"_qs + name, D::icon(type), D::titleKey(type), name,
                                    QColor::fromRgba(D::color(type)).name()));
            }
        }
        rows.append(divider());
    };
    section(u"tPOINTS"_qs, &domain::isPointType);
    section(u"tLINES"_qs, &domain::isLineType);
    section(u"tPOLYGONS"_qs, &domain::isPolygonType);
    // Texts go into locals first: g++ 12 cannot take literals inside a co_await operand.
    QVariantMap args{{u"rows"_qs, rows}};
    const QString step = u"type"_qs;
    const QVariant chosen = co_await ask(step, std::move(args));
    if (!self)
        co_return;
    const std::optional<DrawModeType> type = domain::drawModeTypeFromName(chosen.toString());
    // m_running is cleared before the signals, so a handler of finished can call show() again.
    const auto finish = [self] {
        if (!self)
            return;
        self->m_running = false;
        emit self->stepChanged();
        emit self->finished();
    };
    if (!type) {
        finish();
        co_return;
    }
    // The old link is dropped once a type is chosen; dismissing the type menu leaves it as it was.
    setCoupling(std::nullopt);
    const bool isArea = domain::isPolygonType(type);
    // Areas and rows can be linked. Other types skip this step and are reported straight away,
    // without a link.
    if (isArea || *type == DrawModeType::row) {
        const std::optional<LayerCoupling> coupling = co_await askCoupling(isArea);
        if (!self)
            co_return;
        // Two kinds of "nothing" meet here: nullopt means the user cancelled and the run ends,
        // while an empty LayerCoupling means "without link" and the run goes on.
        if (!coupling) {
            finish();
            co_return;
        }
        setCoupling(coupling->isEmpty() ? std::nullopt : coupling);
    }
    const QString name = domain::drawModeTypeName(*type);
    if (isArea) {
        const QString method = co_await askDrawMethod();
        if (!self)
            co_return;
        // The link is already on the controller at this point, so the two cancelled cases below
        // clear it again; otherwise it would stay behind with no shape drawn.
        if (method == u"free") {
            emit modeSelected(name);
        } else if (method == u"preset") {
            const std::optional<domain::PresetShapeChoice> choice = co_await askPresetShape();
            if (!self)
                co_return;
            if (choice)
                emit presetShapeChosen(name, presetChoiceToMap(*choice));
            else
                setCoupling(std::nullopt);
        } else {
            setCoupling(std::nullopt);
        }
        finish();
        co_return;
    }
    domain::logger.debug(u"✅ Selected DrawModeType: "_qs + domain::drawModeTypeText(*type));
    emit modeSelected(name);
    finish();
}

// No row, or one that is not an object, gives two empty lists, which hides the vision choice.
DrawDialogFlow::VisionElements DrawDialogFlow::visionElements(const std::optional<domain::Json> &row)
{
    if (!row || !row->is_object())
        return {};
    return {textsOf(*row, "existing_elements"), textsOf(*row, "desired_elements")};
}

QCoro::Task<std::optional<LayerCoupling>> DrawDialogFlow::askCoupling(bool isArea)
{
    QPointer<DrawDialogFlow> self(this);
    VisionElements elements;
    // Vision elements are loaded for areas only, so a row type is not offered that choice.
    if (isArea && m_backend.visionRow) {
        try {
            const std::optional<domain::Json> row = co_await m_backend.visionRow(m_gardenId);
            elements = visionElements(row);
        } catch (const std::exception &error) {
            // A failed load is logged but does not stop the flow; the other links remain
            // available.
            domain::trackLog(u"error"_qs, u"Failed to load garden_vision elements for coupling"_qs,
                             QString::fromUtf8(error.what()));
        }
        if (!self)
            co_return std::nullopt;
    }
    // With the page hidden, the question is skipped and the answer counts as "without link", not
    // as cancelled.
    if (!pageShown())
        co_return LayerCoupling();
    QVariantList rows;
    // The choice appears only when at least one list has entries, so its submenu is not empty.
    if (!elements.existing.isEmpty() || !elements.desired.isEmpty())
        rows.append(menuRow(u"linkOption_vision"_qs, u"flag"_qs, u"tVISION_ELEMENT"_qs, u"vision"_qs));
    rows.append(menuRow(u"linkOption_plant"_qs, u"local_florist"_qs, u"tPLANT_OR_BED"_qs, u"plant"_qs));
    rows.append(menuRow(u"linkOption_group"_qs, u"group_work"_qs, u"tPLANT_GROUP"_qs, u"group"_qs));
    rows.append(divider());
    rows.append(menuRow(u"linkOption_none"_qs, u"block"_qs, u"tWITHOUT_LINK"_qs, u"none"_qs));
    QVariantMap args{{u"title"_qs, u"tLINK_LAYER_WITH"_qs}, {u"rows"_qs, rows}};
    const QString step = u"link"_qs;
    // A dismissed menu becomes an empty string, matches none of the choices below and ends as
    // nullopt.
    const QString choice = (co_await ask(step, std::move(args))).toString();
    if (!self)
        co_return std::nullopt;
    if (choice == u"vision")
        co_return co_await askVisionElementPick(elements);
    if (choice == u"plant")
        co_return co_await askPlantCoupling();
    if (choice == u"group")
        co_return co_await askGroupCoupling();
    if (choice == u"none")
        co_return LayerCoupling();
    co_return std::nullopt;
}

// The elements are taken by value, because a coroutine keeps its parameters across waits and a
// reference could dangle.
QCoro::Task<std::optional<LayerCoupling>> DrawDialogFlow::askVisionElementPick(VisionElements elements)
{
    QPointer<DrawDialogFlow> self(this);
    QVariantList rows;
    const auto section = [&rows](const QString &key, const QStringList &texts, const QString &status,
                                 const QString &icon, const QString &color) {
        if (texts.isEmpty())
            return;
        rows.append(heading(key));
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // The value carries the status next to the text, so the same text in both sections can
            // still be told apart. The first desired element is named visionElement_desired_0.
            QVariantMap row = menuRow(u"visionElement_%1_%2"_qs.arg(status).arg(i), icon, {},
                                      QVariantMap{{u"status"_qs, status}, {u"text"_qs, texts.at(i)}}, color);
            row.insert(u"text"_qs, texts.at(i));
            rows.append(row);
        }
    };
    section(u"tEXISTING_ELEMENTS"_qs, elements.existing, u"existing"_qs, u"check_circle"_qs, u"#43A047"_qs);
    section(u"tDESIRED_ELEMENTS"_qs, elements.desired, u"desired"_qs, u"lightbulb"_qs, u"#FFB300"_qs);
    QVariantMap args{{u"title"_qs, u"tLINK_VISION_ELEMENT"_qs}, {u"rows"_qs, rows}, {u"cancel"_qs, true}};
    const QString step = u"vision"_qs;
    const QVariantMap picked = (co_await ask(step, std::move(args))).toMap();
    // A dismissed dialog gives an empty map, which cancels the link.
    if (!self || picked.isEmpty())
        co_return std::nullopt;
    LayerCoupling::Fields f;
    f.layerStatus = picked.value(u"status"_qs).toString();
    f.visionElement = picked.value(u"text"_qs).toString();
    f.label = f.visionElement;
    co_return LayerCoupling(std::move(f));
}

// Keeps the order of the garden plants that pass isPlantOrBed(); the indexes used in the existing
// plant menu refer to this shorter list.
QList<domain::GardenPlant> DrawDialogFlow::linkablePlants(const QList<domain::GardenPlant> &plants)
{
    QList<domain::GardenPlant> kept;
    for (const domain::GardenPlant &plant : plants) {
        if (isPlantOrBed(plant.plant()))
            kept.append(plant);
    }
    return kept;
}

QString DrawDialogFlow::existingPlantText(const domain::GardenPlant &plant)
{
    const QString variant = plant.fields().variant.value_or(QString());
    const QString &name = plant.plant().name_common();
    // "Apple" with variant "Elstar" gives "Apple (Elstar)". Both texts go into a single arg()
    // call, so a "%2" inside the name is not replaced.
    return variant.isEmpty() ? name : u"%1 (%2)"_qs.arg(name, variant);
}

QCoro::Task<std::optional<LayerCoupling>> DrawDialogFlow::askPlantCoupling()
{
    QPointer<DrawDialogFlow> self(this);
    const QList<domain::GardenPlant> kept = linkablePlants(m_gardenPlants);
    QVariantList rows{menuRow(u"plantOption_new"_qs, u"add"_qs, u"tNEW_FROM_CATALOG"_qs, u"new"_qs)};
    // The existing plant choice needs at least one linkable plant; a new plant from the catalogue
    // can be picked in an empty garden too.
    if (!kept.isEmpty())
        rows.append(menuRow(u"plantOption_existing"_qs, u"eco"_qs, u"tEXISTING_PLANT"_qs, u"existing"_qs));
    QVariantMap args{{u"title"_qs, u"tPLANT_OR_BED"_qs}, {u"rows"_qs, rows}};
    const QString step = u"plantOrBed"_qs;
    const QString choice = (co_await ask(step, std::move(args))).toString();
    if (!self)
        co_return std::nullopt;
    if (choice == u"new") {
        const std::optional<domain::Plant> plant = co_await askNewPlantPick();
        if (!self || !plant)
            co_return std::nullopt;
        LayerCoupling::Fields f;
        f.label = plant->name_common();
        // A new plant has no garden plant id yet, so the link carries the whole catalogue plant;
        // an existing one is linked by its id.
        f.newPlant = *plant;
        co_return LayerCoupling(std::move(f));
    }
    if (choice == u"existing") {
        const std::optional<domain::GardenPlant> plant = co_await askExistingPlantPick(kept);
        if (!self || !plant)
            co_return std::nullopt;
        LayerCoupling::Fields f;
        f.label = plant->plant().name_common();
        f.linkedGardenplantId = plant->id();
        co_return LayerCoupling(std::move(f));
    }
    co_return std::nullopt;
}

// Works on its own copy of the list, so a picked index stays right even if setGardenPlants()
// replaces the plants while the dialog is open.
QCoro::Task<std::optional<domain::GardenPlant>> DrawDialogFlow::askExistingPlantPick(QList<domain::GardenPlant> plants)
{
    QPointer<DrawDialogFlow> self(this);
    QVariantList rows;
    for (qsizetype i = 0; i < plants.size(); ++i) {
        QVariantMap row = menuRow(u"existingPlant_%1"_qs.arg(i), u"eco"_qs, {}, int(i), u"#43A047"_qs);
        row.insert(u"text"_qs, existingPlantText(plants.at(i)));
        rows.append(row);
    }
    QVariantMap args{{u"title"_qs, u"tEXISTING_PLANT"_qs}, {u"rows"_qs, rows}};
    const QString step = u"existingPlant"_qs;
    const QVariant picked = co_await ask(step, std::move(args));
    bool ok = false;
    const int index = picked.toInt(&ok);
    // toInt() gives 0 for a dismissed or unreadable answer, which is also the first plant's index.
    // The isValid and ok tests tell them apart, and the range test guards at().
    if (!self || !picked.isValid() || !ok || index < 0 || index >= plants.size())
        co_return std::nullopt;
    co_return plants.at(index);
}

QCoro::Task<std::optional<domain::Plant>> DrawDialogFlow::askNewPlantPick()
{
    QPointer<DrawDialogFlow> self(this);
    QList<domain::Plant> all;
    if (m_backend.catalogue) {
        try {
            all = co_await m_backend.catalogue();
        } catch (const std::exception &) {
            // An unreadable catalogue shows an empty list.
        }
    }
    // Checked after the catalogue has loaded, as the page may have closed during that wait.
    if (!self || !pageShown())
        co_return std::nullopt;
    // The picker is a member used again on each visit, so the earlier search text is cleared
    // before the dialog opens.
    m_picker.setText({});
    m_picker.setPlants(all);
    // The view gets a pointer to a member of this flow, so it must not use the model after the
    // flow is gone.
    QVariantMap args{{u"model"_qs, QVariant::fromValue<QObject *>(&m_picker)}};
    const QString step = u"newPlant"_qs;
    const QVariant picked = co_await ask(step, std::move(args));
    if (!self || !picked.isValid())
        co_return std::nullopt;
    co_return m_picker.plantAtSource(picked.toInt());
}

// Uses the groups already in the cubit and loads them just when there are none, so the usual case
// opens without a wait.
QCoro::Task<std::optional<LayerCoupling>> DrawDialogFlow::askGroupCoupling()
{
    QPointer<DrawDialogFlow> self(this);
    QList<domain::GardenPlantGroup> groups = m_backend.groups ? m_backend.groups() : QList<domain::GardenPlantGroup>();
    if (groups.isEmpty() && m_backend.loadGroups) {
        try {
            co_await m_backend.loadGroups(m_gardenId);
        } catch (const std::exception &) {
            // The cubit keeps its failure; no groups are offered.
        }
        if (!self)
            co_return std::nullopt;
        // loadGroups returns nothing itself; its result is read from the cubit's state. A failed
        // load leaves this list as the cubit has it.
        groups = m_backend.groups ? m_backend.groups() : QList<domain::GardenPlantGroup>();
    }
    if (!pageShown())
        co_return std::nullopt;
    if (groups.isEmpty()) {
        const QString step = u"noGroups"_qs;
        // This step is a notice. Whatever the answer is, the link counts as cancelled and run()
        // ends.
        co_await ask(step, QVariantMap());
        co_return std::nullopt;
    }
    QVariantList rows;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        QVariantMap row = menuRow(u"groupOption_%1"_qs.arg(i), u"group_work"_qs, {}, int(i));
        row.insert(u"text"_qs, groups.at(i).name());
        rows.append(row);
    }
    QVariantMap args{{u"title"_qs, u"tPLANT_GROUP"_qs}, {u"rows"_qs, rows}};
    const QString step = u"group"_qs;
    const QVariant picked = co_await ask(step, std::move(args));
    bool ok = false;
    const int index = picked.toInt(&ok);
    // Same tests as for existing plants: a dismissed menu must not be read as group 0. The groups
    // are a local copy, so the index still fits after the wait.
    if (!self || !picked.isValid() || !ok || index < 0 || index >= groups.size())
        co_return std::nullopt;
    LayerCoupling::Fields f;
    f.label = groups.at(index).name();
    f.linkedGroupId = groups.at(index).id();
    co_return LayerCoupling(std::move(f));
}

// A dismissed dialog gives an empty string, which run() treats as cancelled. The flow is not used
// after the wait, so there is no QPointer here; run() does that check.
QCoro::Task<QString> DrawDialogFlow::askDrawMethod()
{
    const QString step = u"method"_qs;
    const QVariant method = co_await ask(step, QVariantMap());
    co_return method.isValid() ? method.toString() : QString();
}

QCoro::Task<std::optional<domain::PresetShapeChoice>> DrawDialogFlow::askPresetShape()
{
    const QString step = u"preset"_qs;
    const QVariantMap form = (co_await ask(step, QVariantMap())).toMap();
    // An empty form means dismissed; run() then clears the link and ends.
    if (form.isEmpty())
        co_return std::nullopt;
    // A missing "edges" entry reads as 0 and missing "texts" as an empty map.
    co_return presetChoiceFromForm(form.value(u"kind"_qs).toString(), form.value(u"edges"_qs).toInt(),
                                   form.value(u"texts"_qs).toMap());
}

} // namespace hortana::presentation
