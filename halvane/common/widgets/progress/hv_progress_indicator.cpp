#include "halvane/common/widgets/progress/hv_progress_indicator.h"

#include "halvane/common/widgets/progress/turning_arc.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvane::common {

using namespace kestrum::ui_kit;

namespace {

TurningArc *turningArc(int size, QWidget *parent)
{
    const double stroke = std::max(2.0, size / 10.0);
    auto *arc = new TurningArc(size, stroke, stroke / 2 + 1,
                               QColor::fromRgba(HvProgressIndicator::kAccent), parent);
    arc->setObjectName(QStringLiteral("hv-common-progress-animation"));
    return arc;
}

} // namespace

HvProgressIndicator::HvProgressIndicator(double size, QString assetPath,
                                         std::optional<QString> text, bool backdrop,
                                         QWidget *parent)
    : QWidget(parent), m_assetPath(std::move(assetPath)), m_backdrop(backdrop),
      m_animation(turningArc(std::max(0, static_cast<int>(std::lround(size))), this))
{
    setObjectName(QStringLiteral("hv-common-progress-indicator"));
    auto *layout = new QVBoxLayout(this);
    if (backdrop)
        layout->setContentsMargins(16, 12, 16, 12);
    else
        layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_animation, 0, Qt::AlignHCenter);
    if (text) {
        m_text = new QLabel(*text, this);
        m_text->setObjectName(QStringLiteral("hv-common-progress-text"));
        m_text->setTextFormat(Qt::PlainText);
        m_text->setAlignment(Qt::AlignHCenter);
        m_text->setFont(UIKitTheme::ksBodySmall().font);
        QPalette palette = m_text->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(kAccent));
        m_text->setPalette(palette);
        layout->addWidget(m_text, 0, Qt::AlignHCenter);
    }
}

void HvProgressIndicator::paintEvent(QPaintEvent *)
{
    if (!m_backdrop)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor color = UIKitColor::getAppCanvasColor(this);
    color.setAlphaF(0.8);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(path, color);
}

} // namespace halvane::common
