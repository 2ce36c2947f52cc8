#include "halvane/shell/licenses_loader.h"

#include "halvane/common/widgets/progress/hv_progress_indicator.h"

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QLabel>

namespace halvane {

namespace {
constexpr char32_t kErrorGlyph = 0xF06A; // circle with an exclamation mark
constexpr int kErrorIconSize = 24;
} // namespace

LicensesLoader::LicensesLoader(services::LicensesCubit &cubit, Builder builder, QWidget *parent)
    : frame::RebuildingView(parent), m_cubit(&cubit), m_builder(std::move(builder))
{
    setObjectName(QStringLiteral("hv-licenses-loader"));
    cubit.listen(this, [this](const services::LicensesCubitState &) { rebuild(); });
    setBuilder([this](QWidget *host) { return build(host); });
}

QWidget *LicensesLoader::build(QWidget *parent) const
{
    if (!m_cubit)
        return new QWidget(parent);
    const auto &resource = m_cubit->state().licenses;
    if (resource.inProgress) {
        auto *indicator = new common::HvProgressIndicator(
            kIndicatorSize, QString::fromLatin1(kIndicatorAnimation), std::nullopt, false, parent);
        indicator->setObjectName(QStringLiteral("hv-licenses-loader-progress"));
        return indicator;
    }
    if (!resource.hasData()) {
        const auto icon = kestrum::ui_kit::UIKitIcon::solid(kErrorGlyph);
        auto *error = new QLabel(icon.text(), parent);
        error->setObjectName(QStringLiteral("hv-licenses-loader-error"));
        error->setFont(icon.font(kErrorIconSize));
        QPalette palette = error->palette();
        palette.setColor(QPalette::WindowText, kestrum::ui_kit::UIKitColor::getDanger1(parent));
        error->setPalette(palette);
        return error;
    }
    QWidget *field = m_builder ? m_builder(parent, *resource.data) : nullptr;
    if (!field)
        return new QWidget(parent);
    field->setParent(parent);
    return field;
}

} // namespace halvane
