#include "album/AlbumLoader.h"

#include "album/Album.h"
#include "album/AlbumFile.h"
#include "album/AppContext.h"
#include "album/Geometry.h"
#include "album/PictureMessages.h"
#include "pictures/PictureIO.h"
#include "pictures/ThumbnailStore.h"
#include "platform/DeviceGrid.h"
#include "platform/DialogService.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "platform/Progress.h"
#include "platform/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentMap>
#include <numeric>

namespace {

const QString ThemeNotFound = QStringLiteral("File theme not found");
const QString NoPicturesFound = QStringLiteral("No pictures found");

// Reads every entry's upright size from its header on all cores, a batch at a time so that the
// progress window moves. An entry whose header cannot be read keeps an empty size; the errors are
// returned in album order.
QStringList ReadPictureSizes(QVector<TFoto>& fotos, Progress& progress) {
    constexpr int Batch = 64;
    QStringList unreadable;
    for (int start = 0; start < fotos.size(); start += Batch) {
        const int end = std::min<int>(static_cast<int>(fotos.size()), start + Batch);
        QVector<int> entries(end - start);
        std::iota(entries.begin(), entries.end(), start);
        QVector<QString> errors(end - start);
        QtConcurrent::blockingMap(entries, [&](int i) {
            try {
                fotos[i].PictureSize = ReadPictureSize(fotos[i].FileName);
            } catch (const KrelError& e) {
                fotos[i].PictureSize = {};
                errors[i - start] = e.Message;
            }
        });
        for (const QString& error : errors)
            if (!error.isEmpty())
                unreadable << error;
        progress.Advance(end - start);
    }
    return unreadable;
}

// One run of the loader over one album file.
class AlbumLoader {
public:
    AlbumLoader(const AppContext& context, Progress& progress, const QString& file)
        : context_(context), session_(*context.Session), album_(session_.Album),
          dialogs_(*context.Dialogs), progress_(progress), file_(file) {}

    LoadResult Run();
    // The picture files that were missing: their entries were left out of the album.
    [[nodiscard]] const QStringList& MissingPictures() const { return missing_; }

private:
    // A theme picture lies below the program folder; a path that leads out of it ("..") names
    // no theme file.
    QString ThemeFile(const QString& relative) const {
        return ProgramFile(DataFoldersOf(context_), relative);
    }
    bool ThemeFilesExist() const;
    void ReadFile();
    void LoadThemePictures();
    void LayOutEntries();

    const AppContext& context_;
    AlbumSession& session_;
    TAlbum& album_;
    DialogService& dialogs_;
    Progress& progress_;
    QString file_;
    QSize pageImage_;
    bool failed_ = false;
    QStringList missing_;
    QStringList unreadable_; // errors of the pictures whose headers cannot be read
};

bool AlbumLoader::ThemeFilesExist() const {
    for (const QString* path :
         {&album_.CoverPath, &album_.LeftPath, &album_.RightPath, &album_.BackPath})
        if (!IsExistingFile(ThemeFile(*path)))
            return false;
    return true;
}

void AlbumLoader::ReadFile() {
    AlbumFileReader reader(file_);
    progress_.SetPosition(0);
    progress_.Show();
    progress_.Advance(0);
    reader.ReadHeader(album_);
    // The numbers first: a damaged file gets its one message, not "File theme not found" too.
    const AlbumFileNumbers numbers = reader.ReadNumbers();
    if (!ThemeFilesExist()) {
        dialogs_.Message(ThemeNotFound, MessageKind::Error);
        failed_ = true;
        progress_.Close();
    }
    album_.Orientation = static_cast<quint8>(numbers.Orientation);
    album_.IndexPages = numbers.IndexPages; // derived again below
    const QVector<AlbumFileEntry> entries = reader.ReadEntries(numbers.Count);
    progress_.SetRange(0, static_cast<int>(entries.size()) + 3);
    for (int place = 0; place < entries.size(); ++place) {
        const AlbumFileEntry& entry = entries[place];
        if (IsExistingFile(entry.FileName)) {
            TFoto foto;
            foto.FileName = entry.FileName;
            foto.Note = entry.Note;
            foto.NoteAsRead = entry.NoteAsRead;
            album_.Fotos << foto;
        } else {
            // Left out of the album, but kept until the user agrees to remove it from the file.
            missing_ << entry.FileName;
            session_.MissingFotos.push_back({entry.FileName, entry.NoteAsRead, place});
            session_.PendingResavePath = file_;
        }
    }
    album_.Count = static_cast<int>(album_.Fotos.size());
    album_.Index.resize(album_.Count);
    progress_.Advance(1);
}

void AlbumLoader::LoadThemePictures() {
    // Theme bitmaps are as sharp as the page images they cover.
    const QSize size = DeviceSize(pageImage_, album_.PixelRatio);
    album_.Cover = LoadPictureScaled(ThemeFile(album_.CoverPath), size);
    album_.LeftBackground = LoadPictureScaled(ThemeFile(album_.LeftPath), size);
    album_.RightBackground = LoadPictureScaled(ThemeFile(album_.RightPath), size);
    album_.BackCover = LoadPictureScaled(ThemeFile(album_.BackPath), size);
    progress_.Advance(1);
}

void AlbumLoader::LayOutEntries() {
    // Only the headers are read: thumbnails are made when a spread shows them. A picture whose
    // header cannot be read keeps an empty frame and cell, as a damaged one does.
    unreadable_ = ReadPictureSizes(album_.Fotos, progress_);
    CreateFotoRect(
        album_, pageImage_,
        {.FirstEntry = 0, .MakeThumbnails = false, .SkipUnloadable = true, .ReadSizes = false});
    CreateIndexRect(album_, pageImage_);
    ComputeDerivedNumbers(album_);
    // A store of this album's own: no thumbnail of a file that changed since the last one.
    album_.Thumbnails =
        std::make_shared<ThumbnailStore>(ThumbnailStore::Options::Within(context_.Thumbnails));
}

LoadResult AlbumLoader::Run() {
    pageImage_ = LoaderPageImageSize(session_);
    if (pageImage_.isEmpty())
        throw KrelError(QStringLiteral("Cannot open %1: the page size is not set yet").arg(file_));
    ReadFile();
    if (failed_)
        return LoadResult::Failed;
    LoadThemePictures();
    LayOutEntries();
    if (unreadable_.size() < album_.Count) {
        session_.UnreadablePictures = unreadable_;
        progress_.Advance(1);
        progress_.Close();
        return LoadResult::Loaded;
    }
    // Not one picture can be shown: the album is not opened.
    album_.Fotos.clear();
    album_.Count = 0;
    album_.Index.clear();
    dialogs_.Message(NoPicturesFound, MessageKind::Error);
    progress_.Advance(progress_.Maximum() - progress_.Position());
    progress_.Close();
    return LoadResult::NoPictures;
}

// What a stopped load leaves: no entries, nothing to rewrite, no progress window.
void AbandonLoad(AlbumSession& session, Progress& progress) {
    session.Album.Fotos.clear();
    session.Album.Count = 0;
    session.Album.Index.clear();
    session.PendingResavePath.clear();
    session.MissingFotos.clear();
    session.UnreadablePictures.clear();
    progress.Close();
}

} // namespace

QString AlbumsFolder() {
    const QString folder = QDir::home().filePath(QStringLiteral("Albums"));
    return QFileInfo(folder).isDir() ? folder : QString();
}

QSize LoaderPageImageSize(const AlbumSession& session) {
    if (!session.Album.LeftPage.isNull())
        return LogicalSize(session.Album.LeftPage.size(), session.Album.PixelRatio);
    return PageImageSize({session.PageHeight, session.PageWidth});
}

LoadedAlbum OpenAlbum(const AppContext& context, const QString& path) {
    AlbumSession& session = *context.Session;
    DialogService& dialogs = *context.Dialogs;
    NullProgress noProgress;
    Progress& progress = context.ProgressWindow ? *context.ProgressWindow : noProgress;
    // Nothing from an earlier load may be written over by this album.
    session.PendingResavePath.clear();

    QString file = path;
    if (!IsExistingFile(file)) {
        FileDialogOptions options;
        options.Title = QStringLiteral("Open album");
        options.Filter = QLatin1String(AlbumFileFilter);
        options.Folder = AlbumsFolder();
        file = dialogs.OpenFile(options);
    }
    if (!IsExistingFile(file))
        return {};
    // Rewrites of this album that a killed copy left half done.
    RemoveStaleTemporaryFiles(QFileInfo(file).absolutePath());

    // The loader fills an empty album.
    session.Album.Fotos.clear();
    session.Album.Count = 0;
    session.MissingFotos.clear();
    session.UnreadablePictures.clear();
    session.AlbumFile.clear();
    AlbumLoader loader(context, progress, file);
    LoadedAlbum loaded;
    try {
        loaded.Result = loader.Run();
    } catch (const KrelError& e) {
        AbandonLoad(session, progress);
        dialogs.Message(e.Message, MessageKind::Error);
        loaded.Result = LoadResult::Failed;
        return loaded;
    }
    if (loaded.Result == LoadResult::Failed)
        AbandonLoad(session, progress);
    loaded.MissingPictures = loader.MissingPictures();
    if (loaded.Result != LoadResult::Loaded) {
        FinishShownAlbum(context, loaded);
        return loaded;
    }
    // A later "Save album" starts at this file.
    session.AlbumFile = file;
    session.LastAlbumFolder = QFileInfo(file).absolutePath();
    return loaded;
}

void FinishShownAlbum(const AppContext& context, const LoadedAlbum& loaded) {
    if (!loaded.MissingPictures.isEmpty())
        context.Dialogs->Message(PictureNotFoundMessage(loaded.MissingPictures),
                                 MessageKind::Warning);
    // The album view has been closed: no album is left in memory to be rewritten.
    AlbumSession& session = *context.Session;
    session.PendingResavePath.clear();
    session.MissingFotos.clear();
    session.UnreadablePictures.clear();
}
