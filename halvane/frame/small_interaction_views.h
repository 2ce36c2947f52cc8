#pragma once

#include "halvane/common/views/copy_icon_button.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QPointF>
#include <QWidget>

#include <functional>

namespace halvane::frame {

// Where a tap landed, in the widget's and in global coordinates.
struct GesturePosition
{
    QPointF localPosition;
    QPointF globalPosition;
};

// Calls back on a tap (press and release inside) with the press position.
class GestureDetectorWithTapPosition final : public QWidget
{
    Q_OBJECT

public:
    GestureDetectorWithTapPosition(std::function<void(const GesturePosition &)> onTap,
                                   QWidget *child, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void(const GesturePosition &)> m_onTap;
    std::optional<GesturePosition> m_down;
};

// The child under the click cursor; a tap runs the function.
class ClickableWidget final : public QWidget
{
    Q_OBJECT

public:
    ClickableWidget(QWidget *child, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// A plain text in its style under the given cursor; a tap runs the function.
class PerformantButton final : public QWidget
{
    Q_OBJECT

public:
    PerformantButton(QString text, kestrum::ui_kit::TextStyle style, std::function<void()> onTap,
                     Qt::CursorShape cursor = Qt::PointingHandCursor, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_text;
    kestrum::ui_kit::TextStyle m_style;
    std::function<void()> m_onTap;
};

// The shared copy button, under the name the frame has always used.
using CopyIconButton = halvane::common::CopyIconButton;

// The child in a rounded (4 px) clip that draws no shadow of its own.
class KsShadow final : public QWidget
{
    Q_OBJECT

public:
    explicit KsShadow(QWidget *child, QWidget *parent = nullptr);
};

// Exactly its child; without one it takes no space.
class DummySingleChildStatelessWidget final : public QWidget
{
    Q_OBJECT

public:
    explicit DummySingleChildStatelessWidget(QWidget *child = nullptr, QWidget *parent = nullptr);
};

} // namespace halvane::frame
