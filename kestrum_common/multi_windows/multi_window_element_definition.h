#pragma once

#include "kestrum_common/lidar/lidar_data.h"
#include "kestrum_common/records/shared_enums.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace kestrum::common {

// The identity of a window across clones of a layout, in drag and drop and in addresses: a
// text (a fixed name or a UUID) or a camera.
using MultiWindowElementId = std::variant<QString, CameraSensorId>;

// The id as text for messages: the text itself, or the camera's decimal index or code.
[[nodiscard]] QString multiWindowElementIdText(const MultiWindowElementId &id);

// An element's share of its parent's extent along the parent's axis, with its permille
// (rate x 1000 truncated toward zero).
struct MultiWindowElementSize
{
    double rate = 1.0;
    int permille = 1000;

    [[nodiscard]] static MultiWindowElementSize fromRate(double rate);
    bool operator==(const MultiWindowElementSize &) const = default;
};

// The two minimum window sizes, in logical pixels.
struct MultiWindowConfig
{
    // The height of a window's title bar.
    static constexpr double minWindowHeight = 24;
    static constexpr double minWindowWidth = 40;
};

// The observable cell holding a window's widget. It owns the widget it holds (a replaced one
// is deleted later); the multi-window view adopts the widget as its child the first time it
// shows it and never reparents it afterwards.
class MultiWindowContentCell final : public QObject
{
    Q_OBJECT

public:
    explicit MultiWindowContentCell(QWidget *widget);
    ~MultiWindowContentCell() override;

    [[nodiscard]] QWidget *widget() const { return m_widget; }
    // Puts a new widget in; listeners are told when it differs from the held one.
    void setWidget(QWidget *widget);
    // Deletes the held widget; the cell holds nothing afterwards.
    void dispose();

Q_SIGNALS:
    void widgetChanged();

private:
    QPointer<QWidget> m_widget;
};

class MultiWindowElementDefinition;
using MultiWindowElementDefinitionPtr = std::shared_ptr<MultiWindowElementDefinition>;

// The value of one node of a window layout: a window (it has a content cell) or a container
// dividing its area along its orientation. Compared by identity; only the size is reassigned
// after construction.
class MultiWindowElementDefinition final
{
public:
    // A window (orientation horizontal) holding the widget in a new cell.
    [[nodiscard]] static MultiWindowElementDefinitionPtr
    content(MultiWindowElementId elementId, bool minimized, MultiWindowElementSize size,
            QWidget *view, std::function<void()> onRemoved = {});
    // A container with a fresh random UUID as element id.
    [[nodiscard]] static MultiWindowElementDefinitionPtr
    container(MultiWindowElementOrientation orientation, MultiWindowElementSize size);

    // A new definition with the same size, orientation, id, removal callback and the same
    // content cell (shared); minimized replaced when given.
    [[nodiscard]] MultiWindowElementDefinitionPtr
    copyWith(std::optional<bool> minimized = std::nullopt) const;
    [[nodiscard]] MultiWindowElementDefinitionPtr clone() const { return copyWith(); }

    void dispose();
    // Puts a new widget into the content cell; throws std::logic_error on a container.
    void updateContent(QWidget *view);

    [[nodiscard]] const MultiWindowElementSize &size() const { return m_size; }
    void setSize(MultiWindowElementSize size) { m_size = size; }
    void setRate(double rate) { m_size = MultiWindowElementSize::fromRate(rate); }
    [[nodiscard]] double rate() const { return m_size.rate; }
    [[nodiscard]] MultiWindowElementOrientation orientation() const { return m_orientation; }
    [[nodiscard]] const MultiWindowElementId &elementId() const { return m_elementId; }
    [[nodiscard]] const std::function<void()> &onRemoved() const { return m_onRemoved; }
    [[nodiscard]] bool minimized() const { return m_minimized; }
    [[nodiscard]] const std::shared_ptr<MultiWindowContentCell> &contentCell() const
    {
        return m_content;
    }
    [[nodiscard]] bool hasContent() const { return m_content != nullptr; }

    MultiWindowElementDefinition(MultiWindowElementSize size,
                                 MultiWindowElementOrientation orientation,
                                 MultiWindowElementId elementId, std::function<void()> onRemoved,
                                 bool minimized, std::shared_ptr<MultiWindowContentCell> content);

private:
    MultiWindowElementSize m_size;
    MultiWindowElementOrientation m_orientation;
    MultiWindowElementId m_elementId;
    std::function<void()> m_onRemoved;
    bool m_minimized;
    std::shared_ptr<MultiWindowContentCell> m_content;
};

} // namespace kestrum::common
