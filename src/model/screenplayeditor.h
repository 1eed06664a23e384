#pragma once

#include "analytics/scenelists.h"
#include "analytics/scriptstatistics.h"
#include "analytics/wordusage.h"
#include "beats/altrail.h"
#include "model/dualdialoguedata.h"
#include "model/layoutcache.h"
#include "model/layoutitem.h"
#include "model/paginator.h"
#include "model/screenplayblock.h"
#include "model/screenplaylayout.h"
#include "production/productiondata.h"
#include "production/revisionpages.h"
#include "model/spellchecker.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <QTextLine>
#include <QTimer>

class BeatRail;
struct ProjectFileContent;
class QKeyEvent;
class QPainter;
class ScreenplayDocument;
struct ScreenplayRevision;

// The screenplay engine behind one page view: the live block list, its
// pagination, the caret and selections, undo, the block clipboard, page
// notes and the revision-mode state. Not a widget: the page view feeds it
// input in document coordinates and paints its pages through it.
//
// The class is implemented by concern: model/ holds the core, pagination,
// painting and page notes; editing/ the editing engine; files/ project
// files and output.
class ScreenplayEditor : public QObject
{
    Q_OBJECT

public:
    using LayoutItem = ::LayoutItem;
    using PaginationState = ::PaginationState;
    using CharacterUnit = ::CharacterUnit;

    enum PageNoteColor { Yellow = 0, Blue, Green, Pink, Orange, Purple, Gray, Black };

    struct PageNote
    {
        int pageIndex = 0;
        QString text;
        PageNoteColor color = Yellow;
    };

    enum MainScriptViewMode { Original = 0, LatestRevisions = 1 };

    struct LatestRevisionPageUnit
    {
        int pageNumber = 0;
        QString pageSuffix;
        QString labelSuffix;
        int revisionId = 0;
        QList<ScreenplayBlock> blocks;
        QList<LayoutItem> layoutItems;
        int pageCount = 1;
        // Where each block's text starts in its whole block (not 0 only for
        // the later pieces of a block a page break splits).
        QList<int> blockStarts;
        // The columns of each dual dialogue as far as they stand on this
        // page (a pair taller than a page reaches several units).
        QHash<int, DualDialogueData> dualDialogues;
    };

    // One production-tag mark found for a paint.
    struct ResolvedTagUnderline
    {
        int blockIndex = 0;
        int start = 0;
        int length = 0;
        QList<QColor> colors;
    };

    struct UndoState
    {
        QList<ScreenplayBlock> blocks;
        QHash<int, DualDialogueData> dualDialogues;
        QList<AltRail::AltMarker> altMarkers;
        int nextBlockId = 0;
        int cursorBlock = 0;
        int cursorPos = 0;
    };

    static QColor pageNoteColorValue(int color);

    explicit ScreenplayEditor(QObject *parent = nullptr);
    ~ScreenplayEditor() override;

    // ---- links -----------------------------------------------------------
    void setDocument(ScreenplayDocument *document) { m_document = document; }
    ScreenplayDocument *document() const { return m_document; }
    void setAltRail(AltRail *altRail) { m_altRail = altRail; }
    AltRail *altRail() const { return m_altRail; }
    void setBeatRail(BeatRail *beatRail) { m_beatRail = beatRail; }
    BeatRail *beatRail() const { return m_beatRail; }
    void setNextBeatIdCounter(int *counter) { m_nextBeatIdCounter = counter; }
    const int *nextBeatIdCounter() const { return m_nextBeatIdCounter; }

    // ---- content and flags -----------------------------------------------
    const QList<ScreenplayBlock> &screenplayBlocks() const { return m_screenplayBlocks; }
    const QHash<int, DualDialogueData> &dualDialogues() const { return m_dualDialogues; }
    const ScreenplayLayout &screenplayLayout() const { return m_screenplayLayout; }
    const QList<LayoutItem> &layoutItems() const { return m_layoutCache.items(); }
    int nextBlockId() const { return m_nextBlockId; }
    int cursorBlock() const { return m_cursorBlock; }
    int cursorPos() const { return m_cursorPos; }
    const QList<int> &selectedBlockIds() const { return m_selectedBlockIds; }
    bool hasUnsavedChanges() const { return m_unsavedChanges; }
    const QString &currentFilePath() const { return m_currentFilePath; }
    void clearCurrentFilePath() { m_currentFilePath.clear(); }
    bool isTagMode() const { return m_tagMode; }
    void setTagMode(bool enabled);
    bool isSpellCheckEnabled() const { return m_spellCheckEnabled; }
    void setSpellCheckEnabled(bool enabled);
    bool isHighlightingAlt() const { return m_highlightingAlt; }
    void setHighlightingAlt(bool enabled);
    bool hasEditorialColors() const;
    const SpellChecker &spellChecker() const { return m_spellChecker; }
    SpellChecker &spellChecker() { return m_spellChecker; }

    QString blockTypeToString(ScreenplayBlockType type) const { return blockTypeKeyword(type); }
    ScreenplayBlockType stringToBlockType(const QString &text) const
    {
        return blockTypeFromKeyword(text);
    }

    void updateShortcutContext();
    void clearProject();
    void normalizeDocument();
    bool removeBlockById(int blockId, bool pushUndo);
    void removeBlocksByIds(const QList<int> &ids, bool pushUndo);
    void deleteSelectedBlocks(bool pushUndo);
    void renameCharacter(const QString &oldName, const QString &newName);

    // Replaces the whole script (an import, a revision page, a test fixture):
    // ids stay as given and the id counter moves past them.
    void setScreenplayBlocks(const QList<ScreenplayBlock> &blocks,
                             const QHash<int, DualDialogueData> &dualDialogues = {});
    void setCursorPosition(int block, int pos);

    // ---- pagination ------------------------------------------------------
    QList<LayoutItem> buildLayoutItems() const;
    int characterUnitStartForBlock(int index) const;
    CharacterUnit buildCharacterUnit(int cueIndex) const;
    bool shouldRenderContd(int index) const;
    double blockBottom(int blockId) const;
    QRectF currentBlockDocumentRect() const;
    int pageCount() const;
    double documentHeight() const;
    double cursorDocumentY() const;
    QRectF editorRect() const { return m_screenplayLayout.editorRect(); }
    double pageGap() const { return m_screenplayLayout.pageGap(); }
    double renderedLineTop(const ScreenplayLayout::RenderedBlock &rendered, int line) const
    {
        return Paginator::renderedLineTop(rendered, line);
    }
    double renderedLineBottom(const ScreenplayLayout::RenderedBlock &rendered, int line) const
    {
        return Paginator::renderedLineBottom(rendered, line);
    }
    double renderedLinesHeight(const ScreenplayLayout::RenderedBlock &rendered, int start,
                               int count) const
    {
        return Paginator::renderedLinesHeight(rendered, start, count);
    }

    // ---- re-layout -------------------------------------------------------
    void rebuildEntireLayout();
    void refreshLayout() { rebuildEntireLayout(); }
    void rebuildLayoutFromBlock(int blockIndex);

    // ---- painting --------------------------------------------------------
    void paintEditor(QPainter *painter, bool darkPage, const QList<LayoutItem> &items,
                     int pageIndex, bool interactive);
    // Another list's pages (the latest revisions); `blockStarts` places
    // pieces of split blocks in their whole blocks for the tag marks.
    void paintEditorForBlocks(QPainter *painter, bool darkPage, const QList<ScreenplayBlock> &blocks,
                              const QList<LayoutItem> &items, int pageIndex, bool interactive,
                              const QList<int> &blockStarts = {});
    void paintRenderedBlock(QPainter *painter, const ScreenplayLayout::RenderedBlock &rendered,
                            double x, double y) const;

    // ---- page notes ------------------------------------------------------
    const QList<PageNote> &pageNotes() const { return m_pageNotes; }
    const PageNote *pageNoteForPage(int pageIndex) const;
    void setPageNote(int pageIndex, const QString &text, PageNoteColor color);
    void deletePageNote(int pageIndex);
    void movePageNote(int fromPage, int toPage);

    // ---- undo ------------------------------------------------------------
    void pushUndoState();

    // ---- caret and selections --------------------------------------------
    void updatePreferredCursorX();
    void setSelectedBlockIds(const QList<int> &ids);

    // ---- script lock and revision mode (production/) ---------------------
    // While a revision is open its blocks are the live list; the main script
    // and its caret wait aside. Each block list keeps its own undo history.
    bool canModifyScreenplay() const;
    bool isScriptLocked() const;
    bool isRevisionMode() const { return m_revisionMode; }
    int activeRevisionIdValue() const { return m_activeRevisionId; }
    int revisionViewPageNumberValue() const { return m_revisionViewPageNumber; }
    bool isRevisionBrowsingPage() const { return m_revisionBrowsingPage; }
    int displayedRevisionId() const;
    // The main script as it was locked (the put-aside list while a revision
    // is open).
    QList<ScreenplayBlock> originalLockedScreenplayBlocks() const { return mainScriptBlocks(); }
    MainScriptViewMode mainScriptViewModeValue() const { return m_mainScriptViewMode; }
    void setMainScriptViewMode(MainScriptViewMode mode) { m_mainScriptViewMode = mode; }
    // The pages of the latest-revisions view (revised pages can grow).
    int latestRevisionsPageTotal() const;
    const QList<LatestRevisionPageUnit> &latestRevisionPageUnitsValue() const
    {
        return m_latestRevisionPageUnits;
    }

    // Lock: numbers the scenes of the live list and pins the tags made on
    // the draft to the places their text stands in their scene.
    void assignProductionSceneNumbers();
    void resolveProductionTagOccurrencesForLock();
    // A revision being locked: the tags that stood on its page, made again
    // wherever their text stands in it as a whole word.
    void carryOverRevisionTags(ScreenplayRevision &revision);
    // On a locked script, the whole-word places of a text in one scene (of
    // the live list) or in the whole script as it now reads.
    QList<ProductionData::ProductionTagOccurrence>
    resolveProductionTagOccurrences(const QString &text, int sceneBlockId, bool wholeScreenplay);

    // Cutting pages: the pieces of the blocks placed on one page, split
    // blocks keeping their id (viewPageBlocks) or with fresh ids for a new
    // revision (snapshotPageBlocks).
    QList<ScreenplayBlock> viewPageBlocks(int pageIndex, const QList<LayoutItem> &items) const;
    QList<ScreenplayBlock> snapshotPageBlocks(int pageIndex);
    QList<LayoutItem> buildLayoutItemsForBlocks(const QList<ScreenplayBlock> &blocks) const;
    // The same with the dual-dialogue columns taken from `dualDialogues`,
    // for a list that begins inside the speech of `continuedSpeech` when
    // that is not empty (a revised page cut from such a page).
    QList<LayoutItem> buildLayoutItemsForBlocks(const QList<ScreenplayBlock> &blocks,
                                                const QHash<int, DualDialogueData> &dualDialogues,
                                                const ContinuedSpeech &continuedSpeech = {}) const;
    // The speech that the page a revision was cut from began inside (its
    // cue is repeated with " (CONT'D)" at the top of the revision's first
    // page); empty when that page began otherwise.
    ContinuedSpeech revisionContinuedSpeech(const ScreenplayRevision &revision) const;
    QList<ScreenplayBlock> viewMainScreenplayPageBlocks(int pageIndex) const;
    // The page as it now reads: its latest locked revision, else the main page.
    QList<ScreenplayBlock> latestProductionPageBlocks(int pageNumber) const;

    // Unlocking: the open project becomes an unlocked draft of these blocks
    // (the main script as locked, or the latest revisions); false, changing
    // nothing, without a document or blocks.
    bool createNewWritingDraft(const QList<ScreenplayBlock> &blocks, bool carryOverTags);

    // In tag mode, reports the text selection (from its anchor block) with
    // its scene, page and place, as a finished drag does.
    void completeTagSelection();

    // The project as a file would store it: the main script, the revisions
    // with the open one's current blocks, ALTs, beats and the rest.
    ProjectFileContent projectFileContent() const;

    // Revision lifecycle. Every refusal is a quiet null or false.
    // Puts the open revision's current blocks into its record (done by
    // leaving and switching; locking a revision does it first too).
    void storeOpenRevisionBlocks();
    ScreenplayRevision *createRevisionForPage(int pageIndex, int subPageIndex);
    bool enterRevisionMode(int revisionId);
    bool switchActiveRevision(int revisionId, int pageIndex);
    void leaveRevisionMode();
    bool showNextRevisionPage();
    bool showPreviousRevisionPage();

    // Lookups over the document's revisions.
    const ScreenplayRevision *latestLockedRevisionForPage(int pageNumber, const QString &suffix) const;
    int latestLockedRevisionIdForPage(int pageNumber) const;
    int editableRevisionIdForPage(int pageNumber) const;
    bool revisionHasRevisionInProgress(int revisionId) const;
    int revisionInProgressForRevision(int revisionId) const;
    int productionPageRevisionStatus(int pageNumber) const;
    // The production scene in which the open revision's page begins.
    bool resolveRevisionStartingProductionScene(int &sceneBlockId, QString &heading) const;

    // The latest-revisions view: one unit per printed page, every revised
    // page replaced by the pages of its latest locked revision (and those by
    // theirs). A cache: readers that need it current rebuild it first.
    void rebuildLatestRevisionPageUnits();
    void prepareLatestRevisionView();
    QList<ScreenplayBlock> latestRevisionScreenplayBlocks();
    // The caret on a block of the script as production reads it: opening,
    // switching or leaving revisions as the latest-revisions view needs.
    bool goToProductionBlockId(int blockId);
    bool goToProductionAfterDualDialogue(int blockId);

    // Page labels, revision headers and release colours of revised pages.
    QString productionPageLabel(int pageNumber, const QString &suffix, int subPageIndex) const;
    QString revisionViewPageSuffixValue() const;
    QString revisionPageCustomSuffix(int subPageIndex) const;
    // The label sub-page k of the open revision shows under page number n:
    // its custom page number when it has one, else 12, 12A, ...
    QString revisionPageLabel(int pageNumber, int subPageIndex) const;
    // The label the first page of `revision` shows, its custom page number
    // included: the name lists of revisions give it.
    QString revisionLabel(const ScreenplayRevision &revision) const;
    bool setRevisionPageCustomSuffix(int subPageIndex, const QString &text);
    bool clearRevisionPageCustomSuffix(int subPageIndex);
    QString revisionHeaderText(int revisionId) const;
    QString displayedRevisionHeaderText() const;
    QColor revisionPageColor(int revisionId) const;
    QColor displayedRevisionPageColor() const;

    // ---- typing assists (completions shown as ghost text) ----------------
    QString characterGhostText() const;
    QString sceneTimeGhostText() const;
    QString locationGhostText() const;

    // ---- key handling, element rules and block commands (editing/) -------
    void keyPress(QKeyEvent *event);
    void keyRelease(QKeyEvent *event);

    bool handleSceneHeadingKeyRules(QKeyEvent *event);
    bool takeQuickPrefixContinuation(QKeyEvent *event);
    bool handleTransitionKeyRules(QKeyEvent *event);
    bool handleCharacterKeyRules(QKeyEvent *event);
    bool handleDialogueKeyRules(QKeyEvent *event);
    bool handleParentheticalKeyRules(QKeyEvent *event);
    bool handleActionKeyRules(QKeyEvent *event);

    void deleteCurrentBlock();
    void insertSceneHeadingBlock();
    void insertCharacterBlock();
    void insertTransitionBlock();
    void insertDialogueBlock();
    void insertActionBlock();
    void insertParentheticalBlock();
    void replaceTransition(const QString &transition);
    void replaceCharacter(const QString &name);
    void replaceCharacterSuffix(const QString &suffix);
    void removeCharacterSuffix();
    void commitSceneHeading(const QString &prefix, const QString &location, const QString &time);
    void splitCurrentBlockAtCursor();
    void deleteCharacterUnit();
    void mergeAdjacentBlocks(int first, int second);

    bool handleStandaloneIAutoCap(const QString &input, QString &text);
    bool isQualifiedSceneHeading(const QString &text) const;
    QString extractSceneHeadingLocation(const QString &text) const;
    void commitCurrentCharacter();
    // The name a cue counts for in the characters: its text before " (",
    // trimmed (empty for a cue that names nobody).
    static QString cueName(const QString &cueText);
    int normalizeCursorIndex(int index) const;
    int normalizeParentheticalCursorIndex(int index) const;

    void maybePushTypingUndo(ScreenplayBlockType type, const QString &newText, const QString &input);
    void restoreUndoState(const UndoState &state);
    void performUndo();
    void performRedo();
    bool canUndo() const { return m_undoIndex >= 0; }
    bool canRedo() const { return m_undoIndex + 1 < m_undoStack.size(); }

    // The text selection in document order.
    struct SelectionRange
    {
        bool valid = false;
        int startBlock = -1;
        int startPos = 0;
        int endBlock = -1;
        int endPos = 0;
    };
    SelectionRange normalizedSelection() const;
    // The ordered text selection as four values; false when there is none.
    bool selectionBounds(int &startBlock, int &startPos, int &endBlock, int &endPos) const;
    // Positions are brought into the text, never into the middle of a
    // character.
    void setTextSelection(int anchorBlock, int anchorPos, int endBlock, int endPos);
    void clearTextSelection();
    int moveCursorVertically(int delta) const;
    int cursorPositionForX(int blockIndex, bool lastLine) const;
    void moveCursorToDocumentStart();
    void moveCursorToDocumentEnd();
    bool goToBlockId(int blockId);
    QList<int> semanticBlockIdsForBlock(int fromIndex, int toIndex) const;
    QList<int> altHighlightDualDialogue(const QList<int> &ids) const;
    void performSelectAll();
    void performSelectScene();
    int anchorBlockIdForSelection() const;
    QList<int> liveAltBlockIdsForSelection() const;
    bool semanticSelectionCanBecomeDualDialogue() const;
    QList<ScreenplayBlock> dualDialogueUnitForBlockId(int blockId) const;
    int adjustInsertionIndexForCharacterUnit(int index, bool above);
    QList<int> emptyBlockIds() const;
    void normalizeTagSelectionToWordBoundaries();
    void deleteSelectedText();

    // ---- mouse, context menus, clipboard, formatting, find (editing/) ----
    // Find and replace over the live blocks (dual-dialogue columns excluded).
    bool findNext(const QString &text);
    bool findPrevious(const QString &text);
    bool replaceSelection(const QString &findText, const QString &replacement);
    int replaceAll(const QString &findText, const QString &replacement);

    // Mouse input in document coordinates. The button is passed in so that
    // callers (and tests) decide it, not the global mouse state.
    void mousePress(const QPointF &documentPoint, bool shiftHeld,
                    Qt::MouseButton button = Qt::LeftButton);
    void mouseMove(const QPointF &documentPoint);
    void mouseRelease(const QPointF &documentPoint);

    // Block-selection menu and the production scene offer on release.
    void showSemanticSelectionMenu();
    void offerMarkSemanticSelectionAsScene();

    // Block clipboard and the system clipboard's plain text.
    void captureSelectedBlocks(QList<ScreenplayBlock> &outBlocks,
                               QHash<int, DualDialogueData> &outColumns) const;
    void performCopy();
    void performCut();
    void setPendingCut(const QList<ScreenplayBlock> &blocks,
                       const QHash<int, DualDialogueData> &columns);
    void performPendingInsertion(int blockIndex, bool above);
    bool hasPendingBlockClipboard() const { return m_clipboardMode != 0; }
    // A block cut waits to be placed (its blocks are nowhere else).
    bool hasPendingBlockCut() const { return m_clipboardMode == 1 && m_cutOriginIndex >= 0; }
    // Ends an ALT insert that waits for its placement: the ALT's blocks
    // leave the clipboard and the rail stops waiting (altInsertCancelled).
    void dropPendingAltInsert();
    int blockClipboardMode() const { return m_clipboardMode; }
    const QList<ScreenplayBlock> &blockClipboard() const { return m_clipboardBlocks; }
    void performTextCopy();
    void performCopyAsPlainText();
    void performTextCut();
    void performTextPaste();
    QList<ScreenplayBlock> recognizePastedScreenplay(const QString &text) const;
    void insertPastedScreenplay(const QList<ScreenplayBlock> &blocks);
    // Ctrl+V: plain paste, or the "Smart Paste" question when the clipboard
    // text holds screenplay elements.
    void performSmartPaste();

    // The text selection (anchor and moving end; anchor block -1: none).
    int selectionAnchorBlock() const { return m_selectionStartBlock; }
    int selectionAnchorPos() const { return m_selectionStartPos; }
    int selectionEndBlock() const { return m_selectionEndBlock; }
    int selectionEndPos() const { return m_selectionEndPos; }

    // Character formatting of the text selection, or the pending typing style.
    void toggleBoldSelection();
    void toggleItalicSelection();
    void toggleUnderlineSelection();
    void setSelectionPointSize(int pointSize);
    void applySelectionColor(const QColor &color, bool highlight);
    void setSelectionTextColor(const QColor &color) { applySelectionColor(color, false); }
    void setSelectionHighlightColor(const QColor &color) { applySelectionColor(color, true); }
    void removeAllEditorialColors();
    bool pendingBold() const { return m_pendingBold; }
    bool pendingItalic() const { return m_pendingItalic; }
    bool pendingUnderline() const { return m_pendingUnderline; }
    int pendingPointSize() const { return m_pendingPointSize; }

    // ---- project files, project commands, recovery, FDX (files/) --------
    // Writes the whole project ("QLNE|3") through a temporary file; false,
    // with the old file untouched, when anything fails. Changes nothing here.
    bool saveProjectToFile(const QString &filePath) const;
    // Replaces the project with the file's. A file that cannot be read
    // changes nothing and shows "Open Failed"; leaves the project modified.
    bool openProjectFromFile(const QString &filePath);
    // The project commands; the saves report whether the file was written
    // and show "Save Failed" when it was not.
    bool saveProject();
    bool saveProjectAs();
    bool saveProjectAs(const QString &filePath);
    bool confirmSaveBeforeContinuing();
    bool newProject();
    bool openProject();
    bool openProjectFromPath(const QString &filePath);
    QString promptForNewProjectFilePath() const;
    bool saveRecoverySnapshot(const QString &recoveryFolder, int keepRecentCount, bool keepWorkDays,
                              int workDayCount) const;
    // FDX: the import asks about unsaved work, is refused while the script
    // is locked and shows "Import Failed" when the file cannot be read.
    bool importFdxFile(const QString &filePath);
    void appendImportedBlock(ScreenplayBlockType type, const QString &text);
    bool exportFdxFile(const QString &filePath) const;
    // The system's reason for the last failed file operation.
    QString lastFileErrorString() const { return m_lastFileError; }

    // ---- paged rendering, PDF export and printing (files/) ---------------
    struct PdfWatermarkOptions
    {
        bool enabled = false; // on, with a text that is not empty
        QString text;         // trimmed, at most two lines
        int placement = 0;    // 0 diagonal centre, 1 centre, 2 bottom centre
    };

    // Paint script pages onto a paged device whose painter the caller began
    // (and ends). Pages are laid out at dpiX x dpiY and scaled to the device;
    // firstPage..lastPage (0-based, inclusive) are clamped to the pages there
    // are. The watermark may be null.
    void renderPagedDocument(QPainter *painter, class QPagedPaintDevice *device, double dpiX,
                             double dpiY, int firstPage, int lastPage,
                             const PdfWatermarkOptions *watermark);
    void renderLatestRevisionsPagedDocument(QPainter *painter, class QPagedPaintDevice *device,
                                            double dpiX, double dpiY, int firstPage, int lastPage,
                                            const PdfWatermarkOptions *watermark);
    void paintPdfWatermark(QPainter *painter, class QPagedPaintDevice *device,
                           const PdfWatermarkOptions &options);

    // True when printing or exporting may go on; offers to drop editorial
    // colours first.
    bool confirmColorsBeforeOutput();
    void exportPdf();
    // The export without any dialog: the whole script (and the title page
    // when asked) into a PDF file, written atomically.
    bool writePdfFile(const QString &path, bool withTitlePage, const PdfWatermarkOptions &watermark,
                      QString *reason);
    void printProject();
    // The document's title page: on the PDF writer's current page in device
    // pixels, or on an 8.5 x 11 in page at the layout's resolution.
    void exportPdfTitlePage(QPainter *painter, class QPagedPaintDevice *device);
    void printTitlePage(QPainter *painter);

    // ---- statistics over the script (analytics/) -------------------------
    // Every statistic is worked out afresh from the blocks on each call. The
    // production forms read the latest-revisions view while the script is
    // locked (as last built, unless they say they rebuild it) and the live
    // blocks otherwise; the plain forms always read the live blocks.
    using AnalyticsScene = SceneLists::Scene;
    using CharacterUsage = ScriptStatistics::CharacterUsage;
    using CharacterSceneUsage = ScriptStatistics::CharacterSceneUsage;
    using CharacterStatistics = ScriptStatistics::CharacterStatistics;
    using CharacterDialogueContext = ScriptStatistics::CharacterDialogueContext;
    using LocationStatistics = ScriptStatistics::LocationStatistics;
    using LocationScene = ScriptStatistics::LocationScene;
    using WordUsageStatistics = WordUsage::Statistics;

    QList<AnalyticsScene> analyticsScenes() const;
    // Rebuilds the latest-revisions view while locked; empty without a document.
    QList<AnalyticsScene> productionAnalyticsScenes();
    QStringList charactersInScene(int sceneHeadingBlockId) const;
    // Rebuilds the latest-revisions view while locked.
    int productionScenePageEighths(int sceneHeadingBlockId);

    CharacterStatistics buildCharacterStatistics(const QString &name) const;
    CharacterStatistics buildProductionCharacterStatistics(const QString &name) const;
    void prepareProductionCharacterAnalytics();
    QStringList productionCharacterNames() const;
    QList<CharacterDialogueContext> buildCharacterDialogueContexts(const CharacterSceneUsage &scene) const;
    QList<CharacterDialogueContext> buildProductionCharacterDialogueContexts(const CharacterSceneUsage &scene);
    // The caret to the first dialogue line of the cue with that id.
    bool goToCharacterDialogue(int cueBlockId);
    QString buildCharacterAnalyticsReport();

    LocationStatistics buildLocationStatistics(const QString &location) const;
    LocationStatistics buildProductionLocationStatistics(const QString &location) const;
    void prepareProductionLocationAnalytics();
    QStringList productionLocationNames() const;
    QList<LocationScene> locationScenes(const QString &location) const;
    QString buildLocationAnalyticsReport(bool sortByWeight);

    QList<WordUsageStatistics> buildWordUsageStatistics() const;

    // "3/8", "1", "1 4/8"; empty for 0 or less.
    static QString formatPageEighths(int eighths) { return SceneLists::formatPageEighths(eighths); }

    // The caret to a cue's dialogue in the script as production reads it
    // (see goToProductionBlockId).
    bool goToProductionCharacterDialogue(int cueBlockId);

    // Catalogue edits (order, visibility, notes, deletion) live in the
    // project file, so the next save must write them.
    // For changes made outside the editor's own commands (title page,
    // catalogues): the project now differs from its file.
    void markProjectChanged() { m_unsavedChanges = true; }

Q_SIGNALS:
    void revisionRequested(int pageNumber, int sourcePageIndex);
    void tagSelectionCompleted(const QString &text, int sceneBlockId, const QString &sceneHeading,
                               const QString &pageLabel, int blockId, int startIndex, int length);
    void characterManagementRequested(const QString &character);
    void projectSaved();
    void emptyBlockPopupRequested();
    void projectLoaded();
    void boldStateChanged(bool checked);
    void italicStateChanged(bool checked);
    void underlineStateChanged(bool checked);
    void sceneHeadingCommitted();
    void editorChanged();
    void repaintRequested();
    void shortcutContextChanged(ScreenplayBlockType blockType, bool blockHasText);
    void sceneHeadingPrefixPopupRequested();
    void transitionPopupRequested();
    void characterSuffixPopupRequested();
    void createAltRequested(int anchorBlockId, const QString &name, const QList<int> &liveBlockIds);
    void altInsertCompleted(int anchorBlockId);
    void altInsertCancelled();

private Q_SLOTS:
    void blinkCaret();

private:
    Paginator paginator() const;
    // A list that is not live is paginated on its own: the ALT rail's
    // markers belong to the live list and are never moved by it.
    Paginator paginatorFor(const QList<ScreenplayBlock> &blocks,
                           const ContinuedSpeech &continuedSpeech = {}) const;
    bool layoutCacheIsCurrent() const;
    // The block's rendering from the cached pagination, or a fresh one when
    // the cache does not hold it.
    ScreenplayLayout::RenderedBlock renderingOfBlock(int blockIndex) const;
    void finishStructuralChange();
    void appendEmptySceneHeadingIfEmpty();
    // Bulk changes of the live list, each one pass however many blocks move.
    void insertBlocks(int at, const QList<ScreenplayBlock> &blocks);
    void removeBlocksWithIds(const QSet<int> &ids); // with their dual-dialogue columns
    void resetLinkedModelsForNewProject();
    double caretX() const;

    // ---- painting helpers ----------------------------------------------
    struct PaintContext
    {
        QPainter *painter = nullptr;
        // The blocks the items were laid out from; the caret and the
        // selections belong to the live list only.
        const QList<ScreenplayBlock> *blocks = nullptr;
        QList<int> blockStarts; // of split pieces in their whole blocks
        bool liveBlocks = true;
        bool interactive = false;
        QColor textColor;
        QColor selectionFill;
        bool hasSelection = false;
        int selStartBlock = -1;
        int selStartPos = 0;
        int selEndBlock = -1;
        int selEndPos = 0;
        QList<ResolvedTagUnderline> tagMarks;
    };
    // One drawn line: its text range in block positions and its top.
    struct LinePaint
    {
        QTextLine line;
        int start = 0;
        int length = 0;
        int paragraphStart = 0;
        double top = 0.0;
    };
    void paintDualDialogueItem(const PaintContext &context, const LayoutItem &item);
    void paintTextItem(const PaintContext &context, const LayoutItem &item);
    void paintTextSelection(const PaintContext &context, int blockIndex, const LinePaint &lp);
    void paintSpelling(const PaintContext &context, int blockIndex, const LinePaint &lp);
    void paintGhostAndCaret(const PaintContext &context, const LayoutItem &item, double h);
    void paintSceneNumbers(const PaintContext &context, const ScreenplayBlock &block,
                           const LinePaint &lp, double bx);
    void paintTagBoxes(const PaintContext &context, int blockIndex, const LinePaint &lp);
    QHash<int, QList<int>> blocksByScene(const QList<ScreenplayBlock> &blocks) const;
    QList<ResolvedTagUnderline> resolveTagMarks(const QList<ScreenplayBlock> &blocks,
                                                const QList<int> &blockStarts) const;
    void paintItems(PaintContext &context, bool darkPage, const QList<LayoutItem> &items,
                    int pageIndex);

    // ---- key handling internals (editing/) -------------------------------
    enum EditRun { NoRun = 0, TypingRun, BackspaceRun, DeleteRun };
    bool isEditingKey(const QKeyEvent *event, const QString &dash) const;
    void requestRevisionForCaret();
    bool runControlShortcut(QKeyEvent *event);
    void smartPaste();
    bool cycleCompletion(QKeyEvent *event);
    bool handleDeletionKey(QKeyEvent *event);
    bool handleMotionKey(QKeyEvent *event);
    void typeText(const QString &input);
    void beginEditRun(EditRun run);
    void finishTyping();
    void usualTail(int blockIndex);
    void finishEdit(int layoutFrom, bool fullLayout, bool repaint);
    void retypeBlock(int index, ScreenplayBlockType type);
    void removeEmptySpeechBlock();
    bool hasTextSelection() const;
    int insertBlockAfter(int index, ScreenplayBlockType type, const QString &text = QString());
    int removeFollowingEmptyBlocks();
    void enterBlockOfType(ScreenplayBlockType type);
    bool appendToCaretBlock(const QString &ghost);
    void insertLineBreakAtCaret();
    void joinBlockInto(int target, int source);
    QString acceptedGhostText() const;
    QStringList completionCandidates(int kind, const QString &prefix) const;
    int completionIndexFor(int kind, const QString &prefix) const;
    int completionAtCaret(QString *prefix) const;
    QString ghostTextOfKind(int kind) const;
    void clampCaretAndSelection();
    // Drops a selection whose blocks are gone, brings its ends into the text.
    void clampTextSelection();
    bool unchangedSince(const UndoState &state) const;
    // The live script as a snapshot with storage of its own.
    UndoState liveState() const;
    EditRun m_editRun = NoRun;
    int m_editRunBlockId = -1;
    int m_editRunPos = -1;

    // ---- mouse, clipboard and formatting internals (editing/) ------------
    struct MouseHit
    {
        int blockIndex = -1;
        int position = 0;    // caret position for the point, cue and parenthetical rules applied
        int rawPosition = 0; // before the parenthetical rule
        bool dualDialogue = false;
        QPointF point;
    };
    bool hitTest(const QPointF &point, MouseHit &hit);
    int hitBlockIndex(const QPointF &point) const;
    bool textSelectionCounts() const;
    void dropTextSelection();
    void placeCaretFromPress(const MouseHit &hit);
    void showCaretAfterPress();
    void putBackPendingCut();
    void clearBlockClipboard();
    // The clipboard holds an ALT's blocks handed over by the ALT rail.
    bool clipboardHoldsAltInsert() const { return m_clipboardMode == 1 && m_cutOriginIndex < 0; }
    void showPlacementMenu(int blockIndex);
    void refusePendingPlacement();
    void showDualDialogueMenu(int blockIndex);
    void unpackDualDialogue(int blockIndex);
    void deleteDualDialogue(int blockIndex);
    void showTextSelectionMenu();
    void handleRightPress(const MouseHit &hit);
    void showNoSelectionMenus(const MouseHit &hit);
    bool offerDashMenu(int blockIndex, int position);
    bool offerSpellingMenu(int blockIndex, int position);
    void guardedCut();
    void promptCreateAlt();
    void makeDualDialogue();
    void offerRenumberScene(int blockId, const QString &current);
    void offerMarkScene(int blockIndex, int blockId);
    int previousNumberedSceneId(int blockIndex) const;
    bool documentScriptLocked() const;
    ProductionData *documentProductionData() const;
    QString sceneNumberTextForBlock(int blockId) const;
    enum class FormatFlag { Bold, Italic, Underline };
    void toggleFormatFlag(FormatFlag flag);
    bool singleBlockTextSelection(int &lo, int &hi) const;
    void finishFormattingChange(int blockIndex);

    // The script as the statistics read it (analytics/screenplayeditorstatistics.cpp).
    friend class TestProductionAnalytics;
    AnalyticsScript liveAnalyticsScript(bool withPages) const;
    AnalyticsScript productionAnalyticsScript(bool withPages) const;
    bool analyticsReadsProductionView() const;

    // ---- revision mode internals (production/) ---------------------------
    const LatestRevisionPageUnit *latestRevisionUnitHolding(int blockId) const;
    int latestCopyOfSceneHeading(int headingBlockId) const;
    // Which list the live list is, for its undo history: the main script,
    // a revision (its id), or a browsed page (read-only, no history).
    static constexpr int kMainScriptList = 0;
    static constexpr int kBrowsedPageList = -1;
    struct UndoHistory
    {
        QList<UndoState> states;
        int index = -1;
    };
    // The editor's view of the revision state that goes with a live list.
    struct RevisionView
    {
        bool revisionMode = false;
        int activeRevisionId = 0;
        int viewPageNumber = 0;
        bool browsing = false;
        int browsedRevisionId = 0;
        ContinuedSpeech continuedSpeech; // see m_liveContinuedSpeech
    };
    struct ListCursor
    {
        int block = 0;
        int pos = 0;
        int pageIndex = 0; // above 0: the first block on that page instead
    };
    void installLiveBlockList(const QList<ScreenplayBlock> &blocks, int listKey,
                              const RevisionView &view, const ListCursor &cursor,
                              const LayoutCache *layout = nullptr);
    void settlePendingEdits();
    void clearRevisionState();
    const QList<ScreenplayBlock> &openRevisionCurrentBlocks() const;
    const QList<ScreenplayBlock> &mainScriptBlocks() const;
    QList<LayoutItem> mainScriptLayoutItems() const;
    QList<LayoutItem> liveLayoutItems() const;
    bool showRevisionPage(int pageNumber);
    struct BrowsedPage
    {
        QList<ScreenplayBlock> blocks;
        QHash<int, DualDialogueData> columns;
        QList<int> starts; // where each piece begins in its whole block
        ContinuedSpeech speech;
        int revisionId = 0; // its latest locked revision, 0 for a main page
    };
    BrowsedPage browsedPage(int pageNumber) const;
    QList<ScreenplayBlock> snapshotBlocks(const QList<ScreenplayBlock> &source,
                                          const QList<LayoutItem> &items, int pageIndex);
    // The one scene rule of tagging: a heading opens a scene when it is
    // qualified or has a production number, and a scene is named by its
    // first heading (ProductionData::sceneIdentity).
    bool opensProductionScene(const ScreenplayBlock &heading) const;
    int sceneInForce(const ScreenplayBlock &heading, int currentScene) const;
    // The last heading that opens a scene before page `pageNumber` of the
    // script as it now reads (for `revision`, before its own sub-page); an
    // empty block when there is none.
    ScreenplayBlock sceneHeadingBeforePage(int pageNumber, const ScreenplayRevision *revision) const;
    int sceneAtStartOf(const ScreenplayRevision &revision) const;
    QList<DualDialogueData> draftColumns(const QList<ScreenplayBlock> &blocks);
    QList<ScreenplayBlock> joinedDraftBlocks(const QList<ScreenplayBlock> &blocks, int &nextBlockId);
    void appendLatestRevisionPageUnit(int pageNumber, const QString &suffix,
                                      const RevisionPages::Page &page, int sourceRevisionId,
                                      int subPageIndex, QSet<int> &path);
    ContinuedSpeech revisionContinuedSpeech(const ScreenplayRevision &revision, QSet<int> &seen) const;
    ContinuedSpeech openRevisionContinuedSpeech() const;
    const ScreenplayRevision *revisionById(int revisionId) const;
    ScreenplayRevision *revisionById(int revisionId);
    QHash<int, DualDialogueData> ownDualDialogues(const QList<ScreenplayBlock> &blocks) const;

    // ---- project file internals (files/) ---------------------------------
    void applyProjectFileContent(const ProjectFileContent &content, ProductionData *production);
    void rebuildCataloguesFromBlocks();
    bool saveProjectToPath(const QString &filePath);
    void finishSuccessfulSave(const QString &filePath);
    void rememberProjectFolder(const QString &filePath) const;
    QString projectDialogStartFolder() const;
    static void showFileWarning(const QString &title, const QString &text);
    // "Save Failed" naming the path and the reason of the last failure.
    void showSaveFailed(const QString &filePath) const;
    mutable QString m_lastFileError;

    // ---- output internals (files/) ---------------------------------------
    friend class TestScreenplayEditorOutput;
    friend class TestOutputColorCheck;
    // Returns whether spell checking was on, for finishOutput.
    bool prepareForOutput();
    void finishOutput(bool spellCheckWasEnabled);
    bool titlePageHasContent() const;
    void restoreLayoutDpi(double dpiX, double dpiY);
    bool showsLatestRevisionsForOutput() const;
    bool paintPdfPages(class QPagedPaintDevice *device, bool withTitlePage,
                       const PdfWatermarkOptions &watermark);
    // Pages fromPage to toPage, 1-based, 0 leaving that end open.
    bool printPages(class QPagedPaintDevice *device, int fromPage, int toPage, bool withTitlePage);
    bool saveColorFreeCopy();
    QString askColorFreeCopyPath();
    bool writeColorFreeCopyOfLockedScript(const QString &path);
    static QList<ScreenplayBlock> blocksWithoutEditorialColors(QList<ScreenplayBlock> blocks);
    QList<LayoutItem> itemsRenderedAgain(QList<LayoutItem> items,
                                         const QList<ScreenplayBlock> &blocks) const;
    QString revisionModePageLabel(int page) const;
    QString shownPageLabel(const ScreenplayRevision *shown, int pageNumber, int subPageIndex) const;
    void drawOutputPageHeader(QPainter *painter, const QString &label,
                              const QString &revisionHeader) const;
    // One printed page: its header, page `page` of the pagination `items`
    // of `blocks` and the watermark.
    struct OutputPage
    {
        QString label;
        QString revisionHeader;
        const QList<ScreenplayBlock> &blocks;
        const QList<LayoutItem> &items;
        int page = 0;
    };
    void paintOutputPage(QPainter *painter, class QPagedPaintDevice *device, const OutputPage &page,
                         const PdfWatermarkOptions *watermark);
    // Set by the renderers when the device refused a new page.
    bool m_outputPageFailed = false;

    bool m_spellCheckEnabled = true;
    bool m_pendingBold = false;
    bool m_pendingItalic = false;
    bool m_pendingUnderline = false;
    int m_pendingPointSize = 0;
    QList<UndoState> m_undoStack; // the live list's history
    int m_undoIndex = -1;
    int m_liveListKey = kMainScriptList;
    QHash<int, UndoHistory> m_parkedUndoHistories; // the other lists' histories
    QString m_altCodeBuffer;
    // After "i" or "e" became "INT. " or "EXT. " in an empty heading: the
    // prefix letters typed so far, and the heading they were typed into.
    QString m_quickPrefixTyped;
    int m_quickPrefixBlockId = -1;
    QList<LatestRevisionPageUnit> m_latestRevisionPageUnits;
    MainScriptViewMode m_mainScriptViewMode = Original;
    bool m_revisionMode = false;
    int m_activeRevisionId = 0;
    int m_revisionViewPageNumber = 0;
    int m_browsedRevisionId = 0;
    bool m_revisionBrowsingPage = false;
    QList<ScreenplayBlock> m_browseStashBlocks;
    QList<ScreenplayBlock> m_stashedMainBlocks;
    int m_stashedCursorBlock = 0;
    int m_stashedCursorPos = 0;
    LayoutCache m_stashedMainLayout; // the main script's pagination, put aside with it
    double m_stashedMainLayoutDpiX = 0.0;
    double m_stashedMainLayoutDpiY = 0.0;
    // The speech a live revision (or browsed page) continues at its top.
    ContinuedSpeech m_liveContinuedSpeech;
    // The columns of the dual dialogues on a browsed page, as far as they
    // stand on that page (a pair taller than a page reaches several).
    QHash<int, DualDialogueData> m_browsedPageColumns;
    // Where each block of a browsed main page begins in its whole block: the
    // places tags record count from there.
    QList<int> m_browsedPageStarts;
    bool m_tagMode = false;
    int m_lastLayoutCursorBlock = -1;
    bool m_shiftClickSelecting = false;
    QList<PageNote> m_pageNotes;
    SpellChecker m_spellChecker;
    bool m_unsavedChanges = false;
    bool m_mousePressed = false;
    QPointF m_mousePressPoint;
    int m_selectionStartBlock = -1;
    int m_selectionStartPos = 0;
    int m_selectionEndBlock = -1;
    int m_selectionEndPos = 0;
    int m_dragSelectionMode = 0;
    int m_dragAnchorBlock = -1;
    int m_dragAnchorPos = 0;
    int *m_nextBeatIdCounter = nullptr;
    bool m_highlightingAlt = false;
    QHash<int, DualDialogueData> m_dualDialogues;
    int m_clipboardMode = 0;
    QList<ScreenplayBlock> m_clipboardBlocks;
    QHash<int, DualDialogueData> m_clipboardDualDialogues;
    int m_cutOriginIndex = -1;
    QString m_currentFilePath;
    QList<ScreenplayBlock> m_screenplayBlocks;
    LayoutCache m_layoutCache; // the cached pagination (the layout items)
    double m_layoutCacheDpiX = 0.0; // the resolution it was laid out at
    double m_layoutCacheDpiY = 0.0;
    ScreenplayDocument *m_document = nullptr;
    AltRail *m_altRail = nullptr;
    BeatRail *m_beatRail = nullptr;
    int m_cursorBlock = 0;
    int m_cursorPos = 0;
    int m_completionIndex = 0;
    int m_completionBlock = -1;
    QString m_completionPrefix;
    int m_completionKind = -1;
    QTimer m_caretTimer;
    bool m_caretVisible = true;
    ScreenplayLayout m_screenplayLayout;
    double m_preferredCursorX = -1.0;
    int m_nextBlockId = 2;
    QList<int> m_selectedBlockIds;
};
