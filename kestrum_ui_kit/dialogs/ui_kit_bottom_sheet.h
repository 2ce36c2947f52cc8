#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace kestrum::ui_kit {

struct UIKitBottomSheetTitle
{
    QString title;
};

// The card of the app's modal bottom sheets: 16 of margin left, right and below, card colour,
// radius 4, scrolling; a title row (an invisible 48 x 48 spacer, the title shrinking from 24 to
// 12 to fit one line, a 48 x 48 close button with the xmark glyph) above the content. The
// close button asks the owner to close the sheet's route.
class UIKitBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    UIKitBottomSheet(UIKitBottomSheetTitle title, QWidget *content, std::function<void()> onClose,
                     QWidget *parent = nullptr);

    // The title's pixel size at a width for the title text (24 down to 12).
    [[nodiscard]] static int titlePixelSize(const QString &title, int width);
    [[nodiscard]] QLabel *titleView() const { return m_title; }
    [[nodiscard]] QWidget *closeButton() const { return m_close; }
    [[nodiscard]] QWidget *card() const { return m_card; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitTitle();

    UIKitBottomSheetTitle m_titleText;
    QWidget *m_card;
    QLabel *m_title;
    QWidget *m_close;
};

} // namespace kestrum::ui_kit
