#include "halvane/datasets/sequence_url/windows_layout_param_serializer.h"

#include "kestrum_core/utils/production_print.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <stdexcept>

namespace halvane {

using kestrum::common::CameraSensorId;
using kestrum::common::IndexCameraSensorId;
using kestrum::common::MultiWindowElementOrientation;
using kestrum::common::StringCodeCameraSensorId;
using kestrum::core::productionPrint;

double MultiWindowLayoutDefinitionElement::rate() const
{
    return std::visit([](const auto &element) { return element.rate; }, value);
}

namespace {

using Element = MultiWindowLayoutDefinitionElement;

// A fault that fails the whole text, not only one child.
class LayoutFormatError final : public std::runtime_error
{
public:
    explicit LayoutFormatError(const QString &message) : std::runtime_error(message.toStdString())
    {}
};

double parseRate(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw LayoutFormatError(QStringLiteral("Invalid rate: ") + text);
    return value;
}

SequenceViewerMultiWindowLayoutContentType parseContent(const QString &id)
{
    if (id.compare(QLatin1String("4d"), Qt::CaseInsensitive) == 0)
        return SequenceViewerMultiWindowLayoutContentType3dViewer{};
    if (id.compare(QLatin1String("obgr"), Qt::CaseInsensitive) == 0)
        return SequenceViewerMultiWindowLayoutContentTypeObjectsGrid{};
    static const QRegularExpression camera(QStringLiteral("^Cam(?<index>\\d*)$"));
    const QRegularExpressionMatch match = camera.match(id);
    if (match.hasMatch()) {
        bool ok = false;
        const qint64 index = match.captured(QStringLiteral("index")).toLongLong(&ok);
        if (!ok)
            throw LayoutFormatError(QStringLiteral("Invalid camera index: ") + id);
        return SequenceViewerMultiWindowLayoutContentTypeCameraImage{IndexCameraSensorId{index}};
    }
    return SequenceViewerMultiWindowLayoutContentTypeCameraImage{StringCodeCameraSensorId{id}};
}

std::optional<Element> readElement(const QString &element, std::optional<double> accumulated,
                                   int depth);

std::optional<Element> readWindow(const QString &element, std::optional<double> accumulated)
{
    static const QString expandedFlag = QStringLiteral("|<exp>");
    static const QString minimizedFlag = QStringLiteral("|<min>");
    const bool expanded = element.contains(expandedFlag);
    const bool minimized = element.contains(minimizedFlag);
    QString rest = element;
    rest.remove(expandedFlag).remove(minimizedFlag);

    const QStringList parts = rest.split(QLatin1Char('|'));
    if (parts.size() < 2) {
        productionPrint(QStringLiteral("Not enough parts for window element: ") + rest);
        return std::nullopt;
    }
    if (parts.size() > 3) {
        productionPrint(QStringLiteral("Too many parts for window element: ") + rest);
        return std::nullopt;
    }
    if (parts.at(0) != QLatin1String("w")) {
        productionPrint(QStringLiteral("Not a window element: ") + rest);
        return std::nullopt;
    }
    const QString &contentId = parts.at(1);
    if (contentId.isEmpty()) {
        productionPrint(QStringLiteral("Empty content identifier: ") + contentId);
        return std::nullopt;
    }
    MultiWindowLayoutDefinitionWindow window;
    window.content = parseContent(contentId);
    window.expanded = expanded;
    window.minimized = minimized;
    if (parts.size() == 3) {
        window.rate = parseRate(parts.at(2));
    } else if (accumulated) {
        window.rate = 1.0 - *accumulated;
    } else {
        productionPrint(QStringLiteral("No accumulated rate defined nor supplied: ") + element);
        return std::nullopt;
    }
    return Element{window};
}

std::optional<Element> readContainer(const QString &element, std::optional<double> accumulated,
                                     int depth)
{
    const QChar type = element.at(0);
    if (type != QLatin1Char('c') && type != QLatin1Char('r')) {
        productionPrint(QStringLiteral("Container must start with \"c\" or \"r\": ") + element);
        return std::nullopt;
    }
    const QString body = element.mid(1);
    const qsizetype lastClose = body.lastIndexOf(QLatin1Char(']'));
    if (lastClose < 0) {
        productionPrint(QStringLiteral("No child closing bracket found in container element. "
                                       "Does it has children definitions? ") +
                        element);
        return std::nullopt;
    }
    MultiWindowLayoutDefinitionContainer container;
    container.orientation = type == QLatin1Char('c') ? MultiWindowElementOrientation::vertical
                                                     : MultiWindowElementOrientation::horizontal;
    const QString rateText = body.mid(lastClose + 1);
    if (!rateText.isEmpty()) {
        container.rate = parseRate(rateText);
    } else if (accumulated) {
        container.rate = 1.0 - *accumulated;
    } else {
        productionPrint(
            QStringLiteral("Rate is not set and otherChildrenAccumulatedRate is not supplied: ") +
            element);
        return std::nullopt;
    }
    if (!body.startsWith(QLatin1Char('['))) {
        productionPrint(QStringLiteral("Children definition must start after the type: ") +
                        element);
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
        productionPrint(QStringLiteral("Could not find closing bracket for a child"));

    double readRates = 0.0;
    for (qsizetype i = 0; i < childTexts.size(); ++i) {
        const bool last = i + 1 == childTexts.size();
        std::optional<Element> child =
            readElement(childTexts.at(i), last ? std::optional(readRates) : std::nullopt, depth);
        if (!child)
            continue;
        readRates += child->rate();
        container.children.push_back(std::move(*child));
    }
    // A container without a window to show is no layout.
    if (container.children.empty()) {
        productionPrint(QStringLiteral("Container has no children: ") + element);
        return std::nullopt;
    }
    return Element{std::move(container)};
}

std::optional<Element> readElement(const QString &element, std::optional<double> accumulated,
                                   int depth)
{
    if (depth > WindowsLayoutParamSerializer::maxDepth)
        throw LayoutFormatError(QStringLiteral("Layout is nested too deeply"));
    if (element.startsWith(QLatin1Char('['))) {
        productionPrint(QStringLiteral("Element must not start with [: ") + element);
        return std::nullopt;
    }
    if (element.isEmpty()) {
        productionPrint(QStringLiteral("Got empty element while parsing layout params"));
        return std::nullopt;
    }
    const QChar type = element.at(0);
    if (type == QLatin1Char('r') || type == QLatin1Char('c'))
        return readContainer(element, accumulated, depth + 1);
    if (type == QLatin1Char('w'))
        return readWindow(element, accumulated);
    productionPrint(QStringLiteral("Unknown element type: ") + type +
                    QStringLiteral(". Entire element: ") + element);
    return std::nullopt;
}

QString rateText(double rate)
{
    return QString::number(rate, 'f', 2);
}

QString contentIdOf(const WindowsLayoutElementId &id)
{
    if (const auto *camera = std::get_if<CameraSensorId>(&id)) {
        if (const auto *index = std::get_if<IndexCameraSensorId>(camera))
            return QStringLiteral("Cam") + QString::number(index->index);
        return std::get<StringCodeCameraSensorId>(*camera).code;
    }
    const QString &name = std::get<QString>(id);
    if (name == QLatin1String("lidarSceneNode"))
        return QStringLiteral("4d");
    if (name == QLatin1String("cuboidGrid"))
        return QStringLiteral("obgr");
    throw LayoutFormatError(QStringLiteral("Unknown elementId: ") + name);
}

void writeNode(const WindowsLayoutTreeNode &node, bool last,
               const std::optional<QString> &expandedUid, QString &out, int depth)
{
    if (depth > WindowsLayoutParamSerializer::maxDepth)
        throw LayoutFormatError(QStringLiteral("Layout is nested too deeply"));
    out += QLatin1Char('[');
    if (node.orientation) {
        out += *node.orientation == MultiWindowElementOrientation::vertical ? QLatin1Char('c')
                                                                            : QLatin1Char('r');
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            const WindowsLayoutTreeNode &child = node.children[i];
            try {
                writeNode(child, i + 1 == node.children.size(), expandedUid, out, depth + 1);
            } catch (const LayoutFormatError &error) {
                kestrum::telemetry::debugPrintException(
                    QStringLiteral("Was not able to parse child node: ") + child.uid);
                throw;
            }
        }
        if (!last)
            out += rateText(node.rate);
    } else {
        out += QStringLiteral("w|") + contentIdOf(node.elementId);
        if (!last)
            out += QLatin1Char('|') + rateText(node.rate);
        if (expandedUid && node.uid == *expandedUid)
            out += QStringLiteral("|<exp>");
        if (node.minimized)
            out += QStringLiteral("|<min>");
    }
    out += QLatin1Char(']');
}

} // namespace

std::optional<MultiWindowLayoutDefinitionElement>
WindowsLayoutParamSerializer::fromParamStringFailSafe(const QString &text)
{
    if (!text.startsWith(QLatin1Char('['))) {
        productionPrint(QStringLiteral("Params must start with [: ") + text);
        return std::nullopt;
    }
    if (!text.endsWith(QLatin1Char(']'))) {
        productionPrint(QStringLiteral("Params must end with ]: ") + text);
        return std::nullopt;
    }
    try {
        return readElement(text.mid(1, text.size() - 2), 0.0, 0);
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
        return std::nullopt;
    }
}

std::optional<QString>
WindowsLayoutParamSerializer::toParamString(const WindowsLayoutTreeState &state)
{
    try {
        QString out;
        writeNode(state.root, true, state.expandedNodeUid, out, 0);
        return out;
    } catch (const std::exception &error) {
        kestrum::telemetry::debugPrintException(error);
        return std::nullopt;
    }
}

} // namespace halvane
