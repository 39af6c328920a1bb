// The dependency container.
#include "app/di/service_locator.h"

namespace hortana::app {

std::size_t ServiceLocator::count(Kind kind) const
{
    std::size_t n = 0;
    for (const auto &[type, entry] : m_entries)
        n += entry.kind == kind ? 1 : 0;
    return n;
}

QStringList ServiceLocator::resolveAll()
{
    QStringList failed;
    for (auto &[type, entry] : m_entries) {
        try {
            if (entry.kind == Kind::factory)
                (void)entry.build(*this);
            else if (!entry.instance.has_value())
                entry.instance = entry.build(*this);
        } catch (const std::exception &) {
            failed << QString::fromLatin1(entry.name);
        }
    }
    return failed;
}

} // namespace hortana::app
