#include "halvane/datasets/sequences/view/toolbar/sequence_viewer_small_controls.h"

#include "halvane/common/views/copy_icon_button.h"
#include "halvane/i18n/s.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace halvane::sequences {

using namespace kestrum::ui_kit;

namespace {

constexpr int kSmallControlsMinimumFontPixels = 12;

void setSmallControlTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

CopyTrackingUidButton::CopyTrackingUidButton(const QUuid &trackingUid, QWidget *parent)
    : QWidget(parent), m_trackingUid(trackingUid)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-copy-tracking-uid-button-") +
                  trackingUid.toString(QUuid::WithoutBraces));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Copy to clipboard"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    // The chip shows the first 12 characters (the shared short form keeps only 6).
    m_label = new QLabel(trackingUid.toString(QUuid::WithoutBraces).left(12), this);
    m_label->setFont(UIKitTheme::ksBodyExtraSmall().font);
    setSmallControlTextColor(m_label, UIKitColor::getTextColor(this));
    layout->addWidget(m_label);
}

QString CopyTrackingUidButton::shownText() const
{
    return m_label->text();
}

void CopyTrackingUidButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UIKitColor::getAppCardColor(this));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
}

void CopyTrackingUidButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(m_trackingUid.toString(QUuid::WithoutBraces));
    QWidget::mouseReleaseEvent(event);
}

DetachedVersionIndicator::DetachedVersionIndicator(const QString &version,
                                                   std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-detached-version-indicator"));
    setFixedSize(kWidth, kHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setSpacing(4);
    m_label = new QLabel(S::of(this).sequenceDetail_detached_version(version.left(8)), this);
    QFont font = UIKitTheme::ksBodySmall().font;
    // One line, shrinking down to the minimum size when the text is too wide.
    const int available = kWidth - 8 - kHeight - 4;
    while (QFontMetrics(font).horizontalAdvance(m_label->text()) > available &&
           font.pixelSize() > kSmallControlsMinimumFontPixels)
        font.setPixelSize(font.pixelSize() - 1);
    m_label->setFont(font);
    setSmallControlTextColor(m_label, UIKitColor::getWhite(this));
    layout->addWidget(m_label, 1);
    ToolbarIconButtonOptions close;
    close.icon = UIKitIcon::light(0xF00D);
    close.iconColor = UIKitColor::getWhite(this);
    close.color = Qt::transparent;
    close.width = kHeight;
    close.height = kHeight;
    close.onPressed = std::move(onClose);
    auto *button = new UIKitWebToolbarIconButton(std::move(close), this);
    button->setObjectName(QStringLiteral("hv-datasets-sequences-detached-version-close"));
    layout->addWidget(button);
}

QString DetachedVersionIndicator::shownText() const
{
    return m_label->text();
}

void DetachedVersionIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UIKitColor::getDanger1(this));
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
}

IsolateSelectionBoxInfo::IsolateSelectionBoxInfo(bool isStaff,
                                                 std::function<void(const QString &)> onOpenChunk,
                                                 QWidget *parent)
    : QWidget(parent), m_isStaff(isStaff), m_onOpenChunk(std::move(onOpenChunk))
{
    setObjectName(QStringLiteral("hv-datasets-sequences-isolate-box-info"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    auto *label = new QLabel(QStringLiteral("Isolate box actions"), this);
    label->setFont(UIKitTheme::ksBodyExtraSmall().font);
    layout->addWidget(label, 1);
    layout->addWidget(
        new common::CopyIconButton([this] { return m_box ? m_box->toText() : QString(); }, this));
    ToolbarIconButtonOptions open;
    open.icon = UIKitIcon::light(0xF466);
    open.iconColor = UIKitColor::getWarning1(this);
    open.tooltip = QStringLiteral("Open chunk");
    open.width = 28;
    open.height = 28;
    open.onPressed = [this] {
        if (m_box && m_onOpenChunk)
            m_onOpenChunk(m_box->toText());
    };
    auto *button = new UIKitWebToolbarIconButton(std::move(open), this);
    button->setObjectName(QStringLiteral("hv-datasets-sequences-isolate-box-open-chunk"));
    layout->addWidget(button);
    setBox(std::nullopt);
}

void IsolateSelectionBoxInfo::setBox(const std::optional<kestrum::common::Box3> &box)
{
    m_box = box;
    setVisible(m_isStaff && m_box.has_value());
}

void IsolateSelectionBoxInfo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UIKitColor::getAppCardColor(this));
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
}

} // namespace halvane::sequences
