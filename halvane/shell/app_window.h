#pragma once

#include <QMainWindow>

namespace halvane {

// The one top-level window of the app: 1280 x 720 logical pixels at (10, 10).
class AppWindow final : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QRect kInitialGeometry{10, 10, 1280, 720};

    explicit AppWindow(QWidget *parent = nullptr);
};

} // namespace halvane
