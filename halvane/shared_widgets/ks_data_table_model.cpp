#include "halvane/shared_widgets/ks_data_table_model.h"

#include <QDate>
#include <QDateTime>

namespace halvane {

namespace {

QString ksDataTableCellText(const KsDataTableColumn &column, const QVariant &value)
{
    if (column.kind == KsDataTableColumnKind::date) {
        QDate date;
        if (value.metaType() == QMetaType::fromType<QDate>()) {
            date = value.toDate();
        } else if (value.metaType() == QMetaType::fromType<QDateTime>()) {
            date = value.toDateTime().date();
        } else {
            date = QDate::fromString(value.toString(), Qt::ISODate);
            if (!date.isValid())
                date = QDateTime::fromString(value.toString(), Qt::ISODate).date();
        }
        return date.isValid() ? date.toString(column.dateFormat) : value.toString();
    }
    return value.toString();
}

} // namespace

KsDataTableModel::KsDataTableModel(const std::vector<KsDataTableColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns)
{}

void KsDataTableModel::setRows(KsDataTableRows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const KsDataTableRow *KsDataTableModel::rowAt(int row) const
{
    if (!m_rows || row < 0 || row >= static_cast<int>(m_rows->size()))
        return nullptr;
    return &(*m_rows)[static_cast<std::size_t>(row)];
}

int KsDataTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_rows ? 0 : static_cast<int>(m_rows->size());
}

int KsDataTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant KsDataTableModel::data(const QModelIndex &index, int role) const
{
    const KsDataTableRow *row = rowAt(index.row());
    if (!row || index.column() < 0 || index.column() >= columnCount())
        return {};
    const KsDataTableColumn &column = m_columns[static_cast<std::size_t>(index.column())];
    const QVariant value = row->cells.value(column.field);
    switch (role) {
    case Qt::DisplayRole:
        return column.renderer ? QVariant() : QVariant(ksDataTableCellText(column, value));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    case RowKeyRole:
        return row->key;
    case CellValueRole:
        return value;
    case SortRole: {
        // Numbers and dates sort by value, not by their text.
        const bool byValue = column.kind == KsDataTableColumnKind::number ||
                             column.kind == KsDataTableColumnKind::date;
        return byValue ? value : QVariant(ksDataTableCellText(column, value));
    }
    case ElementKeyRole:
        if (!column.renderer)
            return {};
        if (const auto cell = column.renderer(KsCellContext{*row, column.field, value}))
            return cell->elementKey();
        return {};
    case Qt::ToolTipRole:
        if (column.renderer) {
            if (const auto cell = column.renderer(KsCellContext{*row, column.field, value}))
                return cell->toolTip().isEmpty() ? QVariant() : QVariant(cell->toolTip());
        }
        return {};
    default:
        return {};
    }
}

QVariant KsDataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[static_cast<std::size_t>(section)].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags KsDataTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace halvane
