// Masking a 1920 × 1440 drone photo (decode, key out the black border, PNG with alpha)
// against decoding and PNG-encoding the same photo unmasked, in the same run; goal: the
// mask adds at most 50 %.
#include "services/images/drone_mask_helper.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

using hortana::services::DroneMaskHelper;

namespace {

const QByteArray &photoBytes()
{
    // Drawn and encoded on the first call only; after that both benchmarks decode the very same
    // bytes.
    static const QByteArray bytes = [] {
        QImage image(1920, 1440, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        for (int i = 0; i < 60; ++i) {
            painter.setBrush(QColor::fromHsv((i * 13) % 360, 160, 200));
            // The remainders scatter the ellipses: number 20 starts at x = 80 + 1940 % 1700 = 320
            // and y = 80 + 1220 % 1200 = 100. Nothing starts within 80 pixels of the left or top
            // edge, which stay black for the mask to key out.
            painter.drawEllipse(QRect(80 + (i * 97) % 1700, 80 + (i * 61) % 1200, 160, 120));
        }
        painter.end();
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 85);
        return out;
    }();
    return bytes;
}

void BM_DecodeAndEncodeUnmasked(benchmark::State &state)
{
    for (auto _ : state) {
        QImage image;
        image.loadFromData(photoBytes());
        // Gives the unmasked picture an alpha channel too, so the comparison doesn't charge the
        // mask for encoding a fourth channel.
        image = std::move(image).convertToFormat(QImage::Format_RGBA8888);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_DecodeAndEncodeUnmasked)->Unit(benchmark::kMillisecond);

void BM_Mask(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DroneMaskHelper::mask(photoBytes(), u"black"_qs, 0.1));
}
BENCHMARK(BM_Mask)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt takes its own options out of argv first, then the benchmark library takes its own.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
