#pragma once

#include "kestrum_common/multi_windows/multi_window_element_definition.h"

#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;

namespace kestrum::common {

class MultiWindowView;

// The title of a window frame.
struct MultiWindowContentFrameTitleConfig
{
    QString text;

    // A title shown in the kit's extra-small body style.
    [[nodiscard]] static MultiWindowContentFrameTitleConfig withText(QString text)
    {
        return {std::move(text)};
    }
};

struct WindowWithContentFrameOptions
{
    MultiWindowContentFrameTitleConfig titleConfig;
    // The window's element id: the drag data and the key of every controller call.
    MultiWindowElementId elementId;
    // The content, taken over by the frame; a WireframeView when none is given.
    QWidget *child = nullptr;
    bool canMinimize = false;
    bool showMenu = false;
    // When given, a close button calls it.
    std::function<void()> onClose;
};

class MultiWindowFrameTitleBar;

// The frame around a window's content in a multi-window layout: a 24-px title bar with the title
// and the window buttons above the content. Dragging the title bar moves the window to a drop
// zone; double-clicking it toggles full screen. The frame finds its layout through the
// MultiWindowView it lives in; outside one its buttons do nothing.
class WindowWithContentFrame final : public QWidget
{
    Q_OBJECT

public:
    explicit WindowWithContentFrame(WindowWithContentFrameOptions options,
                                    QWidget *parent = nullptr);

    [[nodiscard]] const MultiWindowElementId &elementId() const { return m_options.elementId; }
    [[nodiscard]] const QString &title() const { return m_options.titleConfig.text; }
    [[nodiscard]] QWidget *content() const { return m_options.child; }
    [[nodiscard]] MultiWindowFrameTitleBar *titleBar() const { return m_titleBar; }
    [[nodiscard]] bool isFullScreenWindow() const;

    // What the title bar and its buttons do.
    void toggleFullScreen();
    void minimize();
    void enterFullScreen();
    void exitFullScreen();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followLayout();
    void refreshButtons();

    WindowWithContentFrameOptions m_options;
    MultiWindowFrameTitleBar *m_titleBar = nullptr;
    QPointer<MultiWindowView> m_followedView;
    QMetaObject::Connection m_stateConnection;
};

// The title bar of a window frame: the drag handle of the window.
class MultiWindowFrameTitleBar final : public QWidget
{
    Q_OBJECT

public:
    MultiWindowFrameTitleBar(WindowWithContentFrame &frame,
                             const WindowWithContentFrameOptions &options);

    [[nodiscard]] QWidget *enterFullScreenButton() const { return m_enterFullScreen; }
    [[nodiscard]] QWidget *exitFullScreenButton() const { return m_exitFullScreen; }
    void showFullScreenState(bool fullScreen);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColors();

    WindowWithContentFrame &m_frame;
    QLabel *m_title = nullptr;
    // Each icon button with its options, recoloured when the theme changes.
    std::vector<std::pair<ui_kit::UIKitIconButton *, ui_kit::IconButtonOptions>> m_iconButtons;
    QWidget *m_enterFullScreen = nullptr;
    QWidget *m_exitFullScreen = nullptr;
    std::optional<QPointF> m_pressGlobal;
};

// A neutral placeholder content: a crossed-out rectangle inset by 20 px.
class WireframeView final : public QWidget
{
    Q_OBJECT

public:
    explicit WireframeView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kestrum::common
