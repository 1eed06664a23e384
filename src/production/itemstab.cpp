/*
 * Shows production items as a scrolling list of rows beneath a separate strip of column headers. A
 * rebuild takes a snapshot of the production data, settles one size for the rows, puts a
 * placeholder in the list for each listed item and then swaps those near the viewport for real
 * widgets; scrolling, resizing and showing swap in more. A refresh compares a fresh snapshot with
 * the kept one and either replaces the built rows that differ or rebuilds the table. Throughout,
 * layout position, index in m_rowItems and the value in m_rowOfItem must agree, with the closing
 * stretch after the last row.
 */
#include "production/itemstab.h"

#include "model/mnemonictext.h"
#include "model/screenplayeditor.h"
#include "production/breakdownrules.h"
#include "production/elidedlabel.h"
#include "production/flatcellbutton.h"
#include "production/itemfieldactions.h"
#include "production/itemsorder.h"
#include "production/itemssnapshot.h"
#include "production/managerwidgets.h"
#include "production/productionedit.h"
#include "production/productionmanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using ManagerWidgets::fixedLabel;

namespace {

// A flat 120 x 28 value button: the text, or a dimmed icon when it is empty.
QPushButton *valueButton(const QString &text, const QString &icon, bool centred)
{
    // The bar binds tighter than the conditional, so the second choice is left and vertically
    // centred together.
    auto *button = new FlatCellButton(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    button->setFixedSize(120, 28);
    if (!text.isEmpty()) {
        button->setCellText(text);
    } else {
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(18, 18));
        // The effect dims the whole button, so it is attached in the empty case alone; a button
        // with text keeps full opacity.
        auto *effect = new QGraphicsOpacityEffect(button);
        effect->setOpacity(0.4);
        button->setGraphicsEffect(effect);
    }
    return button;
}

// The place of a row not built yet. Unlike a plain spacer it counts as
// content, so the list puts its spacing around it as around a row.
class RowPlaceholder : public QSpacerItem
{
public:
    RowPlaceholder(int width, int height)
        : QSpacerItem(width, height, QSizePolicy::Fixed, QSizePolicy::Fixed)
    {
    }
    // QSpacerItem answers true here, and a box layout leaves out its spacing beside empty items.
    // With false, ten places of 36 pixels and a spacing of 6 take 10 * 36 + 9 * 6 = 414 pixels,
    // the same as ten built rows, so the scroll arithmetic in buildVisibleRows holds for both.
    bool isEmpty() const override { return false; }
};

// The widths 120, 160, 60 and 40 repeat those of the first four cells in itemRowWidget; change
// both together or the headings drift off their columns.
void addFixedHeaders(QHBoxLayout *layout)
{
    layout->addWidget(fixedLabel(QObject::tr("Item"), 120, Qt::AlignLeft | Qt::AlignVCenter));
    layout->addWidget(fixedLabel(QObject::tr("Departments"), 160, Qt::AlignLeft | Qt::AlignVCenter));
    layout->addWidget(fixedLabel(QObject::tr("Scenes"), 60, Qt::AlignCenter));
    layout->addWidget(fixedLabel(QObject::tr("Notes"), 40, Qt::AlignCenter));
}

} // namespace

// The window owns this object, while the widgets belong to the page. Both scroll areas and both
// layouts must exist before the first rebuild, which fills the header and the list and reads their
// scroll bars.
ItemsTab::ItemsTab(ProductionManager *window, QWidget *page)
    : QObject(window)
    , m_window(window)
{
    m_fieldActions = new ItemFieldActions(window, [this]() { refreshChangedRows(); }, this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    auto *sortRow = new QHBoxLayout;
    sortRow->setContentsMargins(0, 0, 0, 0);
    sortRow->setSpacing(8);
    sortRow->addWidget(new QLabel(tr("Sort:"), page));
    m_itemsSortCombo = new QComboBox(page);
    // Adding to an empty combo box selects its first entry. The sort signal is connected further
    // down, after the first rebuild, so this selection does not start one.
    m_itemsSortCombo->addItems({tr("Script Order"), tr("A-Z")});
    sortRow->addWidget(m_itemsSortCombo);
    sortRow->addStretch();

    m_itemsHeaderArea = new QScrollArea(page);
    m_itemsHeaderArea->setWidgetResizable(false);
    // A hidden scroll bar still holds a range and a value, which is how the list's horizontal bar
    // moves this strip.
    m_itemsHeaderArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_itemsHeaderArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_itemsHeaderArea->setFrameShape(QFrame::NoFrame);
    // The strip shows the header row with room after it: the list scrolls
    // further than the row's width (past its side margins, beside its own
    // scroll bar), and the strip must follow it to the last column.
    auto *strip = new QWidget;
    // The strip has no layout, so the header keeps its own fixed width and the strip can be made
    // wider than it.
    auto *header = new QWidget(strip);
    m_itemsHeaderLayout = new QHBoxLayout(header);
    m_itemsHeaderLayout->setContentsMargins(6, 4, 6, 4);
    m_itemsHeaderLayout->setSpacing(12);
    addFixedHeaders(m_itemsHeaderLayout);
    m_itemsHeaderLayout->addStretch();
    m_itemsHeaderArea->setWidget(strip);
    // Tall enough for the 28-pixel field header buttons that rebuilds add.
    m_itemsHeaderArea->setFixedHeight(std::max(header->sizeHint().height(), 28 + 4 + 4));

    m_itemsListArea = new QScrollArea(page);
    m_itemsListArea->setWidgetResizable(true);
    m_itemsListArea->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    m_itemsListLayout = new QVBoxLayout(list);
    // The side margin of 6 matches the header's left margin, so that columns start at the same x.
    // The right and left margins also enter listSlack in rebuildHeader.
    m_itemsListLayout->setContentsMargins(6, 0, 6, 6);
    m_itemsListLayout->setSpacing(6);
    m_itemsListArea->setWidget(list);

    rebuildItemsOverview();
    connect(m_itemsSortCombo, &QComboBox::currentIndexChanged, this, &ItemsTab::rebuildItemsOverview);
    connect(m_itemsListArea->horizontalScrollBar(), &QScrollBar::valueChanged,
            m_itemsHeaderArea->horizontalScrollBar(), &QScrollBar::setValue);
    // Rows are made as they come into view, and then kept.
    connect(m_itemsListArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ItemsTab::buildVisibleRows);
    m_itemsListViewport = m_itemsListArea->viewport();
    m_itemsListViewport->installEventFilter(this);

    layout->addLayout(sortRow);
    layout->addWidget(m_itemsHeaderArea, 0);
    layout->addWidget(m_itemsListArea, 1);
}

// Works on the snapshot it is given, so that refreshChangedRows can ask what a fresh one would
// list before m_snapshot is replaced. Sorting sees the full item list, and cast-only items drop
// out afterwards. Without an editor, script order falls back to the order of the snapshot.
QList<int> ItemsTab::listedItemIds(const ItemsSnapshot &snapshot) const
{
    const QString order = m_itemsSortCombo ? m_itemsSortCombo->currentText() : QString();
    QList<ProductionData::ProductionItem> items = snapshot.items();
    if (order == QLatin1String("A-Z"))
        items = ItemsOrder::alphabetical(items);
    else if (order == QLatin1String("Script Order") && m_window->editor())
        items = ItemsOrder::scriptOrder(items, snapshot.tags(), m_window->editor()->screenplayBlocks());
    QList<int> ids;
    ids.reserve(items.size());
    for (const ProductionData::ProductionItem &item : std::as_const(items)) {
        if (!snapshot.isCastOnly(item))
            ids.append(item.id);
    }
    return ids;
}

// Every row of the table stands in the list first as a spacer of a row's
// size; the rows in view are built at once, the others when they scroll
// into view. Thousands of items cost thousands of spacers, not widgets.
void ItemsTab::rebuildItemsOverview()
{
    if (!m_itemsListLayout)
        return;
    ManagerWidgets::clearLayout(m_itemsListLayout);
    // Both indexes are emptied before the data is checked: without data the list stays empty, and
    // buildVisibleRows and itemRow find no position to look up.
    m_rowItems.clear();
    m_rowOfItem.clear();
    const ProductionData *data = m_window->productionData();
    if (!data)
        return;
    // Rows built later on scrolling read this same snapshot, so they agree with the rows built
    // now.
    m_snapshot = ItemsSnapshot(*data);
    const QList<ProductionData::ProductionField> &fields = m_snapshot.fieldsInUse();
    m_rowWidth = BreakdownRules::itemsTableRowWidth(int(fields.size()));
    // One height serves the whole table, which lets buildVisibleRows find a row by division. A
    // font height of 17 gives 4 + 28 + 4 = 36, and one of 32 gives 40.
    m_rowHeight = 4 + std::max(28, m_itemsListLayout->parentWidget()->fontMetrics().height()) + 4;
    rebuildHeader(fields, m_rowWidth);
    m_rowItems = listedItemIds(m_snapshot);
    m_rowOfItem.reserve(m_rowItems.size());
    for (int position = 0; position < m_rowItems.size(); ++position) {
        m_rowOfItem.insert(m_rowItems.at(position), position);
        m_itemsListLayout->addItem(new RowPlaceholder(m_rowWidth, m_rowHeight));
    }
    // The stretch takes up spare room below a short list. Standing last, it leaves positions 0 to
    // n - 1 to the rows.
    m_itemsListLayout->addStretch();
    buildVisibleRows();
}

// After a change: only the rows that would now read differently are built
// again. A new order, new rows or new columns rebuild the table.
void ItemsTab::refreshChangedRows()
{
    const ProductionData *data = m_window->productionData();
    if (!data || !m_itemsListLayout)
        return;
    ItemsSnapshot fresh(*data);
    // Comparing the id lists catches added, removed and reordered rows at once. When both tests
    // pass, every position still stands for the same item and rows can be replaced in place.
    if (fresh.fieldsInUse() != m_snapshot.fieldsInUse() || listedItemIds(fresh) != m_rowItems) {
        rebuildItemsOverview();
        return;
    }
    // The fresh snapshot has to be in m_snapshot before the loop, because placeRow builds from it;
    // the old one is kept for the comparison.
    const ItemsSnapshot previous = std::exchange(m_snapshot, fresh);
    for (int position = 0; position < m_rowItems.size(); ++position) {
        // Places that still hold a spacer are passed over, since they will be built from the new
        // snapshot when they come into view.
        if (m_itemsListLayout->itemAt(position)->widget()
            && !m_snapshot.sameRow(previous, m_rowItems.at(position)))
            placeRow(position);
    }
}

// Turns the scroll position into a range of rows. With rows of 36, spacing 6 and no top margin the
// pitch is 42; scrolled to 420 in a viewport 800 high, the range runs from 420 / 42 - 4 = 6 to
// 1220 / 42 + 4 = 33.
void ItemsTab::buildVisibleRows()
{
    if (!m_itemsListArea || m_rowItems.isEmpty())
        return;
    const int pitch = m_rowHeight + m_itemsListLayout->spacing();
    const int top = m_itemsListArea->verticalScrollBar()->value() - m_itemsListLayout->contentsMargins().top();
    // A screen's worth before the window is shown, and a few rows to spare.
    const int height = m_itemsListArea->viewport()->isVisible() ? m_itemsListArea->viewport()->height() : 800;
    const int first = std::max(0, top / pitch - 4);
    // After a rebuild to a shorter list the old scroll value may lie past the end, so that first
    // exceeds last and the loop does nothing. When the scroll bar is then clamped to its new
    // range, its valueChanged signal calls this again.
    const int last = std::min(int(m_rowItems.size()) - 1, (top + height) / pitch + 4);
    for (int position = first; position <= last; ++position) {
        if (!m_itemsListLayout->itemAt(position)->widget())
            placeRow(position);
    }
}

// The row at that place in the list, new from the snapshot, in place of
// the spacer or of the row built before.
void ItemsTab::placeRow(int position)
{
    // An id that the snapshot does not know leaves the place as it was, spacer included.
    const ProductionData::ProductionItem *item = m_snapshot.item(m_rowItems.at(position));
    if (!item)
        return;
    QWidget *row = itemRowWidget(*item, m_snapshot.fieldsInUse(), m_rowWidth);
    // Taking the item out hands over the layout item but does not delete its widget. The widget is
    // deleted later, because this may run inside a signal of a button or checkbox in that very
    // row.
    QLayoutItem *old = m_itemsListLayout->takeAt(position);
    if (QWidget *widget = old->widget()) {
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
    delete old;
    // Going back in at the same index keeps the positions of the other rows valid.
    m_itemsListLayout->insertWidget(position, row);
    if (m_itemsListLayout->parentWidget()->isVisible())
        row->show();
}

bool ItemsTab::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport is compared by address only: while the window is being
    // destroyed the scroll area around it may already be gone.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && watched == m_itemsListViewport)
        buildVisibleRows();
    // The event is merely observed: the base class returns false, so it goes on to the viewport.
    // At a resize the viewport already has its new size, so its height can be read at once.
    return QObject::eventFilter(watched, event);
}

void ItemsTab::rebuildHeader(const QList<ProductionData::ProductionField> &fields, int width)
{
    if (!m_itemsHeaderLayout)
        return;
    ManagerWidgets::clearLayout(m_itemsHeaderLayout);
    QWidget *header = m_itemsHeaderLayout->parentWidget();
    header->setFixedWidth(width);
    addFixedHeaders(m_itemsHeaderLayout);
    for (const ProductionData::ProductionField &field : fields) {
        auto *button = new QPushButton(header);
        button->setFlat(true);
        button->setFixedSize(120, 28);
        button->setStyleSheet(QStringLiteral(
            "QPushButton {border: none;background: transparent;padding: 0px;}"
            "QPushButton:hover {background: rgba(0, 0, 0, 12);}"
            "QPushButton:pressed {background: rgba(0, 0, 0, 20);}"));
        // The name stands on a label laid over the button. The label lets the mouse through, so
        // that hovering and clicking still reach the button below.
        QLabel *label = ManagerWidgets::plainLabel(field.name, button);
        // A long name keeps its start in sight rather than losing both ends.
        const QString shown = label->fontMetrics().elidedText(field.name, Qt::ElideRight, 120);
        label->setText(shown);
        button->setToolTip(shown == field.name
                               ? tr("Edit field")
                               : ManagerWidgets::plainToolTip(field.name + QLatin1Char('\n') + tr("Edit field")));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(0, 0, 120, 28);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The field is captured by value because the loop's reference does not outlast this call.
        connect(button, &QPushButton::clicked, this, [this, field]() { m_fieldActions->editField(field); });
        m_itemsHeaderLayout->addWidget(button);
    }
    m_itemsHeaderLayout->addStretch();
    // The list's two side margins plus the width of a vertical scroll bar. For rows of 900 in an
    // area of 600 with a bar of 16, the list scrolls to 900 + 12 - 584 = 328, and the strip, 900 +
    // 28 wide, scrolls to 928 - 600 = 328 as well.
    const int listSlack = 6 + 6 + m_itemsHeaderArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The strip's height was fixed in the constructor, so fitting the height is turned off here.
    ManagerWidgets::fitHeaderStrip(m_itemsHeaderArea, header, listSlack, false, m_itemsListArea);
}

QWidget *ItemsTab::itemRowWidget(const ProductionData::ProductionItem &item,
                                 const QList<ProductionData::ProductionField> &fields, int width)
{
    auto *row = new QWidget(m_itemsListLayout->parentWidget());
    // The same size as the placeholder, so swapping one for the other does not shift the rows
    // below or the scroll position.
    row->setFixedSize(width, m_rowHeight);
    row->setProperty("itemId", item.id);
    auto *layout = new QHBoxLayout(row);
    // The side margins are zero because the list layout adds 6, and the spacing of 12 equals the
    // header's. The second column thus starts at 6 + 120 + 12 = 138 in both.
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);

    auto *nameCell = new QWidget(row);
    // Of the 120 pixels, the "+" button takes 22 and the gap 4, which leaves 94 for the name.
    nameCell->setFixedWidth(120);
    auto *nameLayout = new QHBoxLayout(nameCell);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->setSpacing(4);
    // The name takes the room beside "+" and elides there.
    nameLayout->addWidget(new ElidedLabel(item.name, nameCell), 1);
    auto *add = new QPushButton(QStringLiteral("+"), nameCell);
    add->setFixedSize(22, 22);
    add->setToolTip(tr("Add field"));
    nameLayout->addWidget(add);
    layout->addWidget(nameCell);

    layout->addWidget(fixedLabel(m_snapshot.departmentText(item), 160, Qt::AlignLeft | Qt::AlignVCenter));
    layout->addWidget(fixedLabel(QString::number(m_snapshot.sceneCount(item.id)), 60, Qt::AlignCenter));
    QPushButton *notes = ManagerWidgets::noteButton(BreakdownRules::hasText(item.notes), QString());
    layout->addWidget(notes);
    // The fields come in the order used by rebuildHeader, and fieldCell returns a cell even where
    // the item has no value, so later columns do not move left.
    for (const ProductionData::ProductionField &field : fields)
        layout->addWidget(fieldCell(item, field));
    layout->addStretch();

    // The handlers hold the id and name and not the item: an unchanged row outlives the snapshot
    // it was built from, and a reference into that snapshot would dangle.
    const ItemFieldActions::ItemRef ref{item.id, item.name};
    connect(add, &QPushButton::clicked, this, [this, ref]() { m_fieldActions->addField(ref); });
    connect(notes, &QPushButton::clicked, this,
            [this, ref, notes]() { editNotes(ref.id, ref.name, notes); });
    return row;
}

QWidget *ItemsTab::fieldCell(const ProductionData::ProductionItem &item,
                             const ProductionData::ProductionField &field)
{
    const ProductionData::ProductionItemField *record = m_snapshot.value(item.id, field.id);
    // No record means that the item does not have this field, which differs from a record with an
    // empty value; the blank cell just holds the column's width.
    if (!record) {
        auto *placeholder = new QWidget;
        placeholder->setFixedWidth(120);
        return placeholder;
    }
    const ItemFieldActions::ItemRef ref{item.id, item.name};
    const QString value = record->value;
    switch (field.type) {
    case ProductionData::Checkbox: {
        auto *box = new QCheckBox;
        // Set before the signal is connected, so that filling the cell does not store anything.
        box->setChecked(value == QLatin1String("1"));
        connect(box, &QCheckBox::toggled, this, [this, ref, field](bool checked) {
            m_fieldActions->storeCheckbox(ref, field.id, checked);
        });
        QWidget *cell = ManagerWidgets::centredCell(box, 120);
        cell->setFixedHeight(28);
        return cell;
    }
    case ProductionData::Dropdown: {
        auto *box = new QComboBox;
        box->setFixedSize(120, 28);
        box->addItem(QString());
        box->addItems(record->options);
        box->insertSeparator(box->count());
        box->addItem(tr("+ Add Option"));
        // The two action entries are known by index, not by text. Options A and B give 0 blank, 1
        // A, 2 B, 3 separator, 4 add and 5 remove; without options the add entry is at 2 and
        // removeIndex stays -1.
        const int addIndex = box->count() - 1;
        int removeIndex = -1;
        if (!record->options.isEmpty()) {
            box->addItem(tr("- Remove Option"));
            removeIndex = box->count() - 1;
        }
        if (!value.isEmpty()) {
            const int current = box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
            // Accepts a match among the options alone: 0 is the blank entry, and from addIndex on
            // come the actions. A value that is no longer an option leaves the blank entry
            // selected.
            if (current > 0 && current < addIndex) {
                box->setCurrentIndex(current);
                ManagerWidgets::showCutChoice(box);
            }
        }
        // Connected last, so that selecting the stored value above does not count as a choice by
        // the user.
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, ref, field, box, addIndex, removeIndex](int index) {
                    m_fieldActions->dropdownChosen(ref, field.id, box, index, addIndex, removeIndex);
                });
        return box;
    }
    case ProductionData::Date: {
        QPushButton *button = valueButton(ItemsOrder::dateCellText(value),
                                          QStringLiteral(":/images/calendar.svg"), true);
        // The button shows the formatted text, but the editor is handed the stored value.
        connect(button, &QPushButton::clicked, this,
                [this, ref, field, value]() { m_fieldActions->editValue(ref, field, value); });
        return button;
    }
    case ProductionData::Time: {
        QPushButton *button = valueButton(ItemsOrder::timeCellText(value),
                                          QStringLiteral(":/images/clock.svg"), false);
        connect(button, &QPushButton::clicked, this,
                [this, ref, field, value]() { m_fieldActions->editValue(ref, field, value); });
        return button;
    }
    default: {
        QPushButton *button =
            valueButton(BreakdownRules::hasText(value) ? value : QString(),
                        QStringLiteral(":/images/reports.svg"), field.type == ProductionData::Number);
        // A type without a case of its own is edited as text; Number keeps its type.
        ProductionData::ProductionField asText = field;
        if (asText.type != ProductionData::Number)
            asText.type = ProductionData::Text;
        connect(button, &QPushButton::clicked, this,
                [this, ref, asText, value]() { m_fieldActions->editValue(ref, asText, value); });
        return button;
    }
    }
}

void ItemsTab::editNotes(int itemId, const QString &name, QPushButton *button)
{
    ProductionData *data = m_window->productionData();
    const ProductionEdit change(data);
    if (!data || itemId <= 0)
        return;
    // The dialog runs its own event loop, in which the row may be rebuilt and this button deleted.
    // The guard then turns null and the relighting is skipped.
    const QPointer<QPushButton> guard(button);
    // The note is read from the live data, not from the snapshot. The item pointer is not used
    // once the dialog has opened; storing goes by id.
    const ProductionData::ProductionItem *item = BreakdownRules::findItem(data->items(), itemId);
    QString text = item ? item->notes : QString();
    if (!ManagerWidgets::editNote(m_window, tr("Notes — %1").arg(name), text))
        return;
    // The button is relit directly, without a refresh, and only if the data reports success.
    if (data->setItemNotes(itemId, text) && guard)
        ManagerWidgets::setNoteButtonLit(guard, BreakdownRules::hasText(text));
}

QWidget *ItemsTab::itemRow(int itemId)
{
    // Positions start at 0, so -1 can mark an id that is not listed.
    const int position = m_rowOfItem.value(itemId, -1);
    if (position < 0)
        return nullptr;
    if (!m_itemsListLayout->itemAt(position)->widget())
        placeRow(position);
    return m_itemsListLayout->itemAt(position)->widget();
}
