#include "kestrum_common/multi_windows/multi_window_element_definition.h"

#include <QUuid>
#include <QWidget>

#include <cmath>
#include <stdexcept>

namespace kestrum::common {

QString multiWindowElementIdText(const MultiWindowElementId &id)
{
    if (const auto *text = std::get_if<QString>(&id))
        return *text;
    return strUid(std::get<CameraSensorId>(id));
}

MultiWindowElementSize MultiWindowElementSize::fromRate(double rate)
{
    const double scaled = std::trunc(rate * 1000.0);
    const int permille =
        std::isfinite(scaled) && std::fabs(scaled) < 2e9 ? static_cast<int>(scaled) : 0;
    return MultiWindowElementSize{rate, permille};
}

MultiWindowContentCell::MultiWindowContentCell(QWidget *widget) : m_widget(widget) {}

MultiWindowContentCell::~MultiWindowContentCell()
{
    dispose();
}

void MultiWindowContentCell::setWidget(QWidget *widget)
{
    if (m_widget == widget)
        return;
    QPointer<QWidget> previous = m_widget;
    m_widget = widget;
    // Deleted later: the replaced widget may be the one whose event is being handled.
    if (previous)
        previous->deleteLater();
    Q_EMIT widgetChanged();
}

void MultiWindowContentCell::dispose()
{
    if (m_widget) {
        QWidget *widget = m_widget;
        m_widget = nullptr;
        delete widget;
    }
}

MultiWindowElementDefinition::MultiWindowElementDefinition(
    MultiWindowElementSize size, MultiWindowElementOrientation orientation,
    MultiWindowElementId elementId, std::function<void()> onRemoved, bool minimized,
    std::shared_ptr<MultiWindowContentCell> content)
    : m_size(size), m_orientation(orientation), m_elementId(std::move(elementId)),
      m_onRemoved(std::move(onRemoved)), m_minimized(minimized), m_content(std::move(content))
{}

MultiWindowElementDefinitionPtr
MultiWindowElementDefinition::content(MultiWindowElementId elementId, bool minimized,
                                      MultiWindowElementSize size, QWidget *view,
                                      std::function<void()> onRemoved)
{
    return std::make_shared<MultiWindowElementDefinition>(
        size, MultiWindowElementOrientation::horizontal, std::move(elementId), std::move(onRemoved),
        minimized, std::make_shared<MultiWindowContentCell>(view));
}

MultiWindowElementDefinitionPtr
MultiWindowElementDefinition::container(MultiWindowElementOrientation orientation,
                                        MultiWindowElementSize size)
{
    return std::make_shared<MultiWindowElementDefinition>(
        size, orientation, QUuid::createUuid().toString(QUuid::WithoutBraces),
        std::function<void()>{}, false, nullptr);
}

MultiWindowElementDefinitionPtr
MultiWindowElementDefinition::copyWith(std::optional<bool> minimized) const
{
    return std::make_shared<MultiWindowElementDefinition>(
        m_size, m_orientation, m_elementId, m_onRemoved, minimized.value_or(m_minimized),
        m_content);
}

void MultiWindowElementDefinition::dispose()
{
    if (m_content)
        m_content->dispose();
}

void MultiWindowElementDefinition::updateContent(QWidget *view)
{
    if (!m_content)
        throw std::logic_error("Cannot update content of non-content node");
    m_content->setWidget(view);
}

} // namespace kestrum::common
