// QML access to the shared text and view rules: the expandable text's cut,
// bold keywords, emoji drawn from the emoji font, the plain-text form of
// notes, relative times, blossom colours and the progress bar's colour band.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

class ViewText final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // ViewText.relativeTime(timestamp): "5 minutes ago" and the like, in the
    // active language; a binding calling it follows a language switch.
    Q_PROPERTY(QJSValue relativeTime READ relativeTime NOTIFY languageChanged)
    // The installation's host of generated initial-letter avatars (empty: none).
    Q_PROPERTY(QString placeholderAvatarHost READ placeholderAvatarHost CONSTANT)

public:
    static ViewText *create(QQmlEngine *engine, QJSEngine *);

    // {"shown": text, "expandable": bool}
    Q_INVOKABLE QVariantMap expandableForm(const QString &text, int maxChars, bool expanded) const;
    Q_INVOKABLE QString highlightKeywords(const QString &text, const QStringList &keywords) const;
    Q_INVOKABLE QString emojiRichText(const QString &text, int pixelSize) const;
    Q_INVOKABLE QString stripEmoji(const QString &text) const;
    [[nodiscard]] QJSValue relativeTime() const { return m_relativeTime; }
    // What relativeTime calls, measured from now.
    Q_INVOKABLE QString relativeTimeText(const QDateTime &timestamp) const;
    Q_INVOKABLE QColor colorFromName(const QString &word) const;
    Q_INVOKABLE double progressFraction(double value, double maxValue) const;
    // 0 low, 1 mid, 2 high, 3 full.
    Q_INVOKABLE int progressColorBand(double fraction) const;
    // "web", "asset" or "fallback" for an avatar's picture address.
    [[nodiscard]] static QString placeholderAvatarHost();
    Q_INVOKABLE QString avatarKind(const QString &address, const QString &initialsServiceHost) const;
    // An invalid `lastSeen` is never online.
    Q_INVOKABLE bool isOnline(const QDateTime &lastSeen) const;

signals:
    void languageChanged();

private:
    ViewText() = default;

    QJSValue m_relativeTime;
};

} // namespace hortana::presentation
