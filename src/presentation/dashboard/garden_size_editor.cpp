// The size editor's slider, field and save.
#include "presentation/dashboard/garden_size_editor.h"

#include "presentation/dashboard/dashboard_backend.h"
#include "services/statistics/garden_size_text.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

// Keeps the size as a slider position on a natural-log scale, so equal slider travel multiplies
// the size by an equal factor. m_position is the single source: size(), sizeText() and savedSize()
// are all worked out from it. Typed text and steps go the other way, through sizeToSlider into
// setPosition, which limits the value and signals only a real change. setGarden has to supply a
// garden first, since save does nothing without one.
double sliderToSize(double position)
{
    return std::clamp(std::exp(position), minGardenSize, maxGardenSize);
}

double sizeToSlider(double size)
{
    const double low = std::log(minGardenSize);
    const double high = std::log(maxGardenSize);
    // Written as a negation so that NaN lands here too, along with zero and negatives, none of
    // which has a usable logarithm.
    if (!(size > 0.0))
        return low;
    return std::clamp(std::log(size), low, high);
}

std::optional<double> parseSizeField(const QString &text)
{
    // The C locale reads "1e3" and a point; a comma is refused rather than read as grouping.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    // NaN compares false with both limits, so only isfinite turns it down. Out-of-range text gives
    // none instead of being clamped: typing "5" on the way to "50" leaves the slider where it was.
    if (!ok || !std::isfinite(value) || value < minGardenSize || value > maxGardenSize)
        return std::nullopt;
    return value;
}

qint64 savedGardenSize(double size)
{
    // e^(ln s) can miss s by one unit in the last place; 123.5 has to save as 124.
    const double snapped = std::round(size * 1e6) / 1e6;
    return qint64(std::llround(snapped));
}

void GardenSizeEditor::setGarden(GardenHandle *garden)
{
    m_garden = garden;
    const qint64 start = garden ? garden->garden().fields().size.value_or(qint64(minGardenSize)) : qint64(minGardenSize);
    m_initialText = QString::number(start);
    // Set directly, not through setPosition, so both signals go out even when two gardens have the
    // same size, and only after all three fields are up to date.
    m_position = sizeToSlider(double(start));
    emit gardenChanged();
    emit positionChanged();
}

void GardenSizeEditor::setPosition(double position)
{
    const double clamped = std::clamp(position, minPosition(), maxPosition());
    // Stops a slider and this property from signalling each other endlessly over the same value.
    if (clamped == m_position)
        return;
    m_position = clamped;
    emit positionChanged();
}

double GardenSizeEditor::minPosition() const
{
    return std::log(minGardenSize);
}

double GardenSizeEditor::maxPosition() const
{
    return std::log(maxGardenSize);
}

QString GardenSizeEditor::sizeText() const
{
    return services::gardenSizeText(savedGardenSize(size()));
}

void GardenSizeEditor::fieldEdited(const QString &text)
{
    if (const auto value = parseSizeField(text))
        setPosition(sizeToSlider(*value));
}

void GardenSizeEditor::stepDown()
{
    // Works on the unrounded size: 123.4 becomes 122.4. At 10 the clamp gives 10 again and nothing
    // is signalled.
    setPosition(sizeToSlider(std::clamp(size() - 1.0, minGardenSize, maxGardenSize)));
}

void GardenSizeEditor::stepUp()
{
    setPosition(sizeToSlider(std::clamp(size() + 1.0, minGardenSize, maxGardenSize)));
}

void GardenSizeEditor::save()
{
    if (!m_garden)
        return;
    domain::Garden::Changes changes;
    changes.size = savedSize();
    const DashboardBackend &backend = dashboardBackend();
    if (backend.sendGarden)
        backend.sendGarden(application::EditGardenEvent{m_garden->garden().copyWith(changes)});
}

} // namespace hortana::presentation
