// The project reader on arbitrary bytes: a file that reads opens in the
// editor, lays out and paints; saving it and opening the save again keeps
// everything (a second save writes the same bytes).
#include "fuzzsupport.h"

#include "files/projectfilecontent.h"
#include "files/projectfilereader.h"

#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

// A direct read by ProjectFileReader acts as a filter: input it refuses ends the run, and what it
// accepts must also open through the editor. The opened project is checked, painted and saved; a
// second project opens that save, must hold the same blocks and dual dialogues, and saves once
// more. The two saves are compared byte for byte, but the input is compared with neither, so a
// first save may write it differently.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void paintSomePages(ScreenplayEditor &editor)
{
    QImage page(204, 264, QImage::Format_RGB32);
    QPainter painter(&page);
    // At a quarter scale the 204 by 264 image takes in 816 by 1056 units of the editor's drawing.
    painter.scale(0.25, 0.25);
    const int pages = editor.pageCount();
    // First, middle and last page: 5 pages give 0, 2 and 4, and a single page is painted three
    // times. With no pages the indexes are 0, 0 and -1, and the range test drops them all.
    for (const int index : {0, pages / 2, pages - 1}) {
        if (index >= 0 && index < pages)
            editor.paintEditor(&painter, index % 2 == 1, editor.layoutItems(), index, true);
    }
}

} // namespace

QUILLANE_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ProjectFileContent content;
    content.hasDocument = content.hasBeatRail = content.hasBeatList = content.hasAltRail = true;
    content.hasBeatIdCounter = true;
    ProductionData production;
    QString error;
    if (!ProjectFileReader::readData(bytes, content, &production, &error))
        return 0;

    const QString input = Fuzz::writeScratchFile(QStringLiteral("input.qlne"), bytes);
    if (input.isEmpty())
        return 0;
    Fuzz::Project opened;
    Fuzz::check(opened.editor.openProjectFromFile(input), "readable project did not open",
                opened.editor.lastFileErrorString());
    Fuzz::checkScript(opened.editor, "after opening");
    Fuzz::checkProjectIds(opened.editor, "after opening");
    paintSomePages(opened.editor);

    const QString first = Fuzz::scratchPath(QStringLiteral("first.qlne"));
    const QString second = Fuzz::scratchPath(QStringLiteral("second.qlne"));
    Fuzz::check(opened.editor.saveProjectToFile(first), "save failed");
    // A fresh project takes the save, so nothing still held by the first one can stand in for
    // something the file lacks.
    Fuzz::Project again;
    Fuzz::check(again.editor.openProjectFromFile(first), "saved project did not open",
                again.editor.lastFileErrorString());
    Fuzz::check(again.editor.screenplayBlocks() == opened.editor.screenplayBlocks()
                    && again.editor.dualDialogues() == opened.editor.dualDialogues(),
                "save and open changed the script",
                Fuzz::describe(opened.editor.screenplayBlocks(), opened.editor.dualDialogues()) + "\n---- after\n"
                    + Fuzz::describe(again.editor.screenplayBlocks(), again.editor.dualDialogues()));
    Fuzz::check(again.editor.saveProjectToFile(second), "second save failed");
    const QByteArray firstBytes = fileBytes(first);
    const QByteArray secondBytes = fileBytes(second);
    Fuzz::check(firstBytes == secondBytes, "a saved project does not save the same again",
                Fuzz::firstDifference(firstBytes, secondBytes));
    return 0;
}
