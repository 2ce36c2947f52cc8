#pragma once

#include <QObject>

namespace annotation_editor {

// Tells its listeners that the active editor holder of a screen changed: an editor screen
// created its holder or disposed of it. Listeners connect to changed() and read the holder
// they care about again.
class ActiveEditorCubitChangesNotifier final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void notifyListeners() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};

} // namespace annotation_editor
