// Future mode: whether a garden is shown as it will be some years ahead, and how many.
// One instance belongs to the app root; map pages make instances of their own.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <nlohmann/json.hpp>

#include <functional>

namespace hortana::presentation {

class FutureModeProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isFutureMode READ isFutureMode NOTIFY changed)
    Q_PROPERTY(int yearsAhead READ yearsAhead NOTIFY changed)
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool lastChoice READ lastChoice NOTIFY changed)

public:
    static constexpr int minYears = 1;
    static constexpr int maxYears = 500;
    // The garden toggle's own stepper stays below this.
    static constexpr int toggleMaxYears = 50;

    // Runs a function once after the frame being drawn.
    using AfterFrame = std::function<void(QObject *context, std::function<void()>)>;
    using Track = std::function<void(const QString &event, const nlohmann::ordered_json &metadata)>;

    explicit FutureModeProvider(QObject *parent = nullptr);

    // The app root's instance.
    static FutureModeProvider &root();
    // A test scene's frame callback and analytics; none: the window's frame and the app's.
    static void install(AfterFrame afterFrame, Track track);

    [[nodiscard]] bool isFutureMode() const { return m_futureMode; }
    [[nodiscard]] int yearsAhead() const { return m_years; }
    [[nodiscard]] bool available() const { return m_available; }
    [[nodiscard]] bool lastChoice() const { return m_lastChoice; }

    // Each stores at once and tells the listeners after the frame.
    Q_INVOKABLE void toggleFutureMode(bool on);
    Q_INVOKABLE void setFutureMode(bool on);
    Q_INVOKABLE void setYearsAhead(int years);
    Q_INVOKABLE void setFutureModeAvailability(bool available);
    // The round button's press: the opposite of the flag, recorded; gives the new value.
    Q_INVOKABLE bool toggleByButton();

    // The years slider: 0..1 on a logarithmic scale of 1..500 years.
    Q_INVOKABLE static int yearsForSlider(double position);
    Q_INVOKABLE static double sliderForYears(int years);
    // The toolbar's stepper.
    Q_INVOKABLE static int stepUp(int years);
    Q_INVOKABLE static int stepDown(int years);
    // The garden toggle's stepper: one year, within 1..50 (a larger value can only fall).
    Q_INVOKABLE static int toggleStepUp(int years);
    Q_INVOKABLE static int toggleStepDown(int years);
    // The side a garden toggle shows after a horizontal drag ending at `velocity` (pixels per
    // second): a swipe faster than 200 to the left shows the future (1), to the right the
    // present (0); only while future mode is on.
    Q_INVOKABLE static int sideAfterSwipe(int side, double velocity, bool futureMode);

signals:
    void changed();

private:
    void notifyAfterFrame();

    bool m_futureMode = false;
    int m_years = 10;
    bool m_available = true;
    bool m_lastChoice = false;
    bool m_notifying = false;
};

// QML's way to the app root's provider.
class RootFutureMode final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(hortana::presentation::FutureModeProvider *provider READ provider CONSTANT)

public:
    using QObject::QObject;
    static RootFutureMode *create(QQmlEngine *, QJSEngine *) { return new RootFutureMode(); }
    [[nodiscard]] static FutureModeProvider *provider();
};

} // namespace hortana::presentation
