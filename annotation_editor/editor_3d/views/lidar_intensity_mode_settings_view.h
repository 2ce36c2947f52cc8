#pragma once

#include <QWidget>

class QHBoxLayout;
class QToolButton;

namespace annotation_editor {

class Viewer3dControllerCubit;
struct Viewer3dControllerCubitState;

// The intensity settings button, drawn above the shared 3D canvas while the intensity or
// rainbow mode is current (hidden otherwise): a preview of each range (its colour bar and
// "lower-upper" percent) whose menu, 200 wide, holds the heat range editor.
class LidarIntensityModeSettingsView final : public QWidget
{
public:
    static constexpr int kMenuWidth = 200;
    static constexpr int kEditorHeight = 80;

    explicit LidarIntensityModeSettingsView(Viewer3dControllerCubit &controller,
                                            QWidget *parent = nullptr);

    [[nodiscard]] QToolButton &button() const { return *m_button; }

private:
    void render(const Viewer3dControllerCubitState &state);
    void openMenu();

    Viewer3dControllerCubit &m_controller;
    QToolButton *m_button;
    QHBoxLayout *m_previews;
};

} // namespace annotation_editor
