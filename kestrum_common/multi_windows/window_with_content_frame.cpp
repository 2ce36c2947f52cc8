#include "kestrum_common/multi_windows/window_with_content_frame.h"

#include "kestrum_common/multi_windows/multi_window_layout_controller.h"
#include "kestrum_common/multi_windows/multi_window_view.h"

#include "kestrum_ui_kit/buttons/ui_kit_icon_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/menus/ks_context_menu.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrum::common {

namespace {

constexpr char32_t kWindowMinimizeGlyph = 0xF2D1;
constexpr char32_t kExpandGlyph = 0xF065;
constexpr char32_t kCollapseGlyph = 0xF066;
constexpr double kFrameIconSize = 11.2;
constexpr int kFrameTitleBarHeight = 24;

ui_kit::IconButtonOptions frameIconOptions(char32_t glyph, std::function<void()> onPressed,
                                           const QWidget *context)
{
    ui_kit::IconButtonOptions options;
    options.icon = ui_kit::UIKitIcon::solid(glyph);
    options.color = ui_kit::UIKitColor::getTextColor(context);
    options.size = kFrameIconSize;
    options.onPressed = std::move(onPressed);
    return options;
}

QWidget *frameMenuButton(WindowWithContentFrame &frame, bool canMinimize, QWidget *parent)
{
    auto *dots = new QLabel(QStringLiteral("···"));
    dots->setFont(ui_kit::UIKitTheme::ksLabelExtraSmall().font);
    dots->setCursor(Qt::PointingHandCursor);
    QPointer<WindowWithContentFrame> guard(&frame);
    std::vector<ui_kit::UIKitDropdownMenuEntry> entries;
    ui_kit::UIKitDropdownMenuButtonItem fullScreen;
    // The kit's menu rows have no right-hand hint, so the double-click hint joins the label.
    fullScreen.label = QStringLiteral("Fullscreen  (Double-click)");
    fullScreen.icon = ui_kit::UIKitIcon::solid(kExpandGlyph);
    fullScreen.onTap = [guard] {
        if (guard)
            guard->enterFullScreen();
    };
    entries.emplace_back(std::move(fullScreen));
    if (canMinimize) {
        ui_kit::UIKitDropdownMenuButtonItem minimize;
        minimize.label = QStringLiteral("Minimize");
        minimize.icon = ui_kit::UIKitIcon::solid(kWindowMinimizeGlyph);
        minimize.onTap = [guard] {
            if (guard)
                guard->minimize();
        };
        entries.emplace_back(std::move(minimize));
    }
    auto *menu = new ui_kit::KsContextMenu(dots, std::move(entries), 200, nullptr, parent);
    menu->setObjectName(QStringLiteral("hv-multi-window-frame-menu"));
    return menu;
}

} // namespace

WindowWithContentFrame::WindowWithContentFrame(WindowWithContentFrameOptions options,
                                               QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-multi-window-frame"));
    auto *column = new QVBoxLayout(this);
    // Room for the border lines on the left and bottom edges.
    column->setContentsMargins(1, 0, 0, 1);
    column->setSpacing(0);
    m_titleBar = new MultiWindowFrameTitleBar(*this, m_options);
    column->addWidget(m_titleBar);
    // A window with nothing to show yet shows the placeholder.
    if (!m_options.child)
        m_options.child = new WireframeView;
    column->addWidget(m_options.child, 1);
}

bool WindowWithContentFrame::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        followLayout();
    return QWidget::event(event);
}

void WindowWithContentFrame::followLayout()
{
    MultiWindowView *view = MultiWindowView::of(this);
    if (view == m_followedView)
        return;
    disconnect(m_stateConnection);
    m_followedView = view;
    if (view && view->controller())
        m_stateConnection = connect(view->controller(), &core::StateHolder::stateChanged, this,
                                    [this] { refreshButtons(); });
    refreshButtons();
}

bool WindowWithContentFrame::isFullScreenWindow() const
{
    const MultiWindowView *view = MultiWindowView::of(this);
    return view && view->controller() && view->controller()->isFullScreen(m_options.elementId);
}

void WindowWithContentFrame::refreshButtons()
{
    m_titleBar->showFullScreenState(isFullScreenWindow());
}

void WindowWithContentFrame::toggleFullScreen()
{
    if (isFullScreenWindow())
        exitFullScreen();
    else
        enterFullScreen();
}

void WindowWithContentFrame::enterFullScreen()
{
    if (MultiWindowView *view = MultiWindowView::of(this); view && view->controller())
        view->controller()->enterFullScreen(m_options.elementId);
}

void WindowWithContentFrame::exitFullScreen()
{
    if (MultiWindowView *view = MultiWindowView::of(this); view && view->controller())
        view->controller()->exitFullScreen();
}

void WindowWithContentFrame::minimize()
{
    if (MultiWindowView *view = MultiWindowView::of(this); view && view->controller())
        view->controller()->moveToTrayByElementId(m_options.elementId);
}

void WindowWithContentFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui_kit::UIKitColor::getAppCanvasColor(this));
    const QColor border = ui_kit::UIKitColor::getBorderColor(this);
    painter.fillRect(QRect(0, 0, 1, height()), border);
    painter.fillRect(QRect(0, height() - 1, width(), 1), border);
}

MultiWindowFrameTitleBar::MultiWindowFrameTitleBar(WindowWithContentFrame &frame,
                                                   const WindowWithContentFrameOptions &options)
    : QWidget(&frame), m_frame(frame)
{
    setObjectName(QStringLiteral("hv-multi-window-frame-title-bar"));
    setFixedHeight(kFrameTitleBarHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(4);
    m_title = new QLabel(options.titleConfig.text, this);
    m_title->setObjectName(QStringLiteral("hv-multi-window-frame-title"));
    m_title->setFont(ui_kit::UIKitTheme::ksBodyExtraSmall().font);
    row->addWidget(m_title);
    row->addStretch(1);
    QPointer<WindowWithContentFrame> guard(&frame);
    const auto addButton = [this, row](char32_t glyph, const char *key,
                                       std::function<void()> onPressed) {
        const auto buttonOptions = frameIconOptions(glyph, std::move(onPressed), this);
        auto *button = new ui_kit::UIKitIconButton(buttonOptions, this);
        button->setObjectName(QString::fromLatin1(key));
        row->addWidget(button);
        m_iconButtons.emplace_back(button, buttonOptions);
        return button;
    };
    if (options.canMinimize)
        addButton(kWindowMinimizeGlyph, "hv-multi-window-frame-minimize", [guard] {
            if (guard)
                guard->minimize();
        });
    if (options.onClose)
        addButton(kWindowMinimizeGlyph, "hv-multi-window-frame-close", options.onClose);
    m_enterFullScreen = addButton(kExpandGlyph, "hv-multi-window-frame-fullscreen", [guard] {
        if (guard)
            guard->enterFullScreen();
    });
    m_exitFullScreen = addButton(kCollapseGlyph, "hv-multi-window-frame-exit-fullscreen", [guard] {
        if (guard)
            guard->exitFullScreen();
    });
    m_exitFullScreen->hide();
    if (options.showMenu) {
        row->addSpacing(8);
        row->addWidget(frameMenuButton(frame, options.canMinimize, this));
    }
    applyColors();
}

void MultiWindowFrameTitleBar::applyColors()
{
    const QColor text = ui_kit::UIKitColor::getTextColor(this);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, text);
    m_title->setPalette(palette);
    for (auto &[button, options] : m_iconButtons) {
        options.color = text;
        button->setOptions(options);
    }
}

void MultiWindowFrameTitleBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The theme in force changed (light or dark).
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void MultiWindowFrameTitleBar::showFullScreenState(bool fullScreen)
{
    if (m_exitFullScreen->isVisibleTo(this) == fullScreen)
        return;
    m_exitFullScreen->setVisible(fullScreen);
    m_enterFullScreen->setVisible(!fullScreen);
}

void MultiWindowFrameTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui_kit::UIKitColor::getAppToolbarColor(this));
}

void MultiWindowFrameTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressGlobal = event->globalPosition();
    event->accept();
}

void MultiWindowFrameTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressGlobal || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->globalPosition() - *m_pressGlobal).manhattanLength() <
        QApplication::startDragDistance())
        return;
    m_pressGlobal.reset();
    if (MultiWindowView *view = MultiWindowView::of(&m_frame))
        view->beginWindowDrag(m_frame.elementId(), m_frame.title(), event->globalPosition());
}

void MultiWindowFrameTitleBar::mouseReleaseEvent(QMouseEvent *)
{
    m_pressGlobal.reset();
}

void MultiWindowFrameTitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pressGlobal.reset();
    m_frame.toggleFullScreen();
    event->accept();
}

WireframeView::WireframeView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-multi-window-wireframe"));
}

void WireframeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(210, 212, 217, qRound(0.2 * 255)), 2));
    const QRectF box(QPointF(20, 20), QPointF(width() - 20, height() - 20));
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
}

} // namespace kestrum::common
