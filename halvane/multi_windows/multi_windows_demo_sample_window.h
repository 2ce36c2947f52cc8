#pragma once

#include "kestrum_common/multi_windows/multi_window_element_definition.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace halvane {

// The content of sample window n: a box in accent colour n mod 16 at half opacity with
// "Window n content" above a button that counts its presses. The counter is shared, so a
// content put in place of another keeps the count.
class MultiWindowsDemoContent final : public QWidget
{
    Q_OBJECT

public:
    MultiWindowsDemoContent(int index, std::shared_ptr<int> counter, QWidget *parent = nullptr);

    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] int count() const { return *m_counter; }
    [[nodiscard]] QPushButton *button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
    std::shared_ptr<int> m_counter;
    QPushButton *m_button = nullptr;
};

// Sample window n: a frame titled "Window n" around the sample content, with minimize and menu.
[[nodiscard]] QWidget *multiWindowsDemoSampleWindow(int index,
                                                    const kestrum::common::MultiWindowElementId &id,
                                                    std::shared_ptr<int> counter = nullptr);

} // namespace halvane
