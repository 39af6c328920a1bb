// The logarithmic garden size slider.
#include "presentation/garden_editor/garden_size_slider_state.h"

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

// Places garden sizes on a natural-log scale, so equal slider distances multiply the size by equal
// factors. Dragging, stepping and typing all go through update(), which reports the size; setSize
// only moves the slider, so a size written back by the owner is not reported again.
double GardenSizeSliderState::sizeToSlider(double size)
{
    // A size of 0 (a boundary too small to measure) sits at the left end.
    const double position = size > 0 ? std::log(size) : minimum();
    return std::clamp(position, minimum(), maximum());
}

double GardenSizeSliderState::sliderToSize(double position)
{
    return std::clamp(std::exp(position), smallest, largest);
}

double GardenSizeSliderState::minimum()
{
    return std::log(smallest);
}

double GardenSizeSliderState::maximum()
{
    return std::log(largest);
}

void GardenSizeSliderState::setSize(qint64 size)
{
    if (m_size == size)
        return;
    m_size = size;
    m_position = sizeToSlider(double(size));
    emit sizeChanged();
    emit positionChanged();
}

qint64 GardenSizeSliderState::shownSize() const
{
    // Rounded because log and exp are inexact: 250 may come back as 249.9999, which truncation
    // would show as 249.
    return qint64(std::llround(sliderToSize(m_position)));
}

void GardenSizeSliderState::update(double position)
{
    if (std::isnan(position))
        return;
    position = std::clamp(position, minimum(), maximum());
    if (position != m_position) {
        m_position = position;
        emit positionChanged();
    }
    emit reported(qint64(std::llround(sliderToSize(position))));
}

void GardenSizeSliderState::drag(double position)
{
    update(position);
}

void GardenSizeSliderState::minus()
{
    // Steps from the whole size shown, not the exact position, so 100 goes to 99.
    update(sizeToSlider(std::clamp(double(shownSize() - 1), smallest, largest)));
}

void GardenSizeSliderState::plus()
{
    update(sizeToSlider(std::clamp(double(shownSize() + 1), smallest, largest)));
}

bool GardenSizeSliderState::type(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Written as a negated range so that a typed "nan" is refused too.
    if (!ok || !(value >= smallest && value <= largest))
        return false;
    update(sizeToSlider(value));
    return true;
}

} // namespace hortana::presentation
