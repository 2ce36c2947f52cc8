#pragma once

#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

// The placeholder of a video link: a dim box with a centred video-camera mark; a tap runs onTap.
class UIKitWebVideoThumbnail final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebVideoThumbnail(std::function<void()> onTap = {}, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

} // namespace kestrum::ui_kit
