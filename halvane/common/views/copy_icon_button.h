#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace halvane::common {

// A small copy icon with the tooltip "Click to copy"; a tap puts the text that the text
// function gives at that moment on the system clipboard.
class CopyIconButton final : public QWidget
{
    Q_OBJECT

public:
    explicit CopyIconButton(std::function<QString()> text, QWidget *parent = nullptr);

    void copy();

private:
    std::function<QString()> m_text;
};

} // namespace halvane::common
