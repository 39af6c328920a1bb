// The garden size control's rules: a logarithmic slider between 10 and 1,000,000 m² that
// keeps its position between rebuilds and reports whole square metres.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace hortana::presentation {

class GardenSizeSliderState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The size the parent gives; a different one moves the slider to it.
    Q_PROPERTY(qint64 size READ size WRITE setSize NOTIFY sizeChanged)
    // The slider's position, ln of the shown size.
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(qint64 shownSize READ shownSize NOTIFY positionChanged)
    Q_PROPERTY(double minimum READ minimum CONSTANT)
    Q_PROPERTY(double maximum READ maximum CONSTANT)

public:
    static constexpr double smallest = 10.0;
    static constexpr double largest = 1'000'000.0;

    using QObject::QObject;

    [[nodiscard]] static double sizeToSlider(double size);
    [[nodiscard]] static double sliderToSize(double position);

    [[nodiscard]] qint64 size() const { return m_size.value_or(0); }
    void setSize(qint64 size);
    [[nodiscard]] double position() const { return m_position; }
    [[nodiscard]] qint64 shownSize() const;
    [[nodiscard]] static double minimum();
    [[nodiscard]] static double maximum();

    Q_INVOKABLE void drag(double position);
    Q_INVOKABLE void minus();
    Q_INVOKABLE void plus();
    // A number in [10, 1,000,000] moves the slider to it and reports it; anything else is
    // ignored (and false), the text staying in the field.
    Q_INVOKABLE bool type(const QString &text);

signals:
    void sizeChanged();
    void positionChanged();
    // The new size in whole square metres.
    void reported(qint64 size);

private:
    void update(double position);

    std::optional<qint64> m_size;
    double m_position = sizeToSlider(smallest);
};

} // namespace hortana::presentation
