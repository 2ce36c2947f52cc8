#include "kestrum_ui_kit/cards/ui_kit_dataset_info_label.h"

#include "kestrum_ui_kit/cards/ui_kit_is_video_url.h"
#include "kestrum_ui_kit/cards/ui_kit_glyph_view.h"
#include "kestrum_ui_kit/cards/ui_kit_network_image.h"
#include "kestrum_ui_kit/cards/ui_kit_text_view.h"
#include "kestrum_ui_kit/cards/ui_kit_web_video_thumbnail.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kestrum::ui_kit {

QWidget *datasetInfoLabel(UIKitIcon icon, const std::optional<QString> &value,
                          const QString &caption, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("datasetInfoLabel"));
    if (!value) {
        box->setFixedSize(0, 0);
        return box;
    }
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QColor text = UIKitColor::getTextColor(parent);
    row->addWidget(new UIKitGlyphView(icon, 12.8, text, QSize(13, 13), box));
    row->addSpacing(6);
    QLabel *label = makeTextLabel(*value, UIKitTheme::ksBodyExtraSmall(), text, box);
    label->setObjectName(QStringLiteral("datasetInfoValue"));
    row->addWidget(label);
    row->addSpacing(16);
    UIKitTooltipOptions tip;
    tip.message = caption;
    tip.preferBelow = true;
    tip.waitDurationMs = 400;
    tip.verticalOffset = 32;
    UIKitTooltip::attach(box, tip);
    box->setProperty("caption", caption);
    return box;
}

QWidget *datasetImagesPreview(const QStringList &urls, QWidget *parent)
{
    auto *rowWidget = new QWidget(parent);
    auto *row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const QString &url : urls) {
        QWidget *item = isVideoUrl(url)
                            ? static_cast<QWidget *>(new UIKitWebVideoThumbnail({}, rowWidget))
                            : new UIKitNetworkImage(QUrl(url), true, rowWidget);
        row->addWidget(item, 1);
    }
    return rowWidget;
}

} // namespace kestrum::ui_kit
