// The garden creation wizard's rules: its seven steps, the working garden, the create
// event with its waiting state, and the end of the wizard on success or after 25 s.
#pragma once

#include "domain/map/country_map_view.h"
#include "presentation/garden_editor/garden_editor_backend.h"
#include "presentation/garden_editor/garden_form.h"

#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class GardenCreationWizardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenForm *form READ form CONSTANT)
    Q_PROPERTY(int currentStep READ currentStep NOTIFY currentStepChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    Q_PROPERTY(bool creating READ creating NOTIFY creatingChanged)
    // Where the boundary editor starts: the frame of the user's country.
    Q_PROPERTY(double startLatitude READ startLatitude CONSTANT)
    Q_PROPERTY(double startLongitude READ startLongitude CONSTANT)
    Q_PROPERTY(double startZoom READ startZoom CONSTANT)

public:
    static constexpr int steps = 7;
    static constexpr int timeoutMs = 25'000;

    explicit GardenCreationWizardState(QObject *parent = nullptr);
    ~GardenCreationWizardState() override;

    [[nodiscard]] GardenForm *form() const { return m_form; }
    [[nodiscard]] int currentStep() const { return m_step; }
    [[nodiscard]] static int stepCount() { return steps; }
    [[nodiscard]] bool creating() const { return m_creating; }
    [[nodiscard]] double startLatitude() const { return m_startLatitude; }
    [[nodiscard]] double startLongitude() const { return m_startLongitude; }
    [[nodiscard]] double startZoom() const { return m_startZoom; }
    // Where a garden of some thousand square metres is a few hundred pixels wide.
    static constexpr double gardenZoom = domain::CountryMapView::gardenZoom;

    // The next step, or on the last one the creation.
    Q_INVOKABLE void next();
    // The step before; false on the first step, where leaving needs the user's word.
    Q_INVOKABLE bool back();
    // Creates the garden from the values as they stand; nothing while a creation is pending,
    // and nothing but the offline message without a connection.
    Q_INVOKABLE void createGarden();

    // The garden a creation sends.
    [[nodiscard]] domain::Garden garden() const;

signals:
    void currentStepChanged();
    void creatingChanged();
    // The wizard is done: the garden was created, or no answer came in time.
    void finished();

private:
    void onGardenState();
    void stopTimer();
    void setCreating(bool creating);

    GardenEditorBackend m_backend;
    GardenForm *m_form;
    int m_step = 0;
    bool m_creating = false;
    int m_timer = 0;
    double m_startLatitude = 0;
    double m_startLongitude = 0;
    double m_startZoom = 0;
    QMetaObject::Connection m_connection;
};

} // namespace hortana::presentation
