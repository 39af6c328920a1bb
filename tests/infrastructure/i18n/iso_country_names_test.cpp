// Country names from the system's iso-codes: English and translated names,
// and gettext catalogues read defensively (bad magic, cut files and offsets
// outside the data give nothing).
#include "infrastructure/i18n/iso_country_names.h"

#include <gtest/gtest.h>

#include <QtEndian>

using hortana::infrastructure::IsoCountryNames;

namespace {

QString nameIn(const QList<hortana::infrastructure::CountryName> &countries, const QString &code)
{
    for (const auto &country : countries) {
        if (country.code == code)
            return country.name;
    }
    return {};
}

// A little-endian catalogue of `pairs`, as msgfmt writes it.
QByteArray catalogue(const QList<std::pair<QByteArray, QByteArray>> &pairs)
{
    const quint32 count = quint32(pairs.size());
    const quint32 originals = 28;
    const quint32 translations = originals + count * 8;
    quint32 strings = translations + count * 8;
    QByteArray header(28, '\0');
    QByteArray tables(int(count * 16), '\0');
    QByteArray data;
    const auto put = [](QByteArray &into, int at, quint32 value) { qToLittleEndian(value, into.data() + at); };
    put(header, 0, 0x950412deu);
    put(header, 8, count);
    put(header, 12, originals);
    put(header, 16, translations);
    for (quint32 i = 0; i < count; ++i) {
        for (int side = 0; side < 2; ++side) {
            const QByteArray &text = side == 0 ? pairs[int(i)].first : pairs[int(i)].second;
            const int at = int((side == 0 ? 0 : count * 8) + i * 8);
            put(tables, at, quint32(text.size()));
            put(tables, at + 4, strings + quint32(data.size()));
            data += text + '\0';
        }
    }
    return header + tables + data;
}

} // namespace

TEST(IsoCountryNamesTest, NamesInEnglishAndTranslated)
{
    const auto english = IsoCountryNames::load(u"en"_qs);
    ASSERT_GT(english.size(), 240);
    EXPECT_EQ(nameIn(english, u"DE"_qs), u"Germany");
    EXPECT_EQ(nameIn(english, u"TW"_qs), u"Taiwan") << "the everyday name";
    EXPECT_EQ(nameIn(IsoCountryNames::load(u"de"_qs), u"DE"_qs), u"Deutschland");
    EXPECT_EQ(nameIn(IsoCountryNames::load(u"fr_FR"_qs), u"DE"_qs), u"Allemagne");
    // A language without a catalogue, or a name that could leave the folder, gives English.
    EXPECT_EQ(nameIn(IsoCountryNames::load(u"xx"_qs), u"DE"_qs), u"Germany");
    EXPECT_EQ(nameIn(IsoCountryNames::load(u"../de"_qs), u"DE"_qs), u"Germany");
    EXPECT_TRUE(IsoCountryNames::load(u"en"_qs, u"/nonexistent.json"_qs).isEmpty());
}

TEST(IsoCountryNamesTest, CataloguesAreReadDefensively)
{
    const QByteArray good = catalogue({{"Germany", "Deutschland"}, {"France", "Frankreich"}});
    const auto pairs = IsoCountryNames::readMoCatalogue(good);
    EXPECT_EQ(pairs.value(u"Germany"_qs), u"Deutschland");
    EXPECT_EQ(pairs.value(u"France"_qs), u"Frankreich");

    QByteArray wrongMagic = good;
    wrongMagic[0] = 'x';
    QByteArray outside = good;
    qToLittleEndian(quint32(0x7fffffff), outside.data() + 28 + 4);
    QByteArray hugeCount = good;
    qToLittleEndian(quint32(0xffffffff), hugeCount.data() + 8);
    for (const QByteArray &bad : {QByteArray(), QByteArray(27, '\0'), wrongMagic, good.left(40), outside, hugeCount})
        EXPECT_TRUE(IsoCountryNames::readMoCatalogue(bad).isEmpty());
}
