/*
 * Drives the production manager's ITEMS table through its own widgets: it clicks cells and
 * headers, answers the dialogs they open, and checks both what is shown and what was stored.
 * init() makes a fresh fixture with a fixed clock and locale, the test adds its data, and open()
 * then builds the window from it. Dialog answers are registered before the click that opens the
 * dialog, because the click returns only once it has closed. Rows are looked up again after an
 * edit, since the edit may have replaced them.
 */
#include "support/testmain.h"

#include "model/clock.h"
#include "production/breakdownrules.h"
#include "production/itemsorder.h"
#include "production/itemstab.h"
#include "production/productionmanager.h"
#include "cuttexts.h"
#include "productionfixture.h"
#include "view/modalanswers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGraphicsOpacityEffect>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>
#include <QVBoxLayout>

// The ITEMS tab and its custom fields, driven through the table's controls.
class TestProductionItems : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scriptOrderAndAToZ();
    void castOnlyItemsAreLeftOut();
    void cellsShowEachFieldType();
    void addFieldFindsOrCreatesAndShowsTheColumn();
    void renameAndDeleteField();
    void valueEditorsStoreTheirTypesText();
    void returnSavesTheDateOrTimeShown_data();
    void returnSavesTheDateOrTimeShown();
    void longTextsShowWholeAsToolTips();
    void dropdownOptions();
    void notesEditorSavesAndLightsTheButton();
    void headerShowsAfterARebuild();
    void headerLinesUpWithTheRowsScrolledToTheEnd();
    void manyItemsBuildTheRowsInViewOnly();
    void anEditBuildsItsOwnRowOnly();
    void screenshot();

private:
    ProductionManager *open();
    ItemsTab *items() { return m_manager->itemsTab(); }
    QStringList rowNames();
    QStringList headerTexts();
    QWidget *cellOf(int itemId, int column);
    QString valueOf(int itemId, int fieldId);
    // Widgets given to deleteLater() live on until their deletion event is handled. This handles
    // those events at once, for all objects, so that a lookup does not meet widgets from before a
    // rebuild.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Both belong to the test object and are made anew for each test. The manager points into the
    // fixture, so it must be deleted first.
    ProductionFixture *m_fixture = nullptr;
    ProductionManager *m_manager = nullptr;
};

void TestProductionItems::init()
{
    // Dates and times in the locale's short formats; the tests read them in
    // the United States' ones.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Time stands still at 14:05:33 on 4 July 2026. Editors for an empty date or time start from
    // it, which is why valueEditorsStoreTheirTypesText expects 2026-07-04 and 14:05.
    Clock::setFunction([]() { return QDateTime(QDate(2026, 7, 4), QTime(14, 5, 33)); });
    m_fixture = new ProductionFixture;
    // Occurrences for the script order: hat first in the script, then Gun.
    QList<ProductionData::ProductionTag> &tags = m_fixture->data().tags();
    const QList<ScreenplayBlock> &blocks = m_fixture->editor.screenplayBlocks();
    // An occurrence starts with its block id and scene id. Gun's tag sits in the block at index 5
    // and the hat's in the one at index 1, so the hat comes first in the script although its tag
    // is stored second. The id 9999 stands for a block that no longer exists.
    tags[0].occurrences = {{blocks.at(5).blockId(), m_fixture->sceneIds.at(0), 0, 3}};
    tags[1].occurrences = {{blocks.at(1).blockId(), m_fixture->sceneIds.at(0), 0, 3}};
    tags[3].occurrences = {{9999, m_fixture->sceneIds.at(3), 0, 3}};
}

void TestProductionItems::cleanup()
{
    // The manager holds pointers to the fixture's data, document and editor, so it goes before
    // them. Setting it to null matters too, because the next open() deletes whatever m_manager
    // points to.
    delete m_manager;
    m_manager = nullptr;
    delete m_fixture;
    m_fixture = nullptr;
    // An empty function takes the fixed time away, so that it does not outlast the test.
    Clock::setFunction({});
}

ProductionManager *TestProductionItems::open()
{
    // A second call within a test replaces the window. On the first call the pointer is null,
    // which delete accepts.
    delete m_manager;
    m_manager = new ProductionManager(&m_fixture->data(), &m_fixture->document, &m_fixture->editor,
                                      nullptr);
    m_manager->showSection(ProductionManager::ItemsSection);
    m_manager->show();
    return m_manager;
}

QStringList TestProductionItems::rowNames()
{
    flush();
    QStringList names;
    for (int itemId : items()->listedItemIds()) {
        QWidget *row = items()->itemRow(itemId);
        // The name is the label inside the row's first cell. Each listed item must have its row
        // built, as there is no check for null here; that holds for the short lists this is used
        // on.
        names.append(row->layout()->itemAt(0)->widget()->findChild<QLabel *>()->text());
    }
    return names;
}

QStringList TestProductionItems::headerTexts()
{
    flush();
    QStringList texts;
    QHBoxLayout *header = items()->headerLayout();
    for (int i = 0; i < header->count(); ++i) {
        QWidget *widget = header->itemAt(i)->widget();
        // Fixed columns are plain labels. Custom columns are widgets with a label inside and get a
        // star, so that Color* in an expected list means a field's column. Layout entries without
        // a widget are passed over.
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts.append(label->text());
        else if (widget)
            texts.append(widget->findChild<QLabel *>()->text() + QStringLiteral("*"));
    }
    return texts;
}

// The widget of one column of an item's row (0 item, 1 departments ...).
QWidget *TestProductionItems::cellOf(int itemId, int column)
{
    flush();
    QWidget *row = items()->itemRow(itemId);
    // Gives null for an item that has no row, for instance one the table leaves out.
    return row ? row->layout()->itemAt(column)->widget() : nullptr;
}

QString TestProductionItems::valueOf(int itemId, int fieldId)
{
    // The text for a missing record differs from an empty string on purpose of the checks: a
    // cleared value compares equal to QString(), while one that was never stored does not.
    for (const auto &value : m_fixture->data().itemFields()) {
        if (value.itemId == itemId && value.fieldId == fieldId)
            return value.value;
    }
    return QStringLiteral("(none)");
}

void TestProductionItems::scriptOrderAndAToZ()
{
    m_fixture->data().findOrCreateItem(QStringLiteral("apple"));
    open();
    // hat and Gun by their first occurrence, then the markup item (its block
    // is gone) and apple (no tags) in stored order.
    QCOMPARE(rowNames(), QStringList({"hat", "Gun", "<b>Bold</b> & Co", "apple"}));
    // The width of the four fixed columns alone, as no field has a value here. Each custom column
    // adds 132 to it, as cellsShowEachFieldType checks.
    QCOMPARE(items()->itemRow(m_fixture->hatId)->width(), 428);
    items()->sortCombo()->setCurrentText(QStringLiteral("A-Z"));
    // Case is ignored: by character codes the capital G of Gun would come before the a of apple.
    // The name with markup is listed as plain characters, and its angle bracket sorts it to the
    // front.
    QCOMPARE(rowNames(), QStringList({"<b>Bold</b> & Co", "apple", "Gun", "hat"}));
    // Departments and scene counts.
    QCOMPARE(qobject_cast<QLabel *>(cellOf(m_fixture->hatId, 1))->text(),
             QStringLiteral("Props, Costume / Wardrobe"));
    QCOMPARE(qobject_cast<QLabel *>(cellOf(m_fixture->gunId, 2))->text(), QStringLiteral("2"));
}

void TestProductionItems::castOnlyItemsAreLeftOut()
{
    ProductionData &data = m_fixture->data();
    // Departments count as cast by name, in any case, so an item in both CAST and cast is still
    // cast only and is left out. One other department keeps an item listed, even an id like 777
    // that belongs to none.
    const int lowerCast = data.addDepartment(QStringLiteral("cast"));
    ProductionData::ProductionItem onlyCast;
    onlyCast.name = QStringLiteral("Only Cast");
    onlyCast.departmentIds = {m_fixture->castId, lowerCast};
    data.addItem(onlyCast);
    ProductionData::ProductionItem mixed;
    mixed.name = QStringLiteral("Mixed");
    mixed.departmentIds = {m_fixture->castId, m_fixture->propsId};
    const int mixedId = data.addItem(mixed);
    ProductionData::ProductionItem unknown;
    unknown.name = QStringLiteral("Unknown");
    unknown.departmentIds = {m_fixture->castId, 777};
    data.addItem(unknown);
    open();
    const QStringList names = rowNames();
    QVERIFY(!names.contains(QStringLiteral("Only Cast")));
    QVERIFY(names.contains(QStringLiteral("Mixed")));
    QVERIFY(names.contains(QStringLiteral("Unknown")));
    // For an item that is listed, CAST is named in the departments cell like any other.
    QCOMPARE(qobject_cast<QLabel *>(cellOf(mixedId, 1))->text(), QStringLiteral("CAST, Props"));
}

void TestProductionItems::cellsShowEachFieldType()
{
    ProductionData &data = m_fixture->data();
    const int gun = m_fixture->gunId;
    struct Case
    {
        ProductionData::ProductionFieldType type;
        QString value;
    };
    // The fields are created in this order and their columns follow it: Text is column 4, Number
    // 5, Checkbox 6, Date 7, Time 8 and Dropdown 9.
    const QList<Case> cases = {{ProductionData::Text, QStringLiteral("  ")},
                               {ProductionData::Number, QStringLiteral("12.5")},
                               {ProductionData::Checkbox, QStringLiteral("1")},
                               {ProductionData::Date, QStringLiteral("2026-02-03")},
                               {ProductionData::Time, QStringLiteral("14:05")},
                               {ProductionData::Dropdown, QStringLiteral("red")}};
    QList<int> ids;
    for (const Case &c : cases) {
        ids.append(data.findOrCreateField(ItemsOrder::fieldTypeLabel(c.type), c.type));
        data.setItemFieldValue(gun, ids.last(), c.value);
    }
    // Adding the option also makes Red the value, so the next line puts red back. That leaves a
    // value differing from its only option by case.
    data.addItemFieldOption(gun, ids.at(5), QStringLiteral("Red"));
    data.setItemFieldValue(gun, ids.at(5), QStringLiteral("red"));
    // A field that no item has a value for gets no column, so it is absent from the expected
    // headers.
    const int unused = data.findOrCreateField(QStringLiteral("Unused"), ProductionData::Text);
    Q_UNUSED(unused);
    open();
    QCOMPARE(headerTexts(), QStringList({"Item", "Departments", "Scenes", "Notes", "Text*", "Number*",
                                         "Checkbox*", "Date*", "Time*", "Dropdown*"}));
    // Six custom columns make 428 + 6 * 132 = 1220. Of each 132, the cell itself takes 120, as the
    // placeholder checked further down shows.
    QCOMPARE(items()->itemRow(gun)->width(), 428 + 6 * 132);
    // Looks the cell up on each call, so the same helper reaches the new buttons after the rebuild
    // at the end.
    auto button = [this, gun](int column) { return qobject_cast<QPushButton *>(cellOf(gun, column)); };
    // Two spaces count as blank for display, so the button shows its icon in place of a text.
    QVERIFY(button(4)->text().isEmpty());
    QVERIFY(!button(4)->icon().isNull());
    QCOMPARE(button(5)->text(), QStringLiteral("12.5"));
    QVERIFY(cellOf(gun, 6)->findChild<QCheckBox *>()->isChecked());
    QCOMPARE(button(7)->text(), QStringLiteral("2/3/26"));
    QCOMPARE(button(8)->text(), QStringLiteral("2:05 PM"));
    auto *dropdown = qobject_cast<QComboBox *>(cellOf(gun, 9));
    QCOMPARE(dropdown->currentIndex(), 0); // "red" is no option: "Red" is
    QCOMPARE(dropdown->count(), 5);         // empty, Red, separator, add, remove
    // Other items have no value records: the empty placeholder.
    QVERIFY(!qobject_cast<QPushButton *>(cellOf(m_fixture->hatId, 5)));
    QCOMPARE(cellOf(m_fixture->hatId, 5)->width(), 120);

    // A toggle stores "1"/"0" without a rebuild.
    QCheckBox *box = cellOf(gun, 6)->findChild<QCheckBox *>();
    box->click();
    QCOMPARE(valueOf(gun, ids.at(2)), QStringLiteral("0"));
    QCOMPARE(cellOf(gun, 6)->findChild<QCheckBox *>(), box);

    // Invalid dates and times show the icons.
    data.setItemFieldValue(gun, ids.at(3), QStringLiteral("2026-02-30"));
    data.setItemFieldValue(gun, ids.at(4), QString());
    // The two values went straight into the data and not through the table's controls, so the
    // table is rebuilt here before its cells are read. 30 February is well formed but no real day,
    // and the time is empty.
    items()->rebuildItemsOverview();
    QVERIFY(button(7)->text().isEmpty());
    QVERIFY(button(8)->text().isEmpty());
}

void TestProductionItems::addFieldFindsOrCreatesAndShowsTheColumn()
{
    ProductionData &data = m_fixture->data();
    const int colour = data.findOrCreateField(QStringLiteral("Color"), ProductionData::Text);
    data.setItemFieldValue(m_fixture->gunId, colour, QStringLiteral("black"));
    open();
    // Presses the button in the item's first cell, fills in the dialog and confirms it. The title
    // can be captured by reference and returned because the dialog has closed by the time click()
    // comes back.
    auto addField = [this](int itemId, const QString &name, const QString &type) {
        QString title;
        ModalAnswers::when<QDialog>([&title, name, type](QDialog *dialog) {
            title = dialog->windowTitle();
            dialog->findChild<QLineEdit *>()->setText(name);
            dialog->findChild<QComboBox *>()->setCurrentText(type);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        flush();
        cellOf(itemId, 0)->findChild<QPushButton *>()->click();
        return title;
    };
    QCOMPARE(addField(m_fixture->hatId, QStringLiteral(" color "), QStringLiteral("Text")),
             QStringLiteral("Add Field — hat"));
    // The typed name is trimmed and matched without regard to case, so the existing Text field is
    // used and the count stays at one. The hat gets an empty record, which is what puts the field
    // on that item.
    QCOMPARE(data.fields().size(), 1);
    QCOMPARE(valueOf(m_fixture->hatId, colour), QString());
    QCOMPARE(headerTexts().mid(4), QStringList{"Color*"});

    // The same name under another type is a second field and column.
    addField(m_fixture->hatId, QStringLiteral("Color"), QStringLiteral("Dropdown"));
    QCOMPARE(data.fields().size(), 2);
    QCOMPARE(headerTexts().mid(4), QStringList({"Color*", "Color*"}));
    // Adding a field the item has keeps its value.
    addField(m_fixture->gunId, QStringLiteral("COLOR"), QStringLiteral("Text"));
    QCOMPARE(valueOf(m_fixture->gunId, colour), QStringLiteral("black"));
    // Blank names add nothing.
    addField(m_fixture->gunId, QStringLiteral("   "), QStringLiteral("Text"));
    QCOMPARE(data.fields().size(), 2);
}

void TestProductionItems::renameAndDeleteField()
{
    ProductionData &data = m_fixture->data();
    const int size = data.findOrCreateField(QStringLiteral("Size"), ProductionData::Text);
    const int weight = data.findOrCreateField(QStringLiteral("Weight"), ProductionData::Text);
    const int count = data.findOrCreateField(QStringLiteral("Count"), ProductionData::Number);
    data.setItemFieldValue(m_fixture->gunId, size, QStringLiteral("L"));
    data.setItemFieldValue(m_fixture->hatId, size, QStringLiteral("M"));
    data.setItemFieldValue(m_fixture->gunId, weight, QStringLiteral("2kg"));
    data.setItemFieldValue(m_fixture->gunId, count, QStringLiteral("3"));
    // An item the table does not list holds a value too.
    ProductionData::ProductionItem castItem;
    // Being in CAST alone keeps the wig out of the table. Deleting the field must therefore clear
    // values beyond those of the rows shown.
    castItem.name = QStringLiteral("Wig");
    castItem.departmentIds = {m_fixture->castId};
    const int wig = data.addItem(castItem);
    data.setItemFieldValue(wig, size, QStringLiteral("S"));
    open();
    // Custom columns come after the four fixed ones, so index 0 is layout position 4. The button
    // is fetched on each call because the edit before may have rebuilt the header.
    auto header = [this](int index) {
        flush();
        return qobject_cast<QPushButton *>(items()->headerLayout()->itemAt(4 + index)->widget());
    };
    auto rename = [header](int index, const QString &name) {
        ModalAnswers::when<QDialog>([name](QDialog *dialog) {
            dialog->findChild<QLineEdit *>()->setText(name);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
        });
        header(index)->click();
    };
    // Weight is a Text field like Size, so its name is taken, whatever the case, and nothing
    // changes. Count belongs to a Number field, which does not clash, so the second rename goes
    // through and two columns carry the same name.
    rename(0, QStringLiteral("weight"));
    QCOMPARE(data.fields().at(0).name, QStringLiteral("Size"));
    rename(0, QStringLiteral("Count"));
    QCOMPARE(data.fields().at(0).name, QStringLiteral("Count"));
    QCOMPARE(headerTexts().mid(4), QStringList({"Count*", "Weight*", "Count*"}));

    QString question;
    // Two modal dialogs are nested here. The answer to the question is registered while the field
    // dialog is open, before the click on Delete Field that brings the question up.
    ModalAnswers::when<QDialog>([&question](QDialog *dialog) {
        ModalAnswers::when<QMessageBox>([&question](QMessageBox *box) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        ModalAnswers::buttonWithText(dialog, QStringLiteral("Delete Field"))->click();
    });
    header(0)->click();
    QCOMPARE(question, QStringLiteral("Delete field \"Count\"?"));
    QCOMPARE(data.fields().size(), 2);
    // Gun, hat and the unlisted wig each had a value for this field, and no record of it may be
    // left. The Number field of the same name keeps its own.
    for (const auto &value : data.itemFields())
        QVERIFY(value.fieldId != size);
    QCOMPARE(headerTexts().mid(4), QStringList({"Weight*", "Count*"}));

    // Cancel at the question keeps the field.
    ModalAnswers::when<QDialog>([](QDialog *dialog) {
        ModalAnswers::when<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Cancel)->click(); });
        ModalAnswers::buttonWithText(dialog, QStringLiteral("Delete Field"))->click();
    });
    header(0)->click();
    QCOMPARE(data.fields().size(), 2);
}

void TestProductionItems::valueEditorsStoreTheirTypesText()
{
    ProductionData &data = m_fixture->data();
    const int gun = m_fixture->gunId;
    const int date = data.findOrCreateField(QStringLiteral("Due"), ProductionData::Date);
    const int time = data.findOrCreateField(QStringLiteral("Call"), ProductionData::Time);
    const int number = data.findOrCreateField(QStringLiteral("Qty"), ProductionData::Number);
    const int text = data.findOrCreateField(QStringLiteral("Where"), ProductionData::Text);
    // Empty records are enough to make the columns appear, in the order the fields were created:
    // date in 4, time in 5, number in 6, text in 7.
    for (int field : {date, time, number, text})
        data.setItemFieldValue(gun, field, QString());
    open();
    auto click = [this, gun](int column) { qobject_cast<QPushButton *>(cellOf(gun, column))->click(); };
    // Registers an edit for the next dialog and then presses Save there. The edit is captured by
    // value, since it runs after this helper has returned.
    auto save = [](std::function<void(QDialog *)> edit) {
        ModalAnswers::when<QDialog>([edit](QDialog *dialog) {
            edit(dialog);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
        });
    };
    QString title;
    // Saves without touching the editor, so what gets stored is the day it starts on when the
    // value is empty.
    save([&title](QDialog *dialog) { title = dialog->windowTitle(); });
    click(4);
    QCOMPARE(title, QStringLiteral("Due — Gun"));
    QCOMPARE(valueOf(gun, date), QStringLiteral("2026-07-04")); // today
    ModalAnswers::when<QDialog>([](QDialog *dialog) {
        ModalAnswers::buttonWithText(dialog->findChild<QDialogButtonBox *>(), QStringLiteral("Clear"))->click();
    });
    click(4);
    // Clear leaves a record with an empty text and does not remove it. The column stays, and so do
    // the positions the clicks below rely on.
    QCOMPARE(valueOf(gun, date), QString());

    save([](QDialog *) {});
    click(5);
    // The clock's 14:05:33 is stored as hours and minutes in 24-hour form, while the button shows
    // it in the locale's form.
    QCOMPARE(valueOf(gun, time), QStringLiteral("14:05"));
    QCOMPARE(qobject_cast<QPushButton *>(cellOf(gun, 5))->text(), QStringLiteral("2:05 PM"));

    save([](QDialog *dialog) {
        QLineEdit *edit = dialog->findChild<QLineEdit *>();
        // Sends real key strokes, because setText() would pass by the checks a line edit makes on
        // typed input. The letters a and x are refused, which leaves 12.5.
        QTest::keyClicks(edit, QStringLiteral("1a2.5x"));
    });
    click(6);
    QCOMPARE(valueOf(gun, number), QStringLiteral("12.5"));

    save([](QDialog *dialog) { dialog->findChild<QLineEdit *>()->setText(QStringLiteral(" <b>shelf</b> ")); });
    click(7);
    // Text is stored as typed, outer spaces and angle brackets included, and the button shows the
    // brackets as characters.
    QCOMPARE(valueOf(gun, text), QStringLiteral(" <b>shelf</b> "));
    QCOMPARE(qobject_cast<QPushButton *>(cellOf(gun, 7))->text(), QStringLiteral(" <b>shelf</b> "));
}

// Return in a date or time editor saves what it shows; the "Clear" button
// beside Save must not take it and empty the value.
void TestProductionItems::returnSavesTheDateOrTimeShown_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    // Both values differ from the fixed clock's 2026-07-04 and 14:05, so an editor that saved its
    // default in place of the stored value would not pass. The type travels as an int and is cast
    // back in the test.
    QTest::newRow("date") << int(ProductionData::Date) << QStringLiteral("2026-03-14");
    QTest::newRow("time") << int(ProductionData::Time) << QStringLiteral("07:30");
}

void TestProductionItems::returnSavesTheDateOrTimeShown()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    ProductionData &data = m_fixture->data();
    const int gun = m_fixture->gunId;
    const int field = data.findOrCreateField(QStringLiteral("When"), ProductionData::ProductionFieldType(type));
    data.setItemFieldValue(gun, field, value);
    open();
    // Stays false if no dialog came up. The value would then be unchanged too, and its check alone
    // would prove nothing.
    bool answered = false;
    bool editorFocused = false;
    ModalAnswers::when<QDialog>([&](QDialog *dialog) {
        answered = true;
        // QDateEdit and QTimeEdit both derive from QDateTimeEdit, so one search serves both rows.
        // The focus may lie in the line edit inside the editor, hence the ancestor test below.
        auto *editor = dialog->findChild<QDateTimeEdit *>();
        QWidget *focused = dialog->focusWidget();
        editorFocused = focused && (focused == editor || editor->isAncestorOf(focused));
        // Runs after editorFocused is recorded, so that flag still tells whether the dialog placed
        // the focus itself. The focus chain is a ring: the walk stops at the first widget that
        // takes Tab, or back at the dialog if there is none.
        if (!focused) {
            // As a window system does when the dialog becomes active.
            focused = dialog->nextInFocusChain();
            while (focused != dialog && !(focused->focusPolicy() & Qt::TabFocus))
                focused = focused->nextInFocusChain();
            focused->setFocus(Qt::ActiveWindowFocusReason);
        }
        // The key goes to the focused widget, as from a keyboard, so the dialog decides which
        // button Return reaches.
        QTest::keyClick(focused, Qt::Key_Return);
    });
    qobject_cast<QPushButton *>(cellOf(gun, 4))->click();
    QVERIFY(answered);
    // The editor has the keys from the start, as the text editors do.
    QCOMPARE(valueOf(gun, field), value);
    QVERIFY(editorFocused);
}

// Names, departments, values, choices and field names longer than their
// column are elided, with the whole text as tool tip.
void TestProductionItems::longTextsShowWholeAsToolTips()
{
    ProductionData &data = m_fixture->data();
    const int decoration = data.addDepartment(QStringLiteral("Set Decoration"));
    const QString name = QStringLiteral("a hand-addressed envelope from Ashton");
    const QList<int> departments = {m_fixture->propsId, m_fixture->wardrobeId, decoration};
    const int envelope = m_fixture->item(name, departments);
    m_fixture->tag(m_fixture->sceneIds.at(0), name, departments, envelope);
    const QString fieldName = QStringLiteral("Where it is kept between takes");
    const int where = data.findOrCreateField(fieldName, ProductionData::Text);
    data.setItemFieldValue(envelope, where, QStringLiteral("in the blue case on the second prop truck"));
    const int kind = data.findOrCreateField(QStringLiteral("Kind"), ProductionData::Dropdown);
    const QString choice = QStringLiteral("Cream laid paper with a wax seal");
    // Creates the record that addItemFieldOption() needs; without one the option would be refused.
    data.setItemFieldValue(envelope, kind, QString());
    data.addItemFieldOption(envelope, kind, choice);
    data.setItemFieldValue(envelope, kind, choice);
    open();
    QWidget *row = items()->itemRow(envelope);
    QVERIFY(row);
    // Lets waiting layout and resize events run first, since what has to be cut short depends on
    // the final widths.
    QCoreApplication::processEvents();
    QCOMPARE(row->layout()->itemAt(0)->widget()->findChild<QLabel *>()->toolTip(), name);
    QCOMPARE(CutTexts::withoutWholeText(row), QStringList());

    QString headerTip;
    QHBoxLayout *header = items()->headerLayout();
    for (int i = 0; i < header->count(); ++i) {
        QWidget *widget = header->itemAt(i)->widget();
        // The word takes ends the field's name, so a tip holding just the cut start of the name
        // would not be found.
        if (qobject_cast<QPushButton *>(widget) && widget->toolTip().contains(QStringLiteral("takes")))
            headerTip = widget->toolTip();
    }
    QCOMPARE(headerTip, fieldName + QStringLiteral("\nEdit field"));
}

void TestProductionItems::dropdownOptions()
{
    ProductionData &data = m_fixture->data();
    const int gun = m_fixture->gunId;
    const int finish = data.findOrCreateField(QStringLiteral("Finish"), ProductionData::Dropdown);
    data.setItemFieldValue(gun, finish, QString());
    open();
    // Fetches the box on each use, because adding or removing an option may replace it.
    auto dropdown = [this, gun]() { return qobject_cast<QComboBox *>(cellOf(gun, 4)); };
    // There is no entry for removing while there are no options. The first option brings the count
    // from 3 to 5.
    QCOMPARE(dropdown()->count(), 3); // empty, separator, "+ Add Option"
    // The entry is a command and not a value: choosing it opens the input dialog, and the text
    // given there becomes the option and the value.
    auto addOption = [dropdown](const QString &text) {
        ModalAnswers::when<QInputDialog>([text](QInputDialog *dialog) {
            dialog->setTextValue(text);
            dialog->accept();
        });
        dropdown()->setCurrentIndex(dropdown()->findText(QStringLiteral("+ Add Option")));
    };
    addOption(QStringLiteral(" Matte "));
    QCOMPARE(data.itemFields().last().options, QStringList{"Matte"});
    QCOMPARE(dropdown()->currentText(), QStringLiteral("Matte"));
    addOption(QStringLiteral("Gloss"));
    addOption(QStringLiteral("matte"));
    QCOMPARE(data.itemFields().last().options, QStringList({"Matte", "Gloss"}));
    QCOMPARE(valueOf(gun, finish), QStringLiteral("matte"));
    // Typing matte found the option Matte, so none was added, but the value was stored in lower
    // case. The box matches options exactly, so it falls back to the empty entry at index 0.
    QCOMPARE(dropdown()->currentIndex(), 0);

    // Choosing an entry stores it without a rebuild; the empty entry empties.
    QComboBox *box = dropdown();
    box->setCurrentIndex(box->findText(QStringLiteral("Gloss")));
    QCOMPARE(valueOf(gun, finish), QStringLiteral("Gloss"));
    QCOMPARE(dropdown(), box);

    ModalAnswers::when<QInputDialog>([](QInputDialog *dialog) {
        dialog->setTextValue(QStringLiteral("Gloss"));
        dialog->accept();
    });
    // Gloss is the value at this point, so removing the option empties the value as well, while
    // Matte stays on offer.
    box->setCurrentIndex(box->findText(QStringLiteral("- Remove Option")));
    QCOMPARE(data.itemFields().last().options, QStringList{"Matte"});
    QCOMPARE(valueOf(gun, finish), QString());
    QCOMPARE(dropdown()->currentIndex(), 0);
    // Entry 0 is the empty one and entry 1 is Matte. Going there and back clears the value and
    // leaves the options as they are.
    dropdown()->setCurrentIndex(1);
    dropdown()->setCurrentIndex(0);
    QCOMPARE(valueOf(gun, finish), QString());
    QCOMPARE(data.itemFields().last().options, QStringList{"Matte"});
}

void TestProductionItems::notesEditorSavesAndLightsTheButton()
{
    open();
    // Fetched anew on each use, as saving the notes may replace the row and its button.
    auto notes = [this]() { return qobject_cast<QPushButton *>(cellOf(m_fixture->hatId, 3)); };
    auto opacity = [](QPushButton *button) {
        return qobject_cast<QGraphicsOpacityEffect *>(button->graphicsEffect())->opacity();
    };
    // The button is dimmed to 0.4 while the item has no notes and drawn in full once it has some.
    QCOMPARE(opacity(notes()), 0.4);
    QString title;
    ModalAnswers::when<QDialog>([&title](QDialog *dialog) {
        title = dialog->windowTitle();
        dialog->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("Felt, size 7\n"));
        dialog->accept();
    });
    notes()->click();
    QCOMPARE(title, QStringLiteral("Notes — hat"));
    QCOMPARE(BreakdownRules::findItem(m_fixture->data().items(), m_fixture->hatId)->notes,
             QStringLiteral("Felt, size 7\n"));
    QCOMPARE(opacity(notes()), 1.0);
}

// The column names stay on screen when the table is rebuilt (a new sort,
// a field added or changed), not only after the first build.
void TestProductionItems::headerShowsAfterARebuild()
{
    ProductionData &data = m_fixture->data();
    const QStringList fields = {"Ready", "Supplier", "Colour"};
    const QString longName = QStringLiteral("Supplier with a long field name");
    // Created before the three short names, so the long one takes column 4, where its label is
    // looked up below.
    data.setItemFieldValue(m_fixture->hatId, data.findOrCreateField(longName, ProductionData::Text), "y");
    for (const QString &name : fields)
        data.setItemFieldValue(m_fixture->gunId, data.findOrCreateField(name, ProductionData::Text), "x");
    open();
    QVERIFY(QTest::qWaitForWindowExposed(m_manager));
    auto headerOnScreen = [this]() {
        QHBoxLayout *header = items()->headerLayout();
        // The first parent is the widget that carries the header layout, the second the strip it
        // scrolls in. Positions are measured against that strip, because isVisible() stays true
        // for a widget scrolled out of it.
        QWidget *viewport = header->parentWidget()->parentWidget();
        QStringList shown;
        for (int i = 0; i < header->count(); ++i) {
            QWidget *widget = header->itemAt(i)->widget();
            if (!widget || !widget->isVisible())
                continue;
            // A whole line of text high inside the strip, not a sliver
            // (columns to the right may lie beyond it sideways).
            const int top = std::max(widget->mapTo(viewport, QPoint(0, 0)).y(), 0);
            const int bottom = std::min(widget->mapTo(viewport, QPoint(0, widget->height())).y(),
                                        viewport->height());
            if (bottom - top < widget->fontMetrics().height())
                continue;
            auto *label = qobject_cast<QLabel *>(widget);
            shown.append(label ? label->text() : widget->findChild<QLabel *>()->text());
        }
        return shown;
    };
    // A name too long for its column shows its start, cut short with an ellipsis.
    QLabel *longLabel = items()->headerLayout()->itemAt(4)->widget()->findChild<QLabel *>();
    QVERIFY(longLabel->text().startsWith(QStringLiteral("Supplier")));
    QVERIFY(longLabel->text().endsWith(QChar(0x2026)));
    QVERIFY(longLabel->fontMetrics().horizontalAdvance(longLabel->text()) <= 120);
    // Expects the label's shortened text as it stands, since where the ellipsis falls depends on
    // the font.
    const QStringList all = QStringList{"Item", "Departments", "Scenes", "Notes", longLabel->text()}
        + fields;
    // The header finds its place once the window's layout has run, so the comparison is repeated
    // until it holds or the time is up.
    QTRY_COMPARE(headerOnScreen(), all);
    QScrollBar *sideways = items()->listArea()->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    // The first new sort comes while the list is at its right end and the second with it back at
    // the left, so the header must come through a rebuild from either position.
    sideways->setValue(sideways->maximum());
    items()->sortCombo()->setCurrentText(QStringLiteral("A-Z"));
    flush();
    sideways->setValue(0);
    QTRY_COMPARE(headerOnScreen(), all);
    items()->sortCombo()->setCurrentText(QStringLiteral("Script Order"));
    flush();
    QTRY_COMPARE(headerOnScreen(), all);
}

// Scrolled sideways as far as the list goes (past its side margins, with
// its vertical scroll bar showing), every column name still stands over its
// column.
void TestProductionItems::headerLinesUpWithTheRowsScrolledToTheEnd()
{
    ProductionData &data = m_fixture->data();
    for (const QString &name : {"Ready", "Supplier", "Colour", "Size"})
        data.setItemFieldValue(m_fixture->gunId, data.findOrCreateField(name, ProductionData::Text), "x");
    // Twenty more rows overflow the height and bring up the vertical scroll bar, which takes width
    // from the rows' viewport.
    for (int i = 0; i < 20; ++i)
        data.findOrCreateItem(QStringLiteral("Extra %1").arg(i));
    open();
    QVERIFY(QTest::qWaitForWindowExposed(m_manager));
    QScrollArea *list = items()->listArea();
    QTRY_VERIFY(list->verticalScrollBar()->isVisible());
    QScrollBar *sideways = list->horizontalScrollBar();
    QTRY_VERIFY(sideways->maximum() > 0);
    // Covers the start, middle and end of the scroll range. Columns 0, 3 and 7 are the first, the
    // last fixed one and the last of the four custom ones.
    for (int value : {0, sideways->maximum() / 2, sideways->maximum()}) {
        sideways->setValue(value);
        QCoreApplication::processEvents();
        for (int column : {0, 3, 7}) {
            QWidget *name = items()->headerLayout()->itemAt(column)->widget();
            QWidget *cell = cellOf(m_fixture->gunId, column);
            // Compares global positions, because header and rows have different parents and their
            // local x values do not share an origin.
            QCOMPARE(name->mapToGlobal(QPoint(0, 0)).x(), cell->mapToGlobal(QPoint(0, 0)).x());
        }
    }
}

// Thousands of items: the list holds a row for each, but only the rows in
// view are built; the others are built when they scroll into view, in
// their places.
void TestProductionItems::manyItemsBuildTheRowsInViewOnly()
{
    ProductionData &data = m_fixture->data();
    const int supplier = data.findOrCreateField(QStringLiteral("Supplier"), ProductionData::Text);
    for (int i = 0; i < 3000; ++i) {
        ProductionData::ProductionItem item;
        // The number is padded to four digits, as in Extra 0007, so the names sort in the order
        // they are added.
        item.name = QStringLiteral("Extra %1").arg(i, 4, 10, QLatin1Char('0'));
        item.departmentIds = {m_fixture->propsId};
        data.setItemFieldValue(data.addItem(item), supplier, QStringLiteral("Rental %1").arg(i));
    }
    open();
    QVERIFY(QTest::qWaitForWindowExposed(m_manager));
    flush();
    // A row that is not built yet is a layout entry without a widget, so collecting the widgets
    // finds the rows that are built.
    auto builtRows = [this]() {
        QList<QWidget *> rows;
        QVBoxLayout *list = items()->listLayout();
        for (int i = 0; i < list->count(); ++i) {
            if (QWidget *row = list->itemAt(i)->widget())
                rows.append(row);
        }
        return rows;
    };
    // The 3000 new items join the fixture's three. Rows take the indexes 0 to 3002, and the
    // stretch is the entry after them.
    QCOMPARE(items()->listLayout()->count(), 3003 + 1); // and the stretch
    QVERIFY2(builtRows().size() < 100, qPrintable(QString::number(builtRows().size())));

    QScrollBar *down = items()->listArea()->verticalScrollBar();
    QTRY_VERIFY(down->maximum() > 0);
    down->setValue(down->maximum());
    QCoreApplication::processEvents();
    // Items without tags keep their stored order behind the tagged ones, so the last row belongs
    // to the item added last.
    QWidget *last = items()->listLayout()->itemAt(3002)->widget();
    QVERIFY(last);
    QCOMPARE(last->layout()->itemAt(0)->widget()->findChild<QLabel *>()->text(), QStringLiteral("Extra 2999"));
    // Rows at both ends may be built by now, hence twice the earlier bound. Building those jumped
    // over as well would go far past it.
    QVERIFY(builtRows().size() < 200);
    // Built late, the row stands where its place is and lines up with the
    // first row's columns.
    QWidget *first = builtRows().first();
    QCOMPARE(last->x(), first->x());
    QCOMPARE(last->size(), first->size());
    // One step is a row's height plus the spacing, and the last row must lie 3002 steps below the
    // first. That works out only if each entry not yet built takes up exactly the height of a
    // built row.
    const int pitch = first->height() + items()->listLayout()->spacing();
    QCOMPARE(last->y() - items()->listLayout()->itemAt(0)->geometry().y(), 3002 * pitch);
}

// A value edited through its cell changes that item's row alone; the
// other rows stay as they were built.
void TestProductionItems::anEditBuildsItsOwnRowOnly()
{
    ProductionData &data = m_fixture->data();
    const int where = data.findOrCreateField(QStringLiteral("Where"), ProductionData::Text);
    data.setItemFieldValue(m_fixture->gunId, where, QStringLiteral("Armoury"));
    data.setItemFieldValue(m_fixture->hatId, where, QStringLiteral("Wardrobe"));
    open();
    flush();
    // A QPointer turns null when its widget is deleted, so the pair tells a row that was kept from
    // one that was replaced, which a plain pointer could not.
    const QPointer<QWidget> hatRow = items()->itemRow(m_fixture->hatId);
    const QPointer<QWidget> gunRow = items()->itemRow(m_fixture->gunId);
    QVERIFY(hatRow && gunRow);
    ModalAnswers::when<QDialog>([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("Prop truck"));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
    });
    qobject_cast<QPushButton *>(cellOf(m_fixture->gunId, 4))->click();
    // Needed before the checks: until its deferred deletion is carried out the old row still
    // exists, and gunRow would not be null.
    flush();
    QCOMPARE(valueOf(m_fixture->gunId, where), QStringLiteral("Prop truck"));
    QVERIFY(hatRow);
    QCOMPARE(items()->itemRow(m_fixture->hatId), hatRow.data());
    QVERIFY(!gunRow);
    QCOMPARE(qobject_cast<QPushButton *>(cellOf(m_fixture->gunId, 4))->text(), QStringLiteral("Prop truck"));
}

void TestProductionItems::screenshot()
{
    ProductionData &data = m_fixture->data();
    const int ready = data.findOrCreateField(QStringLiteral("Ready"), ProductionData::Checkbox);
    const int due = data.findOrCreateField(QStringLiteral("Due"), ProductionData::Date);
    const int finish = data.findOrCreateField(QStringLiteral("Finish"), ProductionData::Dropdown);
    data.setItemFieldValue(m_fixture->gunId, ready, QStringLiteral("1"));
    data.setItemFieldValue(m_fixture->hatId, ready, QStringLiteral("0"));
    data.setItemFieldValue(m_fixture->gunId, due, QStringLiteral("2026-02-03"));
    // The hat's empty date shows an icon, and the hat has no Finish record at all, so the picture
    // holds filled, empty and missing cells side by side.
    data.setItemFieldValue(m_fixture->hatId, due, QString());
    data.setItemFieldValue(m_fixture->gunId, finish, QString());
    data.addItemFieldOption(m_fixture->gunId, finish, QStringLiteral("Matte"));
    open();
    flush();
    QTest::qWait(20);
    // Checks that the picture could be written and compares it with nothing; what it shows is left
    // to whoever looks at it.
    QVERIFY(m_manager->grab().save(QuillaneTest::artifactPath(QStringLiteral("productionmanager-items.png"))));
}

QUILLANE_TEST_MAIN(TestProductionItems)
#include "tst_productionitems.moc"
