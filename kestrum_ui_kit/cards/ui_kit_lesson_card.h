#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

enum class LessonState { locked, completed, toDo };

struct LessonCardOptions
{
    QString title;
    std::optional<QString> description;
    std::optional<QString> duration; // none: "--"
    std::optional<QString> tag;
    QColor accentColor = QColor::fromRgba(0xFFFF5C00);
    std::function<void()> onTap; // none: locked
    bool completed = false;
    double progress = 0;
};

// The lesson tile of a learning module: kind and tag chips, title, description, minutes, a
// status button (locked, completed or to do) and a progress line. A locked tile is dimmed and
// ignores taps.
class UIKitLessonCard final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitLessonCard(LessonCardOptions options, QWidget *parent = nullptr);

    [[nodiscard]] LessonState state() const;
    [[nodiscard]] char32_t statusGlyph() const;
    [[nodiscard]] QColor statusFill() const;
    [[nodiscard]] QString durationText() const;
    [[nodiscard]] double progress() const { return m_options.progress; }
    [[nodiscard]] QWidget *tile() const { return m_tile; }

private:
    LessonCardOptions m_options;
    QWidget *m_tile = nullptr;
};

} // namespace kestrum::ui_kit
