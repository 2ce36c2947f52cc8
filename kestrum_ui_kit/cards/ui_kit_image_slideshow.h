#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

namespace kestrum::ui_kit {

class UIKitAnimationController;
class UIKitTimer;

struct ImageSlideshowOptions
{
    QStringList mediaUrls;
    bool autoPlay = false;
    double indicatorBottom = 10;
    bool autoPlayWithVideos = false;
};

// Pages through preview links (images and video placeholders) with page dots. Paging forward
// loops through the links; with autoplay it moves to the next page every 3 s (350 ms ease-in)
// unless a link is a video and videos are not allowed to autoplay. Changing autoplay keeps the
// page reached. An empty list shows nothing and never pages.
class UIKitImageSlideshow final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitImageSlideshow(const ImageSlideshowOptions &options, QWidget *parent = nullptr);

    [[nodiscard]] int currentPage() const { return m_currentPage; }
    [[nodiscard]] double position() const { return m_position; }
    [[nodiscard]] bool hasVideo() const { return m_hasVideo; }
    [[nodiscard]] bool isAutoPlaying() const;
    [[nodiscard]] int itemCount() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] QWidget *item(int index) const { return m_items.value(index); }
    void setAutoPlay(bool autoPlay);
    // Dot colours: purple for the current page, the card grey for the others.
    [[nodiscard]] QColor dotColor(int index) const;

    static constexpr int kIntervalMs = 3000;
    static constexpr int kPageAnimationMs = 350;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void restartPager();
    void next();
    void animateTo(double page);
    void layoutPages();
    void onChangePage(int page);

    ImageSlideshowOptions m_options;
    QList<QWidget *> m_items;
    QWidget *m_dots = nullptr;
    UIKitTimer *m_timer;
    UIKitAnimationController *m_slide;
    bool m_hasVideo = false;
    int m_currentPage = 0;
    double m_position = 0;
    double m_from = 0;
    double m_to = 0;
    bool m_dragging = false;
    double m_dragStartX = 0;
    double m_dragStartPosition = 0;
};

} // namespace kestrum::ui_kit
