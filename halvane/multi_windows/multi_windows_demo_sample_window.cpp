#include "halvane/multi_windows/multi_windows_demo_sample_window.h"

#include "kestrum_common/multi_windows/window_with_content_frame.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvane {

namespace {

// The accent shades of the material palette, red to deep orange.
const QColor &demoAccent(int index)
{
    static const QColor accents[] = {
        QColor(0xFF5252), QColor(0xFF4081), QColor(0xE040FB), QColor(0x7C4DFF),
        QColor(0x536DFE), QColor(0x448AFF), QColor(0x40C4FF), QColor(0x18FFFF),
        QColor(0x64FFDA), QColor(0x69F0AE), QColor(0xB2FF59), QColor(0xEEFF41),
        QColor(0xFFFF00), QColor(0xFFD740), QColor(0xFFAB40), QColor(0xFF6E40)};
    return accents[((index % 16) + 16) % 16];
}

QString demoCountText(int count)
{
    return QStringLiteral("Button. Count: ") + QString::number(count);
}

} // namespace

MultiWindowsDemoContent::MultiWindowsDemoContent(int index, std::shared_ptr<int> counter,
                                                 QWidget *parent)
    : QWidget(parent), m_index(index),
      m_counter(counter ? std::move(counter) : std::make_shared<int>(0))
{
    setObjectName(QStringLiteral("hv-multi-windows-demo-content"));
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    auto *label = new QLabel(
        QStringLiteral("Window ") + QString::number(index) + QStringLiteral(" content"), this);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label, 0, Qt::AlignHCenter);
    m_button = new QPushButton(demoCountText(*m_counter), this);
    m_button->setObjectName(QStringLiteral("hv-multi-windows-demo-count-button"));
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(m_button, &QPushButton::clicked, this, [this] {
        ++*m_counter;
        m_button->setText(demoCountText(*m_counter));
    });
}

void MultiWindowsDemoContent::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kestrum::ui_kit::UIKitColor::withOpacity(demoAccent(m_index), 0.5));
}

QWidget *multiWindowsDemoSampleWindow(int index, const kestrum::common::MultiWindowElementId &id,
                                      std::shared_ptr<int> counter)
{
    kestrum::common::WindowWithContentFrameOptions options;
    options.titleConfig = kestrum::common::MultiWindowContentFrameTitleConfig::withText(
        QStringLiteral("Window ") + QString::number(index));
    options.elementId = id;
    options.child = new MultiWindowsDemoContent(index, std::move(counter));
    options.canMinimize = true;
    options.showMenu = true;
    return new kestrum::common::WindowWithContentFrame(std::move(options));
}

} // namespace halvane
