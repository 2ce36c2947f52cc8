#pragma once

#include "halvane/shared_widgets/ks_cell_view.h"

#include <QColor>
#include <QHeaderView>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QSortFilterProxyModel;
class QTableView;

namespace halvane {

class KsDataTableModel;

enum class KsDataTableColumnKind { text, number, date, selection };

struct KsDataTableColumn
{
    QString field; // key of the cell in each row
    QString title;
    KsDataTableColumnKind kind = KsDataTableColumnKind::text;
    QStringList selectionItems; // selection columns
    QString dateFormat;         // date columns; set to "dd/MM/yyyy" by the table
    bool sortable = true;
    bool readOnly = true; // the table is read-only whatever this says
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<int> width;
    std::optional<int> minWidth; // the column cannot be dragged narrower
    bool resizable = true;       // by dragging the column edge
    // Draws each cell; without one the cell shows its value as text.
    KsCellRenderer renderer;
};

struct KsDataTableRow
{
    QString key; // pages find their record by it
    QVariantMap cells;
};

// Rows are shared: giving the table a new list object starts a new generation of rows; giving
// it the same list again (changed in place) re-reads it.
using KsDataTableRows = std::shared_ptr<std::vector<KsDataTableRow>>;

struct KsDataTableOptions
{
    std::optional<QColor> backgroundColor; // card colour in dark mode, toolbar colour in light
    std::optional<double> rowHeight;       // 45 when absent
    std::optional<double> cellPadding;     // all four sides; 10 left and right when absent
    QHeaderView::ResizeMode columnAutoSizeMode = QHeaderView::Interactive;
    bool stretchLastColumn = true;
};

// The app's read-only table of records: upper-case left-aligned titles, no editing, dates as
// day/month/year, the app's colours, and a row double-tap signal.
class KsDataTable final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDefaultRowHeight = 45;
    static constexpr int kHeaderHeight = 60;

    KsDataTable(std::vector<KsDataTableColumn> columns, KsDataTableRows rows,
                KsDataTableOptions options = {}, QWidget *parent = nullptr);
    ~KsDataTable() override;

    // Resets the rows of the grid (the grid itself, its column widths and sort stay).
    void setRows(KsDataTableRows rows);
    [[nodiscard]] const std::vector<KsDataTableColumn> &columns() const { return m_columns; }
    [[nodiscard]] QTableView *grid() const { return m_grid; }
    // Changes each time the rows are replaced.
    [[nodiscard]] int gridGeneration() const { return m_generation; }
    // The model index of the cell whose element key is given (in grid order), or an invalid one.
    [[nodiscard]] QModelIndex indexOfElement(const QString &elementKey) const;
    [[nodiscard]] const KsDataTableRows &rows() const { return m_rows; }
    [[nodiscard]] QColor backgroundColor() const;
    [[nodiscard]] QMargins cellMargins() const;

Q_SIGNALS:
    void rowDoubleTapped(const KsDataTableRow &row);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void adjustColumns();
    void buildGrid();
    void applyColumnWidths();
    void applyStyle();
    void keepMinimumWidth(int column, int newSize);

    std::vector<KsDataTableColumn> m_columns;
    KsDataTableRows m_rows;
    KsDataTableOptions m_options;
    QTableView *m_grid = nullptr;
    KsDataTableModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    int m_generation = 0;
    bool m_styling = false;
};

} // namespace halvane
