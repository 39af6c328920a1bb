// The app's themes.
#include "app/theme/app_theme.h"

#include "app/theme/form_factor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace hortana::app {

AppAccents AppAccents::light()
{
    return {QColor(0xFF163A1D), QColor(0xFFE3EDDF), QColor(0xFFFFFFFF)};
}

AppAccents AppAccents::dark()
{
    return {QColor(0xFFE3C76E), QColor(0xFF3B3522), QColor(0xFF1C1B17)};
}

AppTheme::AppTheme(QObject *parent)
    : QObject(parent)
    , m_systemDark(systemPrefersDark())
{
    if (qApp)
        qApp->installEventFilter(this);
}

AppTheme &AppTheme::instance()
{
    static AppTheme *theme = new AppTheme(qApp);
    return *theme;
}

bool AppTheme::systemPrefersDark()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    // Qt 6.4 has no colour-scheme hint: a window colour darker than its text is a dark palette.
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

bool AppTheme::dark() const
{
    return m_forcedDark.value_or(m_systemDark);
}

QColor AppTheme::primary() const
{
    return dark() ? QColor(0xFF8BC48A) : QColor(0xFF2E6B34);
}

// The tones of the green primary's scheme, light and dark.
QColor AppTheme::onPrimary() const
{
    return dark() ? QColor(0xFF00390A) : QColor(0xFFFFFFFF);
}

QColor AppTheme::outline() const
{
    return dark() ? QColor(0xFF8C9388) : QColor(0xFF72796F);
}

QColor AppTheme::outlineVariant() const
{
    return dark() ? QColor(0xFF42493F) : QColor(0xFFC2C9BD);
}

QColor AppTheme::surfaceContainerHighest() const
{
    return dark() ? QColor(0xFF333531) : QColor(0xFFE1E3DC);
}

QColor AppTheme::onSurfaceVariant() const
{
    return dark() ? QColor(0xFFC2C9BD) : QColor(0xFF42493F);
}

QColor AppTheme::error() const
{
    return dark() ? QColor(0xFFFFB4AB) : QColor(0xFFBA1A1A);
}

void AppTheme::setForcedDark(std::optional<bool> dark)
{
    const bool before = this->dark();
    m_forcedDark = dark;
    if (before != this->dark())
        emit changed();
}

int AppTheme::formFactor(qreal logicalWidth) const
{
    return int(formFactorFor(logicalWidth));
}

bool AppTheme::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        const bool before = dark();
        m_systemDark = systemPrefersDark();
        if (before != dark())
            emit changed();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hortana::app
