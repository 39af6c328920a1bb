// The vision summary's sentences and its message to the consultant.
#include "presentation/vision/vision_message.h"

#include "app/i18n/translations.h"
#include "domain/core/number_text.h"
#include "domain/vision/garden_vision.h"

namespace hortana::presentation {

namespace {

// Builds the appearance and time sentences and joins them with the rest of a vision into one
// message. The words come from the text function passed in, so the caller decides the language;
// the garden id line alone has a fixed label. visionMessageText reuses the two sentence functions,
// so the message and the page say the same. The keys here are indexed by scale and must follow the
// order of domain::visionScales.
constexpr const char *scaleSentenceKeys[] = {"tVISION_VISIBILITY_TEXT", "tVISION_CHARACTER_TEXT", "tVISION_STYLE_TEXT"};

QString withArgument(const QString &text, const QString &argument)
{
    return app::Translations::format(text, {}, {argument});
}

} // namespace

QString visionScaleSentence(const VisionText &text, std::size_t index, qint64 value)
{
    // Two lookups: the value picks a step key whose translation then goes into the scale's
    // sentence. at() throws for an index beyond visionScales, before the unchecked array access on
    // the next line.
    const QString step = text(QString::fromLatin1(domain::visionStepKey(domain::visionScales.at(index), value)));
    return withArgument(text(QString::fromLatin1(scaleSentenceKeys[index])), step);
}

QString visionTimeSentence(const VisionText &text, bool now, qint64 years)
{
    return withArgument(text(now ? u"tVISION_TIME_NOW"_qs : u"tVISION_TIME_FUTURE"_qs), QString::number(years));
}

QString visionMessageText(const VisionText &text, const domain::VisionSummary &vision, qint64 gardenId)
{
    QString message = text(u"tDD_VISION_MESSAGE_INTRO"_qs);
    message += u"\n🌱\n\nGarden ID: "_qs + QString::number(gardenId);
    message += u"\n\n"_qs + text(u"tDD_SECTION_VISION"_qs) + u":\n"_qs + vision.vision;
    // Elements "pond" and "tree" become "pond, tree"; an empty list leaves the heading with an
    // empty line under it.
    message += u"\n\n"_qs + text(u"tDD_EXISTING_ELEMENTS_LABEL"_qs) + u":\n"_qs + vision.existingElements.join(u", "_qs);
    message += u"\n\n"_qs + text(u"tDD_DESIRED_ELEMENTS_LABEL"_qs) + u":\n"_qs + vision.desiredElements.join(u", "_qs);
    // The first bullet is written here and the later ones come from the join separator, so two
    // weights give "- A: 3" and "- B: 2" on separate lines.
    message += u"\n\n"_qs + text(u"tDD_ASPECTS_TEXT"_qs) + u":\n- "_qs;
    QStringList weights;
    // Names come from sliderKey, not from the label that the chart uses; the numbers are matched
    // by index.
    for (std::size_t i = 0; i < domain::visionWeights.size(); ++i)
        weights.append(text(QString::fromLatin1(domain::visionWeights[i].sliderKey)) + u": "_qs
                       + domain::numberText(vision.weights[i]));
    message += weights.join(u"\n- "_qs);
    message += u"\n\n"_qs + text(u"tDD_APPEARANCE_TEXT"_qs) + u":\n "_qs;
    // The three scales are written out by index, so a scale added to visionScales would not appear
    // here by itself.
    message += visionScaleSentence(text, 0, vision.scales[0]) + u",\n "_qs + visionScaleSentence(text, 1, vision.scales[1])
               + u",\n "_qs + visionScaleSentence(text, 2, vision.scales[2]) + u",\n\n"_qs;
    message += text(u"tDD_TIME_PERSPECTIVE_TITLE"_qs) + u":\n  "_qs + visionTimeSentence(text, true, vision.timeNow)
               + u",\n  "_qs + visionTimeSentence(text, false, vision.timeFuture) + u",\n\n"_qs;
    return message;
}

} // namespace hortana::presentation
