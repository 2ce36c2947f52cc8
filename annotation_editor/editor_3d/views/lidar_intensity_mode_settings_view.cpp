#include "annotation_editor/editor_3d/views/lidar_intensity_mode_settings_view.h"

#include "annotation_editor/editor_3d/controller/viewer_3d_controller_cubit.h"
#include "annotation_editor/editor_3d/views/intensity_mode_ranges_settings_view.h"
#include "annotation_editor/shared_gpu_canvas/draw_above_reusable_3d_canvas_view.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace annotation_editor {

namespace {

// A range's colour bar above its "lower-upper" percent text.
QWidget *intensityRangePreview(const LidarIntensityRange &range, QWidget *parent)
{
    auto *preview = new QWidget(parent);
    auto *column = new QVBoxLayout(preview);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    auto *bar = new QLabel(preview);
    bar->setFixedSize(24, 4);
    QPixmap gradient(24, 4);
    gradient.fill(Qt::transparent);
    {
        QPainter painter(&gradient);
        QLinearGradient fill(0, 0, 24, 0);
        fill.setColorAt(0, range.lowerUiColor());
        fill.setColorAt(1, range.upperUiColor());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(0, 0, 24, 4), 2, 2);
    }
    bar->setPixmap(gradient);
    column->addWidget(bar);
    auto *text = new QLabel(
        QStringLiteral("%1-%2").arg(range.lowerBoundPercent()).arg(range.upperBoundPercent()),
        preview);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, kestrum::ui_kit::UIKitColor::getForeground2(parent));
    text->setPalette(palette);
    column->addWidget(text);
    return preview;
}

const std::vector<LidarIntensityRange> *
intensitySettingsRanges(const Viewer3dControllerCubitState &state)
{
    const auto *ranges = dynamic_cast<const UsesIntensityRanges *>(
        state.visualizationSettings.visualizationMode.get());
    return ranges ? &ranges->intensityRanges() : nullptr;
}

} // namespace

LidarIntensityModeSettingsView::LidarIntensityModeSettingsView(Viewer3dControllerCubit &controller,
                                                               QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *face = new QWidget;
    m_previews = new QHBoxLayout(face);
    m_previews->setContentsMargins(4, 2, 4, 2);
    m_button = new QToolButton;
    m_button->setObjectName(QStringLiteral("hv-intensity-settings-button"));
    auto *buttonLayout = new QHBoxLayout(m_button);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(face);
    connect(m_button, &QToolButton::clicked, this, [this] { openMenu(); });
    layout->addWidget(
        new DrawAboveReusable3dCanvasView(m_button, QStringLiteral("Intensity settings button")));

    render(controller.state());
    controller.listen(this, [this](const Viewer3dControllerCubitState &state) { render(state); });
}

void LidarIntensityModeSettingsView::render(const Viewer3dControllerCubitState &state)
{
    const auto *ranges = intensitySettingsRanges(state);
    setVisible(ranges != nullptr && !ranges->empty());
    while (auto *item = m_previews->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!ranges)
        return;
    for (const auto &range : *ranges) {
        auto *preview = intensityRangePreview(range, m_button);
        m_previews->addWidget(preview);
        // Shown now, not on the layout's next turn, so that the size below counts it.
        preview->show();
    }
    // A tool button sizes itself by its icon and text, not by the previews laid out in it.
    m_button->setFixedSize(m_previews->sizeHint());
    adjustSize();
}

void LidarIntensityModeSettingsView::openMenu()
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFixedWidth(kMenuWidth);
    auto *editor = new IntensityModeRangesSettingsView(m_controller, menu);
    editor->setFixedHeight(kEditorHeight);
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(editor);
    menu->addAction(action);
    menu->popup(m_button->mapToGlobal(QPoint(0, m_button->height())));
}

} // namespace annotation_editor
