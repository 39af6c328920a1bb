// QR codes through libqrencode.
#include "services/sharing/qr_code_matrix.h"

#include <qrencode.h>

namespace hortana::services {

std::optional<QrCodeMatrix> QrCodeMatrix::encode(const QString &text, QrErrorCorrection level)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty())
        return std::nullopt;
    QRecLevel qrLevel = QR_ECLEVEL_M;
    switch (level) {
    case QrErrorCorrection::low:
        qrLevel = QR_ECLEVEL_L;
        break;
    case QrErrorCorrection::medium:
        break;
    case QrErrorCorrection::quartile:
        qrLevel = QR_ECLEVEL_Q;
        break;
    case QrErrorCorrection::high:
        qrLevel = QR_ECLEVEL_H;
        break;
    }
    QRcode *code = QRcode_encodeString8bit(utf8.constData(), 0, qrLevel);
    if (!code)
        return std::nullopt;
    std::vector<bool> modules(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < modules.size(); ++i)
        modules[i] = code->data[i] & 1;
    const int size = code->width;
    QRcode_free(code);
    return QrCodeMatrix(size, level, std::move(modules));
}

QrCodeMatrix::QrCodeMatrix(int size, QrErrorCorrection level, std::vector<bool> modules)
    : m_size(size)
    , m_level(level)
    , m_modules(std::move(modules))
{
}

bool QrCodeMatrix::dark(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_size || y >= m_size)
        return false;
    return m_modules[std::size_t(y) * std::size_t(m_size) + std::size_t(x)];
}

} // namespace hortana::services
