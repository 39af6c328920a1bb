// QML access to the shared text and view rules: the expandable text's cut,
// bold keywords, emoji drawn from the emoji font, the plain-text form of
// notes, relative times, blossom colours and the progress bar's colour band.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

class ViewText final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {"shown": text, "expandable": bool}
    Q_INVOKABLE QVariantMap expandableForm(const QString &text, int maxChars, bool expanded) const;
    Q_INVOKABLE QString highlightKeywords(const QString &text, const QStringList &keywords) const;
    Q_INVOKABLE QString emojiRichText(const QString &text, int pixelSize) const;
    Q_INVOKABLE QString stripEmoji(const QString &text) const;
    // Translated through the active locale; `now` defaults to the current time.
    Q_INVOKABLE QString relativeTime(const QDateTime &timestamp) const;
    Q_INVOKABLE QColor colorFromName(const QString &word) const;
    Q_INVOKABLE double progressFraction(double value, double maxValue) const;
    // 0 low, 1 mid, 2 high, 3 full.
    Q_INVOKABLE int progressColorBand(double fraction) const;
    // "web", "asset" or "fallback" for an avatar's picture address.
    Q_INVOKABLE QString avatarKind(const QString &address, const QString &initialsServiceHost) const;
    // An invalid `lastSeen` is never online.
    Q_INVOKABLE bool isOnline(const QDateTime &lastSeen) const;
};

} // namespace hortana::presentation
