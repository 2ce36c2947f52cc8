#include "kestrum_ui_kit/inputs/ui_kit_web_dropdown_button_form_field.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitWebDropdownButtonFormField::UIKitWebDropdownButtonFormField(
    UIKitWebDropdownButtonFormFieldOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_combo(new QComboBox(this)),
      m_error(new QLabel(this))
{
    setObjectName(QStringLiteral("hv-dropdown-form-field"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_combo);
    column->addWidget(m_error);
    m_error->setWordWrap(true);
    m_error->setTextFormat(Qt::PlainText);
    connect(m_combo, &QComboBox::activated, this, [this](int index) { pick(index); });
    apply();
}

void UIKitWebDropdownButtonFormField::setOptions(UIKitWebDropdownButtonFormFieldOptions options)
{
    m_options = std::move(options);
    apply();
}

int UIKitWebDropdownButtonFormField::shownIndex() const
{
    return m_combo->currentIndex();
}

TextStyle UIKitWebDropdownButtonFormField::textStyle() const
{
    if (m_options.style)
        return *m_options.style;
    const TextStyle &body = UIKitTheme::ksBodyRegular();
    return TextStyle::make(UIKitTheme::ksPrimaryFont(), body.pixelSize(), body.weight())
        .withColor(UIKitColor::getTextColor(this));
}

QColor UIKitWebDropdownButtonFormField::errorColor() const
{
    return QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFFD93636 : 0xFF540404);
}

void UIKitWebDropdownButtonFormField::pick(int index)
{
    if (index < 0 || index >= int(m_options.items.size()) || !m_options.onChanged)
        return;
    // The owner decides: show its value again until it passes a new one.
    const QVariant value = m_options.items[std::size_t(index)].value;
    const auto onChanged = m_options.onChanged;
    apply();
    onChanged(value);
}

void UIKitWebDropdownButtonFormField::apply()
{
    m_applying = true;
    m_combo->clear();
    int chosen = -1;
    for (std::size_t i = 0; i < m_options.items.size(); ++i) {
        const auto &item = m_options.items[i];
        m_combo->addItem(item.label, item.value);
        if (chosen < 0 && m_options.value && item.value == *m_options.value)
            chosen = int(i);
    }
    m_combo->setCurrentIndex(chosen);
    m_combo->setEnabled(static_cast<bool>(m_options.onChanged));
    const TextStyle style = textStyle();
    m_combo->setFont(style.font);
    const QColor border = UIKitColor::getWebBorderColor(this);
    const QColor text = style.color.value_or(UIKitColor::getTextColor(this));
    m_combo->setStyleSheet(QStringLiteral("QComboBox { border: 1px solid %1; border-radius: 4px; "
                                          "padding: 4px 8px; color: %2; background: transparent; }"
                                          "QComboBox:focus { border: 1px solid %1; }"
                                          "QComboBox:disabled { border: 1px solid %1; }")
                               .arg(border.name(QColor::HexArgb), text.name(QColor::HexArgb)));
    if (m_options.errorText) {
        m_error->setText(*m_options.errorText);
        m_error->setFont(style.font);
        QPalette palette = m_error->palette();
        palette.setColor(QPalette::WindowText, errorColor());
        m_error->setPalette(palette);
        m_error->show();
    } else {
        m_error->clear();
        m_error->hide();
    }
    m_applying = false;
}

void UIKitWebDropdownButtonFormField::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange && !m_applying)
        apply();
    QWidget::changeEvent(event);
}

} // namespace kestrum::ui_kit
