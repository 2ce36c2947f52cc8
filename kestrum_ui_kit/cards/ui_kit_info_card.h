#pragma once

#include "kestrum_ui_kit/cards/ui_kit_text_span.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QMargins>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace kestrum::ui_kit {

// An explanatory note of the wallet and history screens: a large icon beside the text of its
// styled spans (at most four lines, then an ellipsis) on the card colour.
class UIKitInfoCard final : public QWidget
{
    Q_OBJECT

public:
    UIKitInfoCard(UIKitIcon icon, std::vector<UIKitTextSpan> spans, QMargins margin = {},
                  QWidget *parent = nullptr);

    [[nodiscard]] QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class UIKitRichText *m_text = nullptr;
    QMargins m_margin;
};

} // namespace kestrum::ui_kit
