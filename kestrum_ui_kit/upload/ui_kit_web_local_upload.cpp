#include "kestrum_ui_kit/upload/ui_kit_web_local_upload.h"

#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
constexpr char32_t kUploadGlyph = 0xF093;
constexpr double kLocalUploadGlyphSize = 60;
constexpr int kLocalUploadGap = 28;
constexpr int kMinTextSize = 12;
constexpr int kFallbackHeadingSize = 24;
constexpr double kCornerRadius = 4;
constexpr double kBorderWidth = 0.5;
} // namespace

UIKitWebLocalUpload::UIKitWebLocalUpload(QStringList extensions, QWidget *parent)
    : QWidget(parent), m_extensions(std::move(extensions))
{
    setObjectName(QStringLiteral("hv-local-upload"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kBoxHeight + kSpaceBelow);

    const QColor text = UIKitColor::getTextColor(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kSpaceBelow);
    column->setSpacing(0);
    column->addStretch(1);
    auto *glyph = new UIKitGlyphView(
        UIKitIcon::light(kUploadGlyph), kLocalUploadGlyphSize, UIKitColor::withOpacity(text, 0.25),
        QSize(int(kLocalUploadGlyphSize), int(kLocalUploadGlyphSize)), this);
    glyph->setObjectName(QStringLiteral("hv-local-upload-glyph"));
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    column->addSpacing(kLocalUploadGap);
    const int headingSize = UIKitTheme::ksHeading5().pixelSize() > 0
                                ? UIKitTheme::ksHeading5().pixelSize()
                                : kFallbackHeadingSize;
    m_select = new UIKitAutoSizeText(QStringLiteral("Select files"),
                                     UIKitTheme::ksButton().withPixelSize(headingSize), text, 1,
                                     kMinTextSize, this, Qt::AlignHCenter);
    m_select->setObjectName(QStringLiteral("hv-local-upload-select"));
    column->addWidget(m_select);
    column->addSpacing(kLocalUploadGap);
    m_filetypes =
        new UIKitAutoSizeText(supportedFiletypesText(m_extensions), UIKitTheme::ksBodyExtraSmall(),
                              text, 1, kMinTextSize, this, Qt::AlignHCenter);
    m_filetypes->setObjectName(QStringLiteral("hv-local-upload-filetypes"));
    column->addWidget(m_filetypes);
    column->addStretch(1);
}

QString UIKitWebLocalUpload::supportedFiletypesText(const QStringList &extensions)
{
    return QStringLiteral("Supported Filetypes: ") + extensions.join(QStringLiteral(", "));
}

QColor UIKitWebLocalUpload::fillColor() const
{
    return m_hovered ? UIKitColor::getAppToolbarColor(this) : UIKitColor::getAppCanvasColor(this);
}

QRect UIKitWebLocalUpload::boxRect() const
{
    return QRect(0, 0, width(), kBoxHeight);
}

QSize UIKitWebLocalUpload::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), kBoxHeight + kSpaceBelow);
}

//   +------------------ full width, 250 high, radius 4, 0.5 border ------------------+
//   |                          (stretch)                                             |
//   |                       upload glyph 60                                          |
//   |                            28                                                  |
//   |                       "Select files"                                           |
//   |                            28                                                  |
//   |               "Supported Filetypes: a, b"                                      |
//   |                          (stretch)                                             |
//   +--------------------------------------------------------------------------------+
//                                  28 below
void UIKitWebLocalUpload::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = kBorderWidth / 2;
    const QRectF box = QRectF(boxRect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(box, kCornerRadius, kCornerRadius);
    painter.fillPath(path, fillColor());
    painter.strokePath(path, QPen(UIKitColor::getWebBorderColor(this), kBorderWidth));
}

void UIKitWebLocalUpload::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void UIKitWebLocalUpload::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void UIKitWebLocalUpload::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    update();
}

} // namespace kestrum::ui_kit
