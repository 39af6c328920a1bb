// Geodesic measures of map shapes on the WGS-84 ellipsoid.
#include "domain/geometry/geometry_utils.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace hortana::domain {

namespace {

constexpr double a = GeometryUtils::semiMajorAxis;
constexpr double f = GeometryUtils::flattening;
constexpr double b = (1.0 - f) * a;
constexpr double convergence = 1e-12;
constexpr int inverseIterations = 200;
constexpr int directIterations = 100;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// The series coefficients A and B of Vincenty's formulae for u².
double coefficientA(double uSquared)
{
    return 1.0 + uSquared / 16384.0 * (4096.0 + uSquared * (-768.0 + uSquared * (320.0 - 175.0 * uSquared)));
}

double coefficientB(double uSquared)
{
    return uSquared / 1024.0 * (256.0 + uSquared * (-128.0 + uSquared * (74.0 - 47.0 * uSquared)));
}

double deltaSigma(double B, double sinSigma, double cosSigma, double cos2SigmaM)
{
    const double c2 = cos2SigmaM * cos2SigmaM;
    return B * sinSigma
           * (cos2SigmaM
              + B / 4.0
                    * (cosSigma * (-1.0 + 2.0 * c2)
                       - B / 6.0 * cos2SigmaM * (-3.0 + 4.0 * sinSigma * sinSigma) * (-3.0 + 4.0 * c2)));
}

double uSquaredOf(double cosSqAlpha)
{
    return cosSqAlpha * (a * a - b * b) / (b * b);
}

} // namespace

double GeometryUtils::vincentyDistance(const GeoPoint &from, const GeoPoint &to)
{
    const double L = radians(to.longitude - from.longitude);
    const double U1 = std::atan((1.0 - f) * std::tan(radians(from.latitude)));
    const double U2 = std::atan((1.0 - f) * std::tan(radians(to.latitude)));
    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
    const double sinU2 = std::sin(U2), cosU2 = std::cos(U2);

    double lambda = L;
    double sinSigma = 0, cosSigma = 0, sigma = 0, cosSqAlpha = 0, cos2SigmaM = 0;
    bool converged = false;
    for (int i = 0; i < inverseIterations; ++i) {
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        const double t1 = cosU2 * sinLambda;
        const double t2 = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(t1 * t1 + t2 * t2);
        if (sinSigma == 0.0)
            return 0.0; // coincident points
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1.0 - sinAlpha * sinAlpha;
        // On the equator cos²α is 0 and the term drops out.
        cos2SigmaM = cosSqAlpha != 0.0 ? cosSigma - 2.0 * sinU1 * sinU2 / cosSqAlpha : 0.0;
        const double C = f / 16.0 * cosSqAlpha * (4.0 + f * (4.0 - 3.0 * cosSqAlpha));
        const double previous = lambda;
        lambda = L
                 + (1.0 - C) * f * sinAlpha
                       * (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1.0 + 2.0 * cos2SigmaM * cos2SigmaM)));
        if (std::abs(lambda - previous) < convergence) {
            converged = true;
            break;
        }
    }
    if (!converged)
        return std::numeric_limits<double>::quiet_NaN();

    const double uSquared = uSquaredOf(cosSqAlpha);
    const double A = coefficientA(uSquared);
    const double B = coefficientB(uSquared);
    return b * A * (sigma - deltaSigma(B, sinSigma, cosSigma, cos2SigmaM));
}

double GeometryUtils::distanceMetres(const GeoPoint &from, const GeoPoint &to)
{
    const double metres = vincentyDistance(from, to);
    return std::isfinite(metres) ? std::round(metres) : 0.0;
}

GeometryUtils::DegreesPerMetre GeometryUtils::degreesPerMetre(double latitude)
{
    const double e2 = f * (2.0 - f);
    const double s = std::sin(radians(latitude));
    const double w = std::sqrt(1.0 - e2 * s * s);
    const double meridian = a * (1.0 - e2) / (w * w * w);
    const double primeVertical = a / w;
    return {degrees(1.0 / meridian), degrees(1.0 / (primeVertical * std::cos(radians(latitude))))};
}

GeoPoint GeometryUtils::offset(const GeoPoint &from, double metres, double bearingDegrees)
{
    const double alpha1 = radians(bearingDegrees);
    const double sinAlpha1 = std::sin(alpha1), cosAlpha1 = std::cos(alpha1);
    const double tanU1 = (1.0 - f) * std::tan(radians(from.latitude));
    const double cosU1 = 1.0 / std::sqrt(1.0 + tanU1 * tanU1);
    const double sinU1 = tanU1 * cosU1;
    const double sigma1 = std::atan2(tanU1, cosAlpha1);
    const double sinAlpha = cosU1 * sinAlpha1;
    const double cosSqAlpha = 1.0 - sinAlpha * sinAlpha;
    const double uSquared = uSquaredOf(cosSqAlpha);
    const double A = coefficientA(uSquared);
    const double B = coefficientB(uSquared);

    double sigma = metres / (b * A);
    for (int i = 0; i < directIterations; ++i) {
        const double previous = sigma;
        sigma = metres / (b * A)
                + deltaSigma(B, std::sin(sigma), std::cos(sigma), std::cos(2.0 * sigma1 + sigma));
        if (std::abs(sigma - previous) < convergence)
            break;
    }
    const double sinSigma = std::sin(sigma);
    const double cosSigma = std::cos(sigma);
    const double cos2SigmaM = std::cos(2.0 * sigma1 + sigma);

    const double x = sinU1 * sinSigma - cosU1 * cosSigma * cosAlpha1;
    const double latitude = std::atan2(sinU1 * cosSigma + cosU1 * sinSigma * cosAlpha1,
                                       (1.0 - f) * std::sqrt(sinAlpha * sinAlpha + x * x));
    const double lambda = std::atan2(sinSigma * sinAlpha1, cosU1 * cosSigma - sinU1 * sinSigma * cosAlpha1);
    const double C = f / 16.0 * cosSqAlpha * (4.0 + f * (4.0 - 3.0 * cosSqAlpha));
    const double L = lambda
                     - (1.0 - C) * f * sinAlpha
                           * (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1.0 + 2.0 * cos2SigmaM * cos2SigmaM)));
    double longitude = from.longitude + degrees(L);
    longitude = std::remainder(longitude, 360.0); // back into −180 … 180
    return {degrees(latitude), longitude};
}

double GeometryUtils::calculatePolygonArea(const QList<GeoPoint> &points)
{
    const qsizetype n = points.size();
    if (n < 3)
        return 0.0;
    double twiceArea = 0.0;
    double latitudeSum = 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        const GeoPoint &p = points[i];
        const GeoPoint &q = points[(i + 1) % n];
        twiceArea += p.longitude * q.latitude - p.latitude * q.longitude;
        latitudeSum += p.latitude;
    }
    const double squareDegrees = std::abs(twiceArea) / 2.0;
    const double phi = radians(latitudeSum / static_cast<double>(n));
    const double metresPerDegreeLatitude =
        111132.954 - 559.822 * std::cos(2 * phi) + 1.175 * std::cos(4 * phi) - 0.0023 * std::cos(6 * phi);
    const double metresPerDegreeLongitude = 111412.84 * std::cos(phi) - 93.5 * std::cos(3 * phi);
    return squareDegrees * metresPerDegreeLatitude * metresPerDegreeLongitude;
}

double GeometryUtils::calculateLineLength(const QList<GeoPoint> &points)
{
    double length = 0.0;
    for (qsizetype i = 1; i < points.size(); ++i)
        length += distanceMetres(points[i - 1], points[i]);
    return length;
}

double GeometryUtils::calculatePolygonPerimeter(const QList<GeoPoint> &points)
{
    if (points.size() < 3)
        return 0.0;
    return calculateLineLength(points) + distanceMetres(points.last(), points.first());
}

long long GeometryUtils::boundarySize(const QList<GeoPoint> &points)
{
    return points.size() < 3 ? 0 : roundHalfAwayFromZero(calculatePolygonArea(points));
}

long long GeometryUtils::roundHalfAwayFromZero(double value)
{
    return std::isfinite(value) ? std::llround(value) : 0;
}

} // namespace hortana::domain
