#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QWidget;

namespace halvane {

struct KsDataTableRow;

// What a cell renderer is given: the row (with its key) and the cell's value and field.
struct KsCellContext
{
    const KsDataTableRow &row;
    const QString &field;
    QVariant value;
};

// How a cell is painted: its rectangle in the grid's viewport, the viewport (for theme
// colours), and where the pointer rests when it is over this cell.
struct KsCellPaintState
{
    QRect rect;
    const QWidget *view = nullptr;
    std::optional<QPoint> hover;
};

// One cell of a data table, made for a paint or a pointer event and then dropped. Cells hold
// plain values and callbacks; they never own widgets.
class KsCellView
{
public:
    virtual ~KsCellView() = default;
    virtual void paint(QPainter &painter, const KsCellPaintState &state) const = 0;
    // The element key that tests and automation find the cell by; empty for none.
    [[nodiscard]] virtual QString elementKey() const { return {}; }
    // Whether a tap at the point runs an action (the grid shows the click cursor there).
    [[nodiscard]] virtual bool isTappableAt(const QRect &, const QPoint &) const { return false; }
    // Runs the action under the point; true when one ran. `view` is the grid's viewport.
    virtual bool tap(const QRect &, const QPoint &, QWidget * /*view*/) { return false; }
    [[nodiscard]] virtual QString toolTip() const { return {}; }
};

using KsCellRenderer = std::function<std::unique_ptr<KsCellView>(const KsCellContext &)>;

} // namespace halvane
