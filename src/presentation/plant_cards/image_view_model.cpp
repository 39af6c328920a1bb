// The gallery's image bloc.
#include "presentation/plant_cards/image_view_model.h"

namespace hortana::presentation {

// Starts on an empty list, so m_bloc is set from the beginning and the other methods can use it
// unchecked.
ImageViewModel::ImageViewModel(QObject *parent)
    : QObject(parent), m_bloc(std::make_unique<application::ImageViewBloc>(QStringList()))
{
    attach();
}

void ImageViewModel::attach()
{
    // The connection ends with its bloc, so this must run again for each new one.
    connect(m_bloc.get(), &application::ImageViewBloc::stateChanged, this, &ImageViewModel::indexChanged);
}

void ImageViewModel::setImages(const QStringList &images)
{
    if (images == m_bloc->state().images)
        return;
    // A new list is a new gallery, starting at its first photo.
    m_bloc = std::make_unique<application::ImageViewBloc>(images);
    attach();
    emit imagesChanged();
    // Sent by hand, because the new bloc was connected only after it was built.
    emit indexChanged();
}

void ImageViewModel::next()
{
    m_bloc->add(application::ImageViewNextEvent{});
}

void ImageViewModel::previous()
{
    m_bloc->add(application::ImageViewPrevoiusEvent{});
}

void ImageViewModel::select(int index)
{
    m_bloc->add(application::ImageViewSelectEvent{index});
}

void ImageViewModel::swipeEnded(double velocity)
{
    // Speeds from -50 to 50 change nothing, so a slow drag keeps the current photo.
    if (velocity < -50)
        next();
    else if (velocity > 50)
        previous();
}

} // namespace hortana::presentation
