#pragma once

#include "halvane/shared_widgets/ks_data_table.h"

namespace halvane {

// The columns of the app's list tables, all with one set of options: resizable by dragging the
// edge, never narrower than their width, not movable, no filter or context menu.
class KsGridColumnBuilder final
{
public:
    [[nodiscard]] static KsDataTableColumn text(const QString &title, const QString &field,
                                                int width, bool enableSorting = false);
    // "Created" on "created_at", sortable, 120 px.
    [[nodiscard]] static KsDataTableColumn date(const QObject *context = nullptr);
    // "Members" on "members", sortable, 90 px.
    [[nodiscard]] static KsDataTableColumn number(const QObject *context = nullptr);

private:
    [[nodiscard]] static KsDataTableColumn build(const QString &title, const QString &field,
                                                 KsDataTableColumnKind kind, bool enableSorting,
                                                 int width);
};

} // namespace halvane
