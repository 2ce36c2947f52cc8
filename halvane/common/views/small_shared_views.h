#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace kestrum::common {
class DebugCubit;
}

namespace halvane {

// The standard content for addresses that match no page: title and subtitle from the
// catalogue, centred.
class UniversalNotFoundView final : public QWidget
{
    Q_OBJECT

public:
    explicit UniversalNotFoundView(QWidget *parent = nullptr);

    [[nodiscard]] QLabel *title() const { return m_title; }
    [[nodiscard]] QLabel *subtitle() const { return m_subtitle; }

protected:
    // The view is often made before it joins the window, and the theme may change while it is
    // shown: the colours are taken again from the theme in force wherever it lands.
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyThemeColours();

    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
};

// The route page of unknown addresses; its frame has a toolbar with an empty middle area.
class PageNotFoundPathView final : public QWidget
{
    Q_OBJECT

public:
    explicit PageNotFoundPathView(QWidget *parent = nullptr);
};

// The wait-list page: the wait-list card centred, at most 520 wide, with 24 of padding on
// every side. The card carries the logout action; the page has no other control.
class WaitListPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxCardWidth = 520;
    static constexpr int kPadding = 24;

    explicit WaitListPage(QWidget *waitListCard, QWidget *parent = nullptr);
    [[nodiscard]] QWidget *card() const { return m_card; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_card;
};

// Builds its content from the staff price-estimation switch, rebuilt when it flips.
class PriceEstimationSettingBasedBuilder final : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(QWidget *context, bool priceEstimationEnabled)>;
    using SimpleBuilder = std::function<QWidget *(QWidget *context)>;

    [[nodiscard]] static PriceEstimationSettingBasedBuilder *
    universalBuilder(kestrum::common::DebugCubit &debug, Builder builder,
                     QWidget *parent = nullptr);
    // The first builder while estimation is on, else the second, else an empty box.
    [[nodiscard]] static PriceEstimationSettingBasedBuilder *
    separateBuilders(kestrum::common::DebugCubit &debug, SimpleBuilder enabledBuilder,
                     SimpleBuilder estimationDisabledBuilder = {}, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *content() const { return m_content; }

private:
    PriceEstimationSettingBasedBuilder(kestrum::common::DebugCubit &debug, Builder builder,
                                       QWidget *parent);
    void render(bool enabled);

    Builder m_builder;
    std::optional<bool> m_shownFlag;
    QWidget *m_content = nullptr;
};

// A centred error text in the error red; for staff users "Debug info: " and the details
// below it, limited to the given number of lines.
class ErrorTextView final : public QWidget
{
    Q_OBJECT

public:
    // Staff see "Debug info: " and the details below the text ("null" when there are none),
    // cut to maxDetailLines; other users see the text alone.
    ErrorTextView(const QString &text, bool isStaff,
                  const std::optional<QString> &details = std::nullopt, int maxDetailLines = 5,
                  QWidget *parent = nullptr);

    [[nodiscard]] QLabel *textLabel() const { return m_text; }
    [[nodiscard]] QLabel *detailsLabel() const { return m_details; }

private:
    QLabel *m_text;
    QLabel *m_details = nullptr;
};

} // namespace halvane
