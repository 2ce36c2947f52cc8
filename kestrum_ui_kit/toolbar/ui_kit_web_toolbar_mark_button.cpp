#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_mark_button.h"

#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/icons/ui_kit_shapes.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_toolbar_content.h"

#include <QPainter>

namespace kestrum::ui_kit {

namespace {
constexpr double kLeftPadding = 8;
constexpr double kToolbarMarkButtonGap = 6;

ToolbarButtonOptions markOptions(std::function<void()> onPressed, const QWidget *context)
{
    ToolbarButtonOptions base;
    base.color = Qt::transparent;
    base.hoverColor = defaultButtonBaseColor(context, ButtonStatus::hover);
    base.tapColor = defaultButtonBaseColor(context, ButtonStatus::tap);
    base.width = 51;
    base.height = 51;
    base.borderRadius = 0;
    base.animatePress = true;
    base.onPressed = std::move(onPressed);
    return base;
}
} // namespace

UIKitWebToolbarMarkButton::UIKitWebToolbarMarkButton(std::function<void()> onPressed,
                                                     QWidget *parent)
    : UIKitWebBaseToolbarButton(markOptions(std::move(onPressed), parent), parent)
{
    setObjectName(QStringLiteral("hv-toolbar-mark-button"));
}

QString UIKitWebToolbarMarkButton::markAsset() const
{
    return UIKitTheme::isDarkMode(this) ? QStringLiteral("assets/marks/logomarkWhite.svg")
                                        : QStringLiteral("assets/marks/logomarkBlack.svg");
}

const QImage &UIKitWebToolbarMarkButton::markImage()
{
    // Looked up at paint time, so a theme switch shows the other picture on the next paint.
    const QString asset = markAsset();
    if (asset != m_markFor) {
        m_markFor = asset;
        m_mark = UIKitShapes::getShape(asset, std::nullopt, kMarkHeight, UIKitShapeFit::contain,
                                       devicePixelRatioF());
    }
    return m_mark;
}

void UIKitWebToolbarMarkButton::paintEvent(QPaintEvent *event)
{
    UIKitWebBaseToolbarButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(0, childOffset());
    const QImage &mark = markImage();
    const ToolbarContentItem chevron =
        toolbarChevron(defaultButtonIconColor(this, ButtonStatus::idle));
    const QSizeF markSize =
        mark.isNull() ? QSizeF(0, 0) : QSizeF(mark.size()) / mark.devicePixelRatio();
    const double rowWidth = markSize.width() + kToolbarMarkButtonGap + chevron.width();
    const QRectF area = QRectF(rect()).adjusted(kLeftPadding, 0, 0, 0);
    const double left = area.left() + (area.width() - rowWidth) / 2.0;
    if (!mark.isNull())
        painter.drawImage(QRectF(QPointF(left, (height() - markSize.height()) / 2.0), markSize),
                          mark);
    paintToolbarContent(
        painter,
        QRectF(left + markSize.width() + kToolbarMarkButtonGap, 0, chevron.width(), height()),
        {chevron}, Qt::AlignLeft);
}

} // namespace kestrum::ui_kit
