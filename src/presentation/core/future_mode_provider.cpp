// The future-mode state, its slider scale and its steppers.
#include "presentation/core/future_mode_provider.h"

#include "app/analytics/analytics_helper.h"
#include "app/startup/app_startup.h"
#include "presentation/core/after_next_frame.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

namespace {

FutureModeProvider::AfterFrame &installedAfterFrame()
{
    static FutureModeProvider::AfterFrame afterFrame;
    return afterFrame;
}

FutureModeProvider::Track &installedTrack()
{
    static FutureModeProvider::Track track;
    return track;
}

void track(const QString &event, const nlohmann::ordered_json &metadata)
{
    if (installedTrack()) {
        installedTrack()(event, metadata);
        return;
    }
    app::AppStartup *startup = app::AppStartup::instance();
    if (startup && startup->services().isRegistered<app::AnalyticsHelper>())
        startup->services().get<app::AnalyticsHelper>()->track(event, metadata);
}

} // namespace

FutureModeProvider::FutureModeProvider(QObject *parent) : QObject(parent) {}

FutureModeProvider &FutureModeProvider::root()
{
    static FutureModeProvider provider;
    return provider;
}

void FutureModeProvider::install(AfterFrame afterFrame, Track track)
{
    installedAfterFrame() = std::move(afterFrame);
    installedTrack() = std::move(track);
}

void FutureModeProvider::notifyAfterFrame()
{
    // Several changes in one frame are told once.
    if (m_notifying)
        return;
    m_notifying = true;
    QPointer<FutureModeProvider> self(this);
    auto notify = [self] {
        if (!self)
            return;
        self->m_notifying = false;
        emit self->changed();
    };
    if (installedAfterFrame())
        installedAfterFrame()(this, std::move(notify));
    else
        afterNextFrame(this, std::move(notify));
}

void FutureModeProvider::toggleFutureMode(bool on)
{
    m_futureMode = on;
    m_lastChoice = on;
    notifyAfterFrame();
}

void FutureModeProvider::setFutureMode(bool on)
{
    m_futureMode = on;
    notifyAfterFrame();
}

void FutureModeProvider::setYearsAhead(int years)
{
    m_years = years;
    notifyAfterFrame();
}

void FutureModeProvider::setFutureModeAvailability(bool available)
{
    m_available = available;
    notifyAfterFrame();
}

bool FutureModeProvider::toggleByButton()
{
    const bool next = !m_futureMode;
    toggleFutureMode(next);
    track(u"future_mode_toggled"_qs, nlohmann::ordered_json{{"isFutureMode", next}});
    return next;
}

int FutureModeProvider::yearsForSlider(double position)
{
    const double years = std::pow(double(maxYears), std::clamp(position, 0.0, 1.0));
    return int(std::lround(std::clamp(years, double(minYears), double(maxYears))));
}

double FutureModeProvider::sliderForYears(int years)
{
    return std::clamp(std::log(double(std::max(years, minYears))) / std::log(double(maxYears)), 0.0, 1.0);
}

int FutureModeProvider::stepUp(int y)
{
    if (y >= maxYears)
        return maxYears;
    if (y < 20)
        return y + 1;
    if (y < 50)
        return y + 5;
    if (y < 100)
        return y + 10;
    if (y < 200)
        return y + 25;
    return std::min(y + 50, maxYears);
}

int FutureModeProvider::stepDown(int y)
{
    if (y <= 1 || y > maxYears)
        return 1;
    if (y <= 20)
        return y - 1;
    if (y <= 50)
        return y - 5;
    if (y <= 100)
        return y - 10;
    if (y <= 200)
        return y - 25;
    return y - 50;
}

int FutureModeProvider::toggleStepUp(int years)
{
    return years < toggleMaxYears ? years + 1 : years;
}

int FutureModeProvider::toggleStepDown(int years)
{
    return years > minYears ? years - 1 : years;
}

int FutureModeProvider::sideAfterSwipe(int side, double velocity, bool futureMode)
{
    if (!futureMode || !std::isfinite(velocity))
        return side;
    if (velocity < -200 && side == 0)
        return 1;
    if (velocity > 200 && side == 1)
        return 0;
    return side;
}

FutureModeProvider *RootFutureMode::provider()
{
    return &FutureModeProvider::root();
}

} // namespace hortana::presentation
