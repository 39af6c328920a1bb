// The custom plant wizard's check, charge and resolver call.
#include "presentation/plant_editors/custom_plant_wizard.h"

#include "app/startup/app_startup.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "presentation/plant_editors/edit_ai_plant_codes.h"
#include "presentation/plant_editors/plant_editor_backend.h"
#include "presentation/plant_editors/plant_input_validator.h"

#include <QPointer>

namespace hortana::presentation {

// Takes a typed plant name through a catalogue look-up, a charge and a resolver call. check()
// turns away empty or unlikely names and a second run, marks the wizard busy and starts runCheck
// detached, so results come back through update() and the two plant signals. The look-up precedes
// the charge, so a plant already in the catalogue costs nothing. The wizard may be destroyed
// during a wait, so self is tested again before it is used, while a refund goes ahead without it.
QCoro::Task<> runCheck(QPointer<CustomPlantWizard> self, QString name)
{
    const PlantEditorBackend backend = PlantEditorBackend::current();
    bool charged = false;
    bool failed = false;
    try {
        domain::Result<domain::Plant> existing = co_await backend.findLatinName(name);
        if (!self)
            co_return;
        if (existing) {
            self->update(false, QString(), QString());
            emit self->alreadyExists(jsonToVariantMap(existing->toMap()));
            co_return;
        }
        const bool paid = co_await backend.pay(CustomPlantWizard::price);
        if (!paid) {
            if (self)
                self->update(false, QString(), QString());
            co_return;
        }
        // Set only once pay() has reported success, so an exception from the look-up or from the
        // payment itself leads to no refund.
        charged = true;
        const QString language = aiplant::preferredLanguage(backend.language ? backend.language() : u"en"_qs);
        std::optional<domain::Plant> plant = co_await backend.resolve(name, language);
        if (!plant) {
            backend.error(u"❌ Resolver returned null"_qs, QString());
            // Nothing was found for the charge: it goes back.
            co_await backend.refund(CustomPlantWizard::price);
            if (self)
                self->update(false, QString(), u"tNO_PLANT_FOUND_IN_WEB"_qs);
            co_return;
        }
        if (!self) {
            co_await backend.refund(CustomPlantWizard::price);
            co_return;
        }
        const QVariantMap map = jsonToVariantMap(plant->toMap());
        // Busy ends before resolved is emitted, so a handler that calls setBusy(true) for the
        // opened page is not overwritten.
        self->update(false, QString(), QString());
        emit self->resolved(map);
    } catch (const std::exception &error) {
        backend.error(u"❌ Wizard error"_qs, QString::fromUtf8(error.what()));
        failed = true;
    }
    // A failure after the charge gives it back (there is no awaiting inside a handler).
    if (!failed)
        co_return;
    if (charged)
        co_await backend.refund(CustomPlantWizard::price);
    if (self)
        self->update(false, QString(), u"tERROR_OCCURRED"_qs);
}

CustomPlantWizard::CustomPlantWizard(QObject *parent) : QObject(parent) {}

void CustomPlantWizard::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    m_nameError.clear();
    emit changed();
}

void CustomPlantWizard::setBusy(bool busy)
{
    // The current error and message are passed back in because update() replaces all three values.
    update(busy, m_nameError, m_message);
}

QString CustomPlantWizard::supportUserId()
{
    app::AppStartup *startup = app::AppStartup::instance();
    return startup ? startup->config().supportUserId : QString();
}

void CustomPlantWizard::update(bool busy, const QString &nameError, const QString &message)
{
    m_busy = busy;
    m_nameError = nameError;
    m_message = message;
    emit changed();
}

void CustomPlantWizard::check()
{
    const QString name = PlantInputValidator::normalize(m_name);
    if (name.isEmpty() || m_busy)
        return;
    if (!PlantInputValidator::isLikelyPlantName(name)) {
        update(false, u"tINVALID_PLANT_NAME"_qs, QString());
        return;
    }
    // Busy has to be set before the call: a QCoro task starts running at once and may finish
    // before runCheck returns, and an update(true) after that would leave the wizard busy.
    update(true, QString(), QString());
    (void)runCheck(QPointer<CustomPlantWizard>(this), name);
}

} // namespace hortana::presentation
