/*
 * Declares the object that runs the people list and the person editor on a page given by the
 * window. The constructor builds the widgets, and the rebuild methods then fill them from the
 * window's data, so they have to run before the tab shows anything. The accessors hand out the
 * same widgets that the methods read and write.
 */
#pragma once

#include <QObject>

// The header only handles pointers to these types, so declarations are enough and the full headers
// stay in the source file.
class OptionalDateEdit;
class ProductionManager;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The CREW tab: the filtered, sorted list of people on the left and the
// editor of one person, new or existing, on the right.
class CrewTab : public QObject
{
    Q_OBJECT

public:
    CrewTab(ProductionManager *window, QWidget *page);

    // These replace the contents and do not keep choices: the department filter returns to its
    // first entry, the role combo to none and the department boxes to unchecked.
    void rebuildPersonnelList();
    void rebuildPersonnelDepartmentFilter();
    void rebuildCastRoleList();
    void rebuildDepartmentList();
    // After departments were added or renamed elsewhere: the check boxes and
    // the filter list them, keeping the boxes checked and the filter chosen.
    void followDepartmentChanges();
    void updateCastControls();
    // Discards whatever the editor holds, without asking, once the person is found.
    void editPerson(int personId);
    void clearPersonEditor();
    void saveCurrentPerson();
    void deleteCurrentPerson();

    // -1 while the editor holds a new person.
    int editingPersonId() const { return m_editingPersonId; }
    // The widgets belong to the page, so callers must not delete them. Changing one has the same
    // effect as a user's change where a signal is connected, such as a filter combo listing the
    // people again.
    QComboBox *kindFilter() const { return m_personnelFilterCombo; }
    QComboBox *departmentFilter() const { return m_personnelDepartmentCombo; }
    QComboBox *sortCombo() const { return m_personnelSortCombo; }
    QListWidget *personnelList() const { return m_personnelList; }
    QPushButton *deleteButton() const { return m_deletePersonButton; }
    QLineEdit *nameEdit() const { return m_personNameEdit; }
    QCheckBox *castCheck() const { return m_personCastCheck; }
    QComboBox *castRoleCombo() const { return m_castRoleCombo; }
    QLineEdit *titleEdit() const { return m_personTitleEdit; }
    QLineEdit *phoneEdit() const { return m_personPhoneEdit; }
    OptionalDateEdit *hireDateEdit() const { return m_hireDateEdit; }
    OptionalDateEdit *releaseDateEdit() const { return m_releaseDateEdit; }
    QLineEdit *guildUnionEdit() const { return m_guildUnionEdit; }
    QLineEdit *membershipNumberEdit() const { return m_membershipNumberEdit; }
    QPlainTextEdit *notesEdit() const { return m_personNotesEdit; }
    QWidget *departmentsWidget() const { return m_personDepartmentsWidget; }
    QPushButton *addDepartmentButton() const { return m_addPersonDepartmentButton; }
    QPushButton *saveButton() const { return m_savePersonButton; }
    QPushButton *clearButton() const { return m_clearPersonButton; }

private:
    // The class keyword in the parameter declares QHBoxLayout on the spot, as it is not among the
    // declarations above.
    void buildLeftColumn(QWidget *page, class QHBoxLayout *pageLayout);
    void buildRightColumn(QWidget *page, class QHBoxLayout *pageLayout);
    void addDepartment();
    QList<QCheckBox *> departmentBoxes() const;

    // Asked for the data and the document at each use, so neither is stored here. It also owns
    // this object.
    ProductionManager *m_window = nullptr;
    QComboBox *m_personnelFilterCombo = nullptr;
    QComboBox *m_personnelDepartmentCombo = nullptr;
    QComboBox *m_personnelSortCombo = nullptr;
    QListWidget *m_personnelList = nullptr;
    QPushButton *m_deletePersonButton = nullptr;
    QLineEdit *m_personNameEdit = nullptr;
    QCheckBox *m_personCastCheck = nullptr;
    QComboBox *m_castRoleCombo = nullptr;
    QLineEdit *m_personTitleEdit = nullptr;
    QLineEdit *m_personPhoneEdit = nullptr;
    OptionalDateEdit *m_hireDateEdit = nullptr;
    OptionalDateEdit *m_releaseDateEdit = nullptr;
    QLineEdit *m_guildUnionEdit = nullptr;
    QLineEdit *m_membershipNumberEdit = nullptr;
    QPlainTextEdit *m_personNotesEdit = nullptr;
    QScrollArea *m_personDepartmentsArea = nullptr;
    // Parent of the department check boxes, which are found through it and not stored.
    QWidget *m_personDepartmentsWidget = nullptr;
    QVBoxLayout *m_personDepartmentsLayout = nullptr;
    QPushButton *m_addPersonDepartmentButton = nullptr;
    QPushButton *m_savePersonButton = nullptr;
    QPushButton *m_clearPersonButton = nullptr;
    // Set by editPerson and reset by clearPersonEditor. Rebuild the cast roles after changing it,
    // since they leave this person's own role enabled.
    int m_editingPersonId = -1;
};
