#pragma once

#include <QHash>
#include <QObject>
#include <QVariant>

#include <optional>

class QWidget;

namespace kestrum::ui_kit {

// Per-page memory of small widget states (an expansion tile's open flag) that outlives the
// widgets themselves: a tile that is destroyed and built again under the same page with the
// same key comes back in the state it was left in. Installed on a page widget, found by the
// widgets below it.
class UIKitPageStorage final : public QObject
{
    Q_OBJECT

public:
    // Installs a storage on the page (once; a second call returns the first storage).
    static UIKitPageStorage *install(QWidget *page);
    // The storage of the nearest page above the widget (the widget itself included), or nullptr.
    [[nodiscard]] static UIKitPageStorage *of(const QWidget *context);

    void write(const QString &key, const QVariant &value) { m_values.insert(key, value); }
    [[nodiscard]] std::optional<QVariant> read(const QString &key) const;

private:
    explicit UIKitPageStorage(QWidget *page);

    QHash<QString, QVariant> m_values;
};

} // namespace kestrum::ui_kit
