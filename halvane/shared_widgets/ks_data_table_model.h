#pragma once

#include "halvane/shared_widgets/ks_data_table.h"

#include <QAbstractTableModel>

namespace halvane {

// The rows of a KsDataTable as a read-only model: cells as text (dates in the column's format),
// plus the row key, the sort value, the raw value and the renderer's element key as roles.
// Replacing the rows is one model reset; nothing is built per cell up front.
class KsDataTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        RowKeyRole = Qt::UserRole + 1,
        SortRole = Qt::UserRole + 2,
        ElementKeyRole = Qt::UserRole + 3,
        CellValueRole = Qt::UserRole + 4,
    };

    KsDataTableModel(const std::vector<KsDataTableColumn> &columns, QObject *parent = nullptr);

    void setRows(KsDataTableRows rows);
    [[nodiscard]] const KsDataTableRow *rowAt(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const std::vector<KsDataTableColumn> &m_columns;
    KsDataTableRows m_rows;
};

} // namespace halvane
