#pragma once

#include <QFont>
#include <QWidget>

namespace kestrum::ui_kit {

struct StepNavigationItemOptions
{
    int number = 1;
    QString title;
    QString subtitle;
    bool isActive = false;
    bool isDone = false;
    double circleSize = 44;
};

// One numbered step of a horizontal step navigation: a circle with the number (a check mark
// once done) and the step's title over its subtitle. Steps neither active nor done are dimmed.
class UIKitStepNavigationItem final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitStepNavigationItem(StepNavigationItemOptions options, QWidget *parent = nullptr);

    void setOptions(StepNavigationItemOptions options);
    [[nodiscard]] const StepNavigationItemOptions &options() const { return m_options; }
    [[nodiscard]] bool showsCheckMark() const { return m_options.isDone && !m_options.isActive; }
    [[nodiscard]] double itemOpacity() const;
    [[nodiscard]] QColor circleColor() const;
    [[nodiscard]] QColor numberColor() const;
    // The fonts the texts are drawn in at the current width (shrunk to fit, never below 12).
    [[nodiscard]] QFont titleFont() const;
    [[nodiscard]] QFont subtitleFont() const;
    [[nodiscard]] QFont numberFont() const;
    [[nodiscard]] QSize sizeHint() const override;

    // The largest size from base down to 12 at which text fits width (12 when none does).
    [[nodiscard]] static QFont fittedFont(QFont base, const QString &text, double width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] double textWidth() const;

    StepNavigationItemOptions m_options;
};

} // namespace kestrum::ui_kit
