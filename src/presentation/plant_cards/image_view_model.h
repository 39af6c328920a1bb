// The gallery's state for QML: its own image bloc over the photo addresses.
#pragma once

#include "application/plant_detail/image_view_bloc.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace hortana::presentation {

class ImageViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList images READ images WRITE setImages NOTIFY imagesChanged)
    // -1 for an empty gallery.
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(bool hasImages READ hasImages NOTIFY imagesChanged)

public:
    explicit ImageViewModel(QObject *parent = nullptr);

    [[nodiscard]] QStringList images() const { return m_bloc->state().images; }
    void setImages(const QStringList &images);
    [[nodiscard]] int index() const { return m_bloc->state().index.value_or(-1); }
    [[nodiscard]] bool hasImages() const { return m_bloc->hasImages(); }

    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void select(int index);
    // A swipe over the photo that ended at `velocity` points per second: faster than
    // 50 to the left shows the next photo, to the right the previous one.
    Q_INVOKABLE void swipeEnded(double velocity);

Q_SIGNALS:
    void imagesChanged();
    void indexChanged();

private:
    void attach();

    std::unique_ptr<application::ImageViewBloc> m_bloc;
};

} // namespace hortana::presentation
