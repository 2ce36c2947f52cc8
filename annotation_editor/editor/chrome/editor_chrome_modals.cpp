#include "annotation_editor/editor/chrome/editor_chrome_modals.h"

#include "annotation_editor/editor/chrome/grouped_options_selection_widget.h"
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/tools/common/lidar_tool_actions.h"

#include "kestrum_ui_kit/buttons/ui_kit_typed_buttons.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/dialogs/ui_kit_bottom_sheet.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay_barrier.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace annotation_editor {

namespace {

constexpr int kConfirmationDefaultExtent = 300;
constexpr int kConfirmationInset = 16;
constexpr QRgb kConfirmationMessageColor = 0xFFE6E8ED;
constexpr QRgb kConfirmationButtonPurple = 0xFFA422E1;
constexpr QRgb kOptionSelectedPurple = 0xFFA422E1;
constexpr double kGroupedSheetStartFraction = 0.6;
constexpr auto kChromeLayerName = "editor-chrome-layer";
constexpr double kGroupedSheetMinFraction = 0.3;
constexpr double kGroupedSheetMaxFraction = 0.9;
constexpr double kOptionSheetMaxFraction = 0.9;

// A whole-window layer holding one box; a press outside the box closes the dialog.
class ChromeModalLayer final : public QWidget
{
public:
    ChromeModalLayer(kestrum::ui_kit::KsDialogRoute &route, QWidget *box,
                     std::function<QRect(const QSize &)> boxGeometry)
        : m_route(&route), m_box(box), m_boxGeometry(std::move(boxGeometry))
    {
        setObjectName(QLatin1String(kChromeLayerName));
        box->setParent(this);
    }

    // Places the box again (after its wanted size changed).
    void relayout()
    {
        if (m_box)
            m_box->setGeometry(m_boxGeometry(size()));
    }

protected:
    void resizeEvent(QResizeEvent *) override { relayout(); }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (m_box && !m_box->geometry().contains(event->position().toPoint()) && m_route)
            m_route->close();
    }

private:
    QPointer<kestrum::ui_kit::KsDialogRoute> m_route;
    QPointer<QWidget> m_box;
    std::function<QRect(const QSize &)> m_boxGeometry;
};

// Lets the user drag a sheet's title row to change its height, between the given fractions of
// the window's height.
class ChromeSheetHeightDrag final : public QObject
{
public:
    ChromeSheetHeightDrag(QWidget *sheet, std::shared_ptr<double> fraction, double minimum,
                          double maximum)
        : QObject(sheet), m_sheet(sheet), m_fraction(std::move(fraction)), m_minimum(minimum),
          m_maximum(maximum)
    {
        sheet->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_sheet)
            return false;
        QWidget *parent = m_sheet->parentWidget();
        if (!parent || parent->objectName() != QLatin1String(kChromeLayerName) ||
            parent->height() <= 0)
            return false;
        auto *layer = static_cast<ChromeModalLayer *>(parent);
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *press = static_cast<QMouseEvent *>(event);
            if (press->position().y() > kSheetDragRowHeight)
                return false;
            m_dragStartY = press->globalPosition().y();
            m_dragStartFraction = *m_fraction;
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_dragStartY) {
            const auto *move = static_cast<QMouseEvent *>(event);
            const double moved = (move->globalPosition().y() - *m_dragStartY) / layer->height();
            *m_fraction = std::clamp(m_dragStartFraction - moved, m_minimum, m_maximum);
            layer->relayout();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_dragStartY) {
            m_dragStartY.reset();
            return true;
        }
        return false;
    }

private:
    static constexpr double kSheetDragRowHeight = 48;

    QWidget *m_sheet;
    std::shared_ptr<double> m_fraction;
    double m_minimum;
    double m_maximum;
    std::optional<double> m_dragStartY;
    double m_dragStartFraction = 0;
};

// The confirmation's dark box with its kit border.
class ConfirmationBox final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto dark = kestrum::ui_kit::UIKitTheme::getDarkTheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(dark.divider);
        painter.setBrush(dark.card);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
};

QLabel *chromeModalLabel(const QString &text, const kestrum::ui_kit::TextStyle &style,
                         const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

kestrum::ui_kit::KsDialogRoute *
showChromeLayer(const QWidget *context,
                const std::function<QWidget *(kestrum::ui_kit::KsDialogRoute &)> &build)
{
    kestrum::ui_kit::KsDialogOptions options;
    options.framed = false;
    return kestrum::ui_kit::showKsDialog(
        [build](kestrum::ui_kit::KsDialogRoute &route) { return build(route); }, context,
        kestrum::ui_kit::KsDialogSize::md, options);
}

// A bottom sheet card, anchored to the bottom centre of the window.
QRect chromeSheetGeometry(const QSize &window, QWidget *sheet, std::optional<double> heightFraction)
{
    const int width = std::min(window.width(), 640);
    int height = heightFraction ? int(window.height() * *heightFraction)
                                : std::min(sheet->sizeHint().height(),
                                           int(window.height() * kOptionSheetMaxFraction));
    return {(window.width() - width) / 2, window.height() - height, width, height};
}

QWidget *optionSheetRows(kestrum::ui_kit::KsDialogRoute &route, const ToolActionPtr &action,
                         const EditorOptionSheets::EditorAtTap &editorAtTap,
                         const ItemWithOptionsPresentation &item,
                         const CuboidFrameScopeInput &frameScopeInput, const QWidget *context)
{
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<kestrum::ui_kit::KsDialogRoute> routeGuard(&route);
    QPointer<const QWidget> contextGuard(context);
    int index = 0;
    for (const auto &[value, label] : item.options) {
        auto *row = new QPushButton(label, rows);
        row->setObjectName(QStringLiteral("editor-option-row-%1").arg(index++));
        row->setFlat(true);
        row->setFont(kestrum::ui_kit::UIKitTheme::ksBodyRegular().font);
        row->setMinimumHeight(48);
        if (item.selected && *item.selected == value) {
            QPalette palette = row->palette();
            palette.setColor(QPalette::ButtonText, QColor::fromRgba(kOptionSelectedPurple));
            row->setPalette(palette);
            row->setProperty("selectedOption", true);
        }
        const QVariant chosen = value;
        QObject::connect(row, &QPushButton::clicked, rows, [=] {
            const bool specificFrames =
                action.as<ChangeScopeCuboidToolAction>() &&
                chosen.canConvert<CuboidScopeMenuOption>() &&
                chosen.value<CuboidScopeMenuOption>() == CuboidScopeMenuOption::specificFrames;
            if (specificFrames) {
                if (routeGuard)
                    routeGuard->close();
                if (frameScopeInput && contextGuard)
                    frameScopeInput(
                        contextGuard, action, [editorAtTap, action](const std::set<int> &frames) {
                            if (EditorCubit *editor = editorAtTap())
                                editor->onToolActionOptionSelected(
                                    action,
                                    QVariant::fromValue(SpecifiedFramesChangesScope{frames}));
                        });
                return;
            }
            if (EditorCubit *editor = editorAtTap())
                editor->onToolActionOptionSelected(action, chosen);
            if (routeGuard)
                routeGuard->close();
        });
        column->addWidget(row);
    }
    return rows;
}

} // namespace

kestrum::ui_kit::KsDialogRoute *
showEditorChromeLayer(const QWidget *context,
                      std::function<QWidget *(kestrum::ui_kit::KsDialogRoute &)> buildBox,
                      std::function<QRect(const QSize &window, const QWidget &box)> boxGeometry)
{
    auto *route =
        showChromeLayer(context, [buildBox, boxGeometry](kestrum::ui_kit::KsDialogRoute &route) {
            QWidget *box = buildBox(route);
            return new ChromeModalLayer(route, box, [box, boxGeometry](const QSize &window) {
                return boxGeometry(window, *box);
            });
        });
    if (route && route->barrier())
        route->barrier()->hide();
    return route;
}

kestrum::ui_kit::KsDialogRoute *
EditorConfirmationModal::showAsPopup(const QWidget *context, std::function<void()> onConfirm,
                                     const ItemWithConfirmationPresentation &presentation,
                                     std::optional<int> width, std::optional<int> height)
{
    const QSize boxSize(width.value_or(kConfirmationDefaultExtent),
                        height.value_or(kConfirmationDefaultExtent));
    return showChromeLayer(context, [=](kestrum::ui_kit::KsDialogRoute &route) {
        auto *box = new ConfirmationBox;
        box->setObjectName(QStringLiteral("editor-confirmation"));
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(2 * kConfirmationInset, 2 * kConfirmationInset,
                                   2 * kConfirmationInset, 2 * kConfirmationInset);
        auto *title = chromeModalLabel(presentation.title,
                                       kestrum::ui_kit::UIKitTheme::ksHeading3(), Qt::white, box);
        title->setObjectName(QStringLiteral("editor-confirmation-title"));
        column->addWidget(title);
        column->addStretch(1);
        auto *message =
            chromeModalLabel(presentation.message, kestrum::ui_kit::UIKitTheme::ksBodyRegular(),
                             QColor::fromRgba(kConfirmationMessageColor), box);
        message->setObjectName(QStringLiteral("editor-confirmation-message"));
        message->setAlignment(Qt::AlignCenter);
        column->addWidget(message);
        column->addStretch(1);
        QPointer<kestrum::ui_kit::KsDialogRoute> routeGuard(&route);
        kestrum::ui_kit::UIKitTypedButtonOptions confirm;
        confirm.text = QStringLiteral("Confirm");
        confirm.width = 100;
        confirm.height = 48;
        confirm.color = QColor::fromRgba(kConfirmationButtonPurple);
        confirm.onPressed = [routeGuard, onConfirm] {
            if (routeGuard)
                routeGuard->close();
            if (onConfirm)
                onConfirm();
        };
        auto *button = kestrum::ui_kit::makeButtonTypeOne(confirm, box);
        button->setObjectName(QStringLiteral("editor-confirmation-confirm"));
        column->addWidget(button, 0, Qt::AlignHCenter);
        return new ChromeModalLayer(route, box, [boxSize](const QSize &window) {
            return QRect(QPoint((window.width() - boxSize.width()) / 2,
                                (window.height() - boxSize.height()) / 2),
                         boxSize);
        });
    });
}

kestrum::ui_kit::KsDialogRoute *EditorOptionSheets::showOptionSheet(
    const QWidget *context, const ToolActionPtr &action, EditorAtTap editorAtTap,
    const ItemWithOptionsPresentation &item, const CuboidFrameScopeInput &frameScopeInput)
{
    return showChromeLayer(context, [=](kestrum::ui_kit::KsDialogRoute &route) {
        QWidget *rows = optionSheetRows(route, action, editorAtTap, item, frameScopeInput, context);
        QPointer<kestrum::ui_kit::KsDialogRoute> routeGuard(&route);
        auto *sheet = new kestrum::ui_kit::UIKitBottomSheet({item.sheetTitle}, rows, [routeGuard] {
            if (routeGuard)
                routeGuard->close();
        });
        sheet->setObjectName(QStringLiteral("editor-option-sheet"));
        return new ChromeModalLayer(route, sheet, [sheet](const QSize &window) {
            return chromeSheetGeometry(window, sheet, std::nullopt);
        });
    });
}

kestrum::ui_kit::KsDialogRoute *
EditorOptionSheets::showGroupedOptionSheet(const QWidget *context, const ToolActionPtr &action,
                                           EditorAtTap editorAtTap,
                                           const ItemWithGroupedOptionsPresentation &item)
{
    return showChromeLayer(context, [=](kestrum::ui_kit::KsDialogRoute &route) {
        QPointer<kestrum::ui_kit::KsDialogRoute> routeGuard(&route);
        GroupedOptionsSelectionWidget::Options options;
        for (const auto &category : item.categories) {
            OptionCategory shown{category.title, {}};
            for (const auto &entry : category.options)
                shown.options.push_back(entry.first);
            options.categories.push_back(std::move(shown));
        }
        options.selected = item.selected;
        options.label = [categories = item.categories](const QVariant &value) {
            for (const auto &category : categories) {
                for (const auto &[option, label] : category.options) {
                    if (option == value)
                        return label;
                }
            }
            return value.toString();
        };
        options.onSelected = [editorAtTap, action, routeGuard](const QVariant &value) {
            if (EditorCubit *editor = editorAtTap())
                editor->onToolActionOptionSelected(action, value);
            if (routeGuard)
                routeGuard->close();
        };
        auto *picker = new GroupedOptionsSelectionWidget(std::move(options));
        auto *sheet =
            new kestrum::ui_kit::UIKitBottomSheet({item.sheetTitle}, picker, [routeGuard] {
                if (routeGuard)
                    routeGuard->close();
            });
        sheet->setObjectName(QStringLiteral("editor-grouped-option-sheet"));
        auto fraction = std::make_shared<double>(kGroupedSheetStartFraction);
        new ChromeSheetHeightDrag(sheet, fraction, kGroupedSheetMinFraction,
                                  kGroupedSheetMaxFraction);
        return new ChromeModalLayer(route, sheet, [sheet, fraction](const QSize &window) {
            return chromeSheetGeometry(window, sheet, *fraction);
        });
    });
}

} // namespace annotation_editor
