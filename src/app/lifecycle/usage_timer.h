// What the lifecycle handler needs of the usage timer: it counts the minutes
// the app is in use and reports whole minutes.
#pragma once

#include <QCoroTask>

#include <functional>

namespace hortana::app {

class UsageTimer
{
public:
    using MinutesCallback = std::function<void(int minutes)>;

    virtual ~UsageTimer() = default;
    virtual void setMinutesCallback(MinutesCallback callback) = 0;
    virtual void start() = 0;
    virtual void pause() = 0;
    // Reports the whole minutes counted so far.
    [[nodiscard]] virtual QCoro::Task<> flush() = 0;
};

} // namespace hortana::app
