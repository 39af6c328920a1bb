// A QR code of a text, drawn as dark modules on white with a quiet zone of four modules,
// or of a set number of pixels.
#pragma once

#include "services/sharing/qr_code_matrix.h"

#include <QQuickPaintedItem>

#include <optional>

namespace hortana::presentation {

class QrCodeItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(QrCode)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Modules per side (0 when the text could not be encoded).
    Q_PROPERTY(int modules READ modules NOTIFY textChanged)
    // The white margin around the modules in pixels; below 0 (the default): four modules.
    Q_PROPERTY(qreal quietZonePx READ quietZonePx WRITE setQuietZonePx NOTIFY quietZonePxChanged)

public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] int modules() const { return m_code ? m_code->size() : 0; }
    [[nodiscard]] qreal quietZonePx() const { return m_quietZonePx; }
    void setQuietZonePx(qreal pixels);
    // Whether the module at (x, y) is dark.
    [[nodiscard]] bool dark(int x, int y) const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void quietZonePxChanged();

private:
    QString m_text;
    std::optional<services::QrCodeMatrix> m_code;
    qreal m_quietZonePx = -1;
};

} // namespace hortana::presentation
