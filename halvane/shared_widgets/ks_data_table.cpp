#include "halvane/shared_widgets/ks_data_table.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace halvane {

using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitTheme;

namespace {

QString cellText(const KsDataTableColumn &column, const QVariant &value)
{
    if (column.kind == KsDataTableColumnKind::date) {
        QDate date;
        if (value.metaType() == QMetaType::fromType<QDate>()) {
            date = value.toDate();
        } else if (value.metaType() == QMetaType::fromType<QDateTime>()) {
            date = value.toDateTime().date();
        } else {
            date = QDate::fromString(value.toString(), Qt::ISODate);
            if (!date.isValid()) {
                date = QDateTime::fromString(value.toString(), Qt::ISODate).date();
            }
        }
        return date.isValid() ? date.toString(column.dateFormat) : value.toString();
    }
    return value.toString();
}

QString colorText(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

} // namespace

KsDataTable::KsDataTable(std::vector<KsDataTableColumn> columns, KsDataTableRows rows,
                         KsDataTableOptions options, QWidget *parent)
    : QWidget(parent), m_columns(std::move(columns)), m_rows(std::move(rows)), m_options(options)
{
    setObjectName(QStringLiteral("ksDataTable"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    adjustColumns();
    rebuildGrid();
}

void KsDataTable::adjustColumns()
{
    for (KsDataTableColumn &column : m_columns) {
        column.title = column.title.toUpper();
        column.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        column.readOnly = true;
        if (column.kind == KsDataTableColumnKind::date) {
            column.dateFormat = QStringLiteral("dd/MM/yyyy");
        }
    }
}

void KsDataTable::setRows(KsDataTableRows rows)
{
    if (rows == m_rows) {
        // The same list object: its cells may have changed in place; the grid stays.
        return;
    }
    m_rows = std::move(rows);
    rebuildGrid();
}

QColor KsDataTable::backgroundColor() const
{
    if (m_options.backgroundColor) {
        return *m_options.backgroundColor;
    }
    return UIKitTheme::isDarkMode(this) ? UIKitColor::getAppCardColor(this)
                                        : UIKitColor::getAppToolbarColor(this);
}

QMargins KsDataTable::cellMargins() const
{
    if (m_options.cellPadding) {
        const int p = qRound(*m_options.cellPadding);
        return {p, p, p, p};
    }
    return {10, 0, 10, 0};
}

void KsDataTable::rebuildGrid()
{
    if (m_grid != nullptr) {
        m_grid->deleteLater();
        m_grid->hide();
    }
    ++m_generation;
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("ksDataTableGrid"));
    m_model = new QStandardItemModel(m_grid);
    m_proxy = new QSortFilterProxyModel(m_grid);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(Qt::UserRole + 2);
    m_model->setColumnCount(static_cast<int>(m_columns.size()));
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        auto *header = new QStandardItem(m_columns[c].title);
        header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_model->setHorizontalHeaderItem(c, header);
    }
    if (m_rows) {
        for (const KsDataTableRow &row : *m_rows) {
            QList<QStandardItem *> items;
            for (const KsDataTableColumn &column : m_columns) {
                const QVariant value = row.cells.value(column.field);
                auto *item = new QStandardItem(cellText(column, value));
                item->setEditable(false);
                item->setTextAlignment(column.alignment);
                item->setData(row.key, Qt::UserRole + 1);
                // Numbers and dates sort by value, not by their text.
                const bool byValue = column.kind == KsDataTableColumnKind::number ||
                                     column.kind == KsDataTableColumnKind::date;
                item->setData(byValue ? value : QVariant(item->text()), Qt::UserRole + 2);
                items.push_back(item);
            }
            m_model->appendRow(items);
        }
    }
    m_grid->setModel(m_proxy);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setShowGrid(false);
    m_grid->setSortingEnabled(true);
    m_grid->sortByColumn(-1, Qt::AscendingOrder);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(
        m_options.rowHeight ? qRound(*m_options.rowHeight) : kDefaultRowHeight);
    m_grid->horizontalHeader()->setFixedHeight(kHeaderHeight);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->horizontalHeader()->setSectionResizeMode(m_options.columnAutoSizeMode);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setIconSize(QSize(13, 13));
    m_grid->setFrameShape(QFrame::NoFrame);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        const QString key = index.data(Qt::UserRole + 1).toString();
        if (!m_rows) {
            return;
        }
        for (const KsDataTableRow &row : *m_rows) {
            if (row.key == key) {
                Q_EMIT rowDoubleTapped(row);
                return;
            }
        }
    });
    layout()->addWidget(m_grid);
    applyStyle();
}

void KsDataTable::applyStyle()
{
    if (m_grid == nullptr || m_styling) {
        return;
    }
    // Setting style sheets changes palettes, which would call back here.
    m_styling = true;
    const bool dark = UIKitTheme::isDarkMode(this);
    const QColor background = backgroundColor();
    const QColor selected = dark ? QColor(0xFF292C33) : QColor(0xFFF7F9FC);
    const QColor border = UIKitColor::getWebBorderColor(this);
    const QColor text = UIKitColor::getTextColor(this);
    const QColor secondary = UIKitColor::getTextColorL600D400(this);
    const QMargins pad = cellMargins();
    const QFont cell = UIKitTheme::ksTableCellText().font;
    m_grid->setFont(cell);
    QFont title = cell;
    title.setPixelSize(9);
    m_grid->horizontalHeader()->setFont(title);
    setStyleSheet(QStringLiteral("#ksDataTable { background: %1; border-radius: 4px; }")
                      .arg(colorText(background)));
    m_grid->setStyleSheet(
        QStringLiteral(
            "QTableView { background: %1; color: %2; border: none; border-radius: 4px;"
            " selection-background-color: %3; selection-color: %2; }"
            "QTableView::item { border-bottom: 1px solid %4; padding: %5px %6px %7px %8px; }"
            "QTableView::item:selected { background: %3; }"
            "QHeaderView::section { background: %1; color: %9; border: none;"
            " padding: 0px 10px; }")
            .arg(colorText(background), colorText(text), colorText(selected), colorText(border))
            .arg(pad.top())
            .arg(pad.right())
            .arg(pad.bottom())
            .arg(pad.left())
            .arg(colorText(secondary)));
    m_styling = false;
}

void KsDataTable::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Theme colours are read when the table is styled, never cached across a switch.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        applyStyle();
    }
}

} // namespace halvane
