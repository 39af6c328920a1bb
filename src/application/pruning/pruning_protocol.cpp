// The protocol of a finished pruning coach run.
#include "application/pruning/pruning_protocol.h"

namespace hortana::application {

namespace {

QString text(const domain::TextLookup &texts, const QString &key)
{
    return texts(key, {});
}

const QString noAnswer = QStringLiteral("—");

} // namespace

QString pruningCutText(domain::PruningCutType cutType, const domain::TextLookup &texts)
{
    return text(texts, cutType == domain::PruningCutType::summer ? u"tPRUNE_CUT_SUMMER"_qs : u"tPRUNE_CUT_WINTER"_qs);
}

QString pruningProtocolTitle(const PruningCoachState &state, const domain::TextLookup &texts,
                             const QString &separator)
{
    QString title = text(texts, state.mode == domain::PruningMode::young ? u"tPRUNE_PROTOCOL_TITLE_YOUNG"_qs
                                                                         : u"tPRUNE_PROTOCOL_TITLE_OLD"_qs);
    if (state.kind == domain::PruningCoachKind::fullTree)
        title += separator + pruningCutText(state.cutType, texts);
    return title;
}

QString renderPruningAnswer(const std::optional<domain::PruningAnswer> &answer, const domain::TextLookup &texts)
{
    if (!answer)
        return noAnswer;
    if (const auto *yesNo = std::get_if<domain::PruningAnswerYesNo>(&*answer))
        return text(texts, yesNo->value ? u"tYES"_qs : u"tNO"_qs);
    if (const auto *status = std::get_if<domain::PruningAnswerStatus>(&*answer)) {
        switch (status->status) {
        case domain::PruningAnswerStatusKind::done: return u"✓ "_qs + text(texts, u"tPRUNE_CHK_DONE"_qs);
        case domain::PruningAnswerStatusKind::skipped: return u"» "_qs + text(texts, u"tPRUNE_CHK_SKIPPED"_qs);
        case domain::PruningAnswerStatusKind::notApplicable: return u"– "_qs + text(texts, u"tPRUNE_CHK_NA"_qs);
        }
        return noAnswer;
    }
    const auto &tags = std::get<domain::PruningAnswerTags>(*answer).tags;
    if (tags.isEmpty())
        return noAnswer;
    // A set has no order of its own; sorted keys give the same text on every run.
    QStringList keys(tags.cbegin(), tags.cend());
    keys.sort();
    QStringList labels;
    for (const QString &key : std::as_const(keys))
        labels.append(text(texts, key));
    return labels.join(u", "_qs);
}

QString buildPruningProtocolMarkdown(const PruningCoachState &state, const domain::TextLookup &texts,
                                     const QDateTime &now)
{
    QString markdown = u"# "_qs + pruningProtocolTitle(state, texts, u" – "_qs) + u'\n';
    markdown += u'*' + now.toLocalTime().date().toString(u"dd.MM.yyyy"_qs) + u"*\n\n"_qs;
    for (const domain::PruningStepDef &step : state.steps) {
        if (step.checks.isEmpty())
            continue;
        markdown += u"## "_qs + text(texts, step.titleKey) + u'\n';
        const auto answers = state.answers.value(step.id);
        if (state.skippedStepIds.contains(step.id)) {
            markdown += u'_' + text(texts, u"tPRUNE_LOG_SKIPPED_STEP"_qs) + u"_\n"_qs;
        } else if (answers.isEmpty()) {
            markdown += u'_' + text(texts, u"tPRUNE_LOG_NO_ENTRY"_qs) + u"_\n"_qs;
        } else {
            for (const domain::PruningCheck &check : step.checks) {
                const auto found = answers.constFind(check.id);
                const std::optional<domain::PruningAnswer> answer =
                    found == answers.constEnd() ? std::nullopt : std::optional(*found);
                markdown += u"- **"_qs + text(texts, check.labelKey) + u":** "_qs + renderPruningAnswer(answer, texts)
                    + u'\n';
            }
        }
        markdown += u'\n';
    }
    return markdown;
}

PruningProtocolPhotos pruningProtocolPhotos(const QStringList &orderedPhotos)
{
    PruningProtocolPhotos photos;
    if (orderedPhotos.isEmpty())
        return photos;
    photos.photo = orderedPhotos.front();
    if (orderedPhotos.size() >= 2)
        photos.furtherPhotos = orderedPhotos.mid(1);
    return photos;
}

} // namespace hortana::application
