/*
 * Works the Tag Helper window as a user would, selecting departments and pressing its buttons,
 * then compares the stored items and tags with what the lists show. Each test starts with new
 * ProductionData whose callbacks record changed scenes, selected scenes and place lookups; a
 * lookup answers with whatever the test put in m_resolved. show() opens the window, or refreshes
 * the open one for another selection. On a draft a tag knows only its scene, while on a locked
 * script it also holds exact places, taken from the selection or from the lookup.
 */
#include "support/testmain.h"

#include "production/productiondata.h"
#include "view/modalanswers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

// The Tag Helper: departments given to a piece of script text chosen in tag
// mode, with the item and tag it makes, on a draft and on a locked script.
class TestTagHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opensForASelection();
    void assignOnADraft();
    void assignTheSelectionOnALockedScript();
    void assignEveryPlaceThroughTheResolver();
    void noPlaceStillGivesTheItemItsDepartments();
    void unassign();
    void aSelectionWithoutSceneChangesNothing();
    void addDepartments();
    void recolour();
    void refreshKeepsTheWindow();
    void resetClosesIt();

private:
    // The defaults describe a three-letter word at offset 4 of block 20, which suits both "gun"
    // and "car". Scene 0 stands for text that lies in no scene.
    void show(const QString &text, int scene, bool locked, int blockId = 20, int start = 4,
              int length = 3, const QString &heading = QStringLiteral("INT. GARAGE - DAY"));
    // Asked for anew on every use, because the window can be closed and deleted during a test; it
    // is null then.
    QDialog *dialog() const { return m_data->tagHelperDialog(); }
    // Finds a widget by object name and type. It gives null when either does not match, and needs
    // an open window.
    template <typename T> T *child(const QString &name) const { return dialog()->findChild<T *>(name); }
    void select(const QString &listName, const QStringList &names);
    void click(const QString &text);
    QStringList listTexts(const QString &listName) const;
    int departmentId(const QString &name) const;

    std::unique_ptr<QWidget> m_parent;
    std::unique_ptr<ProductionData> m_data;
    // Scene ids in the order the callbacks reported them, so tests can check both how many reports
    // came and which was last.
    QList<int> m_changedScenes;
    QList<int> m_selectedScenes;
    // The lookup's answer. It is empty after init(), which means the text was found nowhere.
    QList<ProductionData::ProductionTagOccurrence> m_resolved;
    // The text, the scene and the whole-script flag of each lookup, in call order.
    QList<std::tuple<QString, int, bool>> m_resolverCalls;
};

void TestTagHelper::init()
{
    m_parent = std::make_unique<QWidget>();
    m_data = std::make_unique<ProductionData>();
    m_changedScenes.clear();
    m_selectedScenes.clear();
    m_resolved.clear();
    m_resolverCalls.clear();
    m_data->setTagDataChangedCallback([this](int scene) { m_changedScenes << scene; });
    m_data->setTagSceneSelectedCallback([this](int scene) { m_selectedScenes << scene; });
    // m_resolved is read when a lookup happens, not here, so a test can fill it at any time before
    // the click.
    m_data->setTagOccurrenceResolverCallback([this](const QString &text, int scene, bool whole) {
        m_resolverCalls.append({text, scene, whole});
        return m_resolved;
    });
}

void TestTagHelper::cleanup()
{
    // The window goes first, then the data that manages it, and last the widget it was shown with.
    // Destroying that widget earlier could take the window with it while the data still refers to
    // it.
    m_data->closeTagHelper();
    m_data.reset();
    m_parent.reset();
}

void TestTagHelper::show(const QString &text, int scene, bool locked, int blockId, int start, int length,
                         const QString &heading)
{
    m_data->showTagHelper(m_parent.get(), text, scene, heading, QStringLiteral("7"), locked, blockId,
                          start, length);
}

void TestTagHelper::select(const QString &listName, const QStringList &names)
{
    auto *list = child<QListWidget>(listName);
    // Replaces the earlier selection instead of adding to it. A name that is not in the list is
    // passed over without failing.
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i) {
        if (names.contains(list->item(i)->text()))
            list->item(i)->setSelected(true);
    }
}

void TestTagHelper::click(const QString &text)
{
    // Finds the button by its exact text, such as ">" to assign and "<" to take away, and presses
    // the first match. It returns straight after the click, as the click may change the window's
    // widgets.
    for (QPushButton *button : dialog()->findChildren<QPushButton *>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    QFAIL("no such button");
}

QStringList TestTagHelper::listTexts(const QString &listName) const
{
    QStringList texts;
    auto *list = child<QListWidget>(listName);
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

int TestTagHelper::departmentId(const QString &name) const
{
    // Two departments may share a name, as addDepartments() shows; the first match wins, and -1
    // means there is none.
    for (const auto &department : m_data->departments()) {
        if (department.name == name)
            return department.id;
    }
    return -1;
}

void TestTagHelper::opensForASelection()
{
    // Gives scene 3 the number 12 with the suffix A. The heading label below shows them joined as
    // "12A" in front of the heading.
    m_data->loadProductionLine({"PRODUCTIONSCENE", "3", "12", "A"});
    show(QStringLiteral("gun"), 3, false);
    QVERIFY(dialog());
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Tag Helper"));
    QCOMPARE(dialog()->size(), QSize(400, 500));
    QCOMPARE(child<QLabel>("tagSelectionLabel")->text(), QStringLiteral("gun"));
    QVERIFY(child<QLabel>("tagSelectionLabel")->font().bold());
    QCOMPARE(child<QLabel>("tagPageLabel")->text(), QStringLiteral("7"));
    QCOMPARE(child<QLabel>("tagSceneHeadingLabel")->text(), QStringLiteral("12A INT. GARAGE - DAY"));
    // The choice between one place and every instance belongs to locked scripts, so it is hidden
    // on a draft.
    QVERIFY(child<QWidget>("tagScopeWidget")->isHidden());
    QCOMPARE(m_selectedScenes, QList<int>({3}));
    QStringList sorted = listTexts("tagAvailableList");
    QCOMPARE(sorted.size(), m_data->departments().size());
    // Sorting a copy changes nothing if the list is already in locale order. The size check before
    // it makes sure that no department is left out.
    QStringList expected = sorted;
    std::sort(expected.begin(), expected.end(),
              [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
    QCOMPARE(sorted, expected);
    QVERIFY(listTexts("tagAssignedList").isEmpty());
    // The window carries the selection as dynamic properties; 20 is the default block id of
    // show().
    QCOMPARE(dialog()->property("tagSelectedBlockId").toInt(), 20);
}

void TestTagHelper::assignOnADraft()
{
    ProductionData::ProductionItem existing;
    // Written in capitals while the selected text is "gun": finding the item again must ignore
    // case, or a second item would appear.
    existing.name = QStringLiteral("GUN");
    const int itemId = m_data->addItem(existing);
    show(QStringLiteral("gun"), 3, false);
    select("tagAvailableList", {"Props"});
    click(">");
    QCOMPARE(m_data->items().size(), 1); // GUN is reused
    QCOMPARE(m_data->tags().size(), 1);
    const ProductionData::ProductionTag &tag = m_data->tags().first();
    QCOMPARE(tag.text, QStringLiteral("gun"));
    QCOMPARE(tag.sceneBlockId, 3);
    QCOMPARE(tag.itemId, itemId);
    QCOMPARE(tag.departmentIds, QList<int>({departmentId("Props")}));
    // A draft tag stores no places, even though show() passed a block, an offset and a length.
    QVERIFY(tag.occurrences.isEmpty());
    QCOMPARE(m_data->items().first().departmentIds, QList<int>({departmentId("Props")}));
    QCOMPARE(listTexts("tagAssignedList"), QStringList({"Props"}));
    // One click creates a tag and changes an item, but scene 3 is reported only once.
    QCOMPARE(m_changedScenes, QList<int>({3}));
}

void TestTagHelper::assignTheSelectionOnALockedScript()
{
    show(QStringLiteral("gun"), 3, true, 20, 4, 3);
    QVERIFY(!child<QWidget>("tagScopeWidget")->isHidden());
    select("tagAvailableList", {"Props", "Camera"});
    // The second click repeats the assignment. Neither the tag, its departments nor its place may
    // be stored twice.
    click(">");
    click(">");
    QCOMPARE(m_data->tags().size(), 1);
    const ProductionData::ProductionTag &tag = m_data->tags().first();
    QCOMPARE(tag.departmentIds.size(), 2);
    // A place is block, scene, start and length: block 20 in scene 3, from offset 4 for 3
    // characters, exactly what show() was given.
    QCOMPARE(tag.occurrences, QList<ProductionData::ProductionTagOccurrence>({{20, 3, 4, 3}}));
    QCOMPARE(listTexts("tagAssignedList").size(), 2);
    // "All instances" is not ticked, so the selection itself is the place and no lookup is made.
    QVERIFY(m_resolverCalls.isEmpty());
}

void TestTagHelper::assignEveryPlaceThroughTheResolver()
{
    // Two places in scene 3, one in scene 7 and one in scene 0. With the last one dropped, the
    // tags below hold 2 and 1 places.
    m_resolved = {{30, 3, 0, 3}, {31, 3, 5, 3}, {70, 7, 2, 3}, {1, 0, 0, 3}};
    show(QStringLiteral("gun"), 3, true);
    child<QCheckBox>("tagAllInstancesCheck")->setChecked(true);
    child<QComboBox>("tagScopeCombo")->setCurrentText(QStringLiteral("Screenplay"));
    select("tagAvailableList", {"Props"});
    click(">");
    QCOMPARE(m_resolverCalls.size(), 1);
    // The third value is the whole-script flag, which "Screenplay" sets.
    QCOMPARE(std::get<2>(m_resolverCalls.first()), true);
    // One tag per scene, each with its own places; none for scene 0.
    QCOMPARE(m_data->tags().size(), 2);
    QCOMPARE(m_data->tags().at(0).sceneBlockId, 3);
    QCOMPARE(m_data->tags().at(0).occurrences.size(), 2);
    QCOMPARE(m_data->tags().at(1).sceneBlockId, 7);
    QCOMPARE(m_data->tags().at(1).occurrences.size(), 1);
    // The tags are separate per scene but share one item, so the gun exists only once in the
    // production.
    QCOMPARE(m_data->tags().at(1).itemId, m_data->tags().at(0).itemId);
    // "Scene" asks for the scene only.
    child<QComboBox>("tagScopeCombo")->setCurrentText(QStringLiteral("Scene"));
    // The lookup runs again on each click and still returns all four places. Those already stored
    // are recognised, so the count for scene 3 stays at 2.
    click(">");
    QCOMPARE(std::get<2>(m_resolverCalls.last()), false);
    QCOMPARE(m_data->tags().at(0).occurrences.size(), 2); // nothing twice
}

void TestTagHelper::noPlaceStillGivesTheItemItsDepartments()
{
    // m_resolved is left empty, so the lookup finds no place and there is nothing to hang a tag
    // on. The item is still created, and the department is recorded on it directly.
    show(QStringLiteral("gun"), 3, true);
    child<QCheckBox>("tagAllInstancesCheck")->setChecked(true);
    select("tagAvailableList", {"Props"});
    click(">");
    QVERIFY(m_data->tags().isEmpty());
    QCOMPARE(m_data->items().size(), 1);
    QCOMPARE(m_data->items().first().departmentIds, QList<int>({departmentId("Props")}));
    QCOMPARE(listTexts("tagAssignedList"), QStringList({"Props"}));
}

void TestTagHelper::unassign()
{
    // The item gun is tagged with Props in scenes 3 and 7, and Camera in 3.
    show(QStringLiteral("gun"), 7, false);
    select("tagAvailableList", {"Props"});
    click(">");
    show(QStringLiteral("gun"), 3, false);
    select("tagAvailableList", {"Props", "Camera"});
    click(">");
    // One item now has two tags: Props in scene 7, and Props with Camera in scene 3. The item
    // itself holds both departments.
    QCOMPARE(m_data->tags().size(), 2);

    select("tagAssignedList", {"Props", "Camera"});
    click("<");
    QCOMPARE(m_data->tags().size(), 1); // the tag of scene 3 had nothing left
    QCOMPARE(m_data->tags().first().sceneBlockId, 7);
    // Props stays on the item (scene 7 still has it), Camera goes.
    QCOMPARE(m_data->items().first().departmentIds, QList<int>({departmentId("Props")}));
    QVERIFY(listTexts("tagAssignedList").isEmpty());
    // The report names the scene that was edited, not scene 7, although both tags share the item.
    QCOMPARE(m_changedScenes.last(), 3);
}

void TestTagHelper::aSelectionWithoutSceneChangesNothing()
{
    // The window opens for text outside any scene, but assigning is then ignored completely: not
    // even an item is made, and no change is reported.
    show(QStringLiteral("gun"), 0, false);
    QVERIFY(dialog()->isVisible());
    select("tagAvailableList", {"Props"});
    click(">");
    QVERIFY(m_data->tags().isEmpty());
    QVERIFY(m_data->items().isEmpty());
    QVERIFY(m_changedScenes.isEmpty());
}

void TestTagHelper::addDepartments()
{
    show(QStringLiteral("gun"), 3, false);
    const int before = int(m_data->departments().size());
    auto *field = child<QLineEdit>("tagNewDepartmentEdit");
    QCOMPARE(field->placeholderText(), QStringLiteral("Create new department or category"));
    // A name of only spaces is not accepted, so the count must stay the same.
    field->setText(QStringLiteral("   "));
    click("Add");
    QCOMPARE(int(m_data->departments().size()), before);
    field->setText(QStringLiteral("Armory"));
    // Return in the field does the same as the Add button, and the field is emptied for the next
    // name.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(int(m_data->departments().size()), before + 1);
    QVERIFY(field->text().isEmpty());
    const QStringList texts = listTexts("tagAvailableList");
    // The new name is sorted in at once: "Armory" goes directly before "Art Department", since m
    // comes before t.
    QCOMPARE(texts.indexOf(QStringLiteral("Armory")), texts.indexOf(QStringLiteral("Art Department")) - 1);
    field->setText(QStringLiteral("Armory"));
    click("Add");
    // Names need not be unique; the second "Armory" becomes a department of its own.
    QCOMPARE(listTexts("tagAvailableList").count(QStringLiteral("Armory")), 2);
    // Creating a department touches no tag, so no scene is reported as changed.
    QVERIFY(m_changedScenes.isEmpty());
}

void TestTagHelper::recolour()
{
    show(QStringLiteral("gun"), 3, false);
    select("tagAvailableList", {"Props"});
    click(">");
    auto *available = child<QListWidget>("tagAvailableList");
    // This pointer is used again after the colour changes, so recolouring has to restyle the
    // entries in place. Rebuilding the list would delete the entry and leave the pointer dangling.
    QListWidgetItem *props = available->findItems(QStringLiteral("Props"), Qt::MatchExactly).first();
    // Weight 400 marks a department in the default grey; one with a colour of its own is shown at
    // 700, in that colour.
    QCOMPARE(props->font().weight(), QFont::Weight(400));

    QString title;
    // The answer is set before the signal is sent, because the colour dialog is modal and opens
    // during the emit.
    ModalAnswers::when<QColorDialog>([&](QColorDialog *colors) {
        title = colors->windowTitle();
        colors->setCurrentColor(QColor(200, 40, 40));
        colors->accept();
    });
    // Emitting the signal directly replaces a mouse double-click, which would need the entry's
    // position on screen.
    emit available->itemDoubleClicked(props);
    QCOMPARE(title, QStringLiteral("Department Color"));
    QCOMPARE(m_data->departments().at(m_data->departments().indexOf(*std::find_if(
                 m_data->departments().cbegin(), m_data->departments().cend(),
                 [&](const ProductionData::Department &d) { return d.name == QLatin1String("Props"); })))
                 .color,
             QColor(200, 40, 40));
    QCOMPARE(props->font().weight(), QFont::Weight(700));
    QCOMPARE(props->foreground().color(), QColor(200, 40, 40));
    auto *assigned = child<QListWidget>("tagAssignedList");
    QCOMPARE(assigned->item(0)->font().weight(), QFont::Weight(700));
    // Counted after the first recolouring. Going back to grey adds one report and the cancelled
    // dialog adds none, hence changes + 1 at the end.
    const int changes = int(m_changedScenes.size());

    // Back to the default grey: normal weight again. Cancel changes nothing.
    ModalAnswers::when<QColorDialog>([](QColorDialog *colors) {
        colors->setCurrentColor(QColor(180, 180, 180));
        colors->accept();
    });
    // This time the double-click comes from the assigned list, yet the entry in the available list
    // must change as well: both show the same department.
    emit assigned->itemDoubleClicked(assigned->item(0));
    QCOMPARE(props->font().weight(), QFont::Weight(400));
    ModalAnswers::when<QColorDialog>([](QColorDialog *colors) { colors->reject(); });
    emit assigned->itemDoubleClicked(assigned->item(0));
    QCOMPARE(int(m_changedScenes.size()), changes + 1);
}

void TestTagHelper::refreshKeepsTheWindow()
{
    show(QStringLiteral("gun"), 3, true);
    // Kept to compare addresses: a later show() must refresh this same window, not open a second
    // one in its place.
    QDialog *first = dialog();
    first->move(40, 60);
    first->resize(450, 520);
    select("tagAvailableList", {"Props"});
    click(">");
    child<QComboBox>("tagScopeCombo")->setCurrentText(QStringLiteral("Screenplay"));
    child<QCheckBox>("tagAllInstancesCheck")->setChecked(true);
    // Another text, another scene and a draft. Size and scope choice survive, even with the scope
    // row hidden, while the "all instances" tick and the selected departments are cleared.
    show(QStringLiteral("car"), 5, false);
    QCOMPARE(dialog(), first);
    QCOMPARE(first->size(), QSize(450, 520));
    QCOMPARE(child<QComboBox>("tagScopeCombo")->currentText(), QStringLiteral("Screenplay"));
    QVERIFY(!child<QCheckBox>("tagAllInstancesCheck")->isChecked());
    QVERIFY(child<QWidget>("tagScopeWidget")->isHidden());
    QVERIFY(child<QListWidget>("tagAvailableList")->selectedItems().isEmpty());
    QVERIFY(listTexts("tagAssignedList").isEmpty());
    QCOMPARE(dialog()->property("tagText").toString(), QStringLiteral("car"));
    // Back to the first selection: its departments show again.
    show(QStringLiteral("gun"), 3, true);
    // The assigned list is filled from the stored tags on each show(), so "gun" in scene 3 gets
    // its Props back.
    QCOMPARE(listTexts("tagAssignedList"), QStringList({"Props"}));
}

void TestTagHelper::resetClosesIt()
{
    show(QStringLiteral("gun"), 3, false);
    QVERIFY(dialog());
    // Starting a load drops the window at once; no event has to be processed before dialog() is
    // null. A new draft does the same below.
    m_data->beginProductionLoad();
    QVERIFY(!dialog());
    show(QStringLiteral("gun"), 3, false);
    m_data->resetForNewWritingDraft(true);
    QVERIFY(!dialog());
    show(QStringLiteral("gun"), 3, false);
    dialog()->close();
    // Closing by hand leaves the deletion to a deferred event, which no event loop delivers during
    // this test. Sending it by hand deletes the window, after which dialog() must be null and not
    // a stale pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog());
}

QUILLANE_TEST_MAIN(TestTagHelper)
#include "tst_taghelper.moc"
