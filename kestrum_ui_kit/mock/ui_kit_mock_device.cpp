#include "kestrum_ui_kit/mock/ui_kit_mock_device.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include "kestrum_core/time/clock.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
constexpr int kStatusBar = 44;
constexpr int kTabBar = 80;

struct StandardInfo
{
    const char *name;
    int width, height;
};

constexpr std::array<StandardInfo, kPhoneStandardCount> kStandards = {{
    {"custom", 375, 667},
    {"iPhone13Pro", 390, 844},
    {"iPhoneXR", 414, 896},
    {"iPhoneXS", 375, 812},
    {"iPhoneXSMax", 414, 896},
    {"iPhoneX", 375, 812},
    {"iPhone8Plus", 414, 736},
    {"iPhone8", 375, 667},
    {"iPhone7Plus", 414, 736},
    {"iPhone7", 375, 667},
    {"iPhone6Plus", 414, 736},
    {"iPhone6", 375, 667},
    {"iPhone5", 320, 568},
    {"pixel5", 393, 851},
    {"samsungGalaxyS20", 360, 800},
}};

struct Tab
{
    const char *label;
    char32_t glyph;
};
constexpr std::array<Tab, 4> kTabs = {
    {{"Home", 0xF783}, {"Tasks", 0xF0B1}, {"Lessons", 0xF02D}, {"Wallet", 0x0024}}};
} // namespace

QString toString(PhoneStandard standard)
{
    return QStringLiteral("PhoneStandard.") +
           QString::fromLatin1(kStandards[std::size_t(standard)].name);
}

QSize frameSizeOf(PhoneStandard standard)
{
    const StandardInfo &info = kStandards[std::size_t(standard)];
    return QSize(info.width, info.height);
}

UIKitMockDevice::UIKitMockDevice(QWidget *child, int selectedTab, QWidget *parent)
    : QWidget(parent), m_child(child ? child : new QWidget), m_selectedTab(selectedTab)
{
    setObjectName(QStringLiteral("hv-mock-device"));
    m_child->setParent(this);
    m_child->show();
    layoutChild();
}

double UIKitMockDevice::cornerRadius() const
{
    return hasBars() ? 30 : 4;
}

QSize UIKitMockDevice::sizeHint() const
{
    return deviceSize() + QSize(2 * kMargin, 2 * kMargin);
}

QRect UIKitMockDevice::frameRect() const
{
    const QSize frame = deviceSize();
    return QRect((width() - frame.width()) / 2, (height() - frame.height()) / 2, frame.width(),
                 frame.height());
}

QRect UIKitMockDevice::tabBarRect() const
{
    if (!hasBars())
        return {};
    const QRect frame = frameRect();
    return QRect(frame.left(), frame.bottom() + 1 - kTabBar, frame.width(), kTabBar);
}

int UIKitMockDevice::highlightedTab() const
{
    return (m_selectedTab >= 0 && m_selectedTab < int(kTabs.size())) ? m_selectedTab : -1;
}

void UIKitMockDevice::setStandard(PhoneStandard standard)
{
    m_standard = standard;
    updateGeometry();
    layoutChild();
    update();
}

void UIKitMockDevice::layoutChild()
{
    const QRect frame = frameRect();
    if (hasBars())
        m_child->setGeometry(frame.left(), frame.top() + kStatusBar, frame.width(),
                             frame.height() - kStatusBar - kTabBar);
    else
        m_child->setGeometry(frame);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(frame), cornerRadius(), cornerRadius());
    m_child->setMask(QRegion(clip.translated(-m_child->pos()).toFillPolygon().toPolygon()));
}

void UIKitMockDevice::resizeEvent(QResizeEvent *event)
{
    layoutChild();
    QWidget::resizeEvent(event);
}

KsDialogRoute *UIKitMockDevice::showStandardPicker()
{
    QPointer<UIKitMockDevice> self(this);
    return showKsDialog(
        [self](KsDialogRoute &route) {
            auto *body = new QWidget;
            auto *column = new QVBoxLayout(body);
            column->setContentsMargins(16, 16, 16, 16);
            auto *title = new QLabel(QStringLiteral("Select Phone Standard"), body);
            title->setFont(UIKitTheme::ksHeading4().font);
            column->addWidget(title);
            auto *choices = new QComboBox(body);
            choices->setObjectName(QStringLiteral("hv-mock-device-picker"));
            for (int i = 0; i < kPhoneStandardCount; ++i)
                choices->addItem(QString::fromLatin1(kStandards[std::size_t(i)].name), i);
            if (self)
                choices->setCurrentIndex(int(self->currentStandard()));
            column->addWidget(choices);
            QPointer<KsDialogRoute> guard(&route);
            QObject::connect(choices, &QComboBox::activated, body, [self, guard](int index) {
                if (self && index >= 0 && index < kPhoneStandardCount)
                    self->setStandard(PhoneStandard(index));
                if (guard)
                    guard->close();
            });
            return body;
        },
        this, KsDialogSize::sm);
}

void UIKitMockDevice::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && tabBarRect().contains(event->position().toPoint()))
        showStandardPicker();
}

void UIKitMockDevice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect frame = frameRect();
    const double radius = cornerRadius();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(shape, UIKitColor::getAppToolbarColor(this));
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(m_child->geometry(), UIKitColor::getAppCanvasColor(this));
    if (hasBars()) {
        const QColor text = UIKitColor::getTextColor(this);
        // Status bar: the time when painted (it does not tick), then the three glyphs.
        painter.setFont(UIKitTheme::ksHeading5().font);
        painter.setPen(text);
        const QString time =
            UIKitScope::clock(this).now().toLocalTime().toString(QStringLiteral("h:mm"));
        painter.drawText(QRectF(frame.left() + 16, frame.top(), 100, kStatusBar),
                         Qt::AlignVCenter | Qt::AlignLeft, time);
        double x = frame.right() - 16;
        for (char32_t glyph : {char32_t(0xF240), char32_t(0xF1EB), char32_t(0xF012)}) {
            x -= 18;
            UIKitIcon::solid(glyph).paint(painter, QRectF(x, frame.top(), 18, kStatusBar), 14.4,
                                          text);
            x -= 8;
        }
        // Tab bar.
        const QRect bar = tabBarRect();
        painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
        painter.drawLine(QPointF(bar.left(), bar.top() + 0.5),
                         QPointF(bar.right(), bar.top() + 0.5));
        const double cell = (bar.width() - 32) / 4.0;
        const QColor highlight =
            QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFFD291F1 : 0xFFA422E1);
        for (int i = 0; i < 4; ++i) {
            const bool on = i == highlightedTab();
            const QColor colour = on ? highlight : UIKitColor::withOpacity(text, 0.5);
            const QRectF area(bar.left() + 16 + i * cell, bar.top() + 16, cell, bar.height() - 32);
            const UIKitIcon icon = on ? UIKitIcon::solid(kTabs[std::size_t(i)].glyph)
                                      : UIKitIcon::light(kTabs[std::size_t(i)].glyph);
            icon.paint(painter, QRectF(area.left(), area.top(), area.width(), 24), 24, colour);
            painter.setPen(colour);
            painter.setFont(UIKitTheme::ksBodyExtraSmall().withWeight(on ? 700 : 400).font);
            painter.drawText(QRectF(area.left(), area.top() + 28, area.width(), 16),
                             Qt::AlignCenter, QString::fromLatin1(kTabs[std::size_t(i)].label));
        }
    }
    painter.restore();
    painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

} // namespace kestrum::ui_kit
