/*
 * Carries out the album view's editing commands on the session shared through context_. Each
 * command first checks there is something to act on, then calls the album-editing functions and
 * finally the redraw callback. The add-folder and note dialogs are made once in the constructor,
 * with the view as their parent, and reused. Errors thrown inside the editing work go through
 * RunGuarded, and pictures that could not be added are reported afterwards as one warning.
 */
#include "view/ui/EditCommands.h"

#include "album/Geometry.h"
#include "platform/DialogService.h"
#include "platform/ui/GenericErrors.h"
#include "view/AlbumEditing.h"
#include "view/FolderScan.h"
#include "view/ui/AddFolder.h"
#include "view/ui/ChangeNotes.h"

#include <QFileInfo>

EditCommands::EditCommands(const AppContext& context, QWidget* view, std::function<void()> redraw,
                           std::function<void()> showPages)
    : context_(context), redraw_(std::move(redraw)), showPages_(std::move(showPages)),
      addFolder_(new TAddFolder(context, {}, view)), notes_(new TChangeNotes(context, view)) {}

// The dialogs are children of the view and go with it.
EditCommands::~EditCommands() = default;

// SelectedFoto must lie inside both Album.Count and the Fotos vector: with Count 5, index 5 is
// rejected, and so is -1.
bool EditCommands::HasSelectedPicture() const {
    const AlbumSession& s = *context_.Session;
    return s.SelectedFoto >= 0 && s.SelectedFoto < s.Album.Count &&
           s.SelectedFoto < s.Album.Fotos.size();
}

QSize EditCommands::PageImage() const {
    return PageImageSize({context_.Session->PageHeight, context_.Session->PageWidth});
}

// Shows nothing when the list is empty or there is no dialog service.
void EditCommands::ReportSkipped(const QVector<SkippedPicture>& skipped) {
    if (!skipped.isEmpty() && context_.Dialogs != nullptr)
        context_.Dialogs->Message(SkippedPicturesMessage(skipped), MessageKind::Warning);
}

void EditCommands::AddPictures() {
    FileDialogOptions options;
    options.Filter = AddPicturesFilter;
    // The dialog opens at the last file chosen, which persists between runs.
    options.FileName = chosenFile_;
    const QStringList files = context_.Dialogs->OpenFiles(options);
    // Redraws the pages whatever the dialog returned.
    showPages_();
    if (!files.isEmpty())
        chosenFile_ = files.first();
    // A cancel after an earlier choice adds nothing but still lays the album out again.
    if (chosenFile_.isEmpty() || !QFileInfo(chosenFile_).isFile())
        return;
    QVector<SkippedPicture> skipped;
    RunGuarded(context_.Dialogs, [&] {
        skipped = ::AddPictures(*context_.Session, files, PageImage(), context_.ProgressWindow);
    });
    redraw_();
    ReportSkipped(skipped);
}

void EditCommands::AddFolder() {
    // Whether or not the dialog was accepted, the view goes back to the first spread and the album
    // counts as unsaved.
    const bool added = addFolder_->Execute() == QDialog::Accepted;
    context_.Session->CurrentSpread = 0;
    context_.Session->AlbumSaved = false;
    redraw_();
    if (!added || context_.Dialogs == nullptr)
        return;
    // An empty message shows nothing. The box is a warning if any picture was skipped and
    // information otherwise.
    const QString message = AddFolderMessage(addFolder_->Skipped(), addFolder_->Duplicates());
    if (!message.isEmpty())
        context_.Dialogs->Message(message, addFolder_->Skipped().isEmpty()
                                               ? MessageKind::Information
                                               : MessageKind::Warning);
}

void EditCommands::DeleteAll() {
    // Only an explicit Yes deletes; No is the default button.
    if (context_.Dialogs->Message(DeleteAllQuestion, MessageKind::Confirmation,
                                  MessageButtons::YesNoDefaultNo) != MessageResult::Yes)
        return;
    DeleteAllPictures(*context_.Session);
    redraw_();
}

void EditCommands::DeletePicture() {
    if (!HasSelectedPicture())
        return;
    ::DeletePicture(*context_.Session, context_.Session->SelectedFoto, PageImage());
    redraw_();
}

void EditCommands::EditNote() {
    if (!HasSelectedPicture())
        return;
    // The dialog's result is ignored; the album is redrawn after it closes either way.
    notes_->Execute();
    redraw_();
}

void EditCommands::Transform(PictureTransform transform) {
    if (!HasSelectedPicture())
        return;
    // The spread is drawn again only when the file was rewritten.
    if (RunGuarded(context_.Dialogs, [&] {
            TransformPicture(*context_.Session, context_.Session->SelectedFoto, transform);
        }))
        redraw_();
}

void EditCommands::Wallpaper(WallpaperCommand command) {
    if (!HasSelectedPicture())
        return;
    // The file name is taken before the guarded block runs.
    const QString picture = context_.Session->Album.Fotos[context_.Session->SelectedFoto].FileName;
    RunGuarded(context_.Dialogs, [&] {
        TWallPaper wallpaper(WallpaperKeyFile, ApplyWallpaper);
        // When MakeWallpaper returns false, the user is told with NotBitmapMessage.
        if (!MakeWallpaper(wallpaper, picture, command, WallpaperFolder))
            context_.Dialogs->Message(NotBitmapMessage, MessageKind::Information);
    });
}
