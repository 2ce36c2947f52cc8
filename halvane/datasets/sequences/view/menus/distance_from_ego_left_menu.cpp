#include "halvane/datasets/sequences/view/menus/distance_from_ego_left_menu.h"

#include "halvane/datasets/sequences/view/menus/sequence_menu_options.h"

#include "annotation_editor/editor_3d/ruler/distance_from_ego_ruler_cubit.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ks_text_editing_controller.h"
#include "kestrum_ui_kit/inputs/ks_text_field.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvane::sequences {

using namespace kestrum::ui_kit;
using annotation_editor::DistanceBarrier;
using annotation_editor::DistanceFromEgoRulerCubit;

namespace {

constexpr double kBarrierMenuWidth = 240;
constexpr int kBarrierDotSize = 12;
constexpr int kBarrierRowButtonSize = 24;
constexpr int kPresetsRowHeight = 36;
constexpr int kManualInputHeight = 48;

QString barrierDistanceText(double distance)
{
    return QString::number(std::round(distance), 'f', 0);
}

// The barrier's colour dot: opaque with a half-white ring while active, 40 % without ring else.
class DistanceBarrierDot final : public QWidget
{
public:
    DistanceBarrierDot(QColor color, bool active, QWidget *parent)
        : QWidget(parent), m_color(std::move(color)), m_active(active)
    {
        setFixedSize(kBarrierDotSize, kBarrierDotSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_color;
        if (!m_active)
            fill.setAlphaF(0.4);
        painter.setBrush(fill);
        if (m_active)
            painter.setPen(QPen(UIKitColor::withOpacity(UIKitColor::getWhite(this), 0.5), 1));
        else
            painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor m_color;
    bool m_active;
};

UIKitWebToolbarIconButton *barrierRowButton(const QString &key, UIKitIcon icon,
                                            std::function<void()> onPressed, QWidget *parent)
{
    ToolbarIconButtonOptions options;
    options.icon = icon;
    options.iconSize = 12;
    options.width = kBarrierRowButtonSize;
    options.height = kBarrierRowButtonSize;
    options.onPressed = std::move(onPressed);
    auto *button = new UIKitWebToolbarIconButton(std::move(options), parent);
    button->setObjectName(key);
    return button;
}

QWidget *barrierListRow(DistanceFromEgoRulerCubit &ruler, const DistanceBarrier &barrier,
                        bool globalEnabled, QWidget *parent)
{
    const bool active = globalEnabled && barrier.enabled;
    auto *row = new QWidget(parent);
    row->setFixedHeight(DistanceBarrierListView::kRowHeight);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(8);
    layout->addWidget(new DistanceBarrierDot(QColor::fromRgba(barrier.color), active, row));
    auto *distance = new QLabel(barrierDistanceText(barrier.distance) + QStringLiteral(" m"), row);
    distance->setFont(UIKitTheme::ksBodySmall().font);
    QPalette palette = distance->palette();
    palette.setColor(QPalette::WindowText,
                     active ? UIKitColor::getWhite(row) : UIKitColor::getForeground3(row));
    distance->setPalette(palette);
    layout->addWidget(distance, 1);
    QPointer<DistanceFromEgoRulerCubit> guard(&ruler);
    const QString id = barrier.id;
    layout->addWidget(barrierRowButton(
        QStringLiteral("hv-datasets-sequences-distance-barrier-toggle-") + id,
        barrier.enabled ? UIKitIcon::light(0xF06E) : UIKitIcon::light(0xF070),
        [guard, id] {
            if (guard)
                guard->toggleBarrierEnabledById(id);
        },
        row));
    layout->addWidget(barrierRowButton(
        QStringLiteral("hv-datasets-sequences-distance-barrier-delete-") + id,
        UIKitIcon::light(0xF1F8),
        [guard, id] {
            if (guard)
                guard->removeBarrier(id);
        },
        row));
    return row;
}

UIKitDropdownMenuTitleItem barrierMenuTitle(const char *text)
{
    UIKitDropdownMenuTitleItem title;
    title.text = QString::fromLatin1(text);
    return title;
}

} // namespace

std::optional<double> parseCustomBarrierDistance(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

DistanceBarrierListView::DistanceBarrierListView(DistanceFromEgoRulerCubit &ruler, QWidget *parent)
    : QWidget(parent), m_ruler(ruler)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-distance-barrier-list"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows = new QWidget(scroll);
    m_rows->setAutoFillBackground(false);
    new QVBoxLayout(m_rows);
    m_rows->layout()->setContentsMargins(0, 0, 0, 0);
    m_rows->layout()->setSpacing(0);
    scroll->setWidget(m_rows);
    scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroll);
    connect(&m_ruler, &kestrum::core::StateHolder::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

void DistanceBarrierListView::rebuild()
{
    auto *layout = static_cast<QVBoxLayout *>(m_rows->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const auto &state = m_ruler.state();
    for (const DistanceBarrier &barrier : state.barriers)
        layout->addWidget(barrierListRow(m_ruler, barrier, state.globalBarriersEnabled, m_rows));
    setFixedHeight(std::min(kMaxHeight, kRowHeight * static_cast<int>(state.barriers.size())));
}

DistanceBarrierPresetsRow::DistanceBarrierPresetsRow(DistanceFromEgoRulerCubit &ruler,
                                                     QWidget *parent)
    : QWidget(parent), m_ruler(ruler)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-distance-barrier-presets"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(6);
    connect(&m_ruler, &kestrum::core::StateHolder::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

bool DistanceBarrierPresetsRow::presetExists(double distance) const
{
    return m_ruler.findBarrierByDistance(distance).has_value();
}

void DistanceBarrierPresetsRow::rebuild()
{
    while (QLayoutItem *item = layout()->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    QPointer<DistanceFromEgoRulerCubit> guard(&m_ruler);
    for (const double distance : kDistanceBarrierPresets) {
        ToolbarButtonOptions options;
        options.label = barrierDistanceText(distance);
        options.labelStyle = UIKitTheme::ksLabelSmall();
        const QColor base =
            presetExists(distance) ? UIKitColor::getSuccess1(this) : UIKitColor::getPrimary1(this);
        options.color = base;
        options.hoverColor = UIKitColor::lighten(base, 10);
        options.tapColor = UIKitColor::darken(base, 10);
        options.contentColor = UIKitColor::getWhite(this);
        options.height = 28;
        options.onPressed = [guard, distance] {
            if (guard)
                guard->toggleOrAddBarrier(distance);
        };
        auto *button = new UIKitWebBaseToolbarButton(options, this);
        button->setObjectName(QStringLiteral("hv-datasets-sequences-distance-barrier-preset-") +
                              barrierDistanceText(distance));
        layout()->addWidget(button);
    }
}

DistanceBarrierManualInput::DistanceBarrierManualInput(DistanceFromEgoRulerCubit &ruler,
                                                       QWidget *parent)
    : QWidget(parent), m_ruler(ruler)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(6);
    KsTextFieldOptions options;
    options.hintText = QStringLiteral("Enter distance (m)");
    options.keyboardType = KsTextInputType::number;
    options.size = KsTextFieldSize::sm;
    options.onChanged = [this](const QString &text) { textChanged(text); };
    m_field = new KsTextField(std::move(options), this);
    m_field->setObjectName(QStringLiteral("hv-datasets-sequences-distance-barrier-input-field"));
    layout->addWidget(m_field, 1);
    ToolbarIconButtonOptions add;
    add.icon = UIKitIcon::light(0x2B);
    add.width = 32;
    add.height = 32;
    m_add = new UIKitWebToolbarIconButton(std::move(add), this);
    m_add->setObjectName(QStringLiteral("hv-datasets-sequences-distance-barrier-add-button"));
    layout->addWidget(m_add);
    textChanged(QString());
}

QLineEdit *DistanceBarrierManualInput::input() const
{
    return m_field->input();
}

void DistanceBarrierManualInput::textChanged(const QString &text)
{
    const bool valid = parseCustomBarrierDistance(text).has_value();
    ToolbarButtonOptions options = m_add->options();
    options.onPressed = valid ? std::function<void()>([this] { add(); }) : std::function<void()>{};
    m_add->setOptions(options);
    m_add->setEnabled(valid);
}

void DistanceBarrierManualInput::add()
{
    const std::optional<double> distance =
        parseCustomBarrierDistance(m_field->controller()->text());
    if (!distance)
        return;
    m_ruler.addBarrier(*distance);
    m_field->controller()->setText(QString());
    textChanged(QString());
}

std::vector<UIKitDropdownMenuEntry> distanceBarrierMenuEntries(DistanceFromEgoRulerCubit &ruler)
{
    const auto &state = ruler.state();
    QPointer<DistanceFromEgoRulerCubit> guard(&ruler);
    std::vector<UIKitDropdownMenuEntry> entries;
    UIKitDropdownMenuButtonItem global;
    global.label = state.globalBarriersEnabled ? QStringLiteral("Disable all barriers")
                                               : QStringLiteral("Enable all barriers");
    global.selected = state.globalBarriersEnabled;
    global.onTap = [guard] {
        if (guard)
            guard->toggleBarrierEnabled();
    };
    entries.emplace_back(std::move(global));
    UIKitDropdownMenuButtonItem outside;
    outside.label = state.showPointsOutside ? QStringLiteral("Hide points outside")
                                            : QStringLiteral("Show points outside");
    outside.onTap = [guard] {
        if (guard)
            guard->toggleShowPointsOutside();
    };
    entries.emplace_back(std::move(outside));
    entries.emplace_back(UIKitDropdownMenuDividerItem{});
    if (!state.barriers.empty()) {
        UIKitDropdownMenuWidgetItem list;
        list.height =
            std::min(DistanceBarrierListView::kMaxHeight,
                     DistanceBarrierListView::kRowHeight * static_cast<int>(state.barriers.size()));
        list.child = [guard](QWidget *parent) -> QWidget * {
            return guard ? new DistanceBarrierListView(*guard, parent) : new QWidget(parent);
        };
        entries.emplace_back(std::move(list));
        entries.emplace_back(UIKitDropdownMenuDividerItem{});
    }
    entries.emplace_back(barrierMenuTitle("Quick add"));
    UIKitDropdownMenuWidgetItem presets;
    presets.height = kPresetsRowHeight;
    presets.child = [guard](QWidget *parent) -> QWidget * {
        return guard ? new DistanceBarrierPresetsRow(*guard, parent) : new QWidget(parent);
    };
    entries.emplace_back(std::move(presets));
    entries.emplace_back(barrierMenuTitle("Custom distance"));
    UIKitDropdownMenuWidgetItem manual;
    manual.height = kManualInputHeight;
    manual.child = [guard](QWidget *parent) -> QWidget * {
        return guard ? new DistanceBarrierManualInput(*guard, parent) : new QWidget(parent);
    };
    entries.emplace_back(std::move(manual));
    return entries;
}

DistanceFromEgoLeftMenu::DistanceFromEgoLeftMenu(DistanceFromEgoRulerCubit &ruler, QWidget *parent)
    : QWidget(parent), m_ruler(ruler)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-toolbar-distance-barriers"));
    UIKitWebDropdownIconButtonOptions options;
    options.icon = UIKitIcon::light(0xF545);
    options.tooltip = QStringLiteral("Distance barriers");
    options.menuWidth = kBarrierMenuWidth;
    m_button = new UIKitWebDropdownIconButton(std::move(options), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_button);
    connect(&m_ruler, &kestrum::core::StateHolder::stateChanged, this, [this] { refresh(); });
    refresh();
}

void DistanceFromEgoLeftMenu::refresh()
{
    m_button->menu()->setOptions(
        sequenceToolbarDropdownOptions(distanceBarrierMenuEntries(m_ruler), kBarrierMenuWidth));
}

} // namespace halvane::sequences
