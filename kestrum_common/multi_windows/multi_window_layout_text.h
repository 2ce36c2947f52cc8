#pragma once

// The grammar of window-layout texts, shared by every page family; included only by the
// families' sources. A layout is "[" element "]"; an element is a container, "r" (row) or "c"
// (column) followed by bracketed children and an optional rate, or a window, "w|" content
// fields, an optional "|" rate and the flags "|<exp>" and "|<min>". The outermost element and
// the last child of a container may leave out their rate: it is 1 minus the accepted siblings'.

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_common/multi_windows/multi_window_layout_definition.h"

#include "kestrum_core/utils/production_print.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kestrum::common::layout_text {

// Deeper nesting than this is refused, so that hostile input cannot exhaust the stack.
inline constexpr int kMaxLayoutDepth = 64;

// A fault that makes the whole text invalid.
class LayoutTextError final : public std::runtime_error
{
public:
    explicit LayoutTextError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// What a page family adds to the grammar: its content fields and identifiers.
template <typename T> struct Family
{
    // Content fields of a window between "w" and the rate: 1, or 2 (a kind letter and a name).
    int contentFieldCount = 1;
    // The content of the fields, or none after printing why (the window is left out). May throw
    // LayoutTextError for a fault that invalidates the whole text.
    std::function<std::optional<T>(const QStringList &fields, const QString &window)> readContent;
    // The start of the message for a container without a closing bracket.
    QString noClosingBracketMessage;
    // A window's content fields ("4d", "t|/imu"), or none (printed by the family); may throw.
    std::function<std::optional<QString>(const MultiWindowTreeNode &window)> writeContent;
    // Digits after the point of written rates.
    int rateDigits = 2;
    // Whether windows whose node is in the tray are written minimized as well.
    bool trayWindowsAreMinimized = false;
};

// The rate rounded to the given digits from the double's exact value, an exact half rounding up
// (0.125 gives "0.13").
[[nodiscard]] inline QString fixedRateText(double rate, int digits)
{
    if (!std::isfinite(rate))
        throw LayoutTextError(QStringLiteral("Rate is not a number"));
    const bool negative = std::signbit(rate);
    // glibc prints the exact binary value when asked for enough digits; 1100 covers every double.
    const int size = std::snprintf(nullptr, 0, "%.1100f", std::fabs(rate));
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    std::snprintf(buffer.data(), buffer.size(), "%.1100f", std::fabs(rate));
    QByteArray text(buffer.data(), size);
    const qsizetype point = text.indexOf('.');
    QByteArray kept = text.left(point) + text.mid(point + 1, digits);
    const bool roundUp = text.at(point + 1 + digits) >= '5';
    if (roundUp) {
        qsizetype i = kept.size() - 1;
        for (; i >= 0; --i) {
            if (kept[i] == '9') {
                kept[i] = '0';
                continue;
            }
            kept[i] = static_cast<char>(kept[i] + 1);
            break;
        }
        if (i < 0)
            kept.prepend('1');
    }
    const qsizetype integerDigits = kept.size() - digits;
    QString out = QString::fromLatin1(kept.left(integerDigits));
    if (digits > 0)
        out += QLatin1Char('.') + QString::fromLatin1(kept.mid(integerDigits));
    const bool zero = kept.count('0') == kept.size();
    return negative && !zero ? QLatin1Char('-') + out : out;
}

[[nodiscard]] inline double parseLayoutRate(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        throw LayoutTextError(QStringLiteral("Invalid rate: ") + text);
    return value;
}

template <typename T> class Reader
{
public:
    explicit Reader(const Family<T> &family) : m_family(family) {}

    std::optional<MultiWindowLayoutDefinitionElement<T>> read(const QString &text)
    {
        if (!text.startsWith(QLatin1Char('['))) {
            core::productionPrint(QStringLiteral("Params must start with [: ") + text);
            return std::nullopt;
        }
        if (!text.endsWith(QLatin1Char(']'))) {
            core::productionPrint(QStringLiteral("Params must end with ]: ") + text);
            return std::nullopt;
        }
        try {
            return readElement(text.mid(1, text.size() - 2), 0.0, 0);
        } catch (const std::exception &error) {
            telemetry::debugPrintException(error);
            return std::nullopt;
        }
    }

private:
    using Element = MultiWindowLayoutDefinitionElement<T>;

    std::optional<Element> readElement(const QString &element, std::optional<double> accumulated,
                                       int depth)
    {
        if (depth > kMaxLayoutDepth)
            throw LayoutTextError(QStringLiteral("Layout is nested too deeply"));
        if (element.startsWith(QLatin1Char('['))) {
            core::productionPrint(QStringLiteral("Element must not start with [: ") + element);
            return std::nullopt;
        }
        if (element.isEmpty()) {
            core::productionPrint(QStringLiteral("Got empty element while parsing layout params"));
            return std::nullopt;
        }
        const QChar type = element.at(0);
        if (type == QLatin1Char('r') || type == QLatin1Char('c'))
            return readContainer(element, accumulated, depth);
        if (type == QLatin1Char('w'))
            return readWindow(element, accumulated);
        core::productionPrint(QStringLiteral("Unknown element type: ") + type +
                              QStringLiteral(". Entire element: ") + element);
        return std::nullopt;
    }

    // Rates that are not finite or not above 0 would give no slot (or a NaN one).
    static void checkRate(double rate, const QString &kind, const QString &text)
    {
        if (!(rate > 0) || !std::isfinite(rate))
            throw LayoutTextError(kind + QStringLiteral(" rate must be > 0, got ") +
                                  QString::number(rate) + QStringLiteral(": ") + text);
    }

    std::optional<Element> readWindow(const QString &element, std::optional<double> accumulated)
    {
        static const QString expandedFlag = QStringLiteral("|<exp>");
        static const QString minimizedFlag = QStringLiteral("|<min>");
        const bool expanded = element.contains(expandedFlag);
        const bool minimized = element.contains(minimizedFlag);
        QString rest = element;
        rest.remove(expandedFlag).remove(minimizedFlag);
        const QStringList parts = rest.split(QLatin1Char('|'));
        const qsizetype fields = m_family.contentFieldCount;
        if (parts.size() < 1 + fields) {
            core::productionPrint(QStringLiteral("Not enough parts for window element: ") + rest);
            return std::nullopt;
        }
        if (parts.size() > 2 + fields) {
            core::productionPrint(QStringLiteral("Too many parts for window element: ") + rest);
            return std::nullopt;
        }
        if (parts.at(0) != QLatin1String("w")) {
            core::productionPrint(QStringLiteral("Not a window element: ") + rest);
            return std::nullopt;
        }
        std::optional<T> content = m_family.readContent(parts.mid(1, fields), rest);
        if (!content)
            return std::nullopt;
        double rate = 0;
        if (parts.size() == 2 + fields) {
            rate = parseLayoutRate(parts.last());
        } else if (accumulated) {
            rate = 1.0 - *accumulated;
        } else {
            core::productionPrint(QStringLiteral("No accumulated rate defined nor supplied: ") +
                                  rest);
            return std::nullopt;
        }
        checkRate(rate, QStringLiteral("Window"), rest);
        // Element ids are unique within a layout: a repeated content keeps its first window.
        for (const T &seen : m_seenContents) {
            if (seen == *content) {
                core::productionPrint(QStringLiteral("Repeated window content: ") + rest);
                return std::nullopt;
            }
        }
        m_seenContents.push_back(*content);
        return Element{
            MultiWindowLayoutDefinitionWindow<T>{rate, std::move(*content), expanded, minimized}};
    }

    std::optional<Element> readContainer(const QString &element, std::optional<double> accumulated,
                                         int depth)
    {
        const QString body = element.mid(1);
        const qsizetype lastClose = body.lastIndexOf(QLatin1Char(']'));
        if (lastClose < 0) {
            core::productionPrint(m_family.noClosingBracketMessage + element);
            return std::nullopt;
        }
        MultiWindowLayoutDefinitionContainer<T> container;
        container.orientation = element.at(0) == QLatin1Char('c')
                                    ? MultiWindowElementOrientation::vertical
                                    : MultiWindowElementOrientation::horizontal;
        const QString rateText = body.mid(lastClose + 1);
        if (!rateText.isEmpty()) {
            container.rate = parseLayoutRate(rateText);
        } else if (accumulated) {
            container.rate = 1.0 - *accumulated;
        } else {
            core::productionPrint(
                QStringLiteral(
                    "Rate is not set and otherChildrenAccumulatedRate is not supplied: ") +
                element);
            return std::nullopt;
        }
        checkRate(container.rate, QStringLiteral("Container"), element);
        if (!body.startsWith(QLatin1Char('['))) {
            core::productionPrint(
                QStringLiteral("Children definition must start after the type: ") + element);
            return std::nullopt;
        }
        QStringList childTexts;
        int bracketDepth = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= lastClose; ++i) {
            const QChar c = body.at(i);
            if (c == QLatin1Char('[')) {
                if (bracketDepth == 0)
                    start = i + 1;
                ++bracketDepth;
            } else if (c == QLatin1Char(']') && bracketDepth > 0) {
                if (bracketDepth == 1)
                    childTexts.append(body.mid(start, i - start));
                --bracketDepth;
            }
        }
        if (bracketDepth != 0)
            core::productionPrint(QStringLiteral("Could not find closing bracket for a child"));
        double accepted = 0.0;
        for (qsizetype i = 0; i < childTexts.size(); ++i) {
            const bool last = i + 1 == childTexts.size();
            std::optional<Element> child = readElement(
                childTexts.at(i), last ? std::optional(accepted) : std::nullopt, depth + 1);
            if (!child)
                continue;
            accepted += child->rate();
            container.children.push_back(std::move(*child));
        }
        return Element{std::move(container)};
    }

    const Family<T> &m_family;
    std::vector<T> m_seenContents;
};

template <typename T> class Writer
{
public:
    Writer(const Family<T> &family, const MultiWindowLayoutControllerState &state)
        : m_family(family), m_state(state)
    {}

    std::optional<QString> write()
    {
        try {
            QString out;
            if (!m_state.elements || !writeNode(*m_state.elements, true, out, 0))
                return std::nullopt;
            return out;
        } catch (const std::exception &error) {
            telemetry::debugPrintException(error);
            return std::nullopt;
        }
    }

private:
    bool inTray(const MultiWindowTreeNode &node) const
    {
        for (const auto &entry : m_state.tray)
            if (entry->uid() == node.uid())
                return true;
        return false;
    }

    bool writeNode(const MultiWindowTreeNode &node, bool last, QString &out, int depth)
    {
        if (depth > kMaxLayoutDepth)
            throw LayoutTextError(QStringLiteral("Layout is nested too deeply"));
        out += QLatin1Char('[');
        if (node.isContainerNode()) {
            out += node.value()->orientation() == MultiWindowElementOrientation::vertical
                       ? QLatin1Char('c')
                       : QLatin1Char('r');
            for (std::size_t i = 0; i < node.childCount(); ++i) {
                const MultiWindowTreeNode &child = *node.child(i);
                const QString childText = QStringLiteral("Was not able to parse child node: ") +
                                          multiWindowElementIdText(child.value()->elementId());
                bool written = false;
                try {
                    written = writeNode(child, i + 1 == node.childCount(), out, depth + 1);
                } catch (const std::exception &) {
                    telemetry::debugPrintException(childText);
                    throw;
                }
                if (!written) {
                    telemetry::debugPrintException(childText);
                    return false;
                }
            }
            if (!last)
                out += fixedRateText(node.rate(), m_family.rateDigits);
        } else {
            const std::optional<QString> content = m_family.writeContent(node);
            if (!content)
                return false;
            out += QStringLiteral("w|") + *content;
            if (!last)
                out += QLatin1Char('|') + fixedRateText(node.rate(), m_family.rateDigits);
            if (m_state.fullScreenNode && m_state.fullScreenNode->uid() == node.uid())
                out += QStringLiteral("|<exp>");
            if (node.value()->minimized() || (m_family.trayWindowsAreMinimized && inTray(node)))
                out += QStringLiteral("|<min>");
        }
        out += QLatin1Char(']');
        return true;
    }

    const Family<T> &m_family;
    const MultiWindowLayoutControllerState &m_state;
};

} // namespace kestrum::common::layout_text
