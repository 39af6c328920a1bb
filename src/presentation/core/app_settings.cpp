// The UI mode holder.
#include "presentation/core/app_settings.h"
#include "presentation/shared/shared_singleton.h"

#include "domain/core/logger.h"

#include <QMetaEnum>

namespace hortana::presentation {

AppSettings &AppSettings::instance()
{
    // Made on first use and never deleted, so the reference stays valid until the process ends.
    static auto *settings = new AppSettings();
    return *settings;
}

AppSettings *AppSettings::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<AppSettings>(engine);
}

void AppSettings::setUiMode(UiMode mode)
{
    if (mode == m_uiMode)
        return;
    m_uiMode = mode;
    domain::logger.debug(u"UI mode changed to: "_qs + text(mode));
    emit uiModeChanged();
}

QString AppSettings::uiModeName() const
{
    // valueToKey() gives null for a number outside the enum, which becomes an empty string here.
    return QString::fromLatin1(QMetaEnum::fromType<UiMode>().valueToKey(int(m_uiMode)));
}

void AppSettings::setUiModeNamed(const QString &name)
{
    bool ok = false;
    // Names are matched by exact case: "expert" is found, "Expert" is not and leaves the mode
    // alone.
    const int value = QMetaEnum::fromType<UiMode>().keyToValue(name.toLatin1().constData(), &ok);
    if (ok)
        setUiMode(UiMode(value));
}

QString AppSettings::text(UiMode mode)
{
    return u"UiMode."_qs + QString::fromLatin1(QMetaEnum::fromType<UiMode>().valueToKey(int(mode)));
}

} // namespace hortana::presentation
