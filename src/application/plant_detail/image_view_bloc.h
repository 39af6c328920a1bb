// The photo gallery of a plant: the images and the one shown.
#pragma once

#include "application/core/state_holder.h"

#include <QStringList>

#include <optional>
#include <variant>

namespace hortana::application {

// Keeps a list of image paths and the position of the one shown, starting at the first. The list
// is fixed at construction, and events move the index alone. Selecting signals a change even for
// the image already shown, while stepping stops at both ends and stays silent there.
struct ImageViewState
{
    QStringList images;
    std::optional<int> index; // none for an empty list
    [[nodiscard]] bool hasImages() const { return !images.isEmpty(); }
    bool operator==(const ImageViewState &) const = default;
};

// The index is stored as given, so the sender has to keep it within the images.
struct ImageViewSelectEvent
{
    int index = 0;
};
struct ImageViewNextEvent
{
};
struct ImageViewPrevoiusEvent
{
};
using ImageViewEvent = std::variant<ImageViewSelectEvent, ImageViewNextEvent, ImageViewPrevoiusEvent>;

class ImageViewBloc final : public Bloc<ImageViewEvent, ImageViewState>
{
    Q_OBJECT

public:
    explicit ImageViewBloc(QStringList images, QObject *parent = nullptr)
        : Bloc(ImageViewState{images, images.isEmpty() ? std::nullopt : std::optional(0)}, parent)
    {
    }

    [[nodiscard]] bool hasImages() const { return state().hasImages(); }

protected:
    QCoro::Task<> onEvent(ImageViewEvent event) override
    {
        ImageViewState next = state();
        if (const auto *select = std::get_if<ImageViewSelectEvent>(&event)) {
            next.index = select->index;
            // Selecting always shows, also the image already shown.
            forceEmit(std::move(next));
            co_return;
        }
        if (next.images.isEmpty())
            co_return;
        const int current = next.index.value_or(0);
        const int last = int(next.images.size()) - 1;
        // Clamped without wrapping: with three images last is 2, so next at 2 stays 2 and previous
        // at 0 stays 0, and the check below then emits nothing.
        const int moved = std::holds_alternative<ImageViewNextEvent>(event) ? std::min(current + 1, last)
                                                                             : std::max(current - 1, 0);
        if (next.index && moved == *next.index)
            co_return;
        next.index = moved;
        emitState(std::move(next));
    }

private:
    // A state equal to the held one is announced through stateChanged directly; a different one
    // takes the normal path.
    void forceEmit(ImageViewState next)
    {
        if (next == state())
            emit stateChanged();
        else
            emitState(std::move(next));
    }
};

} // namespace hortana::application
