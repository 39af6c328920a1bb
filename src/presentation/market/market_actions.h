// What the market's pages do beyond their lists: the blank entry the form opens with (the
// signed-in user as author, created now, an offer, the profile's country or "DE", the given
// category; none without a signed-in user), and marking the market seen.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

class MarketActions final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MarketActions(QObject *parent = nullptr) : QObject(parent) {}

    // marketEntryValues keys; an empty map without a signed-in user.
    [[nodiscard]] Q_INVOKABLE static QVariantMap blankEntry(const QString &category);
    // The market badge goes to 0 at once; the seen time is stored in the background (a
    // failure is only logged).
    Q_INVOKABLE static void markMarketSeen();
};

} // namespace hortana::presentation
