#include "annotation_editor/editor/view/lidar_panel_card.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QVBoxLayout>

namespace annotation_editor {

namespace {

[[nodiscard]] kestrum::ui_kit::UIKitThemeData lidarPanelTheme(const QWidget *context)
{
    return kestrum::ui_kit::UIKitTheme::isDarkMode(context)
               ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
               : kestrum::ui_kit::UIKitTheme::getLightTheme();
}

class LidarPanelLabel final : public QLabel
{
public:
    LidarPanelLabel(const QString &text, bool title, QWidget *parent)
        : QLabel(text, parent), m_title(title)
    {
        applyStyle();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
            applyStyle();
    }

private:
    void applyStyle()
    {
        const auto &style = m_title ? kestrum::ui_kit::UIKitTheme::ksLabelLarge()
                                    : kestrum::ui_kit::UIKitTheme::ksBodySmall();
        QFont font = style.font;
        if (m_title)
            font.setWeight(QFont::DemiBold);
        setFont(font);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, lidarPanelTheme(this).textColor);
        setPalette(palette);
    }

    bool m_title;
};

} // namespace

LidarPanelCard::LidarPanelCard(int maxWidth, QWidget *parent) : QWidget(parent)
{
    setMaximumWidth(maxWidth);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(12, 10, 12, 10);
    m_column->setSpacing(6);
}

void LidarPanelCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto theme = lidarPanelTheme(this);
    // The outline keeps the card apart from the dark 3D view in the dark theme too.
    painter.setPen(QPen(theme.divider, 1));
    painter.setBrush(theme.card);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

QLabel *lidarPanelLabel(const QString &text, QWidget *parent)
{
    return new LidarPanelLabel(text, false, parent);
}

QLabel *lidarPanelTitle(const QString &text, QWidget *parent)
{
    return new LidarPanelLabel(text, true, parent);
}

void lidarPanelWrap(QWidget *owner, QWidget *card)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(card);
    layout->addStretch(1);
}

} // namespace annotation_editor
