/*
 * Tests what the screenplay editor sends out as PDF, both by rendering straight to a writer and by
 * running the full export and print commands. Produced files are read back with poppler's command
 * line tools, as text, word positions or page images. Commands that open modal windows block, so
 * answers are queued first with whenModal(), while file, print and link requests go to installed
 * hooks. Those hooks and some answers append to m_seen, which shows what was asked and in which
 * order. init() and cleanup() give every test and data row a fresh editor, document and folder.
 */
#include "support/scriptfixture.h"
#include "support/pdftools.h"
#include "support/testmain.h"

#include "files/exportoptionsdialog.h"
#include "files/filedialogs.h"
#include "files/outputdialogs.h"
#include "model/paginator.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <climits>
#include <functional>

namespace {

// ---- reading PDFs back with poppler's tools ------------------------------

// The first non-empty line of a page: where the page number sits.
QString firstLine(const QString &pageText)
{
    for (const QString &line : pageText.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return QString();
}

// The page number at the top right, or empty when the page has none.
QString pageLabel(const QString &pageText)
{
    // The number has to end the line and be followed by a full stop, so "BLUE REVISION -
    // 03/04/2026    12A." gives "12A". A page without a number starts with script text such as a
    // scene heading, which does not match and gives an empty string.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(\\d+[A-Z]*)\\.$")).match(firstLine(pageText));
    return match.hasMatch() ? match.captured(1) : QString();
}

// One word of a PDF page with its box in points, measured from the top left corner. The field
// order matters, because pdfWords() fills the struct by position.
struct WordBox
{
    QString word;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Asks for a single page by giving it as both first and last, with "-" sending the result to
// standard output. The page number counts from 1. Words come back in the tool's order, with their
// text still in HTML-escaped form.
QList<WordBox> pdfWords(const QString &path, int page)
{
    const QString html =
        PdfTools::toolOutput(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    QList<WordBox> words;
    const QRegularExpression re(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QRegularExpressionMatchIterator it = re.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The text is the fifth capture but the first field, so the captures are taken in the
        // order 5, 1, 2, 3, 4.
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// Renders one page at 96 dpi, which makes a Letter page 816 by 1056 pixels. With -singlefile the
// tool adds ".png" to the prefix and no page number, so the name is known beforehand. If the tool
// produced nothing, the returned image is null, which callers have to check before comparing.
QImage pdfPageImage(const QString &path, int page, const QString &prefix)
{
    PdfTools::toolOutput(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page),
         QStringLiteral("-singlefile"), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// ---- answering modal windows ---------------------------------------------

// Runs `action` on the first modal window that `match` accepts, as soon as
// the event loop shows it.
void whenModal(std::function<bool(QWidget *)> match, std::function<void(QWidget *)> action,
               int attempts = 5000)
{
    QTimer::singleShot(0, qApp, [=]() {
        QWidget *widget = QApplication::activeModalWidget();
        if (widget && match(widget))
            action(widget);
        else if (attempts > 0)
            whenModal(match, action, attempts - 1);
    });
}

std::function<bool(QWidget *)> titled(const QString &title)
{
    return [title](QWidget *w) { return w->windowTitle() == title; };
}

// Compares labels without the ampersand that marks a keyboard shortcut, so "&Close" is found as
// "Close". QFAIL records the failure but leaves only this helper, not the test that called it.
void clickButton(QWidget *box, const QString &text)
{
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->text().remove(QLatin1Char('&')) == text) {
            button->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

// ---- scripts ---------------------------------------------------------------

ScriptFixture pagesOfAction(int blocks)
{
    ScriptFixture script;
    script.heading();
    for (int i = 0; i < blocks; ++i)
        script.action(9);
    return script;
}

// Works out the page count separately from the editor, with a layout of its own at 96 dpi. The
// script must not be empty, because the last layout item is read.
int pagesAt96(const ScriptFixture &script)
{
    ScreenplayLayout layout;
    layout.setLogicalDpi(96, 96);
    const QList<LayoutItem> items =
        Paginator(layout, script.blocks(), script.dualDialogues(), nullptr).buildLayoutItems();
    const LayoutItem &last = items.last();
    // The last item may start on one page and run on to later ones, so the page its bottom edge
    // reaches counts as well. The tiny subtraction keeps an item that ends exactly at a page's
    // foot from adding one: 2.0 pages stays 2, even if rounding makes it slightly more.
    return std::max(last.page + 1,
                    int(std::ceil((last.y + last.height) / layout.printableHeight() - 1e-9)));
}

} // namespace

// Holds the tests and the helpers that load a script, render it and queue answers. Several tests
// set the editor's members directly to reach a state, such as an active revision, without going
// through the commands that normally lead there.
class TestScreenplayEditorOutput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pdfPagesFollowTheOutputPagination();
    void pageRangeIsClamped_data();
    void pageRangeIsClamped();
    void layoutResolutionIsRestored();
    void watermarkOnEveryPageOnlyWhenEnabled_data();
    void watermarkOnEveryPageOnlyWhenEnabled();
    void watermarkShrinksToSixInches_data();
    void watermarkShrinksToSixInches();
    void noCaretOrGhostTextInOutput();
    void directExportHasNoSpellingMarks();
    void lockedScriptOutputLeavesColorsOut_data();
    void lockedScriptOutputLeavesColorsOut();
    void revisionModeLabelsAndHeader();
    void revisionOfPageOneHasNoLabel();
    void latestRevisionsLabelsAndHeaders();

    void optionsDialogResults();
    void optionsDialogKeepsTwoLines();
    void typedThirdLineIsRefusedNotGlued();
    void optionsDialogOffersTitlePageOnlyWithText();

    void exportWritesTitlePageAndWatermark();
    void exportAppendsSuffixAndOpens_data();
    void exportAppendsSuffixAndOpens();
    void exportCancelledWritesNothing();
    void exportFailureIsReported();
    void exportPreparesAndRestores();
    void exportLatestRevisionsWithoutUnits();
    void exportedPageLooksRight();

    void printWithoutTitleTextAsksNothing();
    void printTitlePageQuestion_data();
    void printTitlePageQuestion();
    void printRange_data();
    void printRange();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void load(const ScriptFixture &script)
    {
        m_editor->setScreenplayBlocks(script.blocks(), script.dualDialogues());
    }
    // Renders straight through the renderer onto a PDF writer.
    QString renderToPdf(const QString &name, int first, int last,
                        const ScreenplayEditor::PdfWatermarkOptions *watermark = nullptr,
                        bool latest = false)
    {
        const QString file = path(name);
        QPdfWriter writer(file);
        // The writer's resolution has to agree with the 96 passed to the renderer below, or
        // everything would come out at the wrong size. Zero margins put the origin at the paper's
        // corner.
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        if (latest)
            m_editor->renderLatestRevisionsPagedDocument(&painter, &writer, 96, 96, first, last,
                                                         watermark);
        else
            m_editor->renderPagedDocument(&painter, &writer, 96, 96, first, last, watermark);
        // Ending the painter finishes the PDF; before that the tools would find an incomplete
        // file.
        painter.end();
        return file;
    }
    // Answers the export's dialogs: options, then the success box.
    void answerExport(bool titlePage, const QString &watermark, int placement,
                      const QString &resultButton = QStringLiteral("Close"))
    {
        whenModal([](QWidget *w) { return qobject_cast<ExportOptionsDialog *>(w) != nullptr; },
                  [=](QWidget *w) {
                      auto *dialog = static_cast<ExportOptionsDialog *>(w);
                      // The check box exists only when the title page has text, so a test without
                      // one passes through here with a null pointer.
                      if (dialog->titlePageCheckBox())
                          dialog->titlePageCheckBox()->setChecked(titlePage);
                      dialog->watermarkCheckBox()->setChecked(!watermark.isNull());
                      dialog->watermarkTextEdit()->setPlainText(watermark);
                      dialog->placementComboBox()->setCurrentIndex(placement);
                      dialog->accept();
                  });
        whenModal(titled(QStringLiteral("PDF Exported Successfully")), [=](QWidget *w) {
            // Logged before the click, so that a link opened by the button comes after the box in
            // m_seen.
            m_seen.append(w->windowTitle());
            clickButton(w, resultButton);
        });
    }
    // Replaces the save chooser with a fixed answer and logs the question as
    // "caption|folder|suffix". An empty answer acts as a cancelled chooser.
    void saveAnswer(const QString &answer)
    {
        FileDialogs::setSaveFileFunction([this, answer](QWidget *, const QString &caption,
                                                        const QString &dir, const QString &,
                                                        const QString &suffix) {
            m_seen.append(caption + QLatin1Char('|') + dir + QLatin1Char('|') + suffix);
            return answer;
        });
    }
    // Stands in for an accepted print dialog by sending the printer's output to a PDF file. Here
    // pages count from 1, and 0 to 0 is Qt's way of saying that no range was chosen.
    void printAnswer(const QString &file, int from = 0, int to = 0)
    {
        OutputDialogs::setPrintDialogHook([this, file, from, to](QPrinter *printer) {
            m_seen.append(QStringLiteral("print dialog"));
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            printer->setFromTo(from, to);
            return true;
        });
    }
    void setTitlePage(const QString &title, const QString &writtenBy = QString())
    {
        m_document->titlePage()->setTitle(title);
        m_document->titlePage()->setWrittenByInformation(writtenBy);
    }
    // Adds a locked revision with a dated release, from which the page header is put together: the
    // name, a dash and the date in the given format, as in "BLUE REVISION - 03/04/2026". The page
    // number is where the revised pages start, and later pages add letters to it.
    void lockedRevision(int id, int pageNumber, const QString &releaseName)
    {
        ScreenplayRevisionRelease *release = m_document->createRevisionRelease();
        release->name = releaseName;
        release->date = QDate(2026, 3, 4);
        release->showDate = true;
        release->dateFormat = QStringLiteral("MM/dd/yyyy");
        ScreenplayRevision revision;
        revision.id = id;
        revision.pageNumber = pageNumber;
        revision.locked = true;
        // This id ties the revision to its release; the revision's own id is the one that the
        // active revision and the page units refer to.
        revision.releaseId = release->id;
        m_document->revisions().append(revision);
    }

    QTemporaryDir *m_dir = nullptr;
    ScreenplayDocument *m_document = nullptr;
    ScreenplayEditor *m_editor = nullptr;
    // What the hooks and queued answers saw, in order. Tests check it by position or as a whole,
    // so a new entry in a shared helper shifts their expectations.
    QStringList m_seen;
};

void TestScreenplayEditorOutput::init()
{
    m_dir = new QTemporaryDir;
    m_document = new ScreenplayDocument;
    m_editor = new ScreenplayEditor;
    m_editor->setDocument(m_document);
    // A fixed resolution keeps the layout independent of the screen the tests run on. The change
    // takes effect in the page layout only after the rebuild.
    m_editor->m_screenplayLayout.setLogicalDpi(96, 96);
    m_editor->rebuildEntireLayout();
    m_seen.clear();
    OutputDialogs::setOpenUrlHook([this](const QUrl &url) { m_seen.append(url.toString()); });
    // By default the print dialog is logged and cancelled. Tests that do print replace this hook
    // through printAnswer().
    OutputDialogs::setPrintDialogHook([this](QPrinter *) {
        m_seen.append(QStringLiteral("print dialog"));
        return false;
    });
}

void TestScreenplayEditorOutput::cleanup()
{
    // The hooks capture this test object and write to m_seen, so they are taken out first. The
    // editor is deleted before the document it was given, so that it does not outlive it.
    FileDialogs::resetToDefaults();
    OutputDialogs::resetToDefaults();
    delete m_editor;
    delete m_document;
    delete m_dir;
}

// ---- renderers ---------------------------------------------------------------

void TestScreenplayEditorOutput::pdfPagesFollowTheOutputPagination()
{
    const ScriptFixture script = pagesOfAction(20);
    load(script);
    const int expected = pagesAt96(script);
    // Guards the test itself: with fewer pages the loop would say little about page breaks.
    QVERIFY(expected >= 4);

    const QString file = renderToPdf(QStringLiteral("pages.pdf"), 0, INT_MAX);
    QCOMPARE(PdfTools::pageCount(file), expected);
    for (int page = 1; page <= expected; ++page) {
        // Letter paper in points: 8.5 and 11 inches at 72 points each.
        QCOMPARE(PdfTools::pageSize(file, page), QStringLiteral("612 x 792"));
        const QString text = PdfTools::text(file, page);
        // The first page carries no number, as is usual for screenplays; numbering shows from page
        // 2.
        QCOMPARE(pageLabel(text), page == 1 ? QString() : QString::number(page));
        QVERIFY(text.contains(QStringLiteral("wwwwwwwww")));
    }
    QVERIFY(PdfTools::text(file, 1).contains(QStringLiteral("INT. HOUSE - DAY")));

    // Real text in the embedded screenplay font, with a Unicode map so that
    // it can be searched and copied.
    const QString fonts = PdfTools::toolOutput(QStringLiteral("pdffonts"), {file});
    // The three words at the end of the pattern are the pdffonts columns for embedded, subset and
    // Unicode map. The first and last must be "yes"; whether the font is a subset does not matter.
    const bool embedded =
        QRegularExpression(QStringLiteral("^CourierPrime-Regular\\s.*\\byes\\s+(yes|no)\\s+yes\\b"),
                           QRegularExpression::MultilineOption)
            .match(fonts)
            .hasMatch();
    QVERIFY2(embedded, qPrintable(fonts));
}

// Pages count from 0 here, so 2 to 4 gives the labels 3, 4 and 5. A start beyond the ten pages
// falls back to the last one, a negative start to the first, and an end below the start is raised
// to it. At least one page therefore comes out; the empty label is page 1.
void TestScreenplayEditorOutput::pageRangeIsClamped_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("pages 3 to 5") << 2 << 4 << QStringList{"3", "4", "5"};
    QTest::newRow("from the start") << 0 << 1 << QStringList{"", "2"};
    QTest::newRow("first beyond the end") << 40 << 50 << QStringList{"10"};
    QTest::newRow("last below first") << 3 << 1 << QStringList{"4"};
    QTest::newRow("negative first") << -3 << 0 << QStringList{""};
}

void TestScreenplayEditorOutput::pageRangeIsClamped()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, labels);
    ScriptFixture script;
    script.heading();
    for (int page = 0; page < 10; ++page) {
        for (int i = 0; i < 5; ++i)
            script.action(9);
    }
    load(script);
    QCOMPARE(pagesAt96(script), 10);

    const QString file = renderToPdf(QStringLiteral("range.pdf"), first, last);
    QCOMPARE(PdfTools::pageCount(file), int(labels.size()));
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(pageLabel(PdfTools::text(file, i + 1)), labels.at(i));
}

// Output is laid out at 96 dpi even when the screen uses another value. The PDF must have the page
// count of the 96 dpi layout, and afterwards the editor must be back at 120 dpi. The position of
// the last item stands for the whole layout, since an error in any earlier item's height would
// push it out of place.
void TestScreenplayEditorOutput::layoutResolutionIsRestored()
{
    const ScriptFixture script = pagesOfAction(12);
    load(script);
    m_editor->m_screenplayLayout.setLogicalDpi(120, 120);
    m_editor->rebuildEntireLayout();
    const int screenPages = m_editor->pageCount();
    const QList<LayoutItem> before = m_editor->layoutItems();

    const QString file = renderToPdf(QStringLiteral("dpi.pdf"), 0, INT_MAX);
    QCOMPARE(PdfTools::pageCount(file), pagesAt96(script));
    QCOMPARE(m_editor->screenplayLayout().dpiX(), 120.0);
    QCOMPARE(m_editor->screenplayLayout().dpiY(), 120.0);
    QCOMPARE(m_editor->pageCount(), screenPages);
    QCOMPARE(m_editor->layoutItems().size(), before.size());
    QCOMPARE(m_editor->layoutItems().last().y, before.last().y);
}

// "none" passes no options at all, while "disabled" passes options that hold a text but are
// switched off. Both must leave the pages unmarked.
void TestScreenplayEditorOutput::watermarkOnEveryPageOnlyWhenEnabled_data()
{
    QTest::addColumn<bool>("given");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("placement");
    QTest::addColumn<bool>("expected");
    QTest::newRow("none") << false << false << 0 << false;
    QTest::newRow("disabled") << true << false << 0 << false;
    QTest::newRow("diagonal") << true << true << 0 << true;
    QTest::newRow("center") << true << true << 1 << true;
    QTest::newRow("bottom") << true << true << 2 << true;
}

void TestScreenplayEditorOutput::watermarkOnEveryPageOnlyWhenEnabled()
{
    QFETCH(bool, given);
    QFETCH(bool, enabled);
    QFETCH(int, placement);
    QFETCH(bool, expected);
    load(pagesOfAction(8));
    ScreenplayEditor::PdfWatermarkOptions options;
    options.enabled = enabled;
    // Two lines, with one word from each looked for below, so a renderer that drops the second
    // line is noticed.
    options.text = QStringLiteral("CONFIDENTIAL\nCOPY FOR ZEBULON");
    options.placement = placement;

    const QString file =
        renderToPdf(QStringLiteral("mark.pdf"), 0, INT_MAX, given ? &options : nullptr);
    const int pages = PdfTools::pageCount(file);
    QVERIFY(pages >= 2);
    for (int page = 1; page <= pages; ++page) {
        const QString text = PdfTools::text(file, page);
        QCOMPARE(text.contains(QStringLiteral("ZEBULON")), expected);
        QCOMPARE(text.contains(QStringLiteral("CONFIDENTIAL")), expected);
    }
}

void TestScreenplayEditorOutput::watermarkShrinksToSixInches_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("pixelSize");
    // Courier advances 0.6 em: 5 characters fit at 56 px, 59 need 16 px
    // (35.4 em <= 576 px), 199 would need 4.8 px and stop at 12 px.
    QTest::newRow("short") << 5 << 56.0;
    QTest::newRow("sixty characters") << 60 << 16.0;
    QTest::newRow("too long even at 12 px") << 200 << 12.0;
}

void TestScreenplayEditorOutput::watermarkShrinksToSixInches()
{
    QFETCH(int, length);
    QFETCH(double, pixelSize);
    load(pagesOfAction(1));
    ScreenplayEditor::PdfWatermarkOptions options;
    options.enabled = true;
    // Cutting at 60 ends on a space, which trimming removes, leaving ten whole words in 59
    // characters. Cutting at 200 ends in the middle of a word, and that remainder is passed over
    // by the exact match below.
    options.text = QStringLiteral("QQQQQ ").repeated(40).left(length).trimmed();
    options.placement = 1;

    const QString file = renderToPdf(QStringLiteral("shrink.pdf"), 0, 0, &options);
    QList<WordBox> marks;
    for (const WordBox &word : pdfWords(file, 1)) {
        if (word.word == QLatin1String("QQQQQ"))
            marks.append(word);
    }
    QVERIFY(!marks.isEmpty());
    // Five characters at 0.6 em, in points at 96 dpi (0.75 pt per pixel).
    const double expectedWidth = 5 * 0.6 * pixelSize * 0.75;
    for (const WordBox &mark : marks)
        QVERIFY2(qAbs((mark.xMax - mark.xMin) - expectedWidth) < 0.03 * expectedWidth,
                 qPrintable(QString::number(mark.xMax - mark.xMin)));
    // The longest mark is left out: at 12 px its 200 characters need 1440 px, while the page is
    // 816 px wide, so the outermost words found on the page say nothing about its centre.
    if (length <= 60) {
        // Centred on the page.
        QVERIFY(qAbs((marks.first().xMin + marks.last().xMax) / 2 - 306.0) < 2.0);
        QVERIFY(qAbs((marks.first().yMin + marks.first().yMax) / 2 - 396.0) < pixelSize);
    }
}

// Renders the same script twice with the cursor in different places. A caret or completion text in
// the output would make the two pages differ, so they are compared pixel by pixel.
void TestScreenplayEditorOutput::noCaretOrGhostTextInOutput()
{
    ScriptFixture script;
    script.heading()
        .action(3)
        .cue(QStringLiteral("ZEPHYRINA"))
        .dialogue(2)
        .cue(QStringLiteral("ZEP"));
    load(script);
    // Makes the name known to the document, so that the partial cue "ZEP" has something to
    // complete to.
    m_document->addCharacter(QStringLiteral("ZEPHYRINA"));
    m_editor->m_caretVisible = true;

    m_editor->setCursorPosition(4, 3); // the end of the partial cue "ZEP"
    QVERIFY(!m_editor->characterGhostText().isEmpty()); // shown on screen
    const QString atCue = renderToPdf(QStringLiteral("caret1.pdf"), 0, 0);
    m_editor->setCursorPosition(1, 5);
    // Switched on again after the cursor moved, so the second rendering also happens while the
    // caret is shown.
    m_editor->m_caretVisible = true;
    const QString inAction = renderToPdf(QStringLiteral("caret2.pdf"), 0, 0);

    // The one match is the real cue; text completing "ZEP" would add another.
    QCOMPARE(PdfTools::text(atCue, 1).count(QStringLiteral("ZEPHYRINA")), 1);
    const QImage a = pdfPageImage(atCue, 1, path(QStringLiteral("caret1")));
    const QImage b = pdfPageImage(inAction, 1, path(QStringLiteral("caret2")));
    // Two missing images would compare equal, so at least the first has to exist.
    QVERIFY(!a.isNull());
    QCOMPARE(a, b);
}

// The dialog-free export (what pdfbench calls) prepares the output itself:
// misspelt words get no red wave, and spell checking is back afterwards.
void TestScreenplayEditorOutput::directExportHasNoSpellingMarks()
{
    load(ScriptFixture().heading().actionText(QStringLiteral("Qwzxv brrfl gnnokt plorbn.")));
    m_editor->setCursorPosition(0, 0);
    // Without spell checking on at the start, the missing waves would prove nothing.
    QVERIFY(m_editor->isSpellCheckEnabled());
    const QString file = path(QStringLiteral("direct.pdf"));
    QString reason;
    QVERIFY(m_editor->writePdfFile(file, false, ScreenplayEditor::PdfWatermarkOptions(), &reason));
    QVERIFY(m_editor->isSpellCheckEnabled());
    const QImage page = pdfPageImage(file, 1, path(QStringLiteral("direct")));
    QVERIFY(!page.isNull());
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Nothing else on this page is coloured, so one strongly red pixel is enough to show
            // that a wave was drawn.
            QVERIFY2(!(c.red() > 180 && c.green() < 90 && c.blue() < 90), "a red spelling wave reached the PDF");
        }
}

namespace {

// Counts pixels that are clearly red. The wide limits also take in the softened edges of a
// coloured area, but not black or grey text.
int redPixels(const QImage &page)
{
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            count += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    return count;
}

} // namespace

// The third row repeats the check for the latest-revisions view, where the pages come from
// separately built units that hold their own copy of the blocks.
void TestScreenplayEditorOutput::lockedScriptOutputLeavesColorsOut_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("latestRevisions");
    QTest::newRow("remove") << "Remove Colors and Proceed" << false;
    QTest::newRow("save copy") << "Save As New File and Proceed" << false;
    QTest::newRow("remove, latest revisions") << "Remove Colors and Proceed" << true;
}

// The colour check cannot change a locked script: whatever it answers, the
// script stays as it is, and what goes out carries no colour.
void TestScreenplayEditorOutput::lockedScriptOutputLeavesColorsOut()
{
    QFETCH(QString, button);
    QFETCH(bool, latestRevisions);
    ScriptFixture script;
    script.heading().actionText(QStringLiteral("Red words here and more red words."));
    QList<ScreenplayBlock> blocks = script.blocks();
    TextFormatRange red;
    // The range covers the whole second block. Bold is set along with the colours to show later
    // that removing colours keeps the other formatting.
    red.length = int(blocks.at(1).text().size());
    red.bold = true;
    red.textColor = QColor(Qt::red);
    red.highlightColor = QColor(Qt::red);
    blocks[1].formatRanges().append(red);
    m_editor->setScreenplayBlocks(blocks);
    const QString original = path(QStringLiteral("locked.qlne"));
    // Saving first gives the project a file path and a clean state, and both must be unchanged
    // after the colour check.
    QVERIFY(m_editor->saveProjectAs(original));
    QString reason;
    const QString coloured = path(QStringLiteral("coloured.pdf"));
    QVERIFY(m_editor->writePdfFile(coloured, false, {}, &reason));
    // The control case: colours do reach the PDF while the script is unlocked. Without it, the
    // count of 0 further down could come from a page that never shows colour.
    QVERIFY(redPixels(pdfPageImage(coloured, 1, path(QStringLiteral("coloured")))) > 100);

    m_document->setScriptLocked(true);
    if (latestRevisions) {
        m_editor->m_mainScriptViewMode = ScreenplayEditor::LatestRevisions;
        // Rebuilt by hand because the view mode was set directly. The units must hold the coloured
        // blocks, or the export would have no pages to test.
        m_editor->rebuildLatestRevisionPageUnits();
        QVERIFY(!m_editor->m_latestRevisionPageUnits.isEmpty());
    }
    const QList<ScreenplayBlock> lockedBlocks = m_editor->screenplayBlocks();
    // Given without a suffix; the copy is opened further down as "clean.qlne". Only the row that
    // saves a copy asks for this name.
    saveAnswer(path(QStringLiteral("clean")));
    whenModal(titled(QStringLiteral("Screenplay Formatting")),
              [=](QWidget *box) { clickButton(box, button); });
    // True means that the output may go ahead. The editor must still be on the original file with
    // the same blocks, even when a copy was saved.
    QVERIFY(m_editor->confirmColorsBeforeOutput());
    QCOMPARE(m_editor->screenplayBlocks(), lockedBlocks);
    QCOMPARE(m_editor->currentFilePath(), original);
    QVERIFY(!m_editor->hasUnsavedChanges());

    const QString output = path(QStringLiteral("locked.pdf"));
    QVERIFY(m_editor->writePdfFile(output, false, {}, &reason));
    QCOMPARE(redPixels(pdfPageImage(output, 1, path(QStringLiteral("locked")))), 0);
    // Only the colours may be gone: the words and their arrangement match the coloured export.
    QCOMPARE(PdfTools::text(output, 1), PdfTools::text(coloured, 1));

    if (button.startsWith(QLatin1String("Save"))) {
        // The copy is the same locked project, without its colours.
        ScreenplayDocument document;
        ScreenplayEditor copy;
        copy.setDocument(&document);
        QVERIFY(copy.openProjectFromFile(path(QStringLiteral("clean.qlne"))));
        QVERIFY(document.isScriptLocked());
        QVERIFY(!copy.hasEditorialColors());
        QCOMPARE(copy.screenplayBlocks().size(), lockedBlocks.size());
        QCOMPARE(copy.screenplayBlocks().at(1).text(), lockedBlocks.at(1).text());
        QVERIFY(copy.screenplayBlocks().at(1).formatRanges().value(0).bold);
    }
}

void TestScreenplayEditorOutput::revisionModeLabelsAndHeader()
{
    // The revision starts at page 12, so the script's two pages are labelled 12 and 12A instead of
    // by their own position, and the first page is numbered too.
    lockedRevision(7, 12, QStringLiteral("BLUE REVISION"));
    load(pagesOfAction(7));
    m_editor->m_revisionMode = true;
    m_editor->m_activeRevisionId = 7;

    const QString file = renderToPdf(QStringLiteral("revision.pdf"), 0, INT_MAX);
    QCOMPARE(PdfTools::pageCount(file), 2);
    const QString header = QStringLiteral("BLUE REVISION - 03/04/2026");
    QCOMPARE(pageLabel(PdfTools::text(file, 1)), QStringLiteral("12"));
    QVERIFY(firstLine(PdfTools::text(file, 1)).startsWith(header));
    QCOMPARE(pageLabel(PdfTools::text(file, 2)), QStringLiteral("12A"));
    QVERIFY(firstLine(PdfTools::text(file, 2)).startsWith(header));

    // The header ends one four-space gap before the number.
    const QList<WordBox> words = pdfWords(file, 1);
    // Both stay 0 if the words are not found, and the position check on the number then fails.
    double headerEnd = 0, numberStart = 0;
    for (const WordBox &word : words) {
        if (word.word == QLatin1String("03/04/2026"))
            headerEnd = word.xMax;
        if (word.word == QLatin1String("12."))
            numberStart = word.xMin;
    }
    // The number starts 7.25 inches from the left edge, which is 522 pt. The gap before it is four
    // characters of 0.6 em at 12 pt, so 28.8 pt.
    QVERIFY(qAbs(numberStart - 7.25 * 72) < 1.0);
    QVERIFY(qAbs((numberStart - headerEnd) - 4 * 0.6 * 12) < 1.0);
}

// Page 1 keeps its unmarked look even as part of a revision: it gets neither number nor header.
// The pages after it do count from it, so the second is 1A.
void TestScreenplayEditorOutput::revisionOfPageOneHasNoLabel()
{
    lockedRevision(3, 1, QStringLiteral("PINK REVISION"));
    load(pagesOfAction(7));
    m_editor->m_revisionMode = true;
    m_editor->m_activeRevisionId = 3;
    QString file = renderToPdf(QStringLiteral("first.pdf"), 0, INT_MAX);
    QCOMPARE(PdfTools::pageCount(file), 2);
    QVERIFY(!PdfTools::text(file, 1).contains(QStringLiteral("PINK")));
    QCOMPARE(pageLabel(PdfTools::text(file, 1)), QString());
    QCOMPARE(pageLabel(PdfTools::text(file, 2)), QStringLiteral("1A"));

    // An unknown revision labels nothing but still prints its text.
    m_editor->m_activeRevisionId = 99;
    file = renderToPdf(QStringLiteral("unknown.pdf"), 0, INT_MAX);
    QCOMPARE(pageLabel(PdfTools::text(file, 2)), QString());
    QVERIFY(PdfTools::text(file, 2).contains(QStringLiteral("wwwwwwwww")));
}

void TestScreenplayEditorOutput::latestRevisionsLabelsAndHeaders()
{
    lockedRevision(5, 2, QStringLiteral("BLUE REVISION"));
    ScreenplayLayout layout;
    layout.setLogicalDpi(96, 96);
    // Builds three one-page units by hand, each laid out separately, as the renderer draws stored
    // layout items. Only the second belongs to a revision; 0 means none.
    for (int page = 1; page <= 3; ++page) {
        ScreenplayEditor::LatestRevisionPageUnit unit;
        unit.pageNumber = page;
        unit.revisionId = page == 2 ? 5 : 0;
        unit.blocks = {ScreenplayBlock(page * 10, Action,
                                       QStringLiteral("Unit text of page %1 here").arg(page))};
        unit.layoutItems = Paginator(layout, unit.blocks, {}, nullptr).buildLayoutItems();
        unit.pageCount = 1;
        m_editor->m_latestRevisionPageUnits.append(unit);
    }
    // The editor also holds a script of its own, which must be the same before and after, although
    // the units are what gets drawn.
    load(pagesOfAction(1));
    const QList<ScreenplayBlock> own = m_editor->screenplayBlocks();

    const QString file = renderToPdf(QStringLiteral("latest.pdf"), 0, INT_MAX, nullptr, true);
    QCOMPARE(PdfTools::pageCount(file), 3);
    // Labels come from each unit's page number, with page 1 unmarked as elsewhere. The revision
    // header shows on page 2 alone, since the other units have no revision.
    QCOMPARE(pageLabel(PdfTools::text(file, 1)), QString());
    QCOMPARE(pageLabel(PdfTools::text(file, 2)), QStringLiteral("2"));
    QCOMPARE(pageLabel(PdfTools::text(file, 3)), QStringLiteral("3"));
    QVERIFY(firstLine(PdfTools::text(file, 2)).startsWith(QStringLiteral("BLUE REVISION - 03/04/2026")));
    QVERIFY(!PdfTools::text(file, 3).contains(QStringLiteral("REVISION")));
    for (int page = 1; page <= 3; ++page)
        QVERIFY(
            PdfTools::text(file, page).contains(QStringLiteral("Unit text of page %1 here").arg(page)));
    QCOMPARE(m_editor->screenplayBlocks(), own);

    // A range counts the pages of all units together.
    const QString range = renderToPdf(QStringLiteral("latest-range.pdf"), 1, 1, nullptr, true);
    QCOMPARE(PdfTools::pageCount(range), 1);
    QVERIFY(PdfTools::text(range, 1).contains(QStringLiteral("Unit text of page 2 here")));
}

// ---- the options dialog ----------------------------------------------------------

void TestScreenplayEditorOutput::optionsDialogResults()
{
    // True says that there is title page text to offer, which creates the check box, already
    // ticked.
    ExportOptionsDialog dialog(true);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Export PDF"));
    QVERIFY(dialog.titlePageCheckBox()->isChecked());
    QVERIFY(!dialog.watermarkCheckBox()->isChecked());
    QVERIFY(!dialog.watermarkTextEdit()->isEnabled());
    QVERIFY(!dialog.placementComboBox()->isEnabled());
    QCOMPARE(dialog.placementComboBox()->count(), 3);
    QCOMPARE(dialog.placementComboBox()->itemText(2), QStringLiteral("Bottom Center"));
    QVERIFY(dialog.exportTitlePage());
    QVERIFY(!dialog.watermarkOptions().enabled);

    dialog.watermarkCheckBox()->setChecked(true);
    QVERIFY(dialog.watermarkTextEdit()->isEnabled());
    QVERIFY(dialog.placementComboBox()->isEnabled());
    dialog.watermarkTextEdit()->setPlainText(QStringLiteral("   \n  "));
    QVERIFY(!dialog.watermarkOptions().enabled); // blank text: no watermark

    // The spaces around the text are dropped in the options, so they cannot push a centred mark
    // off its place.
    dialog.watermarkTextEdit()->setPlainText(QStringLiteral("  DRAFT  "));
    dialog.placementComboBox()->setCurrentIndex(2);
    dialog.titlePageCheckBox()->setChecked(false);
    const ScreenplayEditor::PdfWatermarkOptions options = dialog.watermarkOptions();
    QVERIFY(options.enabled);
    QCOMPARE(options.text, QStringLiteral("DRAFT"));
    QCOMPARE(options.placement, 2);
    QVERIFY(!dialog.exportTitlePage());
}

// Text set as a whole is cut after the second line, so the remaining three are lost. The cursor
// ends at position 7, the end of "ONE", the break and "TWO".
void TestScreenplayEditorOutput::optionsDialogKeepsTwoLines()
{
    ExportOptionsDialog dialog(false);
    QPlainTextEdit *edit = dialog.watermarkTextEdit();
    dialog.watermarkCheckBox()->setChecked(true);
    edit->setPlainText(QStringLiteral("ONE\nTWO\nTHREE\nFOUR\nFIVE"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("ONE\nTWO"));
    QCOMPARE(edit->textCursor().position(), 7);

    // Typing the line break that would start a third line drops it at once.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->toPlainText(), QStringLiteral("ONE\nTWO"));
}

void TestScreenplayEditorOutput::typedThirdLineIsRefusedNotGlued()
{
    ExportOptionsDialog dialog(false);
    QPlainTextEdit *edit = dialog.watermarkTextEdit();
    dialog.watermarkCheckBox()->setChecked(true);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("CONFIDENTIAL"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("COPY FOR ARDEN VALE"));
    // isHidden() is used because the dialog is never shown here: isVisible() would be false
    // whatever the note's own state.
    QVERIFY(dialog.lineLimitNote()->isHidden());

    // The break that would start a third line is refused, and the note says why.
    QTest::keyClick(edit, Qt::Key_Return);
    // Shift+Enter inserts a line break by another route in a text edit, so it has to be refused as
    // well.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(edit->toPlainText(), QStringLiteral("CONFIDENTIAL\nCOPY FOR ARDEN VALE"));
    QVERIFY(!dialog.lineLimitNote()->isHidden());
    QCOMPARE(edit->textCursor().position(), int(edit->toPlainText().size()));

    // Enter inside the first line loses nothing of the second.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(4);
    edit->setTextCursor(cursor);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->toPlainText(), QStringLiteral("CONFIDENTIAL\nCOPY FOR ARDEN VALE"));
    QCOMPARE(edit->textCursor().position(), 4);

    // A break that replaces the one it selects keeps two lines, and is taken.
    cursor.setPosition(10);
    // Positions 10 to 15 cover "AL", the line break and "CO". Replacing them with one break leaves
    // the number of lines at two, so the limit has to look at the result and not just at the key.
    cursor.setPosition(15, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->toPlainText(), QStringLiteral("CONFIDENTI\nPY FOR ARDEN VALE"));

    // Back to one line, the note goes; the options carry what the box shows.
    edit->setPlainText(QStringLiteral("DRAFT"));
    QVERIFY(dialog.lineLimitNote()->isHidden());
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("3"));
    QCOMPARE(dialog.watermarkOptions().text, QStringLiteral("DRAFT\n3"));
}

void TestScreenplayEditorOutput::optionsDialogOffersTitlePageOnlyWithText()
{
    // Without title page text the dialog has no check box, and the answer is then no title page.
    QVERIFY(!ExportOptionsDialog(false).titlePageCheckBox());
    QVERIFY(!ExportOptionsDialog(false).exportTitlePage());

    QVERIFY(!m_editor->titlePageHasContent());
    m_document->titlePage()->setTitleImage(QByteArray("not empty"), QStringLiteral("png"));
    QVERIFY(!m_editor->titlePageHasContent()); // an image alone does not count
    // Spaces and line breaks do not count as text, while a single filled field is enough.
    m_document->titlePage()->setContactInformation(QStringLiteral("  \n "));
    QVERIFY(!m_editor->titlePageHasContent());
    m_document->titlePage()->setContactInformation(QStringLiteral("agent@example.com"));
    QVERIFY(m_editor->titlePageHasContent());
    // Without a document the editor must answer no rather than fail. The test still owns the
    // document, which cleanup() deletes.
    m_editor->setDocument(nullptr);
    QVERIFY(!m_editor->titlePageHasContent());
}

// ---- export ------------------------------------------------------------------

void TestScreenplayEditorOutput::exportWritesTitlePageAndWatermark()
{
    const ScriptFixture script = pagesOfAction(12);
    load(script);
    setTitlePage(QStringLiteral("THE LIGHTHOUSE KEEPER"), QStringLiteral("written by\nMara Quill"));
    const QString file = path(QStringLiteral("titled.pdf"));
    saveAnswer(file);
    answerExport(true, QStringLiteral("FOR XYLOPHONE EYES ONLY"), 0);
    m_editor->exportPdf();

    // The folder between the two bars is empty because this project has not been saved.
    QCOMPARE(m_seen.value(0), QStringLiteral("Export PDF||pdf"));
    QCOMPARE(m_seen.value(1), QStringLiteral("PDF Exported Successfully"));
    // The title page is added in front and does not take part in the numbering: PDF page 2 is the
    // script's unmarked first page, and PDF page 3 carries the number 2. The watermark goes on the
    // title page as well.
    const int pages = pagesAt96(script) + 1;
    QCOMPARE(PdfTools::pageCount(file), pages);
    const QString title = PdfTools::text(file, 1);
    QVERIFY(title.contains(QStringLiteral("THE LIGHTHOUSE KEEPER")));
    QVERIFY(title.contains(QStringLiteral("Mara Quill")));
    QVERIFY(!title.contains(QStringLiteral("INT. HOUSE")));
    QVERIFY(PdfTools::text(file, 2).contains(QStringLiteral("INT. HOUSE - DAY")));
    QCOMPARE(pageLabel(PdfTools::text(file, 2)), QString());
    QCOMPARE(pageLabel(PdfTools::text(file, 3)), QStringLiteral("2"));
    for (int page = 1; page <= pages; ++page) {
        QVERIFY(PdfTools::text(file, page).contains(QStringLiteral("XYLOPHONE")));
        QCOMPARE(PdfTools::pageSize(file, page), QStringLiteral("612 x 792"));
    }
}

// The last column has three meanings: a name is the file to open, an empty string is the folder,
// and a null string means that nothing is opened. A suffix in capitals is accepted as it is, so
// DRAFT.PDF does not become DRAFT.PDF.pdf.
void TestScreenplayEditorOutput::exportAppendsSuffixAndOpens_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opened");
    QTest::newRow("suffix added, open pdf") << "draft"
                                            << "draft.pdf"
                                            << "Open PDF"
                                            << "draft.pdf";
    QTest::newRow("capital suffix kept, open folder") << "DRAFT.PDF"
                                                      << "DRAFT.PDF"
                                                      << "Open Folder"
                                                      << "";
    QTest::newRow("close") << "draft.pdf"
                           << "draft.pdf"
                           << "Close" << QString();
}

void TestScreenplayEditorOutput::exportAppendsSuffixAndOpens()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QString, button);
    QFETCH(QString, opened);
    load(pagesOfAction(2));
    saveAnswer(path(answer));
    answerExport(false, QString(), 0, button);
    m_editor->exportPdf();

    QVERIFY(QFile::exists(path(written)));
    QCOMPARE(PdfTools::pageCount(path(written)), 1);
    const QStringList urls = m_seen.filter(QStringLiteral("file://"));
    // isNull() rather than isEmpty(), since the empty string stands for the folder.
    if (opened.isNull())
        QVERIFY(urls.isEmpty());
    else
        QCOMPARE(urls, QStringList{QUrl::fromLocalFile(opened.isEmpty()
                                                           ? QDir(m_dir->path()).absolutePath()
                                                           : path(opened))
                                       .toString()});
}

// Leaves the export at each of its two questions. Refusing the options stops it before the file
// name is asked for; an empty file name stops it after that, with one entry logged. The folder
// must stay empty both times.
void TestScreenplayEditorOutput::exportCancelledWritesNothing()
{
    load(pagesOfAction(2));
    saveAnswer(path(QStringLiteral("never.pdf")));
    whenModal([](QWidget *w) { return qobject_cast<ExportOptionsDialog *>(w) != nullptr; },
              [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    m_editor->exportPdf();
    QVERIFY(m_seen.isEmpty()); // no file question
    QVERIFY(QDir(m_dir->path()).isEmpty());

    // An empty file name ends the export too.
    saveAnswer(QString());
    whenModal([](QWidget *w) { return qobject_cast<ExportOptionsDialog *>(w) != nullptr; },
              [](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
    m_editor->exportPdf();
    QCOMPARE(m_seen.size(), 1);
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TestScreenplayEditorOutput::exportFailureIsReported()
{
    load(pagesOfAction(2));
    m_editor->setSpellCheckEnabled(true);
    // The folder does not exist, so the file cannot be created.
    saveAnswer(path(QStringLiteral("missing/folder/out.pdf")));
    whenModal([](QWidget *w) { return qobject_cast<ExportOptionsDialog *>(w) != nullptr; },
              [](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
    whenModal([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
              [this](QWidget *w) {
                  m_seen.append(w->windowTitle());
                  static_cast<QMessageBox *>(w)->accept();
              });
    m_editor->exportPdf();
    // The first entry is the question for the file name, the second is the message box.
    QCOMPARE(m_seen.value(1), QStringLiteral("PDF Export Failed"));
    QVERIFY(!m_seen.contains(QStringLiteral("PDF Exported Successfully")));
    // Spell checking is switched off for the output and has to come back when writing fails, too.
    QVERIFY(m_editor->isSpellCheckEnabled());
}

// Puts the editor into tag mode with selected blocks and a text selection, then exports. Those are
// ended for good by the export, while spell checking is only suspended and returns to what it was.
void TestScreenplayEditorOutput::exportPreparesAndRestores()
{
    load(pagesOfAction(2));
    m_editor->setTagMode(true);
    m_editor->setSelectedBlockIds({1, 2});
    m_editor->m_selectionStartBlock = 0;
    m_editor->m_selectionEndBlock = 1;
    m_editor->m_selectionEndPos = 4;
    m_editor->setSpellCheckEnabled(true);
    saveAnswer(path(QStringLiteral("prepared.pdf")));
    answerExport(false, QString(), 0);
    // Created after the setup, so repaints caused by the setup are not counted.
    QSignalSpy repaints(m_editor, &ScreenplayEditor::repaintRequested);
    m_editor->exportPdf();

    QVERIFY(QFile::exists(path(QStringLiteral("prepared.pdf"))));
    QVERIFY(!m_editor->isTagMode());
    QVERIFY(m_editor->selectedBlockIds().isEmpty());
    QVERIFY(!m_editor->normalizedSelection().valid);
    QCOMPARE(m_editor->m_selectionStartBlock, -1);
    QCOMPARE(m_editor->m_selectionEndBlock, -1);
    QVERIFY(m_editor->isSpellCheckEnabled());
    QVERIFY(repaints.count() >= 3); // tag mode off, spell check off, spell check back

    // Spell checking that was off stays off.
    m_editor->setSpellCheckEnabled(false);
    saveAnswer(path(QStringLiteral("prepared2.pdf")));
    answerExport(false, QString(), 0);
    m_editor->exportPdf();
    QVERIFY(!m_editor->isSpellCheckEnabled());
}

void TestScreenplayEditorOutput::exportLatestRevisionsWithoutUnits()
{
    load(pagesOfAction(12));
    setTitlePage(QStringLiteral("EMPTY VIEW"));
    // The view is switched on but its units were not built. The export follows the view and not
    // the script behind it, so twelve blocks of script give no page and just the title page comes
    // out.
    m_editor->m_mainScriptViewMode = ScreenplayEditor::LatestRevisions;
    const QString file = path(QStringLiteral("latest.pdf"));
    saveAnswer(file);
    answerExport(true, QString(), 0);
    m_editor->exportPdf();
    QCOMPARE(PdfTools::pageCount(file), 1);
    QVERIFY(PdfTools::text(file, 1).contains(QStringLiteral("EMPTY VIEW")));
}

// Leaves a picture of a real page in the test artifacts for a person to look at.
void TestScreenplayEditorOutput::exportedPageLooksRight()
{
    ScriptFixture script;
    script.heading(QStringLiteral("INT. LIGHTHOUSE LAMP ROOM - NIGHT"))
        .actionText(QStringLiteral("The great lens turns. Beams sweep the black water. MARA (40s), "
                                   "wind-burned, climbs the last iron steps with a lantern."))
        .cue(QStringLiteral("MARA"))
        .parenthetical(QStringLiteral("(to herself)"))
        .block(Dialogue,
               QStringLiteral("Forty years this light has never gone out. Not tonight either."))
        .actionText(QStringLiteral("A KNOCK from below. She freezes."))
        .transition(QStringLiteral("CUT TO:"));
    for (int i = 0; i < 8; ++i)
        script.action(5).cue(QStringLiteral("TOBIAS")).dialogue(4);
    load(script);
    // Written to the artifacts folder because the test's own folder is deleted in cleanup(). The
    // checks only make sure that there is something to look at.
    const QString file = QuillaneTest::artifactPath(QStringLiteral("screenplay.pdf"));
    saveAnswer(file);
    answerExport(false, QStringLiteral("DRAFT"), 0);
    m_editor->exportPdf();
    QVERIFY(PdfTools::pageCount(file) >= 2);
    QVERIFY(!pdfPageImage(file, 1, QuillaneTest::artifactPath(QStringLiteral("screenplay-page1"))).isNull());
    QVERIFY(!pdfPageImage(file, 2, QuillaneTest::artifactPath(QStringLiteral("screenplay-page2"))).isNull());
    QVERIFY(PdfTools::text(file, 1).contains(QStringLiteral("Forty years this light")));
}

// ---- printing -----------------------------------------------------------------

void TestScreenplayEditorOutput::printWithoutTitleTextAsksNothing()
{
    load(pagesOfAction(8));
    const QString file = path(QStringLiteral("print.pdf"));
    printAnswer(file);
    m_editor->printProject();
    // Comparing the whole list shows that the print dialog was the only question.
    QCOMPARE(m_seen, QStringList{QStringLiteral("print dialog")});
    QCOMPARE(PdfTools::pageCount(file), pagesAt96(pagesOfAction(8)));
    QCOMPARE(pageLabel(PdfTools::text(file, 2)), QStringLiteral("2"));
    QCOMPARE(PdfTools::pageSize(file, 1), QStringLiteral("612 x 792"));
}

// The last column is the number of pages added before the script, or -1 when the question is
// cancelled and nothing is printed.
void TestScreenplayEditorOutput::printTitlePageQuestion_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("titlePages");
    QTest::newRow("ok with title page") << true << true << 1;
    QTest::newRow("ok without title page") << true << false << 0;
    QTest::newRow("cancel") << false << true << -1;
}

void TestScreenplayEditorOutput::printTitlePageQuestion()
{
    QFETCH(bool, ok);
    QFETCH(bool, ticked);
    QFETCH(int, titlePages);
    const ScriptFixture script = pagesOfAction(8);
    load(script);
    setTitlePage(QStringLiteral("NIGHT FERRY"));
    const QString file = path(QStringLiteral("print.pdf"));
    printAnswer(file);
    whenModal(titled(QStringLiteral("Print")), [=](QWidget *w) {
        auto *box = static_cast<QMessageBox *>(w);
        m_seen.append(box->text());
        // Set before the button is pressed, as the click closes the box. The cancel row ticks it
        // as well, to show that the tick has no effect then.
        box->checkBox()->setChecked(ticked);
        clickButton(box, ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
    });
    m_editor->printProject();

    QCOMPARE(m_seen.value(0), QStringLiteral("Print Title Page?"));
    if (titlePages < 0) {
        QCOMPARE(m_seen.size(), 1); // no print dialog
        QVERIFY(!QFile::exists(file));
        return;
    }
    // The added page shifts the script but not its numbers: the page labelled 2 is the second page
    // of the script in either case.
    QCOMPARE(PdfTools::pageCount(file), pagesAt96(script) + titlePages);
    QCOMPARE(PdfTools::text(file, 1).contains(QStringLiteral("NIGHT FERRY")), titlePages == 1);
    QVERIFY(PdfTools::text(file, 1 + titlePages).contains(QStringLiteral("INT. HOUSE - DAY")));
    QCOMPARE(pageLabel(PdfTools::text(file, 2 + titlePages)), QStringLiteral("2"));
}

// Pages count from 1 here, unlike in the renderer, so 2 to 4 gives the labels 2, 3 and 4. With six
// pages, 5 to 9 ends at 6, and a range wholly beyond the end gives the last page. No range prints
// them all, the first without a label.
void TestScreenplayEditorOutput::printRange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("2 to 4") << 2 << 4 << QStringList{"2", "3", "4"};
    QTest::newRow("5 to 9 of six") << 5 << 9 << QStringList{"5", "6"};
    QTest::newRow("beyond the end") << 8 << 9 << QStringList{"6"};
    QTest::newRow("no range") << 0 << 0 << QStringList{"", "2", "3", "4", "5", "6"};
}

void TestScreenplayEditorOutput::printRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, labels);
    ScriptFixture script;
    script.heading();
    for (int i = 0; i < 30; ++i)
        script.action(9);
    load(script);
    // The rows are written for exactly six pages, so a change in pagination shows up here first
    // and not as a puzzling label.
    QCOMPARE(pagesAt96(script), 6);
    const QString file = path(QStringLiteral("range.pdf"));
    printAnswer(file, from, to);
    m_editor->printProject();
    QCOMPARE(PdfTools::pageCount(file), int(labels.size()));
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(pageLabel(PdfTools::text(file, i + 1)), labels.at(i));
}

// The .moc include that follows supplies the meta-object code for a Q_OBJECT class declared in a
// source file, so it has to come after the class.
QUILLANE_TEST_MAIN(TestScreenplayEditorOutput)
#include "tst_screenplayeditoroutput.moc"
