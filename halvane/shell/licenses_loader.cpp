#include "halvane/shell/licenses_loader.h"

#include "halvane/common/widgets/progress/hv_progress_indicator.h"

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QLabel>
#include <QVBoxLayout>

namespace halvane {

namespace {
constexpr char32_t kErrorGlyph = 0xF06A; // circle with an exclamation mark
constexpr int kErrorIconSize = 24;
} // namespace

LicensesLoader::LicensesLoader(services::LicensesCubit &cubit, Builder builder, QWidget *parent)
    : QWidget(parent), m_cubit(&cubit), m_builder(std::move(builder))
{
    setObjectName(QStringLiteral("hv-licenses-loader"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cubit.listen(this, [this](const services::LicensesCubitState &state) { rebuild(state); });
    rebuild(cubit.state());
}

void LicensesLoader::rebuild(const services::LicensesCubitState &state)
{
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    const auto &resource = state.licenses;
    if (resource.inProgress) {
        auto *indicator = new common::HvProgressIndicator(
            kIndicatorSize, QString::fromLatin1(kIndicatorAnimation), std::nullopt, false, this);
        indicator->setObjectName(QStringLiteral("hv-licenses-loader-progress"));
        m_content = indicator;
    } else if (!resource.hasData()) {
        const auto icon = kestrum::ui_kit::UIKitIcon::solid(kErrorGlyph);
        auto *error = new QLabel(icon.text(), this);
        error->setObjectName(QStringLiteral("hv-licenses-loader-error"));
        error->setFont(icon.font(kErrorIconSize));
        error->setStyleSheet(
            QStringLiteral("color: %1;").arg(QColor::fromRgba(kErrorColor).name(QColor::HexRgb)));
        m_content = error;
    } else {
        m_content = m_builder ? m_builder(this, *resource.data) : nullptr;
        if (!m_content)
            m_content = new QWidget(this);
        m_content->setParent(this);
    }
    layout()->addWidget(m_content);
}

} // namespace halvane
