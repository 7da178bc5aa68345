#pragma once

#include "album/Album.h"
#include "album/AlbumFile.h"
#include "album/AlbumSave.h"
#include "album/AppContext.h"
#include "platform/Progress.h"
#include "platform/TextLines.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// What the loader's tests share: a program folder with the Classic theme, pictures in a temporary
// folder, and an album view that records what it was shown.

// Watches the progress window the way the user sees it.
class WatchedProgress : public Progress {
public:
    void SetRange(int, int maximum) override { max = maximum; }
    void SetPosition(int p) override { pos = p; }
    [[nodiscard]] int Position() const override { return pos; }
    [[nodiscard]] int Maximum() const override { return max; }
    void Show() override { shown = true; }
    void Advance(int steps) override {
        pos += steps;
        advances << pos;
    }
    void Close() override { shown = false; }
    int max = 100, pos = -1;
    bool shown = false;
    QVector<int> advances;
};

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class AlbumLoaderTest : public ::testing::Test {
protected:
    ~AlbumLoaderTest() override { RemoveTreeByBytes(pictures.path()); }
    TempProgramFolder program;
    QTemporaryDir pictures;
    AlbumSession session;
    ScriptedDialogs dialogs;
    WatchedProgress progress;
    AppContext context;
    int viewShown = 0;
    // What the album view saw when it was shown.
    TAlbum seen;
    bool progressShownWithView = false;

    void SetUp() override {
        for (const char* name : {"Cover", "Left", "Right", "Back"})
            WritePicture(program.File(QStringLiteral("Themes/Classic/%1.jpg").arg(name)), 60, 90);
        session.PageHeight = 499;
        session.PageWidth = 332;
        context.ProgramFolder = program.Path();
        context.Dialogs = &dialogs;
        context.ProgressWindow = &progress;
        context.Session = &session;
        // The album view rewrites a pending album when shown and empties the album when closed.
        context.ShowAlbumView = [this] {
            ++viewShown;
            seen = session.Album;
            progressShownWithView = progress.shown;
            RewritePendingAlbum(session, dialogs);
            EmptyAlbum(session);
        };
    }

    QString Picture(const QString& name, int w = 400, int h = 300) {
        return WritePicture(pictures.filePath(name), w, h);
    }
    QString Missing(const QString& name) { return pictures.filePath(name); }

    // An album file of the Classic theme with the given picture paths.
    QString WriteAlbum(const QString& name, const QStringList& paths, int orientation = 2,
                       const QString& coverPath = "\\Themes\\Classic\\Cover.jpg",
                       const QString& indexPages = "1") {
        QStringList lines{AlbumFileHeader,
                          "notice",
                          "holiday.kpa",
                          "Classic",
                          coverPath,
                          "\\Themes\\Classic\\Left.jpg",
                          "Themes\\Classic\\Right.jpg",
                          "\\Themes\\\\Classic\\Back.jpg",
                          QString::number(orientation),
                          QString::number(paths.size()),
                          indexPages};
        for (int i = 0; i < paths.size(); ++i)
            lines << paths[i] << QStringLiteral("note %1").arg(i);
        const QString path = pictures.filePath(name);
        WriteLines(path, lines);
        return path;
    }

    void ExpectEmptyAlbum() {
        EXPECT_EQ(viewShown, 0);
        EXPECT_TRUE(session.Album.Fotos.isEmpty());
        EXPECT_EQ(session.Album.Count, 0);
        EXPECT_TRUE(session.PendingResavePath.isEmpty());
        EXPECT_FALSE(progress.shown);
    }
};
