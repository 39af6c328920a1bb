// Picking a photo for the pruning coach: a picture from the gallery, kept at most 1600 pixels
// wide as a JPEG of quality 70 in a private folder of the app's data folder.
#pragma once

#include "app/navigation/snack_bar_queue.h"
#include "domain/core/text_lookup.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace hortana::presentation {

class PruningPhotoPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool picking READ picking NOTIFY pickingChanged)

public:
    static constexpr int maxWidth = 1600;
    static constexpr int jpegQuality = 70;

    struct Sources
    {
        // The gallery; none when the user chose nothing. May throw.
        std::function<QCoro::Task<std::optional<QString>>()> pick;
        // The app's data folder, which holds the private folder of the coach's photos.
        QString dataDir;
        std::function<void(app::SnackBar)> show;
        domain::TextLookup texts;
    };

    using QObject::QObject;

    // A test scene's gallery, folder and messages; none: the app's own again.
    static void install(std::optional<Sources> sources);

    // The picked picture, made at most `maxWidth` wide, as a JPEG under `dataDir`; throws
    // when it cannot be read or written.
    [[nodiscard]] static QString prepare(const QString &picked, const QString &dataDir);

    [[nodiscard]] bool picking() const { return m_picking; }

    // Answers with captured(path); a cancelled pick answers nothing. A failure is logged and
    // said in a message. Ignored while a pick runs.
    Q_INVOKABLE void capture();

signals:
    void pickingChanged();
    void captured(const QString &path);

private:
    friend QCoro::Task<> runPruningPhotoPick(QPointer<PruningPhotoPicker> self, Sources sources);
    void setPicking(bool picking);

    bool m_picking = false;
};

} // namespace hortana::presentation
