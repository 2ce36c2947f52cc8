// Runs the built program the way an installed copy runs: from another folder, beside the
// project's shared libraries it loads, with the source tree (its drawings and fonts included)
// hidden behind an empty folder and no folder overrides, and checks the first painted sign-in
// page for the logo and the icon glyphs.
#include "testing/test_helpers.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QPair>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace {

// Pixels of the region that differ clearly from its most common colour (the background).
int drawnPixels(const QImage &image, const QRect &region)
{
    QHash<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int drawn = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int distance = std::abs(qRed(pixel) - qRed(background)) +
                                 std::abs(qGreen(pixel) - qGreen(background)) +
                                 std::abs(qBlue(pixel) - qBlue(background));
            if (distance > 96)
                ++drawn;
        }
    }
    return drawn;
}

// The project's shared libraries that the built program loads (those of the build tree), as
// the dynamic loader resolves them.
QStringList projectLibrariesOf(const QString &program)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {program});
    EXPECT_TRUE(ldd.waitForFinished(30000));
    const QString buildDir = QDir(QStringLiteral(HALVANE_BUILD_DIR)).canonicalPath() + '/';
    QStringList libraries;
    for (const QString &line : QString::fromLocal8Bit(ldd.readAllStandardOutput()).split('\n')) {
        // "\tlibname.so => /path/libname.so (0x...)"
        const qsizetype arrow = line.indexOf(QStringLiteral("=> "));
        if (arrow < 0)
            continue;
        const QString path = line.mid(arrow + 3).section(' ', 0, 0);
        if (QFileInfo(path).canonicalFilePath().startsWith(buildDir))
            libraries.append(path);
    }
    return libraries;
}

// Runs the program (a copy outside the tree, with its libraries) until it has painted the
// sign-in page and returns the picture of its window. `hideSources` puts an empty folder over the
// source tree for the program only; `overrides` are environment values it gets.
QImage signInPicture(const testing_support::TempTree &temp, const QString &name, bool hideSources,
                     const QList<QPair<QString, QString>> &overrides)
{
    const QString program = temp.filePath(QStringLiteral("bin/halvane"));
    if (!QFile::exists(program)) {
        QDir().mkpath(temp.filePath(QStringLiteral("bin")));
        EXPECT_TRUE(QFile::copy(QStringLiteral(HALVANE_PROGRAM), program));
        for (const QString &library : projectLibrariesOf(QStringLiteral(HALVANE_PROGRAM))) {
            EXPECT_TRUE(QFile::copy(
                library, temp.filePath(QStringLiteral("bin/") + QFileInfo(library).fileName())))
                << library.toStdString();
        }
    }
    const QString home = temp.filePath(name);
    const QString runtime = temp.filePath(name + QStringLiteral("/runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString picture = temp.filePath(name + QStringLiteral("/sign-in.png"));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("HALVANE_FONT_DIR"));
    environment.remove(QStringLiteral("HALVANE_UI_KIT_ASSET_DIR"));
    for (const auto &[key, value] : overrides)
        environment.insert(key, value);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    environment.insert(QStringLiteral("HALVANE_EXIT_AFTER_SIGN_IN_PAINT"), picture);

    QProcess run;
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(home);
    run.setProcessChannelMode(QProcess::MergedChannels);
    if (hideSources) {
        run.start(QStringLiteral("unshare"),
                  {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                   QStringLiteral("sh"), QStringLiteral("-c"),
                   QStringLiteral("mount -t tmpfs none \"$1\" && exec \"$2\""),
                   QStringLiteral("sh"), QStringLiteral(HALVANE_SOURCE_DIR), program});
    } else {
        run.start(program, {});
    }
    const bool finished = run.waitForFinished(60000);
    const QByteArray output = run.readAll();
    EXPECT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    const QImage image(picture);
    EXPECT_FALSE(image.isNull()) << output.toStdString();
    return image;
}

// Where the 1280 x 720 window shows the maker's logo (above the welcome title) and the house
// glyph of the left navigation's home entry.
const QRect kLogo(690, 120, 180, 50);
const QRect kHomeGlyph(12, 24, 30, 24);

TEST(ProgramWithoutSources, PaintsTheLogoAndIconGlyphsOfTheSignInPage)
{
    if (::getuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "needs root and unshare to hide the source tree";
    // A container may refuse new mount namespaces even to root.
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        GTEST_SKIP() << "this machine does not allow a private mount namespace";
    testing_support::TempTree temp;
    const QImage shown = signInPicture(temp, QStringLiteral("hidden-sources"), true, {});
    // What a program without its drawings and fonts paints, to tell the probes apart.
    const QString empty = temp.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    const QImage bare = signInPicture(temp, QStringLiteral("no-files"), false,
                                      {{QStringLiteral("HALVANE_FONT_DIR"), empty},
                                       {QStringLiteral("HALVANE_UI_KIT_ASSET_DIR"), empty}});
    ASSERT_FALSE(shown.isNull());
    ASSERT_FALSE(bare.isNull());

    EXPECT_GT(drawnPixels(shown, kLogo), 600);
    EXPECT_LT(drawnPixels(bare, kLogo), 20);
    // The house glyph is a filled shape; a missing face draws an outlined box at most.
    EXPECT_GT(drawnPixels(shown, kHomeGlyph), 150);
    EXPECT_LT(drawnPixels(bare, kHomeGlyph), 80);
}

} // namespace
