// The size editor of a garden: a logarithmic slider from 10 to 1,000,000 m², the number
// field read as it is typed, one-square-metre steps and the save through the garden bloc.
#pragma once

#include "presentation/statistics/garden_handle.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <optional>

namespace hortana::presentation {

inline constexpr double minGardenSize = 10.0;
inline constexpr double maxGardenSize = 1'000'000.0;

// clamp(e^v, 10, 1,000,000).
[[nodiscard]] double sliderToSize(double position);
// clamp(ln s, ln 10, ln 1,000,000).
[[nodiscard]] double sizeToSlider(double size);
// The field's text as a number with a point as decimal separator (exponents allowed, no
// digit grouping); none when it does not read or lies outside 10..1,000,000.
[[nodiscard]] std::optional<double> parseSizeField(const QString &text);
// The whole square metres a size is saved as, halves away from zero.
[[nodiscard]] qint64 savedGardenSize(double size);

class GardenSizeEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)
    Q_PROPERTY(double position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(double minPosition READ minPosition CONSTANT)
    Q_PROPERTY(double maxPosition READ maxPosition CONSTANT)
    Q_PROPERTY(double size READ size NOTIFY positionChanged)
    // The size a save stores, as the size row reads it ("250 m²").
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY positionChanged)
    // The field's text when the dialog opens; never rewritten afterwards.
    Q_PROPERTY(QString initialFieldText READ initialFieldText NOTIFY gardenChanged)

public:
    using QObject::QObject;

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);
    [[nodiscard]] double position() const { return m_position; }
    void setPosition(double position);
    [[nodiscard]] double minPosition() const;
    [[nodiscard]] double maxPosition() const;
    [[nodiscard]] double size() const { return sliderToSize(m_position); }
    [[nodiscard]] QString sizeText() const;
    [[nodiscard]] QString initialFieldText() const { return m_initialText; }

    Q_INVOKABLE void fieldEdited(const QString &text);
    Q_INVOKABLE void stepDown();
    Q_INVOKABLE void stepUp();
    // The size saving would store now.
    Q_INVOKABLE qint64 savedSize() const { return savedGardenSize(size()); }
    // Sends the garden with the new size to the garden bloc; does not wait for it.
    Q_INVOKABLE void save();

signals:
    void gardenChanged();
    void positionChanged();

private:
    QPointer<GardenHandle> m_garden;
    double m_position = sizeToSlider(minGardenSize);
    QString m_initialText = u"10"_qs;
};

} // namespace hortana::presentation
