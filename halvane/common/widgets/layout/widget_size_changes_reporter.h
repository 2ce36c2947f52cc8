#pragma once

#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

namespace halvane {

// Reports where its content sits in its window, after painting, whenever that rectangle
// changed (the shared GPU canvas follows its windows this way without per-frame callbacks).
// A zero-sized content reports the reporter's own rectangle.
class WidgetSizeChangesReporter final : public QWidget
{
    Q_OBJECT

public:
    using RectChanged = std::function<void(const QRectF &rect)>;
    using TransformChanged = std::function<void(const QSizeF &size, const QRectF &rect)>;

    WidgetSizeChangesReporter(QWidget *child, RectChanged onRectChanged, QString debugLabel,
                              TransformChanged onTransformChanged = {}, bool paintChild = true,
                              QWidget *parent = nullptr);

    void setOnRectChanged(RectChanged callback) { m_onRectChanged = std::move(callback); }
    void setOnTransformChanged(TransformChanged callback)
    {
        m_onTransformChanged = std::move(callback);
    }
    void setPaintChild(bool paintChild);
    void setDebugLabel(QString label) { m_debugLabel = std::move(label); }
    [[nodiscard]] const QString &debugLabel() const { return m_debugLabel; }
    [[nodiscard]] const std::optional<QRectF> &lastReportedRect() const { return m_lastRect; }

    // Compares the current rectangle with the last reported one and reports a change.
    void checkRect();

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void scheduleCheck();

    QWidget *m_child;
    RectChanged m_onRectChanged;
    TransformChanged m_onTransformChanged;
    QString m_debugLabel;
    bool m_paintChild;
    bool m_checkScheduled = false;
    std::optional<QRectF> m_lastRect;
};

// A pass-through marker that board windows place once the board is ready, for code that
// looks for it in the widget tree.
class BoardReadyStateWindowMarkerView final : public QWidget
{
    Q_OBJECT

public:
    explicit BoardReadyStateWindowMarkerView(QWidget *child, QWidget *parent = nullptr);
};

} // namespace halvane
