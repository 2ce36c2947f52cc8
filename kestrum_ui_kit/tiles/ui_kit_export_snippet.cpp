#include "kestrum_ui_kit/tiles/ui_kit_export_snippet.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitExportSnippet::UIKitExportSnippet(const QString &text, QWidget *parent)
    : QWidget(parent), m_text(text)
{
    setObjectName(QStringLiteral("exportSnippet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("exportSnippetText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont font = UIKitTheme::ksBodyExtraSmall().font;
    font.setFamily(UIKitTheme::ksTertiaryFont());
    font.setWeight(QFont::Normal);
    label->setFont(font);
    column->addWidget(label);
    ToolbarIconButtonOptions copy;
    copy.icon = UIKitIcon::solid(0xF0C5);
    copy.iconSize = 16;
    copy.width = 40;
    copy.height = 40;
    copy.borderRadius = 0;
    copy.color = UIKitColor::getWebBorderColor(parent);
    copy.tooltip = QStringLiteral("Click to copy");
    copy.onPressed = [text] { QGuiApplication::clipboard()->setText(text); };
    m_copy = new UIKitWebToolbarIconButton(copy, this);
    m_copy->setObjectName(QStringLiteral("exportSnippetCopy"));
    m_copy->raise();
}

void UIKitExportSnippet::resizeEvent(QResizeEvent *)
{
    m_copy->move(width() - m_copy->width(), 0);
    // Only the bottom-left corner of the copy button is rounded.
    QPainterPath mask;
    mask.addRoundedRect(QRectF(0, -4, m_copy->width() + 4, m_copy->height() + 4), 4, 4);
    m_copy->setMask(QRegion(mask.toFillPolygon().toPolygon()));
}

void UIKitExportSnippet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 4, 4);
    painter.fillPath(path, UIKitColor::withOpacity(UIKitColor::getAppCanvasColor(this), 0.75));
    painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 0.5));
    painter.drawPath(path);
}

QWidget *exportSnippet(QWidget *context, const QString &text)
{
    auto *holder = new QWidget(context);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 8, 0, 8);
    column->addWidget(new UIKitExportSnippet(text, holder));
    return holder;
}

} // namespace kestrum::ui_kit
