#include "halvane/datasets/sequences/view/settings/viewer_settings_rows.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ks_toggle.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

namespace halvane::sequences {

using namespace kestrum::ui_kit;

namespace {

QLabel *settingsRowLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(UIKitTheme::ksBodySmall().font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, UIKitColor::getTextColor(parent));
    label->setPalette(palette);
    return label;
}

} // namespace

QWidget *settingsRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 4, 16, 4);
    layout->setSpacing(8);
    return row;
}

KsToggle *addSettingsSwitchRow(QWidget *row, const QString &label, const QString &key, bool value,
                               std::function<void(bool)> onChanged)
{
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    layout->addWidget(settingsRowLabel(label, row), 1);
    auto *toggle = new KsToggle(value, std::move(onChanged), KsToggleSize::md, row);
    toggle->setObjectName(key);
    layout->addWidget(toggle);
    return toggle;
}

SettingsSliderRow addSettingsSliderRow(QWidget *row, const QString &label, const QString &key,
                                       int steps, int position, const QString &shownValue,
                                       std::function<void(int)> onMoved)
{
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    layout->addWidget(settingsRowLabel(label, row));
    auto *slider = new QSlider(Qt::Horizontal, row);
    slider->setObjectName(key);
    slider->setRange(0, steps);
    slider->setValue(position);
    layout->addWidget(slider, 1);
    auto *value = settingsRowLabel(shownValue, row);
    value->setMinimumWidth(36);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(value);
    QObject::connect(slider, &QSlider::valueChanged, row,
                     [onMoved = std::move(onMoved)](int moved) { onMoved(moved); });
    return {slider, value};
}

} // namespace halvane::sequences
