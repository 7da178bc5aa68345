// The program's folders are layers, lowest first. Code in an area includes only its own area and
// the areas below it; an area's ui/ folder may also include the ui/ folders below it, and nothing
// outside ui/ includes a ui/ header. Units (a header and its source) must not include each other
// in a circle. This test reads every #include "..." of the tree and names each one that breaks a
// rule.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QStringList Areas = {"platform", "pictures", "album", "themes", "view", "output", "app"};

struct Include {
    QString File; // relative to the tree, as "view/ui/TGraph.cpp"
    int Line = 0;
    QString Target; // as written
};

QVector<Include> ReadIncludes(const QString& root) {
    static const QRegularExpression pattern(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    QVector<Include> includes;
    for (const QString& area : Areas) {
        QDirIterator it(QDir(root).filePath(area), {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString relative = QDir(root).relativeFilePath(path);
            int number = 0;
            while (!file.atEnd()) {
                ++number;
                const QRegularExpressionMatch m = pattern.match(QString::fromUtf8(file.readLine()));
                if (m.hasMatch())
                    includes.push_back({relative, number, m.captured(1)});
            }
        }
    }
    return includes;
}

// The layer of a path ("view/ui/TGraph.h"): its area's rank and whether it lies in ui/.
struct Layer {
    int Rank = -1;
    bool Ui = false;
};

Layer LayerOf(const QString& path) {
    const QStringList parts = path.split('/');
    return {static_cast<int>(Areas.indexOf(parts.front())), parts.size() > 2 && parts[1] == "ui"};
}

QString Unit(const QString& path) {
    return path.left(path.lastIndexOf('.'));
}

QStringList LayerProblems(const QVector<Include>& includes) {
    QStringList problems;
    for (const Include& in : includes) {
        const Layer from = LayerOf(in.File);
        const Layer to = LayerOf(in.Target);
        if (to.Rank < 0)
            continue; // not a folder of the program (tests' own headers)
        QString why;
        if (to.Rank > from.Rank)
            why = QStringLiteral("%1 lies above %2").arg(Areas[to.Rank], Areas[from.Rank]);
        else if (to.Ui && !from.Ui)
            why = QStringLiteral("only ui/ code may include a ui/ header");
        if (!why.isEmpty())
            problems << QStringLiteral("%1:%2: includes \"%3\": %4")
                            .arg(in.File)
                            .arg(in.Line)
                            .arg(in.Target, why);
    }
    return problems;
}

// Circles among units, each named by one of its paths: a -> b -> ... -> a, with where each
// step's include stands.
QStringList CircleProblems(const QVector<Include>& includes) {
    QHash<QString, QHash<QString, QString>> edges; // unit -> unit -> "file:line"
    for (const Include& in : includes) {
        const QString from = Unit(in.File);
        const QString to = Unit(in.Target);
        if (from != to && !edges[from].contains(to))
            edges[from][to] = QStringLiteral("%1:%2").arg(in.File).arg(in.Line);
    }
    QStringList problems;
    QSet<QString> done;
    QStringList path;
    QSet<QString> onPath;
    std::function<void(const QString&)> visit = [&](const QString& unit) {
        path << unit;
        onPath.insert(unit);
        QStringList targets = edges.value(unit).keys();
        targets.sort();
        for (const QString& next : targets) {
            if (onPath.contains(next)) {
                const QStringList circle = path.mid(path.indexOf(next)) << next;
                QStringList steps;
                for (int i = 0; i + 1 < circle.size(); ++i)
                    steps << edges[circle[i]][circle[i + 1]];
                problems << QStringLiteral("circle %1 (%2)")
                                .arg(circle.join(QStringLiteral(" -> ")),
                                     steps.join(QStringLiteral(", ")));
            } else if (!done.contains(next)) {
                visit(next);
            }
        }
        onPath.remove(unit);
        path.removeLast();
        done.insert(unit);
    };
    QStringList units = edges.keys();
    units.sort();
    for (const QString& unit : units)
        if (!done.contains(unit))
            visit(unit);
    return problems;
}

QStringList Problems(const QString& root) {
    const QVector<Include> includes = ReadIncludes(root);
    return LayerProblems(includes) + CircleProblems(includes);
}

void Write(const QString& root, const QString& file, const QStringList& includes) {
    const QString path = QDir(root).filePath(file);
    QDir().mkpath(QFileInfo(path).path());
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    QTextStream text(&out);
    text << "#pragma once\n\n";
    for (const QString& target : includes)
        text << "#include \"" << target << "\"\n";
}

} // namespace

TEST(IncludeLayers, TheTreeKeepsItsLayersWithoutCircles) {
    const QStringList problems = Problems(QStringLiteral(KREL_SOURCE_DIR));
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    // The check reads the real tree, not an empty one.
    EXPECT_GT(ReadIncludes(QStringLiteral(KREL_SOURCE_DIR)).size(), 300);
}

TEST(IncludeLayers, PlantedViolationsAreNamedWithTheirFileAndLine) {
    QTemporaryDir tree;
    const QString root = tree.path();
    Write(root, "platform/Low.h", {});
    Write(root, "pictures/Reader.cpp", {"platform/Low.h", "album/Album.h"}); // upward
    Write(root, "album/Album.h", {"platform/Low.h"});
    Write(root, "view/Page.cpp", {"view/ui/Window.h"});      // core including ui
    Write(root, "view/ui/Window.h", {"themes/ui/Dialog.h"}); // ui below: allowed
    Write(root, "themes/ui/Dialog.h", {"view/ui/Window.h"}); // ui above
    Write(root, "output/A.cpp", {"output/B.h"});             // a circle of units
    Write(root, "output/B.cpp", {"output/A.h"});
    Write(root, "app/ui/main.cpp", {"app/ui/StartUp.h", "output/A.h", "tests/support/X.h"});

    const QStringList problems = Problems(root);
    const QStringList expected = {
        "pictures/Reader.cpp:4: includes \"album/Album.h\": album lies above pictures",
        "view/Page.cpp:3: includes \"view/ui/Window.h\": only ui/ code may include a ui/ header",
        "themes/ui/Dialog.h:3: includes \"view/ui/Window.h\": view lies above themes",
        "circle output/A -> output/B -> output/A (output/A.cpp:3, output/B.cpp:3)",
        "circle themes/ui/Dialog -> view/ui/Window -> themes/ui/Dialog "
        "(themes/ui/Dialog.h:3, view/ui/Window.h:3)",
    };
    for (const QString& problem : expected)
        EXPECT_TRUE(problems.contains(problem)) << problem.toStdString() << "\nnot in:\n"
                                                << problems.join('\n').toStdString();
    EXPECT_EQ(problems.size(), expected.size()) << problems.join('\n').toStdString();
}
