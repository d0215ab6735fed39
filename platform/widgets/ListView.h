#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QTreeView>
#include <functional>
#include <utility>
#include <vector>

// The status colours of list rows.
namespace ListColors {
inline const QColor Won{159, 242, 172};
inline const QColor Undecided{166, 202, 240};
inline const QColor Lost{255, 204, 187};
inline const QColor Selected{0, 74, 111};
inline const QColor SelectedText{255, 255, 255};
// The fill of a status 0..2; an invalid colour for any other value.
QColor ForStatus(int status);
}

// A report list with 20-pixel rows that the program draws itself: every row is
// filled with its status colour (selected rows dark blue with white text), the
// caption at x 3 and sub-item k at the sum of the widths of columns 0..k plus 4.
// OnSelectItem runs once for each row whose selected state changed, the rows
// that lost the selection before the ones that gained it.
class TListView : public QTreeView
{
    Q_OBJECT
public:
    explicit TListView(QWidget* parent = nullptr);

    // Column widths; captions and header alignments come from the model.
    void SetColumnWidths(const std::vector<int>& widths);
    void SetMultiSelect(bool multi);
    // Pixels from the row's top to its texts (2 in the main window, 3 in the editor).
    void SetTextOffset(int dy) { m_textOffset = dy; }
    // The status of a row (0..2 coloured, anything else in the list's own colours).
    void SetStatusOf(std::function<int(int row)> statusOf) { m_statusOf = std::move(statusOf); }

    std::function<void(int row, bool selected)> OnSelectItem;
    std::function<void()> OnDblClick;

    int RowCount() const;
    int SelCount() const;
    int FirstSelected() const;            // -1 when none
    // The selected rows as disjoint [top, bottom] blocks, top to bottom.
    std::vector<std::pair<int, int>> SelectedBlocks() const;
    bool IsSelected(int row) const;
    void SelectRow(int row);              // as a plain click would
    void DeselectRow(int row);            // reports the deselection
    int ColumnWidth(int column) const { return columnWidth(column); }

    // Nested suspension of redrawing.
    void BeginUpdate();
    void EndUpdate();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_textOffset = 2;
    int m_updateDepth = 0;
    std::function<int(int)> m_statusOf;
};

// A plain model of text rows for lists whose rows carry no record of their own
// (caption in column 0, sub-items after it), with header captions and alignments.
class TRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TRowsModel(const QStringList& headers, const std::vector<Qt::Alignment>& alignments,
               QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Clear();
    void Append(const QStringList& cells);
    void Insert(int row, const QStringList& cells);
    void Remove(int row);
    void SetCell(int row, int column, const QString& text);
    QString Cell(int row, int column) const;
    QStringList Row(int row) const { return m_rows.value(row); }
    int Count() const { return m_rows.size(); }
    void Renumber();   // caption := position from 1

private:
    QStringList m_headers;
    std::vector<Qt::Alignment> m_alignments;
    QList<QStringList> m_rows;
};
