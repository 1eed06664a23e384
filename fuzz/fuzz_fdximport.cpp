// FDX import on arbitrary bytes: a file that reads imports into the editor
// with clean text, lays out, and exporting it and importing the export
// gives the same script.
#include "fuzzsupport.h"

#include "files/fdxcodec.h"

#include <QBuffer>

namespace {

// The bytes pass through readBytes twice, first as the raw input and then as the export of the
// script they gave, and the two scripts must agree in blocks and dual dialogues. Input the codec
// refuses ends the run without a failure. The original bytes, not the export, then go through a
// scratch file into an editor, so that import by path is tried too and must accept what the codec
// accepted.
FdxCodec::Script readBytes(const QByteArray &bytes, bool *ok)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FdxCodec::Script script;
    *ok = FdxCodec::read(buffer, script);
    return script;
}

} // namespace

QUILLANE_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bool ok = false;
    const FdxCodec::Script script = readBytes(bytes, &ok);
    if (!ok)
        return 0;

    QBuffer exported;
    exported.open(QIODevice::WriteOnly);
    Fuzz::check(FdxCodec::write(exported, script), "export failed");
    bool again = false;
    // The export buffer need not be closed or rewound: data() gives the bytes written so far, and
    // readBytes reads them from the start in a buffer of its own.
    const FdxCodec::Script reread = readBytes(exported.data(), &again);
    Fuzz::check(again, "an export does not import");
    Fuzz::check(reread.blocks == script.blocks && reread.dualDialogues == script.dualDialogues,
                "export and import changed the script",
                Fuzz::describe(script.blocks, script.dualDialogues) + "\n---- after\n"
                    + Fuzz::describe(reread.blocks, reread.dualDialogues));

    const QString path = Fuzz::writeScratchFile(QStringLiteral("input.fdx"), bytes);
    if (path.isEmpty())
        return 0;
    Fuzz::Project project;
    Fuzz::check(project.editor.importFdxFile(path), "readable FDX did not import");
    Fuzz::checkScript(project.editor, "after import");
    Fuzz::check(project.editor.pageCount() >= 1, "no page after import");
    return 0;
}
