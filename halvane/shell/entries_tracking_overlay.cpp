#include "halvane/shell/entries_tracking_overlay.h"

namespace halvane {

EntriesTrackingOverlay::EntriesTrackingOverlay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-app-container-overlay"));
}

EntriesTrackingOverlay *EntriesTrackingOverlay::of(const QWidget *context)
{
    for (const QWidget *widget = context; widget; widget = widget->parentWidget()) {
        if (auto *overlay = qobject_cast<EntriesTrackingOverlay *>(const_cast<QWidget *>(widget)))
            return overlay;
    }
    return nullptr;
}

void EntriesTrackingOverlay::insertAll(const QList<QWidget *> &entries)
{
    for (QWidget *entry : entries) {
        if (!entry)
            continue;
        m_recorded.emplace_back(entry);
        insert(entry);
    }
}

void EntriesTrackingOverlay::insert(QWidget *entry)
{
    if (!entry)
        return;
    entry->setParent(this);
    entry->show();
    entry->raise();
}

void EntriesTrackingOverlay::removeAllWhere(const std::function<bool(QWidget *)> &test)
{
    const auto recorded = m_recorded;
    for (const QPointer<QWidget> &entry : recorded) {
        if (!entry || !test(entry))
            continue;
        std::erase(m_recorded, entry);
        entry->hide();
        entry->deleteLater();
    }
    std::erase_if(m_recorded, [](const QPointer<QWidget> &entry) { return entry.isNull(); });
}

int EntriesTrackingOverlay::recordedCount() const
{
    return int(std::count_if(m_recorded.begin(), m_recorded.end(),
                             [](const QPointer<QWidget> &entry) { return !entry.isNull(); }));
}

void EntriesTrackingOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The first child is the page entry and fills the overlay; floating entries keep their
    // own geometry.
    if (!children().isEmpty()) {
        if (auto *first = qobject_cast<QWidget *>(children().first()))
            first->setGeometry(rect());
    }
}

} // namespace halvane
