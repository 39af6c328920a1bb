// Awaits a timer's next timeout, whether or not the timer runs yet: a gate a
// test opens by starting it. QCoro's signal awaiter is not used for this, as it
// binds the timeout signal's private tag, which Qt passes as a null pointer, to
// a reference (undefined behaviour the sanitizer stops at).
#pragma once

#include <QTimer>

#include <coroutine>

namespace hortana::test {

class NextTimeout final
{
public:
    explicit NextTimeout(QTimer *timer)
        : m_timer(timer)
    {
    }
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_connection = QObject::connect(m_timer, &QTimer::timeout, m_timer, [this, waiting] {
            QObject::disconnect(m_connection);
            waiting.resume();
        });
    }
    void await_resume() const noexcept {}

private:
    QTimer *m_timer;
    QMetaObject::Connection m_connection;
};

} // namespace hortana::test
