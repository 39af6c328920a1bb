// Country start views.
#include "domain/map/country_map_view.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(CountryMapViewTest, CodesAreTrimmedAndUpperCasedBeforeTheLookup)
{
    const CountryMapView germany{{51.16, 10.45}, 5.2};
    EXPECT_EQ(CountryMapView::forCountry(u" de "_qs), germany);
    EXPECT_EQ(CountryMapView::forCountry(u"DE"_qs), germany);
    EXPECT_EQ(CountryMapView::forCountry(u"es"_qs), (CountryMapView{{40.2, -3.7}, 5.3}));
    EXPECT_EQ(CountryMapView::forCountry(u"ZA"_qs), (CountryMapView{{-29.0, 24.0}, 4.8}));
}

TEST(CountryMapViewTest, UnknownEmptyOrMissingCodesGiveTheFallbackView)
{
    const CountryMapView fallback{{50.5, 9.0}, 4.0};
    for (const std::optional<QString> &code :
         {std::optional<QString>(u"xx"_qs), std::optional<QString>(u""_qs), std::optional<QString>(u"  "_qs),
          std::optional<QString>(u"deu"_qs), std::optional<QString>()})
        EXPECT_EQ(CountryMapView::forCountry(code), fallback) << code.value_or(u"<none>"_qs).toStdString();
}
