// The creation wizard's steps and its create event.
#include "presentation/garden_editor/garden_creation_wizard_state.h"

#include "app/navigation/scheduler.h"
#include "app/navigation/snack_bar_helper.h"
#include "domain/map/country_map_view.h"
#include "presentation/core/connectivity_guard.h"
#include "presentation/garden_editor/new_garden.h"

namespace hortana::presentation {

// Takes a garden draft through a fixed run of steps, sends it as a create event and waits for a
// success state, a failure state or the timeout. The backend is copied here, so one installed
// later does not reach an open wizard. While m_creating is set, stepping and creating are refused
// and garden states are listened to. Success and timeout end the wizard, while a failure clears
// the flag so the user can try again.
GardenCreationWizardState::GardenCreationWizardState(QObject *parent)
    : QObject(parent)
    , m_backend(GardenEditorBackend::current())
    , m_form(new GardenForm(this))
{
    const domain::CountryMapView view =
        domain::CountryMapView::forCountry(m_backend.locationCountry ? m_backend.locationCountry() : std::nullopt);
    m_startLatitude = view.center.latitude;
    m_startLongitude = view.center.longitude;
    // The country shows where to search; a garden is drawn close up: at the country's own
    // zoom three taps span square kilometres.
    m_startZoom = gardenZoom;
    if (m_backend.gardens.onState)
        m_connection = m_backend.gardens.onState(this, [this] { onGardenState(); });
}

GardenCreationWizardState::~GardenCreationWizardState()
{
    QObject::disconnect(m_connection);
    stopTimer();
}

void GardenCreationWizardState::next()
{
    if (m_creating)
        return;
    // With seven steps the index runs from 0 to 6: from 5 it moves on to 6, and at 6 the garden is
    // created.
    if (m_step < steps - 1) {
        ++m_step;
        emit currentStepChanged();
    } else {
        createGarden();
    }
}

bool GardenCreationWizardState::back()
{
    if (m_creating || m_step == 0)
        return false;
    --m_step;
    emit currentStepChanged();
    return true;
}

domain::Garden GardenCreationWizardState::garden() const
{
    domain::Garden::Changes changes = m_form->changes();
    // The form's changes() leaves out name, size and boundary, so they are added here.
    changes.name = newGardenName(m_form->name());
    changes.size = m_form->size();
    changes.geoData = m_form->geoData();
    return wizardStartGarden().copyWith(changes);
}

void GardenCreationWizardState::createGarden()
{
    if (m_creating)
        return;
    if (!requireOnlineOrShowSnackbar(app::translated(u"tNO_INTERNET_CONNECTION_GARDEN"_qs)))
        return;
    const domain::Garden created = garden();
    // The flag and the timer are set before the event goes out: onGardenState drops states while
    // nothing is pending, so an answer given during send would be lost otherwise.
    setCreating(true);
    stopTimer();
    if (m_backend.scheduler) {
        const QPointer<GardenCreationWizardState> self(this);
        m_timer = m_backend.scheduler->schedule(timeoutMs, [self] {
            if (!self)
                return;
            // The timer has fired; 0 means none is running, so a later stopTimer does not cancel a
            // spent id.
            self->m_timer = 0;
            // The event has gone out; what becomes of it is the garden bloc's affair.
            if (self->m_creating)
                emit self->finished();
        });
    }
    if (m_backend.gardens.send)
        m_backend.gardens.send(application::CreateGardenEvent{created});
}

void GardenCreationWizardState::onGardenState()
{
    if (!m_creating || !m_backend.gardens.state)
        return;
    const application::GardenState state = m_backend.gardens.state();
    if (std::holds_alternative<application::GardenCreatedSuccessfully>(state)) {
        stopTimer();
        emit finished();
    } else if (std::holds_alternative<application::GardenFailure>(state)) {
        // The step and the form stay as they are, so the same garden can be sent again.
        stopTimer();
        setCreating(false);
    }
}

void GardenCreationWizardState::stopTimer()
{
    if (m_timer && m_backend.scheduler)
        m_backend.scheduler->cancel(m_timer);
    m_timer = 0;
}

void GardenCreationWizardState::setCreating(bool creating)
{
    if (creating == m_creating)
        return;
    m_creating = creating;
    emit creatingChanged();
}

} // namespace hortana::presentation
