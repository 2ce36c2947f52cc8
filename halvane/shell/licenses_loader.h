#pragma once

#include "halvane/frame/rebuilding_view.h"
#include "halvane/services/licenses/licenses_cubit.h"

#include <QPointer>

#include <functional>

namespace halvane {

// Stands in for a form field that needs the app-wide licence list: the app's progress
// indicator (32 pixels) while the list loads, a red error icon when it could not be loaded
// (the error itself is not shown), and the builder's field once the list is there. Rebuilt on
// every new state of the list.
class LicensesLoader final : public frame::RebuildingView
{
    Q_OBJECT
public:
    static constexpr int kIndicatorSize = 32;
    static constexpr const char *kIndicatorAnimation =
        "assets/rive/progress_indicator_circle_primary.riv";

    using Builder = std::function<QWidget *(QWidget *context,
                                            const std::vector<kestrum::api::License> &licenses)>;

    LicensesLoader(services::LicensesCubit &cubit, Builder builder, QWidget *parent = nullptr);

private:
    [[nodiscard]] QWidget *build(QWidget *parent) const;

    QPointer<services::LicensesCubit> m_cubit;
    Builder m_builder;
};

} // namespace halvane
