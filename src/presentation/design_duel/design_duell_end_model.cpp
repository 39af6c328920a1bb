// Saving a finished design duel.
#include "presentation/design_duel/design_duell_end_model.h"

#include "domain/core/logger.h"
#include "presentation/design_duel/design_duell_game.h"
#include "presentation/design_duel/design_duell_highscore_model.h"

#include <QDateTime>
#include <QPointer>

namespace hortana::presentation {

struct DesignDuellEndSaving
{
    // The page can close while a write is awaited, so the model is held by a QPointer and the
    // score by value.
    static QCoro::Task<> run(QPointer<DesignDuellEndModel> model, qint64 highscore)
    {
        std::optional<infrastructure::DesignDuellHighscoreRepo> repo = DesignDuellHighscoreModel::repo();
        bool stored = false;
        try {
            if (repo)
                stored = co_await repo->add({highscore, QDateTime::currentDateTime(), 3, 3});
        } catch (const std::exception &error) {
            domain::logger.error(u"The design duel highscore could not be stored"_qs, QString::fromUtf8(error.what()));
        }
        if (!stored) {
            // The page keeps saying it is saving: the result is not on the device's list.
            domain::logger.error(u"The design duel highscore list was not written"_qs);
        }
        try {
            // This runs even when the local write failed. Catching everything here lets the code
            // below still mark a stored score as saved.
            if (const auto submit = DesignDuellGame::scoreSubmitter())
                co_await submit(highscore);
        } catch (...) {
        }
        // Checked only after the last await, because the model may have been destroyed during
        // either one.
        if (model && stored) {
            model->m_saved = true;
            emit model->savedChanged();
        }
    }
};

void DesignDuellEndModel::save(qint64 highscore)
{
    if (m_started)
        return;
    // Set before the coroutine starts and not reset, so a failed save is not tried again by this
    // model.
    m_started = true;
    (void)DesignDuellEndSaving::run(QPointer<DesignDuellEndModel>(this), highscore);
}

} // namespace hortana::presentation
