// The edit dialog's rules: working copies of one garden, the online check on opening and on
// every change, and the edited copy it gives back on Save.
#pragma once

#include "presentation/garden_editor/garden_form.h"
#include "presentation/statistics/garden_handle.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <optional>

namespace hortana::presentation {

class EditGardenDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The garden to edit; setting it fills the form's copies.
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)
    Q_PROPERTY(hortana::presentation::GardenForm *form READ form CONSTANT)

public:
    explicit EditGardenDialogState(QObject *parent = nullptr);

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);
    [[nodiscard]] GardenForm *form() const { return m_form; }

    // Online gives true; offline shows "tNO_INTERNET_CONNECTION_BY_EDIT", asks the dialog to
    // close without a result and gives false.
    Q_INVOKABLE bool checkOnline();
    // The given garden with the form's values; the name exactly as typed. Owned by QML.
    Q_INVOKABLE hortana::presentation::GardenHandle *save() const;

signals:
    void gardenChanged();
    // The dialog is to close without a result.
    void dismissed();

private:
    QPointer<GardenHandle> m_garden;
    // A copy: a handle made in JavaScript may be collected while the dialog is open.
    std::optional<domain::Garden> m_original;
    GardenForm *m_form;
    bool m_dismissed = false;
    // Filling the copies is no change of the user's.
    bool m_filling = false;
};

} // namespace hortana::presentation
