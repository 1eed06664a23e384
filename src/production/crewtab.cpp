/*
 * Builds the page for browsing and editing people and moves data between its widgets and the
 * window's ProductionData. The left column's filters feed rebuildPersonnelList, whose rows carry
 * person ids; clicking a row leads to editPerson, which fills the right column. m_editingPersonId
 * links the two halves: it decides whether saving adds or updates, and whose role stays selectable
 * in the role combo. For that reason the role combo has to be rebuilt after the id changes. Saving
 * and deleting change the data first, then refresh the widgets, then tell the window.
 */
#include "production/crewtab.h"

#include "model/mnemonictext.h"
#include "model/screenplaydocument.h"
#include "production/breakdownrules.h"
#include "production/crewlist.h"
#include "production/managerwidgets.h"
#include "production/optionaldateedit.h"
#include "production/productiondata.h"
#include "production/productionedit.h"
#include "production/productionmanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// A caption over its field, in a column of its own.
QVBoxLayout *captioned(const QString &caption, QWidget *field, QWidget *parent)
{
    // The layout has no parent yet; the caller's addLayout takes it over. The field already
    // belongs to the page, so this only places it.
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(ManagerWidgets::plainLabel(caption, parent));
    column->addWidget(field);
    return column;
}

} // namespace

// Builds the widgets but loads no data: the people, departments and roles stay empty until the
// rebuild methods are called. The window is the QObject parent and so deletes the tab object,
// while the widgets belong to the page.
CrewTab::CrewTab(ProductionManager *window, QWidget *page)
    : QObject(window)
    , m_window(window)
{
    // In a small window the fields keep the room their text needs and the
    // tab scrolls, rather than squashing them into unreadable slivers.
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *area = new QScrollArea(page);
    // Lets the content grow with the page; scroll bars appear only once it would fall below its
    // minimum size.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *pageLayout = new QHBoxLayout(content);
    pageLayout->setContentsMargins(8, 8, 8, 8);
    pageLayout->setSpacing(12);
    buildLeftColumn(content, pageLayout);
    buildRightColumn(content, pageLayout);
    // The content gets its layout and both columns before it is handed over, since QScrollArea
    // needs the layout in place by then to show the widget properly. The area then owns it.
    area->setWidget(content);
    outer->addWidget(area);
}

// Creates the filters, the list and the delete button. The department combo starts empty and is
// filled by rebuildPersonnelDepartmentFilter.
void CrewTab::buildLeftColumn(QWidget *page, QHBoxLayout *pageLayout)
{
    auto *left = new QVBoxLayout;
    left->setSpacing(6);
    auto *filters = new QHBoxLayout;
    filters->setContentsMargins(0, 0, 0, 0);
    filters->setSpacing(6);
    m_personnelFilterCombo = new QComboBox(page);
    m_personnelFilterCombo->addItems({tr("ALL"), tr("CAST"), tr("CREW")});
    m_personnelDepartmentCombo = new QComboBox(page);
    m_personnelSortCombo = new QComboBox(page);
    m_personnelSortCombo->addItems({tr("First Name"), tr("Last Name"), tr("Hire Date")});
    // The department filter has a row of its own: beside the other two, a
    // third of the window left it too narrow for "All Departments".
    filters->addWidget(m_personnelFilterCombo, 1);
    filters->addWidget(m_personnelSortCombo, 1);
    left->addLayout(filters);
    left->addWidget(m_personnelDepartmentCombo);

    m_personnelList = new QListWidget(page);
    m_personnelList->setSelectionMode(QAbstractItemView::SingleSelection);
    left->addWidget(m_personnelList, 1);
    m_deletePersonButton = new QPushButton(tr("Delete Person"), page);
    left->addWidget(m_deletePersonButton);
    pageLayout->addLayout(left, 1);

    // Connected only after the combos have their entries and the list exists, so that filling them
    // here starts no rebuild. From then on a change in one of the three combos lists the people
    // anew.
    connect(m_personnelFilterCombo, &QComboBox::currentTextChanged, this,
            &CrewTab::rebuildPersonnelList);
    connect(m_personnelDepartmentCombo, &QComboBox::currentIndexChanged, this,
            &CrewTab::rebuildPersonnelList);
    connect(m_personnelSortCombo, &QComboBox::currentTextChanged, this,
            &CrewTab::rebuildPersonnelList);
    // The row carries the person's id, not a pointer or a row number, so it stays right whatever
    // the sort order or filter.
    connect(m_personnelList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { editPerson(item->data(Qt::UserRole).toInt()); });
    connect(m_deletePersonButton, &QPushButton::clicked, this, &CrewTab::deleteCurrentPerson);
}

// Creates the editor's fields and buttons. The person's department boxes are not made here:
// rebuildDepartmentList puts them into the scroll area's layout.
void CrewTab::buildRightColumn(QWidget *page, QHBoxLayout *pageLayout)
{
    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    // An empty label leaves one blank line above the form.
    right->addWidget(new QLabel(page));

    m_personNameEdit = new QLineEdit(page);
    right->addLayout(captioned(tr("Name"), m_personNameEdit, page));

    auto *castRow = new QHBoxLayout;
    m_personCastCheck = new QCheckBox(tr("Cast"), page);
    m_castRoleCombo = new QComboBox(page);
    // Matches the unchecked Cast box. toggled fires only on a change, so updateCastControls would
    // not set this starting state.
    m_castRoleCombo->setEnabled(false);
    castRow->addWidget(m_personCastCheck);
    castRow->addWidget(m_castRoleCombo, 1);
    right->addLayout(castRow);

    m_personTitleEdit = new QLineEdit(page);
    right->addLayout(captioned(tr("Title"), m_personTitleEdit, page));
    m_personPhoneEdit = new QLineEdit(page);
    right->addLayout(captioned(tr("Phone"), m_personPhoneEdit, page));

    auto *dates = new QHBoxLayout;
    dates->setSpacing(12);
    m_hireDateEdit = new OptionalDateEdit(page);
    m_releaseDateEdit = new OptionalDateEdit(page);
    dates->addLayout(captioned(tr("Hire Date"), m_hireDateEdit, page), 1);
    dates->addLayout(captioned(tr("Release Date"), m_releaseDateEdit, page), 1);
    right->addLayout(dates);

    auto *guild = new QHBoxLayout;
    guild->setSpacing(12);
    m_guildUnionEdit = new QLineEdit(page);
    m_membershipNumberEdit = new QLineEdit(page);
    guild->addLayout(captioned(tr("Guild / Union"), m_guildUnionEdit, page), 1);
    guild->addLayout(captioned(tr("Membership #"), m_membershipNumberEdit, page), 1);
    right->addLayout(guild);

    auto *lower = new QHBoxLayout;
    lower->setSpacing(12);
    auto *departments = new QVBoxLayout;
    departments->setSpacing(6);
    departments->addWidget(ManagerWidgets::plainLabel(tr("Departments"), page));
    m_personDepartmentsArea = new QScrollArea(page);
    m_personDepartmentsArea->setWidgetResizable(true);
    // Created without a parent, because setWidget below hands it to the scroll area.
    // departmentBoxes searches this widget's children.
    m_personDepartmentsWidget = new QWidget;
    m_personDepartmentsLayout = new QVBoxLayout(m_personDepartmentsWidget);
    m_personDepartmentsLayout->setContentsMargins(4, 4, 4, 4);
    m_personDepartmentsLayout->setSpacing(4);
    m_personDepartmentsLayout->setAlignment(Qt::AlignTop);
    m_personDepartmentsArea->setWidget(m_personDepartmentsWidget);
    departments->addWidget(m_personDepartmentsArea, 1);
    m_addPersonDepartmentButton = new QPushButton(tr("Add Department"), page);
    departments->addWidget(m_addPersonDepartmentButton);
    auto *notes = new QVBoxLayout;
    notes->setSpacing(6);
    notes->addWidget(ManagerWidgets::plainLabel(tr("Notes"), page));
    m_personNotesEdit = new QPlainTextEdit(page);
    notes->addWidget(m_personNotesEdit, 1);
    lower->addLayout(departments, 1);
    lower->addLayout(notes, 1);
    right->addLayout(lower, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_clearPersonButton = new QPushButton(tr("Clear"), page);
    m_savePersonButton = new QPushButton(tr("Add"), page);
    buttons->addWidget(m_clearPersonButton);
    buttons->addWidget(m_savePersonButton);
    right->addLayout(buttons);
    // With stretch 2 against 1 for the left column, the editor gets about two thirds of the width.
    pageLayout->addLayout(right, 2);

    connect(m_personCastCheck, &QCheckBox::toggled, this, &CrewTab::updateCastControls);
    connect(m_addPersonDepartmentButton, &QPushButton::clicked, this, &CrewTab::addDepartment);
    connect(m_clearPersonButton, &QPushButton::clicked, this, [this]() {
        // The order matters: clearing sets m_editingPersonId to -1, and only then does the rebuild
        // mark the role of the person just edited as taken again.
        clearPersonEditor();
        rebuildCastRoleList();
    });
    connect(m_savePersonButton, &QPushButton::clicked, this, &CrewTab::saveCurrentPerson);
}

// Lists the people afresh from the current data and the three combos. Without production data the
// old rows stay as they are.
void CrewTab::rebuildPersonnelList()
{
    const ProductionData *data = m_window->productionData();
    if (!data)
        return;
    m_personnelList->clear();
    QList<ProductionData::Person> people = CrewList::filtered(
        data->people(), CrewList::kindFromText(m_personnelFilterCombo->currentText()),
        m_personnelDepartmentCombo->currentData().isValid()
            ? m_personnelDepartmentCombo->currentData().toInt()
            : -1);
    CrewList::sort(people, CrewList::sortKeyFromText(m_personnelSortCombo->currentText()));
    for (const ProductionData::Person &person : people) {
        auto *item = new QListWidgetItem(person.name, m_personnelList);
        // The click handler and deleteCurrentPerson read the id back from this role.
        item->setData(Qt::UserRole, person.id);
    }
}

// Refills the department combo, returns it to "All Departments" and lists the people again. A
// caller that wants to keep the chosen department has to restore it afterwards, as
// followDepartmentChanges does.
void CrewTab::rebuildPersonnelDepartmentFilter()
{
    const ProductionData *data = m_window->productionData();
    if (!data)
        return;
    {
        // Clearing and filling change the current index, and each change would rebuild the list
        // from a half-filled combo. The blocker ends with this scope, and one explicit rebuild
        // follows.
        const QSignalBlocker blocker(m_personnelDepartmentCombo);
        m_personnelDepartmentCombo->clear();
        m_personnelDepartmentCombo->addItem(tr("All Departments"), -1);
        for (const ProductionData::Department &department :
             BreakdownRules::sortedByName(data->departments()))
            m_personnelDepartmentCombo->addItem(department.name, department.id);
        m_personnelDepartmentCombo->setCurrentIndex(0);
    }
    rebuildPersonnelList();
}

// Offers the document's visible characters as roles and disables those that another cast member
// plays. The choice is dropped, so editPerson selects the role again after calling this.
void CrewTab::rebuildCastRoleList()
{
    const ScreenplayDocument *document = m_window->document();
    const ProductionData *data = m_window->productionData();
    if (!document || !data)
        return;
    m_castRoleCombo->clear();
    // Single entries can be disabled only through the item model; if the cast fails, taken roles
    // are still labelled but remain selectable.
    auto *model = qobject_cast<QStandardItemModel *>(m_castRoleCombo->model());
    for (const ScreenplayDocument::Character &character : document->characters()) {
        if (character.hidden)
            continue;
        const ProductionData::Person *player = nullptr;
        for (const ProductionData::Person &person : data->people()) {
            // The person being edited is left out, or their own role would show as taken and could
            // not be picked again.
            if (person.isCast && person.id != m_editingPersonId && person.castRole == character.name) {
                player = &person;
                break;
            }
        }
        if (player) {
            // A taken role reads like "HAMLET (Ann Lee)", but its data is the bare character name,
            // which is what findData and saving use. Passing both names in one arg call keeps a
            // "%2" inside the first from being replaced.
            m_castRoleCombo->addItem(QStringLiteral("%1 (%2)").arg(character.name, player->name),
                                     character.name);
            if (model)
                model->item(m_castRoleCombo->count() - 1)->setEnabled(false);
        } else {
            m_castRoleCombo->addItem(character.name, character.name);
        }
    }
    // These two are added without looking for a player, so several people can have them.
    m_castRoleCombo->addItem(QStringLiteral("*extra"), QStringLiteral("*extra"));
    m_castRoleCombo->addItem(QStringLiteral("*unlisted"), QStringLiteral("*unlisted"));
    // A combo selects its first entry when filled. Resetting to -1 makes the user choose, and
    // saveCurrentPerson tests for exactly this.
    m_castRoleCombo->setCurrentIndex(-1);
}

// Replaces the check boxes with one per department, in data order. The new boxes are unchecked, so
// a caller that needs the old checks must save them first and set them again.
void CrewTab::rebuildDepartmentList()
{
    const ProductionData *data = m_window->productionData();
    if (!data)
        return;
    ManagerWidgets::clearLayout(m_personDepartmentsLayout);
    for (const ProductionData::Department &department : data->departments()) {
        auto *box = new QCheckBox(MnemonicText::asTyped(department.name), m_personDepartmentsWidget);
        // The id travels with the box, so reading the checks back depends neither on the label nor
        // on the position.
        box->setProperty("departmentId", department.id);
        m_personDepartmentsLayout->addWidget(box);
    }
    m_personDepartmentsLayout->addStretch();
}

// Compares the boxes with the current departments and rebuilds only on a difference, leaving the
// editor's other fields alone.
void CrewTab::followDepartmentChanges()
{
    const ProductionData *data = m_window->productionData();
    if (!data)
        return;
    QList<std::pair<int, QString>> shown;
    QList<int> checked;
    for (QCheckBox *box : departmentBoxes()) {
        shown.append({box->property("departmentId").toInt(), box->text()});
        if (box->isChecked())
            checked.append(shown.last().first);
    }
    QList<std::pair<int, QString>> wanted;
    // A box shows the name as converted by asTyped, so the wanted name goes through the same call;
    // comparing it with the plain name could report a difference each time.
    for (const ProductionData::Department &department : data->departments())
        wanted.append({department.id, MnemonicText::asTyped(department.name)});
    // Ids, labels and order all count: a renamed or moved department triggers the rebuild just as
    // a new one does.
    if (shown == wanted)
        return;
    rebuildDepartmentList();
    for (QCheckBox *box : departmentBoxes())
        box->setChecked(checked.contains(box->property("departmentId").toInt()));
    // Read before the rebuild, which clears the combo and selects "All Departments".
    const int filter = m_personnelDepartmentCombo->currentData().toInt();
    rebuildPersonnelDepartmentFilter();
    const int index = m_personnelDepartmentCombo->findData(filter);
    // Index 0 is already selected, and -1 means the department is gone, so both keep "All
    // Departments". Otherwise, say for index 3, setting it fires the combo's signal, which filters
    // the list again.
    if (index > 0)
        m_personnelDepartmentCombo->setCurrentIndex(index);
}

// Finds the boxes through the widget tree instead of a list of their own. Boxes without the
// property are passed over.
QList<QCheckBox *> CrewTab::departmentBoxes() const
{
    QList<QCheckBox *> boxes;
    for (QCheckBox *box : m_personDepartmentsWidget->findChildren<QCheckBox *>()) {
        if (box->property("departmentId").isValid())
            boxes.append(box);
    }
    return boxes;
}

// Unchecking Cast also drops the chosen role, so checking it again calls for a new choice.
void CrewTab::updateCastControls()
{
    const bool cast = m_personCastCheck->isChecked();
    m_castRoleCombo->setEnabled(cast);
    if (!cast)
        m_castRoleCombo->setCurrentIndex(-1);
}

// Loads a person into the editor: clear, set the id, rebuild the roles, then fill the fields. An
// unknown id leaves the editor untouched.
void CrewTab::editPerson(int personId)
{
    const ProductionData *data = m_window->productionData();
    if (!data)
        return;
    const ProductionData::Person *found = nullptr;
    for (const ProductionData::Person &person : data->people()) {
        if (person.id == personId) {
            found = &person;
            break;
        }
    }
    if (!found)
        return;
    const ProductionData::Person person = *found;
    clearPersonEditor();
    // Must come after the clearing, which resets it to -1, and before the role rebuild, which uses
    // it to keep this person's own role enabled.
    m_editingPersonId = person.id;
    rebuildCastRoleList();
    m_personNameEdit->setText(person.name);
    // Checking the box runs updateCastControls, which enables the role combo.
    m_personCastCheck->setChecked(person.isCast);
    // findData gives -1 for a role that is no longer offered, such as that of a hidden character;
    // nothing is then selected and saving asks for a role.
    if (person.isCast)
        m_castRoleCombo->setCurrentIndex(m_castRoleCombo->findData(person.castRole));
    m_personTitleEdit->setText(person.title);
    m_personPhoneEdit->setText(person.phone);
    m_hireDateEdit->setOptionalDate(person.hireDate);
    m_guildUnionEdit->setText(person.guildUnion);
    m_membershipNumberEdit->setText(person.membershipNumber);
    m_personNotesEdit->setPlainText(person.notes);
    // The flag decides: without it a null date is passed, whatever releaseDate holds.
    m_releaseDateEdit->setOptionalDate(person.hasReleaseDate ? person.releaseDate : QDate());
    for (QCheckBox *box : departmentBoxes())
        box->setChecked(person.departmentIds.contains(box->property("departmentId").toInt()));
    m_savePersonButton->setText(tr("Save"));
}

// Puts the editor into the state for a new person. It leaves the role entries as they are, so
// callers that need the right ones enabled follow it with rebuildCastRoleList.
void CrewTab::clearPersonEditor()
{
    m_editingPersonId = -1;
    m_personNameEdit->clear();
    m_personCastCheck->setChecked(false);
    // Needed besides the line above, which triggers updateCastControls only if the box was
    // checked.
    m_castRoleCombo->setCurrentIndex(-1);
    m_hireDateEdit->clearDate();
    m_releaseDateEdit->clearDate();
    m_personTitleEdit->clear();
    m_personPhoneEdit->clear();
    m_guildUnionEdit->clear();
    m_membershipNumberEdit->clear();
    m_personNotesEdit->clear();
    for (QCheckBox *box : departmentBoxes())
        box->setChecked(false);
    m_savePersonButton->setText(tr("Add"));
    m_personnelList->clearSelection();
    m_personNameEdit->setFocus(Qt::OtherFocusReason);
}

// Builds a whole Person from the fields and adds or updates it. An empty name ends it silently and
// a missing role with a warning; either way the entries stay in the editor.
void CrewTab::saveCurrentPerson()
{
    ProductionData *data = m_window->productionData();
    // Lives until the method returns, so it spans the data change and the refreshes after it.
    const ProductionEdit change(data);
    if (!data)
        return;
    const QString name = m_personNameEdit->text().trimmed();
    if (name.isEmpty())
        return;
    const bool cast = m_personCastCheck->isChecked();
    if (cast && m_castRoleCombo->currentIndex() < 0) {
        QMessageBox::warning(m_window, tr("Cast Role Required"),
                             tr("Select a character, *extra, or *unlisted before adding this cast member."));
        return;
    }
    ProductionData::Person person;
    person.id = m_editingPersonId;
    person.name = name;
    person.isCast = cast;
    // Takes the entry's data, the bare character name, rather than its displayed text.
    person.castRole = cast ? m_castRoleCombo->currentData().toString() : QString();
    person.title = m_personTitleEdit->text().trimmed();
    person.phone = m_personPhoneEdit->text().trimmed();
    person.guildUnion = m_guildUnionEdit->text().trimmed();
    person.membershipNumber = m_membershipNumberEdit->text().trimmed();
    person.hireDate = m_hireDateEdit->optionalDate();
    person.hasReleaseDate = m_releaseDateEdit->hasDate();
    person.releaseDate = m_releaseDateEdit->optionalDate();
    person.notes = m_personNotesEdit->toPlainText();
    for (QCheckBox *box : departmentBoxes()) {
        if (box->isChecked())
            person.departmentIds.append(box->property("departmentId").toInt());
    }
    // -1 marks a new person; an id of 0 or more replaces the existing one.
    if (person.id < 0)
        data->addPerson(person);
    else
        data->updatePerson(person);
    rebuildPersonnelList();
    // Clearing before the role rebuild resets the id, so the role just saved is now found in the
    // data and disabled.
    clearPersonEditor();
    rebuildCastRoleList();
    m_window->productionDataChanged();
}

// Deletes the list's current row after a confirmation; the person in the editor may be a different
// one.
void CrewTab::deleteCurrentPerson()
{
    ProductionData *data = m_window->productionData();
    const ProductionEdit change(data);
    QListWidgetItem *current = m_personnelList->currentItem();
    if (!data || !current)
        return;
    const int personId = current->data(Qt::UserRole).toInt();
    QMessageBox box(QMessageBox::Question, tr("Delete Person"),
                    tr("Delete %1 from production personnel?\n\nThis cannot be undone.")
                        .arg(current->text()),
                    QMessageBox::Yes | QMessageBox::No, m_window);
    // Plain text shows a name with markup characters as it was typed.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    if (!data->removePerson(personId))
        return;
    // If the deleted person is being edited, the id must go, or a later save would try to update
    // someone who no longer exists. Edits of another person are kept.
    if (personId == m_editingPersonId)
        clearPersonEditor();
    rebuildPersonnelList();
    m_window->productionDataChanged();
}

// Asks for a department and, only when the prompt reports success, tells the window; no widget is
// refreshed here directly.
void CrewTab::addDepartment()
{
    ProductionData *data = m_window->productionData();
    const ProductionEdit change(data);
    if (data && data->promptToAddDepartment(m_window))
        m_window->departmentAdded();
}
