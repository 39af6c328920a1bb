// The botanical-name check of the custom plant wizard.
#include "presentation/plant_editors/plant_input_validator.h"

#include <QRegularExpression>
#include <QStringList>

namespace hortana::presentation {

// Expects two or more words. "Rosa canina" is lowered to "rosa canina" and passes, while "Rosa"
// alone matches the pattern yet fails the word count below. Two blanks between words fail, since
// the pattern takes a single white-space character there.
bool PlantInputValidator::isLikelyPlantName(const QString &text)
{
    static const QRegularExpression pattern(
        u"^[A-Za-z][a-z]+(\\s[a-z]+)?(\\s(subsp\\.|var\\.)\\s[a-z]+)?$"_qs);
    static const QStringList blocked{u"test"_qs, u"abc"_qs, u"xyz"_qs, u"foo"_qs, u"bar"_qs, u"quatsch"_qs,
                                     u"fick"_qs, u"scheiss"_qs, u"fuck"_qs, u"you"_qs, u"dich"_qs, u"idiot"_qs};
    if (text.isEmpty())
        return false;
    const QString t = text.trimmed().toLower();
    if (t.size() < 4 || !pattern.match(t).hasMatch())
        return false;
    static const QRegularExpression blanks(u"\\s+"_qs);
    const QStringList words = t.split(blanks, Qt::SkipEmptyParts);
    if (words.size() < 2)
        return false;
    // The pattern alone would let a two-letter genus through, so the length is checked again per
    // word.
    for (const QString &word : words) {
        if (word.size() < 3)
            return false;
    }
    // A fragment counts anywhere in the text, also in the middle of a longer word.
    for (const QString &fragment : blocked) {
        if (t.contains(fragment))
            return false;
    }
    return true;
}

QString PlantInputValidator::normalize(const QString &text)
{
    static const QRegularExpression blanks(u"\\s+"_qs);
    return text.toLower().trimmed().replace(blanks, u" "_qs);
}

} // namespace hortana::presentation
