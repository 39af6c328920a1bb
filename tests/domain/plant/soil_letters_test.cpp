// The soiltype column read as garden soil letters, joined or comma-separated.
#include "domain/plant/soil_letters.h"

#include <gtest/gtest.h>

#include <cstring>

using hortana::domain::SoilLetters;

TEST(SoilLettersTest, JoinedAndSeparatedColumnsNameTheSameSoils)
{
    struct Case
    {
        const char *soiltype;
        const char *held;      // of L, M, S, T
        const char *accepted;  // soils a plant with the column takes
    };
    const Case cases[] = {
        {"L", "L", "L"},
        {"LMS", "LMS", "LMS"},
        {"L,M,S", "LMS", "LMS"},
        {" L , M ", "LM", "LM"},
        {"l, m", "LM", "LM"},
        {"mst", "MST", "MST"},
        {"LTX", "LT", "LT"},
        {"", "", "LMST"},
        {" , ", "", "LMST"},
        {"X", "", ""},
    };
    for (const Case &c : cases) {
        const SoilLetters soils = SoilLetters::of(QString::fromLatin1(c.soiltype));
        for (const char letter : {'L', 'M', 'S', 'T'}) {
            const bool held = std::strchr(c.held, letter) != nullptr;
            const bool accepted = std::strchr(c.accepted, letter) != nullptr;
            EXPECT_EQ(soils.holds(QChar(letter)), held) << '"' << c.soiltype << "\" holds " << letter;
            EXPECT_EQ(soils.holds(QString(QChar(letter).toLower())), held) << '"' << c.soiltype << "\" holds lower " << letter;
            EXPECT_EQ(soils.accepts(QChar(letter)), accepted) << '"' << c.soiltype << "\" accepts " << letter;
        }
    }
    EXPECT_EQ(SoilLetters::of(u"LMS"_qs), SoilLetters::of(u"s, m, l"_qs));
    EXPECT_NE(SoilLetters::of(QString()), SoilLetters::of(u"X"_qs));
}

TEST(SoilLettersTest, OnlyASingleSoilLetterIsHeld)
{
    const SoilLetters soils = SoilLetters::of(u"LMST"_qs);
    for (const QString &text : {QString(), u"LM"_qs, u"X"_qs, u","_qs, u" "_qs})
        EXPECT_FALSE(soils.holds(text)) << text.toStdString();
}
