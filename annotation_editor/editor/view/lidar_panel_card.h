#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace annotation_editor {

// The small floating card of the lidar screen's panels: rounded, in the theme's card colour,
// at most `maxWidth` wide, its rows in one column.
class LidarPanelCard final : public QWidget
{
public:
    explicit LidarPanelCard(int maxWidth, QWidget *parent = nullptr);
    [[nodiscard]] QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};

// A label in the theme's text colour; the title is semi-bold.
[[nodiscard]] QLabel *lidarPanelLabel(const QString &text, QWidget *parent);
[[nodiscard]] QLabel *lidarPanelTitle(const QString &text, QWidget *parent);
// Puts the card alone into the owner, centred.
void lidarPanelWrap(QWidget *owner, QWidget *card);

} // namespace annotation_editor
