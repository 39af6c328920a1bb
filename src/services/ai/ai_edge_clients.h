// The four clients of the paid AI and voice edge functions. They hold no
// state; the screens charge the price before calling them.
#pragma once

#include "domain/ai/ai_results.h"

#include <QCoroTask>

#include <QByteArray>

#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

// The reply types are domain values; the clients name them as their own.
using domain::AiJson;
using domain::AiPlantRecommendation;
using domain::AiSearchResult;
using domain::NoteVoiceResult;
using domain::PruningAdviceResult;
using domain::PruningCut;
using domain::PruningCutType;
using domain::readFunctionReply;
using domain::replyText;
using domain::VoicePlantResult;

// The UI locale's language code with deprecated codes replaced ("iw" by "he").
[[nodiscard]] QString currentLanguageCode(const QString &localeName);

// Every operation throws on a failed call or an unreadable reply; callers catch.
class AiPlantSearchService final
{
public:
    explicit AiPlantSearchService(infrastructure::CloudService &cloud) : m_cloud(cloud) {}
    [[nodiscard]] QCoro::Task<AiSearchResult> search(QString query, QString lang, std::optional<qint64> frostZone = {},
                                                     std::optional<QString> climate = {});
    [[nodiscard]] QCoro::Task<QString> transcribe(QByteArray audio, QString lang);

    // The request bodies, in their member order.
    [[nodiscard]] static AiJson searchBody(const QString &query, const QString &lang,
                                           const std::optional<qint64> &frostZone,
                                           const std::optional<QString> &climate);
    [[nodiscard]] static AiJson transcribeBody(const QByteArray &audio, const QString &lang);

private:
    infrastructure::CloudService &m_cloud;
};

class VoicePlantService final
{
public:
    explicit VoicePlantService(infrastructure::CloudService &cloud) : m_cloud(cloud) {}
    // `labels`: "age", "width", "variety", "hedge" as the active locale writes them.
    [[nodiscard]] QCoro::Task<VoicePlantResult> convert(QByteArray audio, QString lang, AiJson labels);
    [[nodiscard]] static AiJson body(const QByteArray &audio, const QString &lang, const AiJson &labels);

private:
    infrastructure::CloudService &m_cloud;
};

class NoteVoiceService final
{
public:
    explicit NoteVoiceService(infrastructure::CloudService &cloud) : m_cloud(cloud) {}
    [[nodiscard]] QCoro::Task<NoteVoiceResult> convert(QByteArray audio, QString lang);
    [[nodiscard]] static AiJson body(const QByteArray &audio, const QString &lang);

private:
    infrastructure::CloudService &m_cloud;
};

struct PruningAdviceRequest
{
    // None is sent as null: a plant without a catalogue name has none.
    std::optional<QString> plantLatin;
    std::optional<QString> plantCommon;
    std::optional<qint64> ageYears;
    QString season;
    std::optional<qint64> hardinessZone;
    QString question;
    QByteArray photo;
    QString lang;
    bool wantImage = false;
};

class PruningAdvisorService final
{
public:
    explicit PruningAdvisorService(infrastructure::CloudService &cloud) : m_cloud(cloud) {}
    [[nodiscard]] QCoro::Task<PruningAdviceResult> getAdvice(PruningAdviceRequest request);
    [[nodiscard]] static AiJson body(const PruningAdviceRequest &request);

private:
    infrastructure::CloudService &m_cloud;
};

} // namespace hortana::services
