#pragma once

#include "album/AppContext.h"
#include "view/AlbumEditing.h"

#include <QDialog>

class QCheckBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

// "AddFolder": a tree of the folders (hidden ones too) and "Recurse subdirectories". OK adds every
// accepted picture of the selected folder that the album does not hold yet; Close adds nothing.
// Made once and reused: the check box stays between uses, and each run starts in the folder of
// the album's last added picture. Enter presses Close unless OK has the focus.
class TAddFolder : public QDialog {
    Q_OBJECT
public:
    // startFolder is selected at first (when empty, AddFolderStart's folder).
    explicit TAddFolder(const AppContext& context, const QString& startFolder = {},
                        QWidget* parent = nullptr);

    // The folder selected in the tree; empty when none is.
    [[nodiscard]] QString SelectedFolder() const;
    void SelectFolder(const QString& path);
    // Runs the dialog; Accepted when OK added the folder's pictures.
    int Execute();
    // The files the OK of this run left out (none after Close), shown to the user once the
    // dialog has closed.
    [[nodiscard]] const QVector<SkippedPicture>& Skipped() const { return skipped_; }
    // The pictures the OK of this run found already in the album and left out.
    [[nodiscard]] int Duplicates() const { return duplicates_; }

    QTreeView* ShellTreeView1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button1 = nullptr; // "OK"
    QPushButton* Button2 = nullptr; // "Close"

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    [[nodiscard]] QString StartFolder() const;

    AppContext context_;
    QFileSystemModel* model_ = nullptr;
    QVector<SkippedPicture> skipped_;
    int duplicates_ = 0;
};
