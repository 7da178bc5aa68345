/*
 * Holds the album view's save window and printer between uses and routes the save and print
 * commands to them, repainting the view afterwards.
 */
#include "output/ui/OutputCommands.h"

#include "album/Album.h"
#include "output/ui/AlbumPrinting.h"

#include <QWidget>

OutputCommands::OutputCommands(const AppContext& context, QWidget* view)
    : context_(context), view_(view), window_(context, view) {
    // The lambda captures this; window_ is a member, so it never outlives the object.
    window_.RepaintView = [this] { view_->update(); };
}

void OutputCommands::SaveAsPicture(QWidget* panel) {
    OpenSaveInPic(window_, panel, context_.Session->CurrentSpread);
}

void OutputCommands::Print() {
    // Made on the first print and kept, so later prints start from the printer set up last.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PrintAlbum(context_, *printer_, window_.Pen(), [this] { view_->update(); });
}

std::unique_ptr<ViewOutput> MakeOutputCommands(const AppContext& context, QWidget* view) {
    return std::make_unique<OutputCommands>(context, view);
}
