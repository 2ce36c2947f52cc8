#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

// A selectable filter chip. A tap reports the wanted new selection; the owner rebuilds the chip
// with it.
class KsFilterChip final : public QWidget
{
    Q_OBJECT

public:
    KsFilterChip(QString label, bool isSelected, std::function<void(bool)> onSelected,
                 QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] QColor borderColor() const;
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QColor labelColor() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_label;
    bool m_selected;
    std::function<void(bool)> m_onSelected;
    bool m_hovered = false;
};

} // namespace kestrum::ui_kit
