#include "kestrum_ui_kit/tiles/ui_kit_page_storage.h"

#include <QWidget>

namespace kestrum::ui_kit {

UIKitPageStorage::UIKitPageStorage(QWidget *page) : QObject(page) {}

UIKitPageStorage *UIKitPageStorage::install(QWidget *page)
{
    if (auto *existing = page->findChild<UIKitPageStorage *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new UIKitPageStorage(page);
}

UIKitPageStorage *UIKitPageStorage::of(const QWidget *context)
{
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *storage = w->findChild<UIKitPageStorage *>(QString(), Qt::FindDirectChildrenOnly))
            return storage;
    }
    return nullptr;
}

std::optional<QVariant> UIKitPageStorage::read(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace kestrum::ui_kit
