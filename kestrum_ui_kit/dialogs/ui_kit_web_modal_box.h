#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

// The kit's modal box: a bordered surface (card colour unless given, corner radius 4) holding
// one content widget. The border is 1 px in #FF2A2A2A (dark) or #FFE8E8E8 (light).
class UIKitWebModalBox final : public QWidget
{
    Q_OBJECT

public:
    UIKitWebModalBox(QWidget *content, bool border, std::optional<QColor> color = std::nullopt,
                     QWidget *parent = nullptr);

    [[nodiscard]] QWidget *content() const { return m_content; }
    // The content's own height at a box width (for boxes without a fixed height).
    [[nodiscard]] int contentHeightFor(int boxWidth) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content;
    bool m_border;
    std::optional<QColor> m_color;
};

} // namespace kestrum::ui_kit
