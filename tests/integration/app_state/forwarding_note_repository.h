// A note store that hands every call to a real one: a test derives from it to refuse the
// one call whose failure it needs.
#pragma once

#include "domain/repositories/note_repository.h"

namespace hortana::test {

// Passes every call of the note repository interface on to the real one and returns the very task
// that call produced. Arguments arrive by value and are moved along, and since no method here is a
// coroutine, no frame of its own has to keep them alive. A derived class overrides the call it
// wants to fail, and the others keep their real effect on the store.
class ForwardingNoteRepository : public domain::NoteRepository
{
public:
    // The real store is not owned and must outlive this object and the tasks it handed out.
    explicit ForwardingNoteRepository(domain::NoteRepository &real) : m_real(real) {}

    QCoro::Task<domain::Result<QList<domain::Note>>> getNotes(domain::NotesFilter f) override
    {
        return m_real.getNotes(std::move(f));
    }
    QCoro::Task<domain::Result<QList<domain::Note>>> getCachedNotes(domain::NotesFilter f) override
    {
        return m_real.getCachedNotes(std::move(f));
    }
    QCoro::Task<domain::Result<domain::Note>> addNote(domain::Note n) override { return m_real.addNote(std::move(n)); }
    QCoro::Task<domain::Result<domain::Note>> updateNote(domain::Note n) override
    {
        return m_real.updateNote(std::move(n));
    }
    QCoro::Task<domain::UnitResult> deleteNote(QString id) override { return m_real.deleteNote(std::move(id)); }
    QCoro::Task<domain::Result<domain::NoteTask>> updateNoteTask(domain::NoteTask t) override
    {
        return m_real.updateNoteTask(std::move(t));
    }
    QCoro::Task<domain::Result<domain::NotePhoto>> addNotePhoto(QString noteId, QString file, QString userId,
                                                                std::optional<QString> storagePath,
                                                                std::optional<QString> subtitle,
                                                                std::optional<QString> prePhotoId) override
    {
        return m_real.addNotePhoto(std::move(noteId), std::move(file), std::move(userId), std::move(storagePath),
                                   std::move(subtitle), std::move(prePhotoId));
    }
    QCoro::Task<domain::Result<domain::NotePhoto>> addNotePhotoWithMeta(QString path, QString noteId,
                                                                        std::optional<QString> subtitle) override
    {
        return m_real.addNotePhotoWithMeta(std::move(path), std::move(noteId), std::move(subtitle));
    }
    QCoro::Task<domain::UnitResult> deleteNotePhoto(QString id) override
    {
        return m_real.deleteNotePhoto(std::move(id));
    }

protected:
    // Derived classes can reach the real store from an override, for instance to refuse a call
    // under one condition and forward it otherwise.
    domain::NoteRepository &m_real;
};

} // namespace hortana::test
