// Remembering the file selector's answers for resource addresses.
#include "app/startup/resource_selections.h"

#include <QFileSelector>
#include <QMutex>
#include <QQmlEngine>
#include <QtQml/private/qqmlfileselector_p.h>

namespace hortana::app {

namespace {

// Takes the place of the selector's own interceptor (same selector, same answers), so
// that QQmlFileSelector::get() still finds the engine's selector through it.
class RememberingSelectorInterceptor final : public QQmlFileSelectorInterceptor
{
public:
    using QQmlFileSelectorInterceptor::QQmlFileSelectorInterceptor;

protected:
    QUrl intercept(const QUrl &url, DataType type) override
    {
        if (type != UrlString || url.scheme() != u"qrc")
            return QQmlFileSelectorInterceptor::intercept(url, type);
        // A selector added later (a style's, extra ones) may choose another variant.
        const QStringList selectors = d->selector->allSelectors();
        {
            const QMutexLocker lock(&m_mutex);
            if (selectors != m_selectors) {
                m_selectors = selectors;
                m_selected.clear();
            }
            if (const auto found = m_selected.constFind(url); found != m_selected.cend())
                return *found;
        }
        const QUrl selected = QQmlFileSelectorInterceptor::intercept(url, type);
        const QMutexLocker lock(&m_mutex);
        // Addresses with their own queries could grow it without end.
        if (m_selected.size() >= maxRemembered)
            m_selected.clear();
        if (selectors == m_selectors)
            m_selected.insert(url, selected);
        return selected;
    }

private:
    static constexpr qsizetype maxRemembered = 8192;
    QMutex m_mutex;
    QStringList m_selectors;
    QHash<QUrl, QUrl> m_selected;
};

} // namespace

void rememberResourceSelections(QQmlEngine &engine)
{
    // The selector's interceptor answers a non-empty invalid address with its own kind, as
    // QQmlFileSelector::get() finds it.
    const QUrl probe(u":"_qs);
    for (QQmlAbstractUrlInterceptor *interceptor : engine.urlInterceptors()) {
        if (dynamic_cast<RememberingSelectorInterceptor *>(interceptor))
            return;
        const QUrl kind = interceptor->intercept(probe, QQmlAbstractUrlInterceptor::UrlString);
        if (kind.scheme() != u"type" || kind.path() != u"fileselector")
            continue;
        QQmlFileSelectorPrivate *selection = static_cast<QQmlFileSelectorInterceptor *>(interceptor)->d;
        engine.removeUrlInterceptor(interceptor);
        selection->myInstance.reset(new RememberingSelectorInterceptor(selection));
        engine.addUrlInterceptor(selection->myInstance.data());
        return;
    }
}

} // namespace hortana::app
