#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class IdRenumbering;
class QDialog;
class QTextStream;
class QWidget;

// The production model of one screenplay document: departments, cast and
// crew, items with custom fields, scene notes of items, production tags and
// where their text occurs, the production scene numbers of the locked script
// and the texts of the shooting calendar. A plain value held by the document;
// its operations send no notices (the windows that edit it report a user's
// change, see ProductionEdit). The script is referred to only by block ids,
// which are never checked against the document.
class ProductionData
{
public:
    struct Department
    {
        int id = -1;
        QString name;
        QColor color = QColor(180, 180, 180, 255);
        bool operator==(const Department &other) const;
    };

    struct Person
    {
        int id = -1; // -1: not added yet
        QString name;
        bool isCast = false;
        QString castRole;
        QList<int> departmentIds;
        QString title;
        QDate hireDate;
        QDate releaseDate; // meaningful only with hasReleaseDate
        bool hasReleaseDate = false;
        QString phone;
        QString guildUnion;
        QString membershipNumber;
        QString notes;
        bool operator==(const Person &other) const;
    };

    struct ProductionItem
    {
        int id = 0;
        QString name;
        QList<int> departmentIds;
        QString notes;
        bool operator==(const ProductionItem &other) const;
    };

    enum ProductionFieldType : int { Text = 0, Number = 1, Checkbox = 2, Date = 3, Time = 4, Dropdown = 5 };

    struct ProductionField
    {
        int id = 0;
        QString name;
        ProductionFieldType type = Text;
        bool operator==(const ProductionField &other) const;
    };

    struct ProductionItemField
    {
        int itemId = 0;
        int fieldId = 0;
        QString value;
        QStringList options;
        bool operator==(const ProductionItemField &other) const;
    };

    struct ProductionSceneItem
    {
        int sceneBlockId = 0;
        int itemId = 0;
        QString note;
        bool operator==(const ProductionSceneItem &other) const;
    };

    struct ProductionTagOccurrence
    {
        int blockId = 0;
        int sceneBlockId = 0;
        int startIndex = 0;
        int length = 0;
        bool operator==(const ProductionTagOccurrence &other) const;
    };

    struct ProductionTag
    {
        int id = 0;
        int itemId = 0; // 0: no item
        int sceneBlockId = 0;
        QString text;
        QList<int> departmentIds;
        QList<ProductionTagOccurrence> occurrences;
        bool operator==(const ProductionTag &other) const;
    };

    struct ProductionScene
    {
        int sceneBlockId = 0;
        int number = 0;
        QString suffix;
        bool operator==(const ProductionScene &other) const;
    };

    struct ProductionScheduleDay
    {
        QDate date;
        QString text; // never empty in the list
        bool operator==(const ProductionScheduleDay &other) const;
    };

    using TagOccurrenceResolver =
        std::function<QList<ProductionTagOccurrence>(const QString &text, int sceneBlockId, bool wholeScreenplay)>;
    using SceneNotice = std::function<void(int sceneBlockId)>;
    using ChangeNotice = std::function<void()>;

    ProductionData();
    ~ProductionData();

    // Read-only views of the lists; tags also for change in place.
    const QList<Department> &departments() const { return m_departments; }
    const QList<Person> &people() const { return m_people; }
    const QList<ProductionItem> &items() const { return m_items; }
    const QList<ProductionField> &fields() const { return m_fields; }
    const QList<ProductionItemField> &itemFields() const { return m_itemFields; }
    const QList<ProductionTag> &tags() const { return m_tags; }
    QList<ProductionTag> &tags() { return m_tags; }
    const QList<ProductionScene> &scenes() const { return m_scenes; }
    const QList<ProductionSceneItem> &sceneItems() const { return m_sceneItems; }

    // Callbacks the main window installs; this class never calls them itself.
    void setTagOccurrenceResolverCallback(const TagOccurrenceResolver &callback);
    void setTagDataChangedCallback(const SceneNotice &callback);
    void setTagSceneSelectedCallback(const SceneNotice &callback);
    const TagOccurrenceResolver &tagOccurrenceResolverCallback() const { return m_tagOccurrenceResolverCallback; }
    const SceneNotice &tagDataChangedCallback() const { return m_tagDataChangedCallback; }
    const SceneNotice &tagSceneSelectedCallback() const { return m_tagSceneSelectedCallback; }
    // Run after a user's change in the production manager or the Tag Helper
    // (ProductionEdit); the operations below never run it.
    void setProjectChangedCallback(const ChangeNotice &callback);
    const ChangeNotice &projectChangedCallback() const { return m_projectChangedCallback; }

    // Whether both hold the same production content: every list a project
    // file stores. Callbacks, counters and the Tag Helper are not compared.
    bool sameContent(const ProductionData &other) const;

    // Departments.
    int addDepartment(const QString &name);
    bool promptToAddDepartment(QWidget *parent);
    bool setDepartmentColor(int departmentId, const QColor &color);
    bool removeDepartment(int departmentId);

    // People.
    int addPerson(const Person &person);
    bool updatePerson(const Person &person);
    bool removePerson(int personId);

    // Items.
    int addItem(const ProductionItem &item);
    int findOrCreateItem(const QString &name);
    bool setItemNotes(int itemId, const QString &notes);
    bool removeItem(int itemId);

    // Custom fields and their values.
    int findOrCreateField(const QString &name, ProductionFieldType type);
    bool renameField(int fieldId, const QString &name);
    bool removeField(int fieldId);
    bool setItemFieldValue(int itemId, int fieldId, const QString &value);
    bool addItemFieldOption(int itemId, int fieldId, const QString &option);
    bool removeItemFieldOption(int itemId, int fieldId, const QString &option);

    // Scene-specific notes of items.
    QString sceneItemNote(int sceneBlockId, int itemId) const;
    void setSceneItemNote(int sceneBlockId, int itemId, const QString &text);

    // Shooting calendar texts.
    QString scheduleDayText(const QDate &date) const;
    void setScheduleDayText(const QDate &date, const QString &text);

    // Tags.
    int addTag(const ProductionTag &tag);
    bool removeTag(int tagId);
    // Appends `occurrence` unless `list` holds one at the same place (block,
    // start and length) already.
    static void addOccurrenceOnce(QList<ProductionTagOccurrence> &list,
                                  const ProductionTagOccurrence &occurrence);
    // Files a place of `text` under the tag of that text in the place's
    // scene, once: that tag when there is one, else a new tag standing for
    // `itemId` with `departmentIds`. A place without a scene is no tag's.
    void addTagOccurrence(const QString &text, int itemId, const QList<int> &departmentIds,
                          const ProductionTagOccurrence &occurrence);

    // The Tag Helper (taghelper.cpp): one modeless window per document,
    // opened for a finished tag-mode selection and refreshed in place for the
    // next one. Resetting the data for another project closes it.
    void showTagHelper(QWidget *parent, const QString &text, int sceneBlockId,
                       const QString &sceneHeading, const QString &pageLabel, bool scriptLocked,
                       int blockId, int startIndex, int length);
    QDialog *tagHelperDialog() const;
    void closeTagHelper();

    // Turning a locked script into a new writing draft. With carry-over the
    // tags, their items (with their values and scene notes) and the
    // departments stay, the tags without places: an unlocked script is
    // searched again when it is next locked. Without it none of them stays.
    // People and scene numbers go either way.
    void resetForNewWritingDraft(bool carryOverTags);
    // Files every tag and scene note under the first of these headings (the
    // draft's, in script order) that stands for its scene; those of a scene
    // none of them stands for go. Run before the reset, while the scenes
    // still have their numbers.
    void moveScenesTo(const QList<int> &headingBlockIds);

    // Project file records (productiondatafile.cpp). `fileVersion` is the
    // version the file's header declared (projectFileVersionFromHeader):
    // 2 for "QLNE|2" and header-less files, 3 for "QLNE|3".
    void saveProduction(QTextStream &stream) const;
    void beginProductionLoad();
    bool loadProductionLine(const QList<QString> &fields, int fileVersion = 2);
    // Gives every department, person, item, field and tag read an id of its
    // own and in range, with the references between them kept consistent.
    void finishProductionLoad();
    // The block ids the records read name, for the settling of the blocks'
    // ids; then each named again as the blocks settled (a block id out of
    // range that names no block drops what needs one).
    void noteLoadedBlockReferences(IdRenumbering &blockIds) const;
    void settleLoadedBlockReferences(const IdRenumbering &blockIds);

    // Production scene numbers (productiondatascenes.cpp).
    void assignSceneNumbers(const QList<int> &headingBlockIds);
    bool isProductionScene(int blockId) const;
    // The production scene a heading stands for, named by the scene's first
    // heading: a revised page's copy of a heading shares its number, and so
    // is the same scene. A heading without a number stands for itself.
    int sceneIdentity(int headingBlockId) const;
    int sceneNumberForBlockId(int blockId) const;
    QString sceneNumberTextForBlockId(int blockId) const;
    QString suggestedProductionSceneNumber(int previousBlockId, int nextBlockId) const;
    bool addProductionSceneWithSuffix(int blockId, int number, const QString &suffix);
    bool renumberProductionScene(int blockId, int number, const QString &suffix);
    bool copyProductionSceneNumber(int fromBlockId, int toBlockId);
    bool addProductionScene(int blockId, int previousBlockId, int nextBlockId);

    // The longest number text a scene may be given, digits and letters.
    static constexpr int MaxSceneNumberTextLength = 5;

private:
    // Scene numbers.
    const ProductionScene *findScene(int blockId) const;
    bool sceneNumberTaken(int number, const QString &suffix, int exceptBlockId) const;
    QString suggestedSuffix(int previousBlockId, int nextBlockId, int *number) const;

    // Records.
    void readDepartment(const QList<QString> &fields, int version);
    void readPerson(const QList<QString> &fields, int version);
    void readItem(const QList<QString> &fields, int version);
    void readField(const QList<QString> &fields, int version);
    void readItemField(const QList<QString> &fields, int version);
    void readSceneItem(const QList<QString> &fields, int version);
    void readTag(const QList<QString> &fields, int version);
    void readScene(const QList<QString> &fields, int version);
    void readScheduleDay(const QList<QString> &fields, int version);
    void settleLoadedDepartmentIds();
    void settleLoadedItemIds();
    void settleLoadedFieldIds();
    void settleLoadedPersonAndTagIds();

    void addDefaultDepartments(const QStringList &names);
    // Tag Helper internals.
    void buildTagHelper(QWidget *parent);
    void fillTagHelperAvailable();
    void fillTagHelperAssigned();
    void assignTagHelperDepartments();
    void unassignTagHelperDepartments();
    void addTagHelperDepartment();
    void recolourTagHelperDepartment(int departmentId);
    ProductionTag *tagHelperTag();
    // Keeps new item ids clear of every item id that tags, field values and
    // scene notes still name.
    void raiseItemCounterPastReferences();
    // References (productiondatareferences.cpp).
    int tagIndexFor(int sceneBlockId, const QString &text, int itemId, const QList<int> &departmentIds);
    void keepReferencesWhole();
    // Every numbered heading's scene identity, by its block id.
    QHash<int, int> sceneIdentities() const;
    void fileUnderSceneIdentities();
    void fileSceneNotesUnder(const QHash<int, int> &identities);
    void giveEveryTagAnItem();
    void dropRecordsOfGoneItems();

    TagOccurrenceResolver m_tagOccurrenceResolverCallback;
    QList<ProductionSceneItem> m_sceneItems;
    QList<ProductionScheduleDay> m_scheduleDays;
    SceneNotice m_tagDataChangedCallback;
    SceneNotice m_tagSceneSelectedCallback;
    ChangeNotice m_projectChangedCallback;
    bool m_departmentsLoaded = false;
    QList<Department> m_departments;
    int m_nextDepartmentId = 1;
    QList<Person> m_people;
    int m_nextPersonId = 1;
    QList<ProductionItem> m_items;
    int m_nextItemId = 1;
    QList<ProductionField> m_fields;
    int m_nextFieldId = 1;
    QList<ProductionItemField> m_itemFields;
    QList<ProductionTag> m_tags;
    int m_nextTagId = 1;
    QList<ProductionScene> m_scenes;
    // The open Tag Helper window, not owned; cleared by itself when the
    // window goes away.
    QPointer<QDialog> m_tagHelperDialog;
};
