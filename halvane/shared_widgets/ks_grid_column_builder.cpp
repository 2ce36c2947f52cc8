#include "halvane/shared_widgets/ks_grid_column_builder.h"

#include "halvane/i18n/texts_for.h"

namespace halvane {

KsDataTableColumn KsGridColumnBuilder::text(const QString &title, const QString &field, int width,
                                            bool enableSorting)
{
    return build(title, field, KsDataTableColumnKind::text, enableSorting, width);
}

KsDataTableColumn KsGridColumnBuilder::date(const QObject *context)
{
    return build(textsFor(context).dataTable_createdTitle(), QStringLiteral("created_at"),
                 KsDataTableColumnKind::date, true, 120);
}

KsDataTableColumn KsGridColumnBuilder::number(const QObject *context)
{
    return build(textsFor(context).dataTable_membersTitle(), QStringLiteral("members"),
                 KsDataTableColumnKind::number, true, 90);
}

KsDataTableColumn KsGridColumnBuilder::build(const QString &title, const QString &field,
                                             KsDataTableColumnKind kind, bool enableSorting,
                                             int width)
{
    KsDataTableColumn column;
    column.title = title;
    column.field = field;
    column.kind = kind;
    column.sortable = enableSorting;
    column.width = width;
    column.minWidth = width;
    column.resizable = true;
    return column;
}

} // namespace halvane
