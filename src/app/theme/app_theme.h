// The app's light and dark Material themes: which one shows (the system's
// choice), the accent colours of `AppAccents` and the font. formFactor() is the
// app's one entry point for the window's size class (QML: AppRoot.theme.formFactor);
// RailModeController.formFactor is a thin alias of it for the modules below the shell.
#pragma once

#include <QColor>
#include <QObject>

#include <optional>

namespace hortana::app {

// The theme extension with the app's three accent colours.
struct AppAccents
{
    QColor strong;        // accents, links, icons
    QColor softBackground;
    QColor onStrong;      // text on the strong accent

    [[nodiscard]] static AppAccents light();
    [[nodiscard]] static AppAccents dark();
};

class AppTheme final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor strongAccent READ strongAccent NOTIFY changed)
    Q_PROPERTY(QColor softAccent READ softAccent NOTIFY changed)
    Q_PROPERTY(QColor onStrongAccent READ onStrongAccent NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    // The colour roles around the primary colour, for controls drawn by hand (chips, progress
    // segments, step rows): text on the primary, borders, the strongest surface tone, muted
    // text on surfaces and errors.
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY changed)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)

public:
    explicit AppTheme(QObject *parent = nullptr);

    // The process-wide theme, made on first use.
    static AppTheme &instance();

    [[nodiscard]] bool dark() const;
    [[nodiscard]] AppAccents accents() const { return dark() ? AppAccents::dark() : AppAccents::light(); }
    [[nodiscard]] QColor strongAccent() const { return accents().strong; }
    [[nodiscard]] QColor softAccent() const { return accents().softBackground; }
    [[nodiscard]] QColor onStrongAccent() const { return accents().onStrong; }
    [[nodiscard]] QColor primary() const;
    [[nodiscard]] QString fontFamily() const { return QStringLiteral("Roboto"); }
    [[nodiscard]] QColor onPrimary() const;
    [[nodiscard]] QColor outline() const;
    [[nodiscard]] QColor outlineVariant() const;
    [[nodiscard]] QColor surfaceContainerHighest() const;
    [[nodiscard]] QColor onSurfaceVariant() const;
    [[nodiscard]] QColor error() const;

    // Whether the system's palette is a dark one.
    [[nodiscard]] static bool systemPrefersDark();
    // Fixes light (false) or dark (true) instead of the system's choice; none follows it again.
    void setForcedDark(std::optional<bool> dark);

    Q_INVOKABLE int formFactor(qreal logicalWidth) const;

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<bool> m_forcedDark;
    bool m_systemDark = false;
};

} // namespace hortana::app
