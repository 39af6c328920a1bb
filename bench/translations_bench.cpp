// Translation lookup and argument filling, the cost every visible text pays.
#include "app/i18n/translations.h"

#include <benchmark/benchmark.h>

static void BM_FormatNamedArguments(benchmark::State &state)
{
    const QString text = QStringLiteral("Hallo {name}, du hast {count} Pflanzen in {garden}");
    const QVariantMap args{{QStringLiteral("name"), QStringLiteral("Ida")},
                           {QStringLiteral("count"), 12},
                           {QStringLiteral("garden"), QStringLiteral("Waldgarten")}};
    for (auto _ : state)
        benchmark::DoNotOptimize(hortana::app::Translations::format(text, args));
}
BENCHMARK(BM_FormatNamedArguments);

BENCHMARK_MAIN();
