// The edit dialog's copies of a garden.
#include "presentation/garden_editor/edit_garden_dialog_state.h"

#include "app/navigation/snack_bar_helper.h"
#include "presentation/core/connectivity_guard.h"

namespace hortana::presentation {

EditGardenDialogState::EditGardenDialogState(QObject *parent)
    : QObject(parent)
    , m_form(new GardenForm(this))
{
    // Every change asks again: a connection lost while the dialog is open ends it, and the
    // edits made so far are dropped.
    connect(m_form, &GardenForm::changed, this, [this] {
        if (!m_filling)
            checkOnline();
    });
}

void EditGardenDialogState::setGarden(GardenHandle *garden)
{
    if (garden == m_garden)
        return;
    m_garden = garden;
    if (garden) {
        m_original = garden->garden();
        m_filling = true;
        m_form->editGarden(garden->garden());
        m_filling = false;
    }
    emit gardenChanged();
}

bool EditGardenDialogState::checkOnline()
{
    if (m_dismissed)
        return false;
    if (requireOnlineOrShowSnackbar(app::translated(u"tNO_INTERNET_CONNECTION_BY_EDIT"_qs)))
        return true;
    m_dismissed = true;
    emit dismissed();
    return false;
}

GardenHandle *EditGardenDialogState::save() const
{
    if (!m_original || m_dismissed)
        return nullptr;
    domain::Garden::Changes changes = m_form->changes();
    changes.name = m_form->name();
    changes.size = m_form->size();
    auto *edited = new GardenHandle(m_original->copyWith(changes));
    QQmlEngine::setObjectOwnership(edited, QQmlEngine::JavaScriptOwnership);
    return edited;
}

} // namespace hortana::presentation
