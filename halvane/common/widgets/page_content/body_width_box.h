#pragma once

#include <QPointer>
#include <QWidget>

namespace halvane {

// Holds a body's content with equal side padding so that it is at most `maxWidth` wide,
// measured against the whole window.
class BodyWidthBox final : public QWidget
{
    Q_OBJECT

public:
    BodyWidthBox(QWidget *child, double maxWidth, QWidget *parent = nullptr);

    [[nodiscard]] double maxWidth() const { return m_maxWidth; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updatePadding();

    double m_maxWidth;
    QPointer<QWidget> m_watchedWindow;
};

} // namespace halvane
