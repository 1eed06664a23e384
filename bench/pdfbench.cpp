// pdfbench INPUT.fdx OUTPUT.pdf: imports an FDX file and exports it as a PDF
// through the program's own renderer, with no dialogs, so that whole-process
// time and peak memory can be compared with other tools on the same file.
#include "files/fdxcodec.h"
#include "model/fontmanager.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillane"));
    QApplication::setApplicationName(QStringLiteral("Quillane"));
    // Keep the user's own word file and settings out of the measurement.
    QStandardPaths::setTestModeEnabled(true);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: pdfbench INPUT.fdx OUTPUT.pdf\n");
        return 2;
    }
    FontManager::initialize();

    FdxCodec::Script script;
    QString error;
    if (!FdxCodec::readFile(args.at(1), script, &error)) {
        std::fprintf(stderr, "pdfbench: cannot import %s: %s\n", qPrintable(args.at(1)), qPrintable(error));
        return 1;
    }
    ScreenplayDocument document;
    ScreenplayEditor editor;
    editor.setDocument(&document);
    editor.setScreenplayBlocks(script.blocks, script.dualDialogues);
    if (!editor.writePdfFile(args.at(2), false, ScreenplayEditor::PdfWatermarkOptions(), &error)) {
        std::fprintf(stderr, "pdfbench: cannot write %s: %s\n", qPrintable(args.at(2)), qPrintable(error));
        return 1;
    }
    std::printf("%d pages\n", editor.pageCount());
    return 0;
}
