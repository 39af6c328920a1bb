// The user rating scale of plants: whole values 1 to 9, red up to 3, yellow 4 to 6,
// green from 7, white for none.
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace hortana::presentation {

class RatingScale final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static RatingScale *create(QQmlEngine *, QJSEngine *) { return new RatingScale(); }

    // A stored or average rating rounded to the nearest whole number (halves away from
    // zero); none for a missing or unreadable value.
    [[nodiscard]] static std::optional<int> wholeRating(const QVariant &value);
    [[nodiscard]] static QColor colorFor(std::optional<int> value);

    // The whole value, or undefined.
    Q_INVOKABLE QVariant rounded(const QVariant &value) const;
    Q_INVOKABLE QColor colorForValue(const QVariant &value) const { return colorFor(wholeRating(value)); }
    // The digits of the whole value, or "?".
    Q_INVOKABLE QString valueText(const QVariant &value) const;

private:
    RatingScale() = default;
};

} // namespace hortana::presentation
