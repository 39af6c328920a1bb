// The garden soils a plant's soiltype column names.
#include "domain/plant/soil_letters.h"

namespace hortana::domain {

namespace {

constexpr char16_t kLetters[] = {u'L', u'M', u'S', u'T'};

unsigned bitOf(QChar letter)
{
    const QChar upper = letter.toUpper();
    for (unsigned i = 0; i < std::size(kLetters); ++i) {
        if (upper == QChar(kLetters[i]))
            return 1u << i;
    }
    return 0;
}

} // namespace

SoilLetters SoilLetters::of(const QString &soiltype)
{
    SoilLetters letters;
    for (const QChar c : soiltype) {
        if (c.isSpace() || c == u',')
            continue;
        letters.m_blank = false;
        letters.m_letters |= bitOf(c);
    }
    return letters;
}

bool SoilLetters::holds(QChar letter) const
{
    const unsigned bit = bitOf(letter);
    return bit != 0 && (m_letters & bit) != 0;
}

bool SoilLetters::holds(const QString &letter) const { return letter.size() == 1 && holds(letter.front()); }

bool SoilLetters::accepts(QChar letter) const { return m_blank || holds(letter); }

} // namespace hortana::domain
