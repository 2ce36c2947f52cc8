#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

namespace kestrum::ui_kit {

class PopupMenu;

// The open menu's layer in the window's overlay: a transparent full-window surface holding the
// menu content and its arrow. Presses outside the content go to the menu's outside handler.
class PopupMenuLayer final : public QWidget
{
    Q_OBJECT

public:
    PopupMenuLayer(PopupMenu &menu, QWidget *window);

    void setContent(QWidget *content);
    void relayout();
    // Cuts the layer from its menu before it is deleted later: it then reacts to nothing.
    void detach();
    [[nodiscard]] QRect contentRect() const { return m_contentRect; }
    [[nodiscard]] QWidget *content() const { return m_content; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PopupMenu &m_menu;
    QPointer<QWidget> m_content;
    QRect m_contentRect;
    QRect m_arrowRect;
    bool m_above = false;
    bool m_detached = false;
};

} // namespace kestrum::ui_kit
