#pragma once

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_common/multi_windows/multi_window_tree_node.h"
#include "platform/console/console_print.h"

#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace multi_windows_test {

using kestrum::common::MultiWindowElementDefinition;
using kestrum::common::MultiWindowElementId;
using kestrum::common::MultiWindowElementOrientation;
using kestrum::common::MultiWindowElementSize;
using kestrum::common::MultiWindowTreeNode;
using kestrum::common::MultiWindowTreeNodePtr;

constexpr auto kRow = MultiWindowElementOrientation::horizontal;
constexpr auto kColumn = MultiWindowElementOrientation::vertical;

// A window node named by a text id, holding a plain widget unless one is given.
inline MultiWindowTreeNodePtr window(const MultiWindowElementId &id, double rate,
                                     bool minimized = false, QWidget *widget = nullptr)
{
    return MultiWindowTreeNode::make(MultiWindowElementDefinition::content(
        id, minimized, MultiWindowElementSize::fromRate(rate), widget ? widget : new QWidget));
}

inline MultiWindowTreeNodePtr window(const char *id, double rate, bool minimized = false,
                                     QWidget *widget = nullptr)
{
    return window(MultiWindowElementId{QString::fromLatin1(id)}, rate, minimized, widget);
}

// A container holding the given nodes, re-parented (cloned) under it.
inline MultiWindowTreeNodePtr box(MultiWindowElementOrientation orientation, double rate,
                                  const std::vector<MultiWindowTreeNodePtr> &children)
{
    auto node = MultiWindowTreeNode::make(MultiWindowElementDefinition::container(
        orientation, MultiWindowElementSize::fromRate(rate)));
    for (const auto &child : children)
        node->add(child->cloneRecursively(node));
    return node;
}

inline MultiWindowElementId textId(const char *id)
{
    return MultiWindowElementId{QString::fromLatin1(id)};
}

// The rates of a container's children, in order.
inline std::vector<double> ratesOf(const MultiWindowTreeNode &node)
{
    std::vector<double> rates;
    for (std::size_t i = 0; i < node.childCount(); ++i)
        rates.push_back(node.child(i)->rate());
    return rates;
}

// The element ids of a container's children as text, in order; containers as "r(...)" or
// "c(...)".
inline QString shapeOf(const MultiWindowTreeNode &node)
{
    if (node.isContentNode())
        return kestrum::common::multiWindowElementIdText(node.value()->elementId());
    QStringList parts;
    for (std::size_t i = 0; i < node.childCount(); ++i)
        parts << shapeOf(*node.child(i));
    return (node.value()->orientation() == kRow ? QStringLiteral("r(") : QStringLiteral("c(")) +
           parts.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Collects what is printed (console and debug print) while it lives.
class PrintedLines
{
public:
    PrintedLines()
    {
        m_console = platform::setConsoleSink([this](const QString &line) { lines.append(line); });
        m_debug = platform::setDebugPrintSink([this](const QString &line) { lines.append(line); });
    }
    ~PrintedLines()
    {
        platform::setConsoleSink(m_console);
        platform::setDebugPrintSink(m_debug);
    }
    PrintedLines(const PrintedLines &) = delete;
    PrintedLines &operator=(const PrintedLines &) = delete;

    [[nodiscard]] bool contains(const QString &text) const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString &line) { return line.contains(text); });
    }

    QStringList lines;

private:
    platform::PrintSink m_console;
    platform::PrintSink m_debug;
};

} // namespace multi_windows_test
