// The texts the vision summary shows and sends: the appearance and time sentences, and the
// whole vision as the direct message to the consultant, each in the language of `text`.
#pragma once

#include "domain/vision/vision_summary.h"

#include <QString>

#include <functional>

namespace hortana::presentation {

using VisionText = std::function<QString(const QString &key)>;

// The sentence of scale `index` (visibility, character, style) for its value's step label.
[[nodiscard]] QString visionScaleSentence(const VisionText &text, std::size_t index, qint64 value);
// The sentence of the near ("tVISION_TIME_NOW") or far time value.
[[nodiscard]] QString visionTimeSentence(const VisionText &text, bool now, qint64 years);
// The message that sends the vision of garden `gardenId` to the consultant.
[[nodiscard]] QString visionMessageText(const VisionText &text, const domain::VisionSummary &vision, qint64 gardenId);

} // namespace hortana::presentation
