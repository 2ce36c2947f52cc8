#pragma once

#include <QWidget>

namespace annotation_editor {

// Keeps a view above the 3D drawing of a reusable canvas. The 3D areas are ordinary widgets,
// so the child is laid out and painted in place; the wrapper only keeps itself on top of its
// siblings (a GL surface among them included).
class DrawAboveReusable3dCanvasView final : public QWidget
{
    Q_OBJECT

public:
    DrawAboveReusable3dCanvasView(QWidget *child, const QString &debugLabel,
                                  QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
};

} // namespace annotation_editor
