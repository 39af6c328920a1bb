// Height and crown width of a plant at an age (a normalised Gompertz curve
// that is 0 at germination and reaches the maximum at the maximum age), and
// the inverse: the age of a specimen from its crown width or trunk diameter.
// Metres, trunk diameter at breast height (BHD) in centimetres, whole years.
#pragma once

#include <QString>

#include <optional>

namespace hortana::domain {

class Plant;

struct GrowthParams
{
    double maxHeight = 0.0;    // m, 1..80
    double maxWidth = 0.0;     // m, 0.5..80
    int maxAge = 0;            // years, 10..5000
    double rate = 0.0;         // 1/year
    double inflectionAge = 0.0; // years of fastest growth
};

class GrowthModel final
{
public:
    [[nodiscard]] static GrowthParams fromPlant(qint64 growrate, const QString &layerLetter,
                                                std::optional<double> height, qint64 ageMax,
                                                std::optional<double> width);
    // With the plant's growrate, layer letter (first character of its
    // category, none when it is empty), height, age_max and width.
    [[nodiscard]] static GrowthParams fromPlant(const Plant &plant);

    [[nodiscard]] static double speedFactorFromGrowrate(qint64 growrate);
    [[nodiscard]] static double gompertz(double t, double K, double rate, double inflectionAge, double maxAge);
    [[nodiscard]] static double heightAtAge(int age, const GrowthParams &params);
    [[nodiscard]] static double widthAtAge(int age, const GrowthParams &params);

    // Rounded to two decimals.
    [[nodiscard]] static double estimatedWidthAtAge(int age, const Plant &plant);
    // The modelled height scaled by the square root of measured / modelled width.
    [[nodiscard]] static double estimatedHeightFromGP(int age, const Plant &plant, double measuredWidth);

    // Inverse of BHD = 1.6 × crown^1.15; 0 for a BHD of 0 or less.
    [[nodiscard]] static double estimateCrownFromBHD(double bhd);
    [[nodiscard]] static int estimateAgeFromCrownWidth(const Plant &plant, double width);
    [[nodiscard]] static int estimateAgeFromBHD(const Plant &plant, double bhd);

    // The modelled growth from ageNow to ageFuture applied to a measured width.
    [[nodiscard]] static double anchoredWidth(int ageNow, const GrowthParams &params, int ageFuture,
                                              double measuredNow);

private:
    // Binary search over whole ages for the one whose width is nearest.
    [[nodiscard]] static int findAgeForWidth(const GrowthParams &params, double width);
};

} // namespace hortana::domain
