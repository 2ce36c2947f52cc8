#pragma once

#include "kestrum_common/utils/common_app_interfaces.h"

#include <QWidget>

#include <optional>

class QLabel;
class QTimer;

namespace halvane {

// The app's animated loading indicator: a turning circular arc 32 x 32 in the primary colour,
// with an optional text under it and no backdrop.
class AnimatedLoadingIndicator final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSize = 32;

    explicit AnimatedLoadingIndicator(const std::optional<QString> &text = std::nullopt,
                                      QWidget *parent = nullptr);

    [[nodiscard]] QLabel *textLabel() const { return m_text; }
    [[nodiscard]] QWidget *animation() const { return m_animation; }

private:
    QWidget *m_animation;
    QLabel *m_text = nullptr;
};

// The app's answer to shared code's request for its loading indicator.
class ProductSpecificWidgetsBuilderHv final : public kestrum::common::ProductSpecificWidgetsBuilder
{
public:
    [[nodiscard]] QWidget *
    animatedLoadingIndicator(const std::optional<QString> &text = std::nullopt,
                             QWidget *parent = nullptr) const override;
};

// The provided builder's indicator, or ours when no builder is provided above the context.
[[nodiscard]] QWidget *loadingIndicatorFor(const QObject *context,
                                           const std::optional<QString> &text, QWidget *parent);

} // namespace halvane
