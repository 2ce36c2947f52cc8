#include "halvane/datasets/sequences/view/popups/cuboid_mask_dialogs.h"

#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/ks_confirm_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace halvane::sequences {

using kestrum::common::LidarCameraImage;
using kestrum::ui_kit::KsDialogRoute;
using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitTheme;

namespace {

constexpr int kCameraPickerListWidth = 420;
constexpr int kCameraPickerListMaxHeight = 420;
constexpr int kCameraRowPadding = 8;

QWidget *cameraPickerContent(KsDialogRoute &route, const std::vector<LidarCameraImage> &cameras)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("hv-datasets-sequences-cuboid-mask-camera-picker"));
    auto *column = new QVBoxLayout(body);
    auto *title = new QLabel(QStringLiteral("Choose camera"), body);
    title->setFont(UIKitTheme::ksLabelLarge().font);
    column->addWidget(title);

    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    QPointer<KsDialogRoute> guard(&route);
    for (std::size_t index = 0; index < cameras.size(); ++index) {
        auto *row = new CuboidMaskCameraRow(cuboidMaskCameraDisplayName(cameras[index]),
                                            cuboidMaskImageFileName(cameras[index].imageUrl), list);
        row->setObjectName(
            QStringLiteral("hv-datasets-sequences-cuboid-mask-camera-option-%1").arg(index));
        QObject::connect(row, &QAbstractButton::clicked, row, [guard, index] {
            if (guard)
                guard->close(QVariant::fromValue(static_cast<qulonglong>(index)));
        });
        rows->addWidget(row);
    }
    rows->addStretch(1);
    auto *scroll = new QScrollArea(body);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows lie on the dialog's own surface, light or dark.
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    scroll->setFixedWidth(kCameraPickerListWidth);
    scroll->setMaximumHeight(kCameraPickerListMaxHeight);
    scroll->setMinimumHeight(std::min(kCameraPickerListMaxHeight, list->sizeHint().height()));
    column->addWidget(scroll);

    kestrum::ui_kit::UIKitButtonOptions cancel;
    cancel.text = QStringLiteral("Cancel");
    cancel.style = kestrum::ui_kit::UIKitButtonStyle::ghost;
    cancel.onPressed = [guard] {
        if (guard)
            guard->close();
    };
    auto *cancelButton = new kestrum::ui_kit::UIKitButton(cancel, body);
    cancelButton->setObjectName(
        QStringLiteral("hv-datasets-sequences-cuboid-mask-camera-cancel-button"));
    column->addWidget(cancelButton, 0, Qt::AlignRight);
    return body;
}

} // namespace

QString cuboidMaskCameraDisplayName(const LidarCameraImage &camera)
{
    return kestrum::common::toString(camera.sensorId);
}

QString cuboidMaskImageFileName(const QString &imageUrl)
{
    const QString path = QUrl(imageUrl).path();
    return path.section(QLatin1Char('/'), -1);
}

CuboidMaskCameraRow::CuboidMaskCameraRow(QString name, QString fileName, QWidget *parent)
    : QAbstractButton(parent), m_name(std::move(name)), m_fileName(std::move(fileName))
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_fileName);
}

QSize CuboidMaskCameraRow::sizeHint() const
{
    const QFontMetrics name(UIKitTheme::ksBodySmall().font);
    const QFontMetrics file(UIKitTheme::ksBodyExtraSmall().font);
    return {kCameraPickerListWidth, name.height() + file.height() + 2 * kCameraRowPadding};
}

void CuboidMaskCameraRow::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
}

void CuboidMaskCameraRow::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

// +-------------------------------------------+
// | padding                                   |
// | name (body small)                         |
// | file name (extra small, elided)           |
// | padding                                   |
// +-------------------------------------------+
void CuboidMaskCameraRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_hovered)
        painter.fillRect(rect(), UIKitColor::getBackground3(this));
    const auto &nameStyle = UIKitTheme::ksBodySmall();
    const auto &fileStyle = UIKitTheme::ksBodyExtraSmall();
    const QRect inner = rect().adjusted(kCameraRowPadding, kCameraRowPadding, -kCameraRowPadding,
                                        -kCameraRowPadding);
    const QFontMetrics nameMetrics(nameStyle.font);
    painter.setFont(nameStyle.font);
    painter.setPen(UIKitColor::getTextColor(this));
    painter.drawText(QRect(inner.left(), inner.top(), inner.width(), nameMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_name);
    const QFontMetrics fileMetrics(fileStyle.font);
    painter.setFont(fileStyle.font);
    painter.setPen(UIKitColor::getTextColorL600D400(this));
    painter.drawText(QRect(inner.left(), inner.top() + nameMetrics.height(), inner.width(),
                           fileMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     fileMetrics.elidedText(m_fileName, Qt::ElideRight, inner.width()));
}

QCoro::Task<std::optional<LidarCameraImage>>
showCuboidMaskCameraPicker(const QWidget *context, std::vector<LidarCameraImage> cameras)
{
    if (!context || cameras.empty())
        co_return std::nullopt;
    QPointer<KsDialogRoute> route = kestrum::ui_kit::showKsDialog(
        [&cameras](KsDialogRoute &opened) { return cameraPickerContent(opened, cameras); }, context,
        kestrum::ui_kit::KsDialogSize::md);
    if (!route)
        co_return std::nullopt;
    std::optional<QVariant> result;
    route->onClosed([&result](const std::optional<QVariant> &value) { result = value; });
    if (route->isOpen())
        co_await qCoro(route.data(), &KsDialogRoute::closed);
    if (!result)
        co_return std::nullopt;
    const auto index = result->toULongLong();
    if (index >= cameras.size())
        co_return std::nullopt;
    co_return cameras[index];
}

QCoro::Task<bool> confirmOverwriteExistingCuboidMask(const QWidget *context,
                                                     LidarCameraImage camera, QString label)
{
    if (!context)
        co_return false;
    auto replaced = std::make_shared<bool>(false);
    kestrum::ui_kit::KsConfirmDialogOptions options;
    options.title = QStringLiteral("Replace existing mask?");
    options.message = QStringLiteral("A mask already exists for this ") + label +
                      QStringLiteral(" cuboid in ") + cuboidMaskCameraDisplayName(camera) +
                      QStringLiteral(". Replace it with a newly generated mask?");
    options.confirmText = QStringLiteral("Replace");
    options.cancelText = QStringLiteral("Cancel");
    options.onConfirm = [replaced](const std::optional<QString> &) { *replaced = true; };
    QPointer<KsDialogRoute> route = kestrum::ui_kit::showKsDialog(
        [options](KsDialogRoute &opened) {
            auto *dialog = new kestrum::ui_kit::KsConfirmDialog(opened, options);
            dialog->setObjectName(
                QStringLiteral("hv-datasets-sequences-cuboid-mask-replace-dialog"));
            return dialog;
        },
        context, kestrum::ui_kit::KsDialogSize::sm);
    if (route && route->isOpen())
        co_await qCoro(route.data(), &KsDialogRoute::closed);
    // The dialog closes before it runs its confirm callback: read the answer one turn later.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    co_return *replaced;
}

} // namespace halvane::sequences
