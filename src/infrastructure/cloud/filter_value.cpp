// One value of a REST filter and how it is written.
#include "infrastructure/cloud/filter_value.h"

#include "infrastructure/cloud/rest_syntax.h"

#include <QLocale>

namespace hortana::infrastructure {

FilterValue::FilterValue(const QString &text)
    : m_text(text)
    , m_kind(Kind::Text)
{
}

FilterValue::FilterValue(const char *text)
    : FilterValue(QString::fromUtf8(text))
{
}

FilterValue::FilterValue(std::nullptr_t)
    : m_text(u"null"_qs)
    , m_kind(Kind::Literal)
{
}

FilterValue::FilterValue(bool value)
    : m_text(value ? u"true"_qs : u"false"_qs)
    , m_kind(Kind::Literal)
{
}

QString FilterValue::listItem() const
{
    return m_kind == Kind::Text ? RestSyntax::quoted(m_text) : m_text;
}

QString FilterValue::fromDouble(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace hortana::infrastructure
