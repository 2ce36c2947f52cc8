#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace halvane {

// A layer above the page frame for floating entries (menus, pop-overs placed by pages).
// Entries added with insertAll are recorded, so that a change of page can remove the ones
// the previous page left open; entries added otherwise are not.
class EntriesTrackingOverlay final : public QWidget
{
    Q_OBJECT
public:
    explicit EntriesTrackingOverlay(QWidget *parent = nullptr);

    // The nearest overlay enclosing `context`, or null.
    [[nodiscard]] static EntriesTrackingOverlay *of(const QWidget *context);

    // Places the entries on the overlay, recorded.
    void insertAll(const QList<QWidget *> &entries);
    // Places one entry on the overlay, not recorded.
    void insert(QWidget *entry);
    // Removes (deletes) every recorded, still living entry for which `test` holds.
    void removeAllWhere(const std::function<bool(QWidget *)> &test);

    [[nodiscard]] int recordedCount() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::vector<QPointer<QWidget>> m_recorded;
};

} // namespace halvane
