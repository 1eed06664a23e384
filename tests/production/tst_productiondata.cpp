/*
 * Exercises the in-memory production model by calling it directly: departments, people, items,
 * custom fields with their values, scene notes, schedule texts, tags and callbacks. Each test
 * builds its own model, so no state passes from one to the next and their order does not matter.
 * Much of what is pinned down is id handling: the model hands out ids from 1 upwards, and the load
 * and reset tests show which counters start again and which run on. The prompt test also needs a
 * running event loop, since it has to answer a modal dialog.
 */
#include "support/testmain.h"

#include "production/productiondata.h"

#include <QInputDialog>
#include <QTimer>

// Qt Test runs the private slots; one whose name ends in _data fills the table of rows for the
// slot it is named after.
class TestProductionData : public QObject
{
    Q_OBJECT

private slots:
    void newModelHasTwentyFourDepartments();
    void loadWithoutDepartmentsGivesTwentyTwo();
    void departments();
    void promptToAddDepartment_data();
    void promptToAddDepartment();
    void people();
    void items();
    void fieldsFindRenameRemove();
    void fieldOptions();
    void sceneItemNotes();
    void scheduleDays();
    void tags();
    void callbacksAreStored();
    void resetWithoutTags();
    void resetKeepingTags();
    void resetNeverReusesItemIds();
};

namespace {

// Keeps the stored order, so comparing the result with a list checks positions as well as names.
QStringList departmentNames(const ProductionData &data)
{
    QStringList names;
    for (const auto &department : data.departments())
        names.append(department.name);
    return names;
}

// What a load fills in when the department list is still empty, in order, and so with ids 1 to 22.
// newModelHasTwentyFourDepartments builds its own expectation from this list, so a change here
// moves both tests.
const QStringList loadedDefaults{
    "Art Department", "Camera", "CAST", "Construction", "Costume / Wardrobe", "Directing",
    "Editorial", "Electrical", "Grip", "Hair", "Locations", "Makeup", "Production", "Props",
    "Script / Continuity", "Second Unit", "Set Decoration", "Sound", "Special Effects (SFX)",
    "Stunts", "Transportation", "Visual Effects (VFX)"};

} // namespace

void TestProductionData::newModelHasTwentyFourDepartments()
{
    const ProductionData data;
    QStringList expected = loadedDefaults;
    // The second insert counts in the list the first one has already lengthened: Animal Wrangling
    // 0, Art Department 1, Camera 2, CAST 3, then Catering at 4, ahead of Construction.
    expected.insert(0, "Animal Wrangling");
    expected.insert(4, "Catering");
    QCOMPARE(departmentNames(data), expected);
    for (int i = 0; i < data.departments().size(); ++i) {
        QCOMPARE(data.departments().at(i).id, i + 1);
        QCOMPARE(data.departments().at(i).color, QColor(180, 180, 180, 255));
    }
    // One name stands before it that the loaded list lacks, so CAST has id 4 here and id 3 after a
    // load. Its id is therefore nothing to hard-code.
    QCOMPARE(data.departments().at(3).name, QStringLiteral("CAST"));
    QCOMPARE(data.departments().at(3).id, 4);
    QVERIFY(data.people().isEmpty() && data.items().isEmpty() && data.fields().isEmpty());
    QVERIFY(data.itemFields().isEmpty() && data.tags().isEmpty() && data.scenes().isEmpty());

    // The model above is const, so the next id is tried on a copy: 24 are in use, which makes it
    // 25.
    ProductionData copy = data;
    QCOMPARE(copy.addDepartment("New"), 25);
}

// A load is a pair of calls. The first empties the model, the second puts in default departments
// if the list is still empty, as it is here because nothing is added in between.
void TestProductionData::loadWithoutDepartmentsGivesTwentyTwo()
{
    ProductionData data;
    // Uses up item id 1 before the load, so that the last check can tell a restarted counter from
    // one that runs on.
    data.findOrCreateItem("Lamp");
    data.beginProductionLoad();
    QVERIFY(data.departments().isEmpty());
    QVERIFY(data.items().isEmpty());
    data.finishProductionLoad();
    QCOMPARE(departmentNames(data), loadedDefaults);
    QCOMPARE(data.departments().at(2).name, QStringLiteral("CAST"));
    QCOMPARE(data.departments().at(2).id, 3);
    QCOMPARE(data.departments().last().id, 22);
    QCOMPARE(data.addDepartment("Next"), 23);
    // A load starts item ids again at 1, whereas resetForNewWritingDraft() goes on counting.
    QCOMPARE(data.findOrCreateItem("Lamp"), 1);
}

void TestProductionData::departments()
{
    ProductionData data;
    // Names are trimmed before they are stored. One that is blank after trimming is answered with
    // -1 and leaves the list as it was.
    const int grip = data.addDepartment("  Grip  ");
    QCOMPARE(grip, 25);
    QCOMPARE(data.departments().last().name, QStringLiteral("Grip"));
    QCOMPARE(data.departments().size(), 25);
    QCOMPARE(data.addDepartment("   "), -1);
    QCOMPARE(data.addDepartment(QString()), -1);
    QCOMPARE(data.departments().size(), 25);

    // The result tells whether anything changed. A new department is already this grey, and
    // QColor(180, 180, 180) has alpha 255 like the stored colour, so the two are equal and the
    // call returns false.
    QVERIFY(!data.setDepartmentColor(grip, QColor(180, 180, 180)));
    QVERIFY(data.setDepartmentColor(grip, QColor(10, 20, 30)));
    QCOMPARE(data.departments().last().color, QColor(10, 20, 30));
    // An unknown id and an invalid colour are refused as well, and the colour set before survives
    // both.
    QVERIFY(!data.setDepartmentColor(999, QColor(10, 20, 30)));
    QVERIFY(!data.setDepartmentColor(grip, QColor()));
    QCOMPARE(data.departments().last().color, QColor(10, 20, 30));

    QVERIFY(data.removeDepartment(grip));
    QVERIFY(!data.removeDepartment(grip));
    QCOMPARE(data.departments().size(), 24);
    // Removed ids are not handed out again.
    QCOMPARE(data.addDepartment("Later"), 26);
}

// The cancelled row types a name that would be accepted, so it is the rejection alone that keeps
// it out.
void TestProductionData::promptToAddDepartment_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("added");
    QTest::newRow("accepted") << " Drones " << true << true;
    QTest::newRow("blank") << "   " << true << false;
    QTest::newRow("cancelled") << "Drones" << false << false;
}

void TestProductionData::promptToAddDepartment()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(bool, added);

    ProductionData data;
    QString title;
    QString label;
    // The prompt blocks until its dialog closes, so the answer has to be queued before the call;
    // the zero timer then fires in the dialog's own event loop. Capturing the locals by reference
    // works because they outlive that call.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        title = dialog->windowTitle();
        label = dialog->labelText();
        QVERIFY(dialog->textValue().isEmpty());
        dialog->setTextValue(typed);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    QCOMPARE(data.promptToAddDepartment(nullptr), added);
    QCOMPARE(title, QStringLiteral("Add Department"));
    QCOMPARE(label, QStringLiteral("Department Name:"));
    QCOMPARE(data.departments().size(), added ? 25 : 24);
    if (added)
        QCOMPARE(data.departments().last().name, QStringLiteral("Drones"));
}

void TestProductionData::people()
{
    ProductionData data;
    ProductionData::Person person;
    // A person not yet added has id -1, which matches no stored record, so the update is refused.
    QCOMPARE(person.id, -1);
    QVERIFY(!data.updatePerson(person));

    person.name = "Ann";
    person.id = 77; // replaced on adding
    // People are not matched by name: adding the same record twice gives two people, with ids 1
    // and 2.
    QCOMPARE(data.addPerson(person), 1);
    QCOMPARE(data.addPerson(person), 2);
    QCOMPARE(data.people().at(0).id, 1);

    // Edits a copy and hands it back. The update finds the record by id and replaces all of it,
    // which the comparison below checks; an id that is not stored, like 9, changes nothing.
    ProductionData::Person changed = data.people().at(1);
    changed.name = "Bea";
    changed.isCast = true;
    changed.hireDate = QDate(2024, 5, 1);
    QVERIFY(data.updatePerson(changed));
    QCOMPARE(data.people().at(1), changed);
    changed.id = 9;
    QVERIFY(!data.updatePerson(changed));

    QVERIFY(data.removePerson(1));
    QVERIFY(!data.removePerson(1));
    QCOMPARE(data.people().size(), 1);
}

void TestProductionData::items()
{
    ProductionData data;
    // The lookup ignores case and surrounding spaces, so the oddly written lamp below finds id 1
    // again. A blank name gives 0, which can stand for no item because ids start at 1;
    // addDepartment() answers -1 instead.
    const int lamp = data.findOrCreateItem("Lamp");
    QCOMPARE(lamp, 1);
    QCOMPARE(data.findOrCreateItem("  lAMP "), lamp);
    QCOMPARE(data.findOrCreateItem("   "), 0);
    QCOMPARE(data.findOrCreateItem(QString()), 0);
    QCOMPARE(data.items().size(), 1);
    QVERIFY(data.items().at(0).departmentIds.isEmpty());

    ProductionData::ProductionItem item;
    item.name = "Car";
    // The record is taken as given, so a repeated department stays repeated and readers of
    // departmentIds must expect duplicates.
    item.departmentIds = {3, 3};
    QCOMPARE(data.addItem(item), 2);
    QCOMPARE(data.items().at(1).departmentIds, QList<int>({3, 3}));

    QVERIFY(data.setItemNotes(lamp, "  kept as typed  "));
    QCOMPARE(data.items().at(0).notes, QStringLiteral("  kept as typed  "));
    QVERIFY(!data.setItemNotes(42, "x"));

    // Removing an item leaves its tags alone. A tag can therefore name an item that is gone, and
    // code that follows itemId has to allow for finding none.
    ProductionData::ProductionTag tag;
    tag.itemId = lamp;
    data.addTag(tag);
    QVERIFY(data.removeItem(lamp));
    QVERIFY(!data.removeItem(lamp));
    QCOMPARE(data.tags().at(0).itemId, lamp);
}

void TestProductionData::fieldsFindRenameRemove()
{
    ProductionData data;
    // Name and type together identify a field, the name without regard to case or outer spaces.
    // Colour as Text is 1, Colour as Number is 2, and Size becomes 3.
    const int colour = data.findOrCreateField(" Colour ", ProductionData::Text);
    QCOMPARE(colour, 1);
    QCOMPARE(data.findOrCreateField("COLOUR", ProductionData::Text), colour);
    const int colourNumber = data.findOrCreateField("Colour", ProductionData::Number);
    QCOMPARE(colourNumber, 2);
    QCOMPARE(data.findOrCreateField(" ", ProductionData::Text), 0);
    const int size = data.findOrCreateField("Size", ProductionData::Text);

    // Names clash within one type only. Size may not become colour, since another Text field has
    // that name, but the Number field may be called Size. A field does not clash with itself.
    QVERIFY(!data.renameField(size, "colour"));
    QCOMPARE(data.fields().at(2).name, QStringLiteral("Size"));
    QVERIFY(data.renameField(colourNumber, "Size"));
    QVERIFY(data.renameField(size, " Size "));
    QVERIFY(!data.renameField(size, "  "));
    QVERIFY(!data.renameField(99, "Other"));

    const int lamp = data.findOrCreateItem("Lamp");
    const int car = data.findOrCreateItem("Car");
    QVERIFY(!data.setItemFieldValue(99, colour, "red"));
    QVERIFY(!data.setItemFieldValue(lamp, 99, "red"));
    // There is one record for an item and field, so the second write replaces the first. Three
    // remain: the lamp's colour, the car's colour and the car's size.
    QVERIFY(data.setItemFieldValue(lamp, colour, " red "));
    QVERIFY(data.setItemFieldValue(lamp, colour, " blue "));
    QVERIFY(data.setItemFieldValue(car, colour, "green"));
    QVERIFY(data.setItemFieldValue(car, size, "L"));
    QCOMPARE(data.itemFields().size(), 3);
    QCOMPARE(data.itemFields().at(0).value, QStringLiteral(" blue "));

    // The field takes its values with it: two of the three records were colours, which leaves the
    // car's size.
    QVERIFY(data.removeField(colour));
    QVERIFY(!data.removeField(colour));
    QCOMPARE(data.itemFields().size(), 1);
    QCOMPARE(data.itemFields().at(0).fieldId, size);
    QCOMPARE(data.fields().size(), 2);
}

void TestProductionData::fieldOptions()
{
    ProductionData data;
    const int item = data.findOrCreateItem("Dress");
    const int field = data.findOrCreateField("Fabric", ProductionData::Dropdown);
    QVERIFY(!data.addItemFieldOption(item, field, "Silk")); // no value record yet
    QVERIFY(data.itemFields().isEmpty());

    // Options belong to one item's value record, not to the field, so the record must exist first.
    // Storing an empty text is enough to create it.
    QVERIFY(data.setItemFieldValue(item, field, QString()));
    QVERIFY(!data.addItemFieldOption(item, field, "   "));
    // Adding an option also chooses it. The lower-case silk adds no second entry, but it becomes
    // the value as typed.
    QVERIFY(data.addItemFieldOption(item, field, " Silk "));
    QVERIFY(data.addItemFieldOption(item, field, "silk"));
    QCOMPARE(data.itemFields().at(0).options, QStringList({"Silk"}));
    QCOMPARE(data.itemFields().at(0).value, QStringLiteral("silk"));

    // Removal compares exactly, unlike adding: silk is the current value but not the option Silk,
    // so nothing is removed.
    QVERIFY(!data.removeItemFieldOption(item, field, "silk"));
    QCOMPARE(data.itemFields().at(0).value, QStringLiteral("silk"));
    QVERIFY(data.addItemFieldOption(item, field, "Wool"));
    // The value is emptied only when it is the option being removed. Taking Silk away leaves Wool
    // chosen; taking Wool away clears it.
    QVERIFY(data.removeItemFieldOption(item, field, "Silk"));
    QCOMPARE(data.itemFields().at(0).options, QStringList({"Wool"}));
    QCOMPARE(data.itemFields().at(0).value, QStringLiteral("Wool"));
    QVERIFY(data.removeItemFieldOption(item, field, "Wool"));
    QVERIFY(data.itemFields().at(0).value.isEmpty());
    QVERIFY(!data.removeItemFieldOption(item, 99, "Wool"));
}

void TestProductionData::sceneItemNotes()
{
    ProductionData data;
    data.setSceneItemNote(0, 1, "ignored");
    data.setSceneItemNote(5, 0, "ignored");
    QCOMPARE(data.sceneItemNote(0, 1), QString());

    data.setSceneItemNote(5, 1, "first");
    // An empty text clears a note, and is accepted for a pair that has none.
    data.setSceneItemNote(5, 2, QString());
    data.setSceneItemNote(5, 1, QString());
    QCOMPARE(data.sceneItemNote(5, 1), QString());
    data.setSceneItemNote(5, 1, " again ");
    QCOMPARE(data.sceneItemNote(5, 1), QStringLiteral(" again "));
    QCOMPARE(data.sceneItemNote(6, 1), QString());
}

void TestProductionData::scheduleDays()
{
    ProductionData data;
    const QDate day(2025, 3, 14);
    data.setScheduleDayText(day, QString());
    QCOMPARE(data.scheduleDayText(day), QString());
    data.setScheduleDayText(day, " Shoot ");
    QCOMPARE(data.scheduleDayText(day), QStringLiteral(" Shoot "));
    data.setScheduleDayText(day, "Travel");
    QCOMPARE(data.scheduleDayText(day), QStringLiteral("Travel"));
    data.setScheduleDayText(day, QString());
    QCOMPARE(data.scheduleDayText(day), QString());
    // Only an empty text clears a day. A single space is kept, since nothing is trimmed here.
    data.setScheduleDayText(day, " ");
    QCOMPARE(data.scheduleDayText(day), QStringLiteral(" "));
}

void TestProductionData::tags()
{
    ProductionData data;
    ProductionData::ProductionTag tag;
    // The given id is replaced by the model's own, and two tags may carry the same text.
    tag.id = 50;
    tag.text = "lamp";
    tag.departmentIds = {16};
    tag.occurrences = {{3, 2, 4, 4}};
    QCOMPARE(data.addTag(tag), 1);
    QCOMPARE(data.addTag(tag), 2);
    QCOMPARE(data.tags().at(1).text, QStringLiteral("lamp"));
    QCOMPARE(data.tags().at(1).occurrences, tag.occurrences);

    // The non-const tags() gives access to the stored list itself, which other tests use to set
    // ids and occurrences. std::as_const picks the const overload to read the change back.
    data.tags()[0].text = "changed in place";
    QCOMPARE(std::as_const(data).tags().at(0).text, QStringLiteral("changed in place"));

    QVERIFY(data.removeTag(1));
    QVERIFY(!data.removeTag(1));
    QCOMPARE(data.tags().size(), 1);
}

void TestProductionData::callbacksAreStored()
{
    ProductionData data;
    // A callback that was not set tests false, so callers have to check before they call it.
    QVERIFY(!data.tagOccurrenceResolverCallback());
    QVERIFY(!data.tagDataChangedCallback());
    QVERIFY(!data.tagSceneSelectedCallback());

    int changedScene = 0;
    int selectedScene = 0;
    // Echoes its arguments in the occurrence: a text of 3 characters, scene 7 and true come back
    // as 3, 7, 1 and 0, which shows that each arrived in its place.
    data.setTagOccurrenceResolverCallback([](const QString &text, int scene, bool whole) {
        return QList<ProductionData::ProductionTagOccurrence>{{int(text.size()), scene, whole ? 1 : 0, 0}};
    });
    data.setTagDataChangedCallback([&](int scene) { changedScene = scene; });
    data.setTagSceneSelectedCallback([&](int scene) { selectedScene = scene; });

    const auto found = data.tagOccurrenceResolverCallback()("abc", 7, true);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0), ProductionData::ProductionTagOccurrence({3, 7, 1, 0}));
    data.tagDataChangedCallback()(4);
    data.tagSceneSelectedCallback()(9);
    QCOMPARE(changedScene, 4);
    QCOMPARE(selectedScene, 9);

    // A load keeps the callbacks.
    data.beginProductionLoad();
    data.finishProductionLoad();
    QVERIFY(data.tagDataChangedCallback());
}

void TestProductionData::resetWithoutTags()
{
    ProductionData data;
    data.assignSceneNumbers({4, 8});
    data.addPerson(ProductionData::Person());
    const int item = data.findOrCreateItem("Lamp");
    const int field = data.findOrCreateField("Colour", ProductionData::Text);
    data.setItemFieldValue(item, field, "red");
    data.setSceneItemNote(4, item, "note");
    data.setScheduleDayText(QDate(2025, 1, 2), "Day");
    data.addTag(ProductionData::ProductionTag());

    data.resetForNewWritingDraft(false);
    QVERIFY(data.departments().isEmpty());
    QVERIFY(data.tags().isEmpty());
    QVERIFY(data.scenes().isEmpty());
    QVERIFY(data.people().isEmpty());
    QVERIFY(data.items().isEmpty());
    // The item's value and scene note go with it: nothing names an item
    // that is gone. The field itself stays.
    QCOMPARE(data.fields().size(), 1);
    QVERIFY(data.itemFields().isEmpty());
    QCOMPARE(data.sceneItemNote(4, item), QString());
    QCOMPARE(data.scheduleDayText(QDate(2025, 1, 2)), QStringLiteral("Day"));
    // Departments, tags and people count from 1 again now that their lists are empty. Field ids
    // run on: Colour kept id 1, so Size gets 2.
    QCOMPARE(data.addDepartment("First"), 1);
    QCOMPARE(data.addTag(ProductionData::ProductionTag()), 1);
    QCOMPARE(data.addPerson(ProductionData::Person()), 1);
    QCOMPARE(data.findOrCreateField("Size", ProductionData::Text), 2);
}

void TestProductionData::resetKeepingTags()
{
    ProductionData data;
    ProductionData::ProductionTag tag;
    data.addTag(tag);
    data.addTag(tag);
    data.addTag(tag);
    // With ids 3, 9 and 5 the next has to be 10, one above the highest. Counting the tags would
    // give 4 and then 5, which is taken.
    data.tags()[0].id = 3;
    data.tags()[1].id = 9;
    data.tags()[2].id = 5;
    // Leaves 24 departments whose highest id is 25, so the count plus one would repeat Extra's id;
    // 26 is expected.
    data.removeDepartment(24);
    data.addDepartment("Extra"); // id 25

    data.resetForNewWritingDraft(true);
    QCOMPARE(data.tags().size(), 3);
    QCOMPARE(data.departments().size(), 24);
    QCOMPARE(data.addTag(tag), 10);
    QCOMPARE(data.addDepartment("Later"), 26);
}

void TestProductionData::resetNeverReusesItemIds()
{
    ProductionData data;
    const int lamp = data.findOrCreateItem("Lamp");
    const int car = data.findOrCreateItem("Car");
    ProductionData::ProductionTag tag;
    tag.itemId = car;
    data.addTag(tag);

    // The tagged car stays with its tag; the lamp goes.
    data.resetForNewWritingDraft(true);
    QCOMPARE(data.items().size(), 1);
    QCOMPARE(data.items().first().id, car);
    // Lamp had 1 and Car 2. The lamp is gone, yet its id stays used up, or an old reference to it
    // would now mean the chair.
    const int next = data.findOrCreateItem("Chair");
    QVERIFY(next != lamp && next != car);
    QCOMPARE(next, 3);
}

// The Q_OBJECT class is declared in a .cpp, so the generated moc code has to be included after it.
QUILLANE_TEST_MAIN(TestProductionData)
#include "tst_productiondata.moc"
