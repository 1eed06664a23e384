/*
 * Follows the scene report from its HTML string to paper and back to text. Some tests fill a Scene
 * by hand and call the report builder directly; others choose a scene in a ProductionManager and
 * press the report button. File choosers, the print dialog and modal windows are answered by
 * callbacks, which have to be set before the action that opens them because that action blocks
 * until it is answered. Finished PDFs land in a temporary folder and are read back either as
 * laid-out text or as word boxes with coordinates.
 */
#include "support/pdftools.h"
#include "support/testmain.h"

#include "files/filedialogs.h"
#include "files/outputdialogs.h"
#include "files/textdocumentoutput.h"
#include "production/productionmanager.h"
#include "production/scenereport.h"
#include "production/scenereportdialog.h"
#include "production/scenestab.h"
#include "productionfixture.h"
#include "view/modalanswers.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

// The scene production report: its rich text, its dialog, printing through
// the print seam on A4, and the PDF read back as text.
class TestSceneReport : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so anything formatted through the default QLocale comes out
    // the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup();
    void titleLine_data();
    void titleLine();
    void sectionsNotesAndFields();
    void filterWritesOneSectionWithoutRule();
    void nothingTaggedStillWritesCharacters();
    void emptyWithoutAScene();
    void exportedPdfReadsBack();
    void failedPdfWriteIsReported();
    void printGoesThroughTheSeamOnA4();
    void indentsKeepTheirScreenSize_data();
    void indentsKeepTheirScreenSize();

private:
    static QString pdfText(const QString &path);
    static double wordLeft(const QString &path, const QString &word);
};

// Qt Test calls this after each test function and each data row, failed ones included. The hooks
// capture local variables by reference, so one left in place would point at dead locals in the
// next test.
void TestSceneReport::cleanup()
{
    FileDialogs::resetToDefaults();
    OutputDialogs::resetToDefaults();
}

QString TestSceneReport::pdfText(const QString &path)
{
    return PdfTools::text(path, 0, PdfTools::TextMode::Layout);
}

// The left edge in points of the first occurrence of the word, -1 when absent.
double TestSceneReport::wordLeft(const QString &path, const QString &word)
{
    // With -bbox pdftotext writes one word element per word, with its box in points; the final "-"
    // sends the result to standard output instead of a file.
    const QString html =
        PdfTools::toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // The word is escaped so that it matches literally, and it has to fill the whole element:
    // "General" does not match an element holding "Generally". Only xMin is captured, as the left
    // edge is all that is wanted.
    const QRegularExpression pattern(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>%1</word>")
                                         .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch match = pattern.match(html);
    return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

void TestSceneReport::titleLine_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    // With every part present they are joined by a bar between non-breaking spaces. The length
    // gets " pg" after it and the page "Pg. " before it.
    QTest::newRow("all parts") << "12A" << "INT. HOUSE - DAY" << "1 3/8" << "4"
                               << "SCENE 12A &nbsp;|&nbsp; INT. HOUSE - DAY &nbsp;|&nbsp; 1 3/8 pg "
                                  "&nbsp;|&nbsp; Pg. 4";
    // An empty part takes its separator with it: without number and length no bar is left at the
    // start, and just one stands between heading and page.
    QTest::newRow("no number") << "" << "EXT. PARK" << "" << "2" << "EXT. PARK &nbsp;|&nbsp; Pg. 2";
    // Angle brackets and a lone & are escaped, but an &nbsp; in the heading comes through
    // unchanged instead of turning into &amp;nbsp;.
    QTest::newRow("markup and nbsp in heading")
        << "" << "INT. <b>A</b> & B&nbsp;C" << "" << ""
        << "INT. &lt;b&gt;A&lt;/b&gt; &amp; B&nbsp;C";
}

void TestSceneReport::titleLine()
{
    QFETCH(QString, number);
    QFETCH(QString, heading);
    QFETCH(QString, length);
    QFETCH(QString, page);
    QFETCH(QString, title);
    SceneReport::Scene scene;
    scene.sceneNumber = number;
    scene.heading = heading;
    scene.lengthText = length;
    scene.pageLabel = page;
    QCOMPARE(SceneReport::titleText(scene), title);
}

void TestSceneReport::sectionsNotesAndFields()
{
    ProductionFixture fixture;
    ProductionData &data = fixture.data();
    // Fields are created first because values are stored under the returned field id, one value
    // per item. The second name carries markup, to check that labels are escaped as well as
    // values.
    const int ready = data.findOrCreateField(QStringLiteral("Ready"), ProductionData::Checkbox);
    const int colour = data.findOrCreateField(QStringLiteral("Colour <i>"), ProductionData::Text);
    const int blank = data.findOrCreateField(QStringLiteral("Blank"), ProductionData::Text);
    // The same checkbox field gets "1" on one item and "true" on the other; the report must then
    // hold both a ticked and an empty box.
    data.setItemFieldValue(fixture.gunId, ready, QStringLiteral("1"));
    data.setItemFieldValue(fixture.hatId, ready, QStringLiteral("true"));
    data.setItemFieldValue(fixture.gunId, colour, QStringLiteral("black & <red>"));
    data.setItemFieldValue(fixture.gunId, blank, QStringLiteral("   "));
    SceneReport::Scene scene;
    scene.sceneBlockId = fixture.sceneIds.at(0);
    scene.listed = true;
    scene.heading = QStringLiteral("INT. HOUSE - DAY");
    scene.characters = {QStringLiteral("ANNA"), QStringLiteral("Zoë & <b>Bob</b>")};
    // -1 as the last argument asks for every department; filterWritesOneSectionWithoutRule()
    // passes one department's id there instead.
    const QString html = SceneReport::build(data, scene, -1);

    QVERIFY(html.contains(QStringLiteral("Zoë &amp; &lt;b&gt;Bob&lt;/b&gt;")));
    // The line break shows as a real <br> while the script tag next to it is escaped. That needs
    // the text escaped first and the break put in afterwards, or the break would be escaped too.
    QVERIFY(html.contains(QStringLiteral(" Loaded<br>&lt;script&gt;x&lt;/script&gt;</div>")));
    QVERIFY(html.contains(QStringLiteral("General Note:</span></b> Blank-firing only.")));
    QVERIFY(html.contains(QStringLiteral("Ready:</span></b> ☑")));
    QVERIFY(html.contains(QStringLiteral("Ready:</span></b> ☐")));
    QVERIFY(html.contains(QStringLiteral("Colour &lt;i&gt;:</span></b> black &amp; &lt;red&gt;")));
    // A value of nothing but spaces counts as empty, and then the label is left out along with it.
    QVERIFY(!html.contains(QStringLiteral("Blank:")));
    QVERIFY(!html.contains(QStringLiteral("<script>")));
    // Two sections, wardrobe first, one rule between them.
    QCOMPARE(html.count(QStringLiteral("<hr ")), 1);
    QVERIFY(html.indexOf(QStringLiteral(">Costume / Wardrobe<")) < html.indexOf(QStringLiteral(">Props<")));
    // The search for hat starts at the Props heading, so a hat listed earlier under wardrobe is
    // not the one compared. If Props had no hat, indexOf() would give -1 and the check would fail.
    QVERIFY(html.indexOf(QStringLiteral(">Gun<")) < html.indexOf(QStringLiteral(">hat<"),
                                                                 html.indexOf(QStringLiteral(">Props<"))));
}

// The rule stands between sections, so a single section has none, while the character list is
// written whatever the filter. The 14pt font size belongs to the title line and serves as its
// marker here.
void TestSceneReport::filterWritesOneSectionWithoutRule()
{
    ProductionFixture fixture;
    SceneReport::Scene scene;
    scene.sceneBlockId = fixture.sceneIds.at(0);
    scene.characters = {QStringLiteral("ANNA")};
    const QString html = SceneReport::build(fixture.data(), scene, fixture.propsId);
    QVERIFY(!html.contains(QStringLiteral("<hr ")));
    QVERIFY(!html.contains(QStringLiteral("Costume / Wardrobe")));
    QVERIFY(html.contains(QStringLiteral(">Props<")));
    QVERIFY(html.contains(QStringLiteral(">CHARACTERS<")));
    // Not listed: no title line.
    QVERIFY(!html.contains(QStringLiteral("14pt")));
}

void TestSceneReport::nothingTaggedStillWritesCharacters()
{
    ProductionFixture fixture;
    SceneReport::Scene scene;
    scene.sceneBlockId = fixture.sceneIds.at(2);
    scene.listed = true;
    scene.heading = QStringLiteral("LATER");
    scene.characters = {QStringLiteral("ANNA")};
    const QString html = SceneReport::build(fixture.data(), scene, -1);
    QVERIFY(html.contains(QStringLiteral(">LATER</div>")));
    QVERIFY(html.contains(QStringLiteral(">ANNA</div>")));
    // endsWith() also proves that nothing follows the message: it takes the place of the
    // department sections, below the usual title and characters.
    QVERIFY(html.endsWith(QStringLiteral("<div>No production items tagged for this scene.</div>")));
}

void TestSceneReport::emptyWithoutAScene()
{
    ProductionFixture fixture;
    ProductionManager manager(&fixture.data(), &fixture.document, &fixture.editor, nullptr);
    // No scene has been chosen yet, and that gives an empty string, not a report with an empty
    // title. showSceneBreakdown() below makes the choice, after which the same call returns a full
    // report.
    QVERIFY(manager.buildSceneProductionReport().isEmpty());
    // The report button does nothing: no dialog opens.
    manager.scenesTab()->reportButton()->click();
    manager.showSceneBreakdown(fixture.sceneIds.at(0));
    const QString html = manager.buildSceneProductionReport();
    // The expected text stops just before the scene's length, and the next check picks up right
    // after it, so the test does not depend on the exact eighths measured for the scene.
    QVERIFY(html.startsWith(QStringLiteral("<div style=\"font-size: 14pt; font-weight: bold; "
                                           "margin-bottom: 10px;\">SCENE 1 &nbsp;|&nbsp; INT. HOUSE - "
                                           "DAY &nbsp;|&nbsp; ")));
    QVERIFY(html.contains(QStringLiteral(" pg &nbsp;|&nbsp; Pg. 1</div>")));
}

void TestSceneReport::exportedPdfReadsBack()
{
    QTemporaryDir folder;
    ProductionFixture fixture;
    fixture.data().setItemNotes(fixture.markupId, QStringLiteral("<script>alert(1)</script>"));
    ProductionManager manager(&fixture.data(), &fixture.document, &fixture.editor, nullptr);
    manager.show();
    manager.showSceneBreakdown(fixture.sceneIds.at(3));
    QString caption;
    QString suffix;
    // Answers the file chooser with a name that has no suffix. The file looked for later is
    // report.pdf, so the export has to add the suffix itself.
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &text, const QString &,
                                         const QString &, const QString &defaultSuffix) {
        caption = text;
        suffix = defaultSuffix;
        return folder.filePath(QStringLiteral("report"));
    });
    QString shown;
    // Set before the click, because click() returns only once the modal dialog has closed. The
    // handler exports while the dialog is open, then accept() closes it and lets the test go on.
    ModalAnswers::when<SceneReportDialog>([&shown](SceneReportDialog *dialog) {
        shown = dialog->reportLabel()->text();
        dialog->exportButton()->click();
        dialog->accept();
    });
    manager.scenesTab()->reportButton()->click();
    QCOMPARE(caption, QStringLiteral("Export Scene Production Report to PDF"));
    QCOMPARE(suffix, QStringLiteral("pdf"));
    QCOMPARE(shown, manager.buildSceneProductionReport());
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    QVERIFY(QFile::exists(path));
    // Keeps a copy for inspection, since the temporary folder is deleted when the test ends.
    QFile::copy(path, QuillaneTest::artifactPath(QStringLiteral("scene-production-report.pdf")));
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("SCENE 4")), qPrintable(text));
    // The tags must be readable as characters on the page. Unescaped, the rich text engine would
    // take <i> as italics and the letters of the tag would vanish from the text.
    QVERIFY(text.contains(QStringLiteral("INT. <i>ATTIC</i> & STAIRS - DAY")));
    QVERIFY(text.contains(QStringLiteral("Props")));
    QVERIFY(text.contains(QStringLiteral("<b>Bold</b> & Co")));
    QVERIFY(text.contains(QStringLiteral("General Note: <script>alert(1)</script>")));

    // A name typed in capitals keeps them and gets no second suffix.
    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &, const QString &, const QString &,
                                         const QString &) { return folder.filePath("REPORT.PDF"); });
    // The dialog takes the HTML to show and a function that builds the report anew. exportPdf() is
    // called directly here, so the dialog never has to be opened.
    SceneReportDialog dialog(shown, [&manager]() { return manager.buildSceneProductionReport(); },
                             &manager);
    dialog.exportPdf();
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("REPORT.PDF"))));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("REPORT.PDF.pdf"))));
}

void TestSceneReport::failedPdfWriteIsReported()
{
    QTemporaryDir folder;
    // The folder "missing" is never created, so the file cannot be opened for writing. The test
    // first checks the writer itself, which returns false and fills in the reason, then the same
    // path through the dialog.
    const QString path = folder.filePath(QStringLiteral("missing/report.pdf"));
    QString reason;
    QTextDocument document;
    document.setHtml(QStringLiteral("<div>x</div>"));
    QVERIFY(!TextDocumentOutput::writePdf(path, document, &reason));
    QVERIFY(!reason.isEmpty());

    FileDialogs::setSaveFileFunction([&](QWidget *, const QString &, const QString &, const QString &,
                                         const QString &) { return path; });
    SceneReportDialog dialog(QStringLiteral("<div>x</div>"), []() { return QStringLiteral("<div>x</div>"); },
                             nullptr);
    QString title;
    QString detail;
    ModalAnswers::when<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        detail = box->informativeText();
        box->accept();
    });
    dialog.exportPdf();
    QCOMPARE(title, QStringLiteral("PDF Export Failed"));
    // The message names the file the way the platform writes paths, with backslashes on Windows,
    // so the expected path is converted too.
    QVERIFY(detail.startsWith(QDir::toNativeSeparators(path)));
    QVERIFY(!QFile::exists(path));
}

void TestSceneReport::printGoesThroughTheSeamOnA4()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    // Starts as Letter, so A4 can only come from the printer handed to the hook.
    QPageSize::PageSizeId size = QPageSize::Letter;
    bool asked = false;
    // Stands in for the print dialog. It reads the page size first, then turns the printer into a
    // PDF writer so that the output can be read back; returning true means the user accepted.
    OutputDialogs::setPrintDialogHook([&](QPrinter *printer) {
        asked = true;
        size = printer->pageLayout().pageSize().id();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return true;
    });
    // The two texts differ on purpose: the PDF must say "Printed report", which only the function
    // returns, so printing asks for the report anew and does not reuse the HTML on show.
    SceneReportDialog dialog(QStringLiteral("<div>Printed <b>x</b></div>"),
                             []() { return QStringLiteral("<div>Printed report</div>"); }, nullptr);
    dialog.printButton()->click();
    QVERIFY(asked);
    QCOMPARE(size, QPageSize::A4);
    QVERIFY(pdfText(path).contains(QStringLiteral("Printed report")));

    // Cancelled: nothing printed.
    QFile::remove(path);
    // The first run's file has been removed, so a file found afterwards could only come from the
    // cancelled print.
    OutputDialogs::setPrintDialogHook([](QPrinter *) { return false; });
    dialog.print();
    QVERIFY(!QFile::exists(path));
}

void TestSceneReport::indentsKeepTheirScreenSize_data()
{
    QTest::addColumn<bool>("printed");
    QTest::newRow("exported") << false;
    QTest::newRow("printed") << true;
}

// The report's indents are given in screen pixels; on paper an 18-pixel
// indent stays 18/96 inch (13.5 pt), at the printer's high resolution too.
void TestSceneReport::indentsKeepTheirScreenSize()
{
    QFETCH(bool, printed);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("indents.pdf"));
    ProductionFixture fixture;
    fixture.data().setItemNotes(fixture.markupId, QStringLiteral("Keep it dusty"));
    ProductionManager manager(&fixture.data(), &fixture.document, &fixture.editor, nullptr);
    manager.showSceneBreakdown(fixture.sceneIds.at(3));
    const QString html = manager.buildSceneProductionReport();
    // Makes sure the report really holds an 18-pixel indent; without one the measurement below
    // would mean nothing.
    QVERIFY(html.contains(QStringLiteral("margin-left: 18px;")));
    SceneReportDialog dialog(html, [html]() { return html; }, nullptr);
    // Both branches write a PDF to the same path, so the measuring below serves both. Printing
    // goes through QPrinter, exporting through the dialog's own PDF output.
    if (printed) {
        OutputDialogs::setPrintDialogHook([&](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return true;
        });
        dialog.print();
    } else {
        FileDialogs::setSaveFileFunction([&](QWidget *, const QString &, const QString &,
                                             const QString &, const QString &) { return path; });
        dialog.exportPdf();
    }
    QFile::copy(path, QuillaneTest::artifactPath(QStringLiteral("scene-report-indents-%1.pdf")
                                                     .arg(printed ? "printed" : "exported")));
    // The department heading stands at the left edge and "General" opens the indented note. Taking
    // the difference cancels the page margin, which may differ between the two ways.
    const double department = wordLeft(path, QStringLiteral("Props"));
    const double note = wordLeft(path, QStringLiteral("General"));
    // wordLeft() gives -1 for a word it cannot find, which this check catches for the heading.
    QVERIFY(department > 0.0);
    // 18 / 96 inch times 72 is 13.5 pt. Were the pixels taken as printer dots, at 1200 per inch
    // for example, the indent would shrink to about 1.1 pt, far outside the tolerance of 1 pt.
    QVERIFY2(qAbs(note - department - 13.5) < 1.0,
             qPrintable(QStringLiteral("indent %1 pt").arg(note - department)));
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below, after
// the class.
QUILLANE_TEST_MAIN(TestSceneReport)
#include "tst_scenereport.moc"
