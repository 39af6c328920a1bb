// Note photo resolution for QML.
#include "presentation/core/note_photo_source.h"

#include "presentation/shared/photo_services.h"
#include "services/photos/note_photo_resolver.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

// Turns a photo id into a kind and an address that QML can bind to. Setting an id publishes the
// pending state and starts a coroutine, which awaits the resolver and hands its answer back
// through apply. Each run carries the generation it was started with, so an answer that a newer id
// has overtaken is dropped.
QCoro::Task<void> resolveInto(QPointer<NotePhotoSource> target, int generation, QString photoId)
{
    using Kind = services::ResolvedPhotoSource::Kind;
    const std::shared_ptr<services::NotePhotoResolver> resolver = PhotoServices::notePhotoResolver();
    services::ResolvedPhotoSource resolved;
    if (resolver) {
        try {
            auto resolving = resolver->resolve(photoId);
            resolved = co_await std::move(resolving);
        } catch (const std::exception &) {
            resolved = {};
        }
    }
    // The object may have been destroyed during the await; the QPointer is null then and there is
    // nobody to tell.
    if (!target)
        co_return;
    switch (resolved.kind) {
    case Kind::local:
        target->apply(generation, u"local"_qs, QUrl::fromLocalFile(resolved.address.value_or(QString())));
        break;
    case Kind::remote:
        target->apply(generation, u"remote"_qs, QUrl(resolved.address.value_or(QString())));
        break;
    case Kind::placeholder:
        target->apply(generation, u"placeholder"_qs, {});
        break;
    }
}

} // namespace

NotePhotoSource::NotePhotoSource(QObject *parent) : QObject(parent) {}

void NotePhotoSource::setPhotoId(const QString &photoId)
{
    if (photoId == m_photoId)
        return;
    m_photoId = photoId;
    emit photoIdChanged();
    // Setting A and then B gives runs 1 and 2. If A answers last, its 1 no longer equals 2 and B's
    // picture stays.
    const int generation = ++m_generation;
    m_kind = u"pending"_qs;
    m_source = QUrl();
    emit resolvedChanged();
    (void)resolveInto(QPointer<NotePhotoSource>(this), generation, photoId);
}

void NotePhotoSource::apply(int generation, const QString &kind, const QUrl &source)
{
    if (generation != m_generation)
        return;
    m_kind = kind;
    m_source = source;
    emit resolvedChanged();
}

} // namespace hortana::presentation
