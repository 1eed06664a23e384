#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every file chooser of the program goes through these hooks, so that tests
// can answer them without a person. They default to QFileDialog's static
// functions; a test installs its own and calls resetToDefaults() when done.
class FileDialogs
{
public:
    using OpenFileFunction = std::function<QString(QWidget *parent, const QString &caption,
                                                   const QString &dir, const QString &filter)>;
    // defaultSuffix is appended by the dialog itself (QFileDialog::setDefaultSuffix),
    // so the overwrite question covers the real name; empty for none.
    using SaveFileFunction =
        std::function<QString(QWidget *parent, const QString &caption, const QString &dir,
                              const QString &filter, const QString &defaultSuffix)>;

    using FolderFunction =
        std::function<QString(QWidget *parent, const QString &caption, const QString &dir)>;

    static QString getOpenFileName(QWidget *parent, const QString &caption,
                                   const QString &dir = QString(),
                                   const QString &filter = QString());
    static QString getSaveFileName(QWidget *parent, const QString &caption,
                                   const QString &dir = QString(),
                                   const QString &filter = QString(),
                                   const QString &defaultSuffix = QString());

    // A folder chooser showing folders only; empty when cancelled.
    static QString getExistingDirectory(QWidget *parent, const QString &caption,
                                        const QString &dir = QString());

    static void setOpenFileFunction(OpenFileFunction function);
    static void setFolderFunction(FolderFunction function);
    static void setSaveFileFunction(SaveFileFunction function);
    static void resetToDefaults();

private:
    static OpenFileFunction &openFunction();
    static SaveFileFunction &saveFunction();
    static FolderFunction &folderFunction();
};
