#pragma once

#include <QWidget>

#include <functional>

namespace kestrum::common {

// A step button beside the frame strip: runs its action on press and, held, again every
// 50 ms from 250 ms after the press. Its timers run on the clock of its scope.
class FrameNavigationButton final : public QWidget
{
    Q_OBJECT

public:
    FrameNavigationButton(char32_t glyph, const QString &tooltip, std::function<void()> action,
                          QWidget *parent);

    [[nodiscard]] QWidget *pressTarget() const { return m_target; }

private:
    QWidget *m_target;
};

} // namespace kestrum::common
