// The add-plants page: a list written in the plant grammar (typed, dictated or pasted back
// from an AI chat) checked into the preview, the prompt for such a chat, and dictation.
#pragma once

#include "presentation/add_plants/plant_batch_page.h"
#include "services/add_plants/plant_input_parser.h"
#include "services/add_plants/speech_helper.h"

#include <memory>
#include <optional>

namespace hortana::presentation {

class AddPlantsPageModel : public PlantBatchPage
{
    Q_OBJECT
    QML_ELEMENT
    // The input field's text; dictated phrases are appended to it.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    // The prompt an outside AI chat gets, in the reader's language.
    Q_PROPERTY(QString prompt READ prompt CONSTANT)

public:
    explicit AddPlantsPageModel(QObject *parent = nullptr);
    ~AddPlantsPageModel() override;

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] bool listening() const { return m_listening; }
    [[nodiscard]] QString prompt() const;

    // The prompt, or the prompt, a space and the field's text, on the clipboard.
    Q_INVOKABLE void copyPrompt(bool withEntry);
    Q_INVOKABLE void copyText();
    // The microphone: starts dictation, or says that speech cannot be used here.
    Q_INVOKABLE void startDictation();
    Q_INVOKABLE void stopDictation();
    // Reads the field into the preview; nothing recognised keeps the preview as it was.
    Q_INVOKABLE void check();

signals:
    void textChanged();
    void listeningChanged();

protected:
    void catalogueLoaded(QList<domain::Plant> catalogue) override;
    void catalogueFailed(const QString &failure) override;

private:
    friend QCoro::Task<> initializeSpeech(QPointer<AddPlantsPageModel> self);
    void setListening(bool listening);
    void copy(const QString &text);

    QString m_text;
    bool m_listening = false;
    std::unique_ptr<services::SpeechHelper> m_speech;
    std::optional<services::PlantInputParser> m_parser;
};

} // namespace hortana::presentation
