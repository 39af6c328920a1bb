// Number texts built on the shortest round-trip digits of std::to_chars.
#include "domain/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace hortana::domain {

namespace {

// |value| = 0.<digits> × 10^exponent, digits without trailing zeros.
struct ShortestDigits
{
    std::string digits;
    int exponent = 0;
};

ShortestDigits shortestDigits(double value)
{
    ShortestDigits out;
    if (value == 0.0) {
        out.digits = "0";
        out.exponent = 1;
        return out;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            out.digits += text[i];
    }
    while (out.digits.size() > 1 && out.digits.back() == '0')
        out.digits.pop_back();
    out.exponent = std::atoi(text.c_str() + e + 1) + 1;
    return out;
}

} // namespace

QString numberText(qint64 value)
{
    return QString::number(value);
}

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    const ShortestDigits d = shortestDigits(value);
    const int k = static_cast<int>(d.digits.size());
    const int n = d.exponent;
    std::string out = value < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        out += d.digits + std::string(n - k, '0') + ".0";
    } else if (0 < n && n <= 21) {
        out += d.digits.substr(0, n) + '.' + d.digits.substr(n);
    } else if (-6 < n && n <= 0) {
        out += "0." + std::string(-n, '0') + d.digits;
    } else {
        out += d.digits.substr(0, 1);
        if (k > 1)
            out += '.' + d.digits.substr(1);
        const int e = n - 1;
        out += e < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(e));
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString compactNumberText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    QString text = numberText(value);
    if (std::isfinite(value) && std::trunc(value) == value && text.endsWith(u".0"_qs))
        text.chop(2);
    return text;
}

double roundToTwoDecimals(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    // Away from a half, the decimal value and the binary one round alike: the hundredths
    // as a whole number, then one correctly rounded division, which gives the real that
    // reading those digits back gives. The shortest digits differ from the real by half a
    // unit in the last place at most, so a margin of a few units decides; nearer to a half
    // (0.125, 2.675) only the digits can tell. Dashboards round thousands of plants'
    // figures per showing, and this spares them the text round trip.
    const double hundredths = std::fabs(value) * 100.0;
    if (hundredths < 0x1p52) {
        const double whole = std::floor(hundredths);
        const double fraction = hundredths - whole;
        if (std::fabs(fraction - 0.5) > hundredths * 0x1p-49) {
            const double rounded = (fraction > 0.5 ? whole + 1.0 : whole) / 100.0;
            return value < 0 ? -rounded : rounded;
        }
    }
    return roundToTwoDecimalsByDigits(value);
}

double roundToTwoDecimalsByDigits(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    const ShortestDigits d = shortestDigits(value);
    // Digits kept: those before the point and two after it.
    const int keep = d.exponent + 2;
    if (keep >= static_cast<int>(d.digits.size()))
        return value;
    const bool negative = value < 0;
    if (keep < 0)
        return negative ? -0.0 : 0.0;

    std::string kept = d.digits.substr(0, keep);
    if (d.digits[keep] >= '5') {
        int i = keep - 1;
        for (; i >= 0 && kept[i] == '9'; --i)
            kept[i] = '0';
        if (i >= 0)
            ++kept[i];
        else
            kept.insert(kept.begin(), '1');
    }
    if (kept.empty())
        return negative ? -0.0 : 0.0;
    const std::string text = (negative ? "-" : "") + kept + "e-2";
    double rounded = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

std::optional<qint64> truncateToInt64(double value)
{
    // 2^63 is exact as a double; the range is [-2^63, 2^63).
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < -limit || whole >= limit)
        return std::nullopt;
    return static_cast<qint64>(whole);
}

std::optional<qint64> parseInt64(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype start = 0;
    if (!trimmed.isEmpty() && (trimmed[0] == u'-' || trimmed[0] == u'+'))
        start = 1;
    if (start == trimmed.size())
        return std::nullopt;
    for (qsizetype i = start; i < trimmed.size(); ++i) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace hortana::domain
