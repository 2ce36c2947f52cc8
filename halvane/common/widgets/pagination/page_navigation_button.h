#pragma once

#include <QWidget>

#include <functional>

namespace halvane {

// The round button of the page number selector: a page number or an arrow in a 35 x 35
// circle with 4 on the left and right. Purple when selected, a faint border tint while
// hovered; disabled buttons stay transparent, faded and deaf to taps.
class PageNavigationButton final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSide = 35;
    static constexpr int kMargin = 4;

    PageNavigationButton(bool enabled, bool selected, std::function<void()> onTap, QWidget *content,
                         QWidget *parent = nullptr);

    [[nodiscard]] bool hovered() const { return m_hovered; }
    [[nodiscard]] QColor backgroundColor() const;
    [[nodiscard]] double contentOpacity() const { return m_enabled ? 1.0 : 0.25; }
    [[nodiscard]] QSize sizeHint() const override { return {kSide + 2 * kMargin, kSide}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_enabled;
    bool m_selected;
    std::function<void()> m_onTap;
    QWidget *m_content;
    bool m_hovered = false;
};

} // namespace halvane
