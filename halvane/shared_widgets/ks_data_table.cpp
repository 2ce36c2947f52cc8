#include "halvane/shared_widgets/ks_data_table.h"

#include "halvane/shared_widgets/ks_data_table_model.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace halvane {

using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitTheme;

namespace {

QString colorText(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

// Sorts only the columns that allow it.
class KsDataTableSortProxy final : public QSortFilterProxyModel
{
public:
    KsDataTableSortProxy(const std::vector<KsDataTableColumn> &columns, QObject *parent)
        : QSortFilterProxyModel(parent), m_columns(columns)
    {}

    void sort(int column, Qt::SortOrder order) override
    {
        if (column >= 0 && (column >= static_cast<int>(m_columns.size()) ||
                            !m_columns[static_cast<std::size_t>(column)].sortable))
            return;
        QSortFilterProxyModel::sort(column, order);
    }

private:
    const std::vector<KsDataTableColumn> &m_columns;
};

// Paints the cells of columns that have a renderer and hands them taps; other cells are
// painted as text by the default delegate.
class KsDataTableDelegate final : public QStyledItemDelegate
{
public:
    KsDataTableDelegate(const std::vector<KsDataTableColumn> &columns, KsDataTableModel &model,
                        QSortFilterProxyModel &proxy, QObject *parent)
        : QStyledItemDelegate(parent), m_columns(columns), m_model(model), m_proxy(proxy)
    {}

    void setHover(const QModelIndex &index, const QPoint &point)
    {
        m_hoverIndex = index;
        m_hoverPoint = point;
    }

    [[nodiscard]] std::unique_ptr<KsCellView> cellAt(const QModelIndex &proxyIndex) const
    {
        const QModelIndex source = m_proxy.mapToSource(proxyIndex);
        const KsDataTableRow *row = m_model.rowAt(source.row());
        if (!row || source.column() < 0 || source.column() >= static_cast<int>(m_columns.size()))
            return nullptr;
        const KsDataTableColumn &column = m_columns[static_cast<std::size_t>(source.column())];
        if (!column.renderer)
            return nullptr;
        return column.renderer(KsCellContext{*row, column.field, row->cells.value(column.field)});
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const auto cell = cellAt(index);
        if (!cell) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Background and selection as the style draws them, then the cell's own drawing.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        background.state &= ~QStyle::State_HasFocus;
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, view);
        KsCellPaintState state;
        state.rect = option.rect.marginsRemoved(m_padding);
        state.view = view;
        if (index == m_hoverIndex)
            state.hover = m_hoverPoint;
        painter->save();
        painter->setClipRect(option.rect);
        cell->paint(*painter, state);
        painter->restore();
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                if (auto cell = cellAt(index)) {
                    auto *view = const_cast<QWidget *>(option.widget);
                    if (cell->tap(option.rect.marginsRemoved(m_padding),
                                  mouse->position().toPoint(), view))
                        return true;
                }
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    void setPadding(const QMargins &padding) { m_padding = padding; }

private:
    const std::vector<KsDataTableColumn> &m_columns;
    KsDataTableModel &m_model;
    QSortFilterProxyModel &m_proxy;
    QPersistentModelIndex m_hoverIndex;
    QPoint m_hoverPoint;
    QMargins m_padding{10, 0, 10, 0};
};

} // namespace

KsDataTable::KsDataTable(std::vector<KsDataTableColumn> columns, KsDataTableRows rows,
                         KsDataTableOptions options, QWidget *parent)
    : QWidget(parent), m_columns(std::move(columns)), m_rows(std::move(rows)), m_options(options)
{
    setObjectName(QStringLiteral("ksDataTable"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    adjustColumns();
    buildGrid();
}

KsDataTable::~KsDataTable()
{
    // The grid's model, sorter and delegate read m_columns: they go before the columns do.
    delete m_grid;
    m_grid = nullptr;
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
        // The same list object, perhaps changed in place: the model re-reads it, and the
        // generation stays.
        m_model->setRows(m_rows);
        return;
    }
    m_rows = std::move(rows);
    ++m_generation;
    m_model->setRows(m_rows);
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

QModelIndex KsDataTable::indexOfElement(const QString &elementKey) const
{
    const QAbstractItemModel *model = m_grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data(KsDataTableModel::ElementKeyRole).toString() == elementKey)
                return index;
        }
    }
    return {};
}

void KsDataTable::buildGrid()
{
    ++m_generation;
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("ksDataTableGrid"));
    m_model = new KsDataTableModel(m_columns, m_grid);
    m_model->setRows(m_rows);
    m_proxy = new KsDataTableSortProxy(m_columns, m_grid);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(KsDataTableModel::SortRole);
    auto *delegate = new KsDataTableDelegate(m_columns, *m_model, *m_proxy, m_grid);
    delegate->setPadding(cellMargins());
    m_grid->setItemDelegate(delegate);
    m_grid->setModel(m_proxy);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setShowGrid(false);
    m_grid->setSortingEnabled(true);
    m_grid->sortByColumn(-1, Qt::AscendingOrder);
    m_grid->setMouseTracking(true);
    m_grid->viewport()->installEventFilter(this);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(
        m_options.rowHeight ? qRound(*m_options.rowHeight) : kDefaultRowHeight);
    m_grid->horizontalHeader()->setFixedHeight(kHeaderHeight);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->horizontalHeader()->setSectionResizeMode(m_options.columnAutoSizeMode);
    m_grid->horizontalHeader()->setStretchLastSection(m_options.stretchLastColumn);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setContextMenuPolicy(Qt::PreventContextMenu);
    m_grid->setIconSize(QSize(13, 13));
    m_grid->setFrameShape(QFrame::NoFrame);
    applyColumnWidths();
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newSize) { keepMinimumWidth(column, newSize); });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        const QString key = index.data(KsDataTableModel::RowKeyRole).toString();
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

void KsDataTable::applyColumnWidths()
{
    QHeaderView *header = m_grid->horizontalHeader();
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        const KsDataTableColumn &column = m_columns[static_cast<std::size_t>(c)];
        if (column.width)
            header->resizeSection(c, *column.width);
        if (!column.resizable && m_options.columnAutoSizeMode == QHeaderView::Interactive)
            header->setSectionResizeMode(c, QHeaderView::Fixed);
    }
}

void KsDataTable::keepMinimumWidth(int column, int newSize)
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return;
    const auto &minimum = m_columns[static_cast<std::size_t>(column)].minWidth;
    if (minimum && newSize < *minimum)
        m_grid->horizontalHeader()->resizeSection(column, *minimum);
}

bool KsDataTable::eventFilter(QObject *watched, QEvent *event)
{
    if (m_grid && watched == m_grid->viewport()) {
        auto *delegate = static_cast<KsDataTableDelegate *>(m_grid->itemDelegate());
        if (event->type() == QEvent::MouseMove) {
            const QPoint point = static_cast<QMouseEvent *>(event)->position().toPoint();
            const QModelIndex index = m_grid->indexAt(point);
            delegate->setHover(index, point);
            const auto cell = index.isValid() ? delegate->cellAt(index) : nullptr;
            const QRect rect = m_grid->visualRect(index).marginsRemoved(cellMargins());
            m_grid->viewport()->setCursor(
                cell && cell->isTappableAt(rect, point) ? Qt::PointingHandCursor : Qt::ArrowCursor);
            m_grid->viewport()->update();
        } else if (event->type() == QEvent::Leave) {
            delegate->setHover({}, {});
            m_grid->viewport()->unsetCursor();
            m_grid->viewport()->update();
        }
    }
    return QWidget::eventFilter(watched, event);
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
