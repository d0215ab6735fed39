#include "ListView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <set>

QColor ListColors::ForStatus(int status)
{
    switch (status) {
    case 0: return Won;
    case 1: return Undecided;
    case 2: return Lost;
    default: return QColor();
    }
}

namespace {

// Every row is 20 pixels high whatever the font.
class RowHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(20);
        return s;
    }
};

std::set<int> RowsOf(const QItemSelection& selection)
{
    std::set<int> rows;
    for (const QItemSelectionRange& range : selection) {
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.insert(r);
    }
    return rows;
}

} // namespace

TListView::TListView(QWidget* parent)
    : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new RowHeightDelegate(this));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setHighlightSections(false);
    setFrameShape(QFrame::StyledPanel);
}

void TListView::SetColumnWidths(const std::vector<int>& widths)
{
    for (int i = 0; i < static_cast<int>(widths.size()); ++i)
        setColumnWidth(i, widths[i]);
}

void TListView::SetMultiSelect(bool multi)
{
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                           : QAbstractItemView::SingleSelection);
}

int TListView::RowCount() const
{
    return model() ? model()->rowCount() : 0;
}

int TListView::SelCount() const
{
    // Counted from the row ranges, not from selectedRows(), which walks every
    // selected cell: the selection handler asks this once per changed row, and
    // selecting all of a long list must not take quadratic time.
    int count = 0;
    for (const auto& [top, bottom] : SelectedBlocks())
        count += bottom - top + 1;
    return count;
}

std::vector<std::pair<int, int>> TListView::SelectedBlocks() const
{
    std::vector<std::pair<int, int>> blocks;
    if (!selectionModel())
        return blocks;
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        ranges.emplace_back(range.top(), range.bottom());
    std::sort(ranges.begin(), ranges.end());
    // Ranges of different columns of a row overlap; adjacent ones join.
    for (const auto& [top, bottom] : ranges) {
        if (!blocks.empty() && top <= blocks.back().second + 1)
            blocks.back().second = std::max(blocks.back().second, bottom);
        else
            blocks.emplace_back(top, bottom);
    }
    return blocks;
}

int TListView::FirstSelected() const
{
    if (!selectionModel() || !model())
        return -1;
    int first = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (first < 0 || range.top() < first)
            first = range.top();
    }
    return first;
}

bool TListView::IsSelected(int row) const
{
    return selectionModel() && model()
           && selectionModel()->isRowSelected(row, QModelIndex());
}

void TListView::SelectRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                 | QItemSelectionModel::Rows);
}

void TListView::DeselectRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const QModelIndex index = model()->index(row, 0);
    selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void TListView::BeginUpdate()
{
    if (m_updateDepth++ == 0)
        setUpdatesEnabled(false);
}

void TListView::EndUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        setUpdatesEnabled(true);
}

void TListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const
{
    const int row = index.row();
    const QRect rect(0, option.rect.top(), viewport()->width(), option.rect.height());
    const bool selected = IsSelected(row);

    QColor brush = palette().color(QPalette::Base);
    QColor text = palette().color(QPalette::Text);
    const QColor status = m_statusOf ? ListColors::ForStatus(m_statusOf(row)) : QColor();
    if (status.isValid())
        brush = status;
    if (selected) {
        brush = ListColors::Selected;
        text = ListColors::SelectedText;
    }

    painter->save();
    painter->setFont(font());
    painter->fillRect(rect, brush);
    painter->setPen(text);
    const QFontMetrics fm(font());
    const int baseline = rect.top() + m_textOffset + fm.ascent();
    // Positions count from the list's client edge; follow a sideways scroll.
    const int scroll = -header()->offset();
    const QAbstractItemModel* m = index.model();
    painter->drawText(scroll + 3, baseline, m->index(row, 0).data().toString());
    int x = scroll;
    const int columns = m->columnCount();
    for (int k = 0; k + 1 < columns; ++k) {
        x += columnWidth(k);
        painter->fillRect(QRect(x, rect.top(), columnWidth(k + 1), rect.height()), brush);
        painter->drawText(x + 4, baseline, m->index(row, k + 1).data().toString());
    }
    // Grid lines, drawn by the list over the row: under it and at the right
    // edge of every column.
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    int edge = scroll;
    for (int k = 0; k < columns; ++k) {
        edge += columnWidth(k);
        painter->drawLine(edge - 1, rect.top(), edge - 1, rect.bottom());
    }
    painter->restore();
}

void TListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    // Rows are filled edge to edge, past the last column; the base class only
    // repaints the cells, which would leave the old fill at the row's end.
    viewport()->update();
    if (!OnSelectItem)
        return;
    // A row may be in both when a range was reshaped; report only real changes.
    std::set<int> lost = RowsOf(deselected);
    std::set<int> gained = RowsOf(selected);
    for (int r : lost) {
        if (!gained.count(r))
            OnSelectItem(r, false);
    }
    for (int r : gained) {
        if (!lost.count(r))
            OnSelectItem(r, true);
    }
}

void TListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The original list fires its double click on the empty area too, and the
    // press has already changed the selection; nothing else happens here.
    if (OnDblClick)
        OnDblClick();
    event->accept();
}

// ---- TRowsModel ----------------------------------------------------------------

TRowsModel::TRowsModel(const QStringList& headers, const std::vector<Qt::Alignment>& alignments,
                       QObject* parent)
    : QAbstractTableModel(parent), m_headers(headers), m_alignments(alignments)
{
}

int TRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int TRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_headers.size();
}

QVariant TRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return Cell(index.row(), index.column());
}

QVariant TRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_headers[section];
    if (role == Qt::TextAlignmentRole && section < static_cast<int>(m_alignments.size()))
        return QVariant::fromValue(int(m_alignments[section] | Qt::AlignVCenter));
    return QVariant();
}

void TRowsModel::Clear()
{
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void TRowsModel::Append(const QStringList& cells)
{
    Insert(m_rows.size(), cells);
}

void TRowsModel::Insert(int row, const QStringList& cells)
{
    beginInsertRows(QModelIndex(), row, row);
    m_rows.insert(row, cells);
    endInsertRows();
}

void TRowsModel::Remove(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void TRowsModel::SetCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows.size() || column < 0)
        return;
    QStringList& cells = m_rows[row];
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

QString TRowsModel::Cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    return m_rows[row].value(column);
}

void TRowsModel::Renumber()
{
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].isEmpty())
            m_rows[r].append(QString());
        m_rows[r][0] = QString::number(r + 1);
    }
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, 0));
}
