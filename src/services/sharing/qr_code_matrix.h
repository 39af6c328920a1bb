// The modules of a QR code of a text, through libqrencode: the smallest version that
// holds the text at the asked error correction.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace hortana::services {

enum class QrErrorCorrection { low, medium, quartile, high };

class QrCodeMatrix final
{
public:
    // None for an empty text or one too long for any version.
    [[nodiscard]] static std::optional<QrCodeMatrix> encode(const QString &text, QrErrorCorrection level);

    // Modules per side.
    [[nodiscard]] int size() const { return m_size; }
    [[nodiscard]] QrErrorCorrection level() const { return m_level; }
    // Whether the module at (x, y) is dark; outside the code: no.
    [[nodiscard]] bool dark(int x, int y) const;

private:
    QrCodeMatrix(int size, QrErrorCorrection level, std::vector<bool> modules);

    int m_size;
    QrErrorCorrection m_level;
    std::vector<bool> m_modules;
};

} // namespace hortana::services
