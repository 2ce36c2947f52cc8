#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace kestrum::ui_kit {

struct KsBannerAction
{
    QString label;
    std::function<void()> onPressed;
};

struct KsBannerOptions
{
    QString message;
    KsFeedbackVariant variant = KsFeedbackVariant::info;
    bool dismissible = false;
    std::optional<KsBannerAction> action;
};

// A full-width strip with a page-wide message in a feedback colour: the variant's glyph, the
// white message (wrapping), an optional action button and an optional close button. Closing
// hides it for the rest of its life; new options never bring it back.
class KsBanner final : public QWidget
{
    Q_OBJECT

public:
    explicit KsBanner(KsBannerOptions options, QWidget *parent = nullptr);

    void setOptions(KsBannerOptions options);
    [[nodiscard]] bool isDismissed() const { return m_dismissed; }
    [[nodiscard]] QWidget *actionButton() const { return m_action; }
    [[nodiscard]] QWidget *closeButton() const { return m_close; }
    [[nodiscard]] QLabel *messageView() const { return m_message; }
    [[nodiscard]] QColor fillColor() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void dismiss();
    void layoutChildren();

    KsBannerOptions m_options;
    bool m_dismissed = false;
    QWidget *m_glyph = nullptr;
    QLabel *m_message = nullptr;
    QWidget *m_action = nullptr;
    QWidget *m_close = nullptr;
};

} // namespace kestrum::ui_kit
