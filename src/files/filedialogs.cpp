/*
 * Sends every file and folder prompt through a replaceable function, with the Qt dialogs as the
 * defaults. Each getter calls whatever function is stored at that moment, and the setters exchange
 * it, so a caller can answer prompts without a dialog opening. The stored functions are shared by
 * the whole program and stay in place until they are set again or resetToDefaults() is called.
 */
#include "files/filedialogs.h"

#include <QFileDialog>

#include <utility>

namespace {

QString defaultOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                            const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString defaultSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                            const QString &filter, const QString &defaultSuffix)
{
    if (defaultSuffix.isEmpty())
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);

    // The static helper has no default suffix, so build the dialog by hand.
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // A cancelled dialog gives an empty string, as the static QFileDialog helpers do, so callers
    // need only one check.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString defaultExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

} // namespace

// Returns a reference to a local static, so the setters can assign through it. It is created with
// the default on first use, which makes it ready even for calls during static initialization.
FileDialogs::OpenFileFunction &FileDialogs::openFunction()
{
    static OpenFileFunction function = defaultOpenFileName;
    return function;
}

FileDialogs::SaveFileFunction &FileDialogs::saveFunction()
{
    static SaveFileFunction function = defaultSaveFileName;
    return function;
}

FileDialogs::FolderFunction &FileDialogs::folderFunction()
{
    static FolderFunction function = defaultExistingDirectory;
    return function;
}

QString FileDialogs::getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return folderFunction()(parent, caption, dir);
}

void FileDialogs::setFolderFunction(FolderFunction function)
{
    // An empty function brings back the default, so the stored one can always be called without a
    // check.
    folderFunction() = function ? std::move(function) : FolderFunction(defaultExistingDirectory);
}

QString FileDialogs::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    return openFunction()(parent, caption, dir, filter);
}

QString FileDialogs::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter, const QString &defaultSuffix)
{
    // The suffix is passed on as well, so a replacement function has to deal with it itself; only
    // the default one applies it through QFileDialog.
    return saveFunction()(parent, caption, dir, filter, defaultSuffix);
}

void FileDialogs::setOpenFileFunction(OpenFileFunction function)
{
    // As with the folder function, passing an empty function restores the Qt dialog.
    openFunction() = function ? std::move(function) : OpenFileFunction(defaultOpenFileName);
}

void FileDialogs::setSaveFileFunction(SaveFileFunction function)
{
    saveFunction() = function ? std::move(function) : SaveFileFunction(defaultSaveFileName);
}

// Restores all three functions together, whichever of them had been replaced.
void FileDialogs::resetToDefaults()
{
    openFunction() = defaultOpenFileName;
    saveFunction() = defaultSaveFileName;
    folderFunction() = defaultExistingDirectory;
}
