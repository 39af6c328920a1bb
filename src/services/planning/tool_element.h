// The entries of the planners' palettes: the common base, the tools (brush, eraser) and
// the fixed list of tools.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace hortana::services {

// An entry has no equality of its own: the fixed lists create each entry once and hand it
// out by reference, so entries compare by address and serve as map keys. Copying is
// therefore ruled out.
class ToolElement
{
public:
    ToolElement(QString name, QString iconPath) : name(std::move(name)), iconPath(std::move(iconPath)) {}
    ToolElement(const ToolElement &) = delete;
    ToolElement &operator=(const ToolElement &) = delete;
    virtual ~ToolElement() = default;

    // The label; a tool's identity as well ("brush", "eraser").
    const QString name;
    const QString iconPath;
};

class ToolType final : public ToolElement
{
public:
    using ToolElement::ToolElement;
};

// Brush, then eraser; built on first use, never changed.
[[nodiscard]] const QList<const ToolType *> &ToolTypes();

} // namespace hortana::services
