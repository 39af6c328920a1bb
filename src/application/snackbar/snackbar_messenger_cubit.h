// The floating messages of the application: the newest message is the state.
#pragma once

#include "application/core/state_holder.h"

#include <QString>

#include <functional>

namespace hortana::application {

struct SnackbarMessage
{
    // Counts up with every message, so that the same text shown twice is two messages.
    quint64 serial = 0;
    QString text;
    int durationMs = 4000;
    // "primary" for a message on the primary colour; empty for the default.
    QString background;
    // The label of the action button (a translated text); empty for none.
    QString actionLabel;
    std::function<void()> action;

    bool operator==(const SnackbarMessage &other) const { return serial == other.serial; }
};

class SnackbarMessengerCubit final : public Cubit<SnackbarMessage>
{
    Q_OBJECT

public:
    explicit SnackbarMessengerCubit(QObject *parent = nullptr) : Cubit(SnackbarMessage{}, parent) {}

    void showSnackbar(const QString &text, int durationMs = 4000, const QString &background = {})
    {
        show(SnackbarMessage{0, text, durationMs, background, {}, {}});
    }
    // A message with an action button; the action runs when the button is pressed.
    void showSnackbarWithAction(const QString &text, const QString &actionLabel, std::function<void()> action)
    {
        show(SnackbarMessage{0, text, 4000, {}, actionLabel, std::move(action)});
    }
    // The button of the shown message was pressed.
    Q_INVOKABLE void triggerAction() const
    {
        if (state().action)
            state().action();
    }

private:
    void show(SnackbarMessage message)
    {
        message.serial = state().serial + 1;
        emitState(std::move(message));
    }
};

} // namespace hortana::application
